// formgen --statements against a data disk, read back from the PDF with
// pdftotext: every caption and value inside its box, the copies and their
// legends, sheets that never split a statement, and the disk left as it was.
#include <gtest/gtest.h>

#include <regex>
#include <sstream>

#include "formgen/statements/statement_pdf.h"
#include "formgen/statements/statements_command.h"
#include "formgen/store/catalogue.h"
#include "platform/drives.h"
#include "prnview/prnview_support.h"
#include "support/disk_files.h"
#include "support/statements_disk.h"

namespace formsmith::testing {
namespace {

struct Ran {
  int rc;
  std::string out, err;
};

// The data disk and the output directory are two separate temporary directories, so a test can
// list either one and see just what a run did to it. The PDF goes to the output directory under
// one fixed name unless run() is given another.
struct StatementsRun {
  TempDir data, out;
  Drives drives;
  SharedSettings settings;
  StatementsRun() {
    applyDefaults(settings);
    // Must name the same drive letter as the one mapped to the data directory below.
    settings.dataDrive = "C";
    drives.map('C', data.path());
  }
  std::string pdf() const { return (out / "statements.pdf").string(); }
  void write(const std::vector<StatementEmployer>& employers) { StatementsDisk(data.path()).write(employers); }
  // An empty file name stands for the default PDF here, so a test of a really empty name has to
  // call statementsCommand itself, as OptionsThatCannotBeTaken does.
  Ran run(std::string employer = "", std::string form = "", std::string file = "") {
    // A fresh copy for each run: whatever the command does to its settings cannot reach a later
    // run of the same fixture.
    SharedSettings s = settings;
    std::ostringstream o, e;
    const int rc = statementsCommand(drives, s, {file.empty() ? pdf() : file, employer, form}, o, e);
    return {rc, o.str(), e.str()};
  }
  std::vector<Word> words() const { return wordsOf(out, pdf()); }
};

// Splits at white space, as wordsOf yields single words. An empty or blank text gives no words, so
// a loop over the result then checks nothing at all.
std::vector<std::string> split(const std::string& text) {
  std::vector<std::string> words;
  std::istringstream in(text);
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

// Judged by the middle of the word, edges included: a word from x 90 to 110 has its middle at 100
// and counts as inside a box that ends at 100, even though half of it hangs over.
bool within(const Word& w, const Rect& r) {
  const double x = (w.xMin + w.xMax) / 2, y = (w.yMin + w.yMax) / 2;
  return x >= r.x && x <= r.right() && y >= r.y && y <= r.bottom();
}

// Gives the first match in the order of the words, or null. The pointer leads into the caller's
// vector and is good only as long as that vector is.
const Word* findIn(const std::vector<Word>& words, const std::string& text, int page, const Rect& r) {
  for (const Word& w : words)
    if (w.page == page && w.text == text && within(w, r)) return &w;
  return nullptr;
}

// Layouts are laid out as if their copy were at the top of the sheet; this moves a rectangle down
// to where the copy is printed. The rectangle is taken by value, so the layout itself stays as it
// was.
Rect shifted(Rect r, double dy) {
  r.y += dy;
  return r;
}

// Indexed by the employer's entry number, with 0 unused: 1 to 3 are the name and address lines, 12
// is "ST-222". The blanks in between keep the later values at their index, so a new value must
// replace a blank and not be inserted.
const char* const kEmployerValues[] = {
    "", "ACME WIDGETS", "1 ACME WAY", "SPRINGFIELD, IL 62701", "36-1234567", "ST-111", "", "", "", "", "",
    "", "ST-222"};

std::string trimmedBothEnds(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  while (!s.empty() && s.front() == ' ') s.erase(s.begin());
  return s;
}

// What a value of the fixture's recipient of a Form Type shows, worked out from
// the values the disk was written with.
std::string expected(int t, const StatementValue& v, int part) {
  // Entry 0 means that the value has no single entry of its own, as no entry has that number;
  // those kinds take their text from elsewhere below.
  const std::string value = v.entry > 0 ? trimmedBothEnds(statementValue(t, v.entry)) : "";
  switch (v.shows) {
    case Shows::kAmount: return value;
    // A loss of "-3.00" becomes "(3.00)". Reading the first character of an empty string is
    // defined and gives a null character, so an empty value comes back empty.
    case Shows::kLoss: return value[0] == '-' ? "(" + value.substr(1) + ")" : value;
    case Shows::kText: return value;
    case Shows::kPercent: return value + "%";
    case Shows::kName: return "FIRST" + std::to_string(t) + " LAST" + std::to_string(t);
    case Shows::kEmployer: return kEmployerValues[v.entry];
    // Part 0 is the payer's name, 1 the street and 2 the city line, which are one further on in
    // the table.
    case Shows::kPayer: return kEmployerValues[part + 1];
    // The entry holds the number of the one box to mark: with "3" stored, the box whose choice is
    // 3 expects an X and its neighbours expect nothing.
    case Shows::kChoice: return value == std::to_string(v.choice) ? "X" : "";
    case Shows::kMark: return "X";
    default: return "";
  }
}

// Where the statement of each Form Type of the every-form disk is: the sheet
// and the first of its parts (the 1099 forms and the 1098 share sheets).
struct Place {
  int page, slot;
};
// Indexed by Form Type less one; pages count from 1, slots from 0. Types 3 and 4 share sheet 3 as
// its slots 0 and 1, while the W-2 and the W-2P, which print several copies, fill sheets 1 and 2
// alone.
constexpr Place kPlaces[] = {{1, 0}, {2, 0}, {3, 0}, {3, 1}, {4, 0}, {4, 1}, {5, 0}, {5, 1}, {6, 0}};

TEST(Statements, EveryCaptionAndValueIsInsideItsBoxOnEveryCopy) {
  StatementsRun run;
  run.write(everyFormDisk());
  const Ran o = run.run();
  ASSERT_EQ(o.rc, 0) << o.err;
  // Twelve statements from nine recipients: three copies of the W-2, two of the W-2P and one of
  // each of the other seven forms.
  EXPECT_EQ(o.out, run.pdf() + ": 9 recipients, 12 statements on 6 sheets\n");
  EXPECT_EQ(pageCount(run.out, run.pdf()), 6);
  const std::vector<Word> words = run.words();
  for (int t = 1; t <= kFormTypes; ++t) {
    const StatementForm& form = statementForm(t);
    const StatementLayout l = StatementPdf::layoutOf(t);
    for (size_t copy = 0; copy < form.copies.size(); ++copy) {
      const int page = kPlaces[t - 1].page;
      // Copies follow one another down the sheet from the form's first slot. The third W-2 copy
      // starts two heights down (slot 0, copy 2); the form in slot 1 of sheet 3 starts one height
      // down.
      const double top = l.height * static_cast<double>(kPlaces[t - 1].slot + static_cast<int>(copy));
      SCOPED_TRACE(std::string(form.form) + " " + std::string(form.copies[copy].name));
      const Rect band = shifted(l.band, top);
      for (const PlacedText& text : l.title)
        for (const std::string& w : split(text.text)) EXPECT_TRUE(findIn(words, w, page, band)) << w;
      // The strip right under the title band. The band has already been moved to its copy, so the
      // legend must not be moved by the top a second time.
      const Rect legend{band.x, band.bottom(), band.width, 12};
      for (const std::string& w :
           split(std::string(form.copies[copy].name) + " " + std::string(form.copies[copy].legend)))
        EXPECT_TRUE(findIn(words, w, page, shifted(legend, 0))) << "legend word " << w;
      for (const PlacedBox& p : l.boxes) {
        const Rect box = shifted(p.rect, top);
        for (const auto* texts : {&p.texts, &p.labels})
          for (const PlacedText& text : *texts)
            for (const std::string& w : split(text.text))
              EXPECT_TRUE(findIn(words, w, page, box)) << "caption word " << w << " of box " << p.box->number;
        for (const ValueSlot& s : p.values) {
          const std::string want = expected(t, *s.value, s.part);
          // Only a check box has a square with a width. It is tested both ways, so an X in a box
          // that should be blank fails as much as a missing one. An empty expectation is normal
          // here, hence the continue before the assertion below.
          if (s.square.width > 0) {
            const Rect square = shifted(s.square, top);
            EXPECT_EQ(findIn(words, "X", page, square) != nullptr, want == "X")
                << "check box " << s.value->label << " of box " << p.box->number;
            continue;
          }
          // Without this an empty expectation would split into no words, and the loop below would
          // pass without having looked for anything.
          ASSERT_FALSE(want.empty());
          for (const std::string& w : split(want))
            EXPECT_TRUE(findIn(words, w, page, box)) << "value word " << w << " of box " << p.box->number;
        }
      }
    }
  }
}

TEST(Statements, ZeroAndEmptyAmountsPrintNothing) {
  StatementsRun run;
  StatementRecipient w2 = recipientOf(1);
  // Covers both ways an amount can be nothing: odd entries hold a stored zero, even ones an empty
  // field.
  for (int k = 6; k <= formInfo(1).fieldCount; ++k)
    if (formInfo(1).field(k).isAmount()) w2.values[static_cast<size_t>(k)] = k % 2 ? "      0.00" : "";
  run.write({{"ACME WIDGETS", "ER1", {w2}}});
  ASSERT_EQ(run.run().rc, 0);
  const std::vector<Word> words = run.words();
  const StatementLayout l = StatementPdf::layoutOf(1);
  // Looks through the whole PDF for anything shaped like an amount, with a minus or parentheses or
  // without: "0.00", ".50" and "(3.00)" would all match. The whole word has to match, so captions
  // with other characters in them pass.
  for (const Word& w : words)
    EXPECT_EQ(std::regex_match(w.text, std::regex("[-(]?[0-9]*\\.[0-9][0-9]\\)?")), false) << w.text;
  // Nothing in an amount box but its caption.
  for (const PlacedBox& p : l.boxes) {
    // The layout is used unshifted here, which puts its boxes on the copy at the top of the sheet;
    // the search above takes in every copy.
    if (p.values.empty() || p.values.front().value->shows != Shows::kAmount) continue;
    std::set<std::string> caption;
    for (const PlacedText& t : p.texts)
      for (const std::string& w : split(t.text)) caption.insert(w);
    for (const Word& w : words) {
      if (within(w, p.rect)) {
        EXPECT_TRUE(caption.count(w.text)) << w.text << " in box " << p.box->number;
      }
    }
  }
}

TEST(Statements, PcCharactersShowAsTheirLetters) {
  StatementsRun run;
  StatementRecipient w2 = recipientOf(1);
  w2.values[1] = "JOS\x90";  // É
  // The literal is cut after each escape because a hex escape takes in every hex digit that
  // follows: "\x81BER" would be read as \x81BE and then R.
  w2.values[4] =
      "M\x9A"
      "NCHEN \x81"
      "BER";  // Ü, ü
  run.write({{"ACME WIDGETS", "ER1", {w2}}});
  ASSERT_EQ(run.run().rc, 0);
  std::set<std::string> shown;
  for (const Word& w : run.words()) shown.insert(w.text);
  for (const char* word : {"JOSÉ", "MÜNCHEN", "üBER"}) EXPECT_TRUE(shown.count(word)) << word;
}

TEST(Statements, TheFontsAreEmbedded) {
  StatementsRun run;
  run.write(everyFormDisk());
  ASSERT_EQ(run.run().rc, 0);
  const Outcome fonts = shell(run.out, "pdffonts '" + run.pdf() + "'");
  ASSERT_EQ(fonts.status, 0);
  // Matches a font's row of the pdffonts table: the name, then the yes/no columns for embedded,
  // subset and Unicode map, then the two numbers of the object ID. The heading and the ruled line
  // do not match and are skipped.
  static const std::regex line("^(\\S+)\\s+.*\\s(yes|no)\\s+(yes|no)\\s+(yes|no)\\s+\\d+\\s+\\d+$");
  int count = 0;
  std::istringstream in(fonts.out);
  for (std::string l; std::getline(in, l);) {
    std::smatch m;
    if (!std::regex_match(l, m, line)) continue;
    ++count;
    EXPECT_EQ(m[2], "yes") << l;
    EXPECT_EQ(m[4], "yes") << l;  // a Unicode map: the text can be searched and copied
  }
  // The count also keeps the test from passing when no row matched the pattern.
  EXPECT_EQ(count, 3) << fonts.out;  // DejaVu Sans, its bold, DejaVu Sans Mono
}

std::string lastName(const std::string& tag) { return "LAST" + tag; }

// Entry 2 is the last name. The tag makes it a word of its own in the PDF, by which the recipient
// is found again.
StatementRecipient named(int formType, const std::string& tag) {
  StatementRecipient r = recipientOf(formType);
  r.values[2] = lastName(tag);
  return r;
}

// The page and the part of the sheet a recipient's last name is found on.
std::vector<Place> placesOf(const std::vector<Word>& words, const std::string& tag, double part) {
  // One place for each printed copy. Dividing the top of the word by the height of a part and
  // dropping the fraction gives the part: on a sheet in thirds, 0, 1 or 2.
  std::vector<Place> places;
  for (const Word& w : words)
    if (w.text == lastName(tag)) places.push_back({w.page, static_cast<int>(w.yMin / part)});
  return places;
}

TEST(Statements, SheetsFollowTheRecordsAndNeverSplitAStatement) {
  StatementsRun run;
  // The order is chosen to force gaps. A takes half of sheet 1; B needs two halves, so it moves to
  // sheet 2 and the rest of sheet 1 stays blank. C and D share sheet 3, and E has sheet 4 to
  // itself because the next recipient belongs to another employer.
  run.write({{"ACME WIDGETS", "ER1", {named(3, "A"), named(2, "B"), named(5, "C"), named(4, "D"), named(6, "E")}},
             {"BETA", "ER2", {}},
             {"GAMMA", "ER3", {named(7, "F"), named(1, "G")}}});
  ASSERT_EQ(run.run().rc, 0);
  const std::vector<Word> words = run.words();
  EXPECT_EQ(pageCount(run.out, run.pdf()), 6);
  const double half = kSheetHeight / 2, third = kSheetHeight / 3;
  struct Case {
    const char* tag;
    double part;
    std::vector<std::pair<int, int>> places;
  } cases[] = {
      {"A", half, {{1, 0}}},
      // A W-2P's two copies take a sheet of their own when one has room for one.
      {"B", half, {{2, 0}, {2, 1}}},
      {"C", half, {{3, 0}}},
      {"D", half, {{3, 1}}},
      {"E", half, {{4, 0}}},
      // The next employer starts a new sheet; one without recipients has none.
      {"F", half, {{5, 0}}},
      {"G", third, {{6, 0}, {6, 1}, {6, 2}}},
  };
  for (const Case& c : cases) {
    // Place has no comparison, so the places are turned into pairs that EXPECT_EQ can compare and
    // print.
    std::vector<std::pair<int, int>> got;
    for (const Place& p : placesOf(words, c.tag, c.part)) got.emplace_back(p.page, p.slot);
    EXPECT_EQ(got, c.places) << "recipient " << c.tag;
  }
  // Every word of a statement lies within its part of its sheet.
  for (const Word& w : words) {
    // Sheet 6 holds the W-2, cut in thirds; the others are cut in halves. A word lying across a
    // cut would have its top and bottom in different parts.
    const double part = w.page == 6 ? third : half;
    EXPECT_EQ(static_cast<int>(w.yMin / part), static_cast<int>(w.yMax / part)) << w.text << " on page " << w.page;
  }
}

TEST(Statements, AnEmployerOrAFormAlone) {
  StatementsRun run;
  run.write({{"ACME WIDGETS", "ER1", {named(1, "A"), named(3, "B")}}, {"BETA", "ER2", {named(3, "C")}}});
  // The page count is not looked at when the run fails, hence the -1. The 1099-MISC of both
  // employers takes two sheets, though two would fit on one, because each employer starts a new
  // sheet.
  struct Case {
    const char *employer, *form;
    int rc, pages;
    std::vector<std::string> shown;
  } cases[] = {
      {"2", "", 0, 1, {"C"}},
      {"", "1099-MISC", 0, 2, {"B", "C"}},
      {"", "1099-misc", 0, 2, {"B", "C"}},
      {"1", "W-2", 0, 1, {"A"}},
      {"2", "W-2", 1, -1, {}},
      {"", "1098", 1, -1, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("--employer '") + c.employer + "' --form '" + c.form + "'");
    // Clears the PDF of the case before; otherwise a case that should make none would find the old
    // one.
    std::filesystem::remove(run.pdf());
    const Ran o = run.run(c.employer, c.form);
    EXPECT_EQ(o.rc, c.rc) << o.err;
    if (c.rc != 0) {
      EXPECT_NE(o.err.find("nothing to print"), std::string::npos) << o.err;
      EXPECT_FALSE(std::filesystem::exists(run.pdf()));
      continue;
    }
    EXPECT_EQ(pageCount(run.out, run.pdf()), c.pages);
    // A set, because a name is printed once on every copy.
    std::set<std::string> shown;
    for (const Word& w : run.words())
      for (const char* tag : {"A", "B", "C"})
        if (w.text == lastName(tag)) shown.insert(tag);
    EXPECT_EQ(shown, std::set<std::string>(c.shown.begin(), c.shown.end()));
  }
}

TEST(Statements, ARecipientWhoseFormRecordIsMissingIsLeftOutAndTold) {
  StatementsRun run;
  StatementRecipient lost = named(3, "B");
  // A record number the fixture's form file does not hold.
  lost.formRecord = 99;
  run.write({{"ACME WIDGETS", "ER1", {named(1, "A"), lost, named(5, "C")}}});
  const Ran o = run.run();
  EXPECT_EQ(o.rc, 1);
  EXPECT_EQ(o.err,
            "formgen: employer 1 (ACME WIDGETS): recipient record 2 of ER1.90 names no form record on the data disk; "
            "it is left out\nformgen: 1 recipient left out\n");
  // The totals leave out the lost recipient: three W-2 copies and one 1099-INT make four
  // statements. The PDF is written although the run exits 1.
  EXPECT_EQ(o.out, run.pdf() + ": 2 recipients, 4 statements on 2 sheets\n");
  std::set<std::string> shown;
  for (const Word& w : run.words()) shown.insert(w.text);
  EXPECT_TRUE(shown.count("LASTA") && shown.count("LASTC") && !shown.count("LASTB"));
}

// A statement the check would call wrong is still drawn, but the operator is
// told whose it is and the run exits 1; a warning is not told.
TEST(Statements, ARecipientWithAnErrorIsDrawnAndTold) {
  StatementsRun run;
  // The blank street is the case that brings only a warning: it must add nothing to the messages
  // or to the count of recipients with an error.
  StatementRecipient never = recipientOf(1), fine = recipientOf(1), withBlankStreet = recipientOf(4);
  never.values[2] = "NEVER";
  never.values[5] = "000-12-3456";
  withBlankStreet.values[3] = "";
  run.write({{"ACME", "ER1", {fine, never, withBlankStreet}}});
  const Ran o = run.run();
  EXPECT_EQ(o.rc, 1);
  EXPECT_EQ(o.err,
            "formgen: employer 1 (ACME), recipient 2 (FIRST1 NEVER, W-2): social security number 000-12-3456 is "
            "never issued (area 000)\n"
            "formgen: 1 recipient printed with an error the check finds\n");
  EXPECT_EQ(o.out, run.pdf() + ": 3 recipients, 7 statements on 3 sheets\n");
  const std::vector<Word> words = run.words();
  EXPECT_TRUE(std::any_of(words.begin(), words.end(), [](const Word& w) { return w.text == "000-12-3456"; }));
  // Only what is printed counts: the 1099-DIV alone has no error.
  EXPECT_EQ(run.run("", "1099-DIV").rc, 0);
}

TEST(Statements, TheDataDiskIsOnlyRead) {
  StatementsRun run;
  run.write(everyFormDisk());
  // A disk on which some Form Files were never made: none is made now.
  std::filesystem::remove(run.data / "W2P.90");
  std::filesystem::remove(run.data / "1098.90");
  // Taken after the two files are removed, so a run that made them again would show up in the
  // comparison below.
  const Files before = filesIn(run.data.path());
  const Ran o = run.run();
  EXPECT_EQ(o.rc, 1);  // the W-2P and the 1098 recipient name records that are not there
  EXPECT_NE(o.err.find("2 recipients left out"), std::string::npos) << o.err;
  EXPECT_EQ(filesIn(run.data.path()), before);
}

TEST(Statements, TheFileIsReplacedWholeThroughALink) {
  StatementsRun run;
  run.write(everyFormDisk());
  run.out.write("elsewhere.pdf", "earlier");
  std::filesystem::create_symlink(run.out / "elsewhere.pdf", run.pdf());
  ASSERT_EQ(run.run().rc, 0);
  EXPECT_TRUE(std::filesystem::is_symlink(run.pdf()));
  EXPECT_EQ(run.out.read("elsewhere.pdf").substr(0, 5), "%PDF-");
  // The two entries are the link and the file it points to.
  EXPECT_EQ(filesIn(run.out.path()).size(), 2u);  // no temporary file left beside it

  // A run that fails leaves the file as it was.
  std::filesystem::remove(run.pdf());
  run.out.write("statements.pdf", "earlier");
  // Stands for a second FORMGEN by holding the lock of the same drive.
  DriveLock other;
  ASSERT_TRUE(other.acquire(run.drives, 'C'));
  const Ran busy = run.run();
  EXPECT_EQ(busy.rc, 1);
  EXPECT_NE(busy.err.find("in use by another FORMGEN"), std::string::npos) << busy.err;
  // Has to come before the next run, which would otherwise stop at the lock and never get as far
  // as the missing directory.
  other.release();
  const Ran nowhere = run.run("", "", (run.out / "no-such-directory" / "s.pdf").string());
  EXPECT_EQ(nowhere.rc, 1);
  EXPECT_NE(nowhere.err.find("cannot write"), std::string::npos) << nowhere.err;
  EXPECT_EQ(run.out.read("statements.pdf"), "earlier");
  EXPECT_EQ(filesIn(run.out.path()).size(), 2u);
}

TEST(Statements, OptionsThatCannotBeTaken) {
  StatementsRun run;
  run.write(everyFormDisk());
  // Exit code 2 is for options that are wrong in themselves, 1 for well-formed ones that this disk
  // cannot meet, such as an employer number beyond the last.
  struct Case {
    const char *file, *employer, *form;
    int rc;
    const char* says;
  } cases[] = {
      {"", "1", "", 2, "go with --statements"},
      {"x.pdf", "", "W-3", 2,
       "no form is named 'W-3' (the forms are W-2, W-2P, 1099-MISC, 1099-DIV, 1099-INT, "
       "1099-R, 1099-B, 1099-S, 1098)"},
      {"x.pdf", "0", "", 2, "--employer takes"},
      {"x.pdf", "one", "", 2, "--employer takes"},
      {"x.pdf", "2", "", 1, "the data disk has no employer 2; it holds 1"},
  };
  for (const Case& c : cases) {
    SharedSettings s = run.settings;
    std::ostringstream o, e;
    // An empty name must stay empty; joined to the directory it would become a path and no longer
    // test a missing --statements.
    const std::string file = *c.file ? (run.out / c.file).string() : "";
    EXPECT_EQ(statementsCommand(run.drives, s, {file, c.employer, c.form}, o, e), c.rc) << c.says;
    EXPECT_NE(e.str().find(c.says), std::string::npos) << e.str();
    EXPECT_FALSE(run.out.exists("x.pdf"));
  }
}

TEST(Statements, TheProgramTakesTheOptions) {
  StatementsRun run;
  run.write(everyFormDisk());
  // The built program gets its data disk as drive A through the environment, since the fixture's
  // drives and settings exist only inside this process. The paths are quoted for the shell.
  const std::string formgen =
      "FORMSMITH_DRIVE_A='" + run.data.path().string() + "' '" + FORMSMITH_BUILD_DIR + "/formgen'";
  Outcome o = shell(run.out, formgen + " --statements all.pdf --form W-2");
  EXPECT_EQ(o.status, 0) << o.err;
  EXPECT_EQ(o.out, "all.pdf: 1 recipient, 3 statements on 1 sheet\n");
  EXPECT_EQ(pageCount(run.out, "all.pdf"), 1);
  // In turn: an option that needs --statements without it, two jobs at once, an option without its
  // value, and an empty file name.
  for (const char* refused : {"--employer 1", "--statements a.pdf --export dir", "--form", "--statements="}) {
    o = shell(run.out, formgen + " " + refused);
    EXPECT_EQ(o.status, 2) << refused << ": " << o.err;
  }
}

}  // namespace
}  // namespace formsmith::testing
