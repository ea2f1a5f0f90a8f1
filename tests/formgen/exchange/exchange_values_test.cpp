// The pieces of the exchange files: column names, CSV quoting and reading, and
// values between record bytes and CSV texts.
#include <gtest/gtest.h>

#include <set>

#include "formgen/exchange/columns.h"
#include "formgen/exchange/csv.h"
#include "formgen/exchange/values.h"
#include "formgen/store/catalogue.h"
#include "formgen/store/record_layouts.h"

namespace formsmith {
namespace {

// A field without a name would become a column without a heading, so the record layouts are
// checked directly first; the second half then checks the column lists built for the files.
TEST(FieldNames, EveryFieldOfEveryLayoutHasOneAndEveryHeaderIsItsOwn) {
  for (const Field& f : kEmployerLayout.fields) EXPECT_FALSE(f.name.empty()) << "employer entry " << f.entry;
  for (const Field& f : kRecipientLayout.fields) EXPECT_FALSE(f.name.empty()) << "recipient offset " << f.offset;
  for (int t = 1; t <= kFormTypes; ++t)
    for (int entry = 1; entry <= formInfo(t).fieldCount; ++entry)
      EXPECT_FALSE(formInfo(t).field(entry).name.empty()) << formTag(t) << " entry " << entry;

  // Headers are compared as sets of names, so two files with the same columns in a different order
  // also count as the same header. A header alone must be enough to tell the files apart.
  std::set<std::set<std::string>> headers;
  auto add = [&](const std::vector<Column>& columns, const std::string& what) {
    std::set<std::string> names;
    for (const Column& c : columns) {
      // An empty name has no forbidden character and passes this check, which is why the loops
      // above look for empty names on their own.
      EXPECT_EQ(c.name.find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789_"), std::string::npos) << c.name;
      EXPECT_TRUE(names.insert(c.name).second) << what << ": " << c.name << " twice";
    }
    EXPECT_TRUE(headers.insert(names).second) << what << " has the header of another file";
  };
  // The employers' header goes into the same set as those of the form types, so it may not match a
  // recipients file either.
  add(employerColumns(), "employers");
  for (int t = 1; t <= kFormTypes; ++t) add(recipientColumns(t), recipientsFileName(t));
}

TEST(Columns, FileNamesLengthsAndKinds) {
  // Form types count from 1 and the array from 0, so type 4 is tags[3], "1099-DIV". The array
  // needs a tag for each type up to kFormTypes, or the loop reads past its end.
  const char* tags[] = {"W-2", "W-2P", "1099-MISC", "1099-DIV", "1099-INT", "1099-R", "1099-B", "1099-S", "1098"};
  for (int t = 1; t <= kFormTypes; ++t)
    EXPECT_EQ(recipientsFileName(t), std::string("recipients-") + tags[t - 1] + ".csv");
  // ASSERT rather than EXPECT: with fewer columns the indexes 7 and 8 below would read past the
  // vector.
  ASSERT_EQ(employerColumns().size(), 10u);
  EXPECT_EQ(employerColumns()[7].name, "tax_withheld_by_third_party");
  EXPECT_TRUE(employerColumns()[7].amount);
  EXPECT_EQ(employerColumns()[8].name, "control_number");
  // Typed lengths: the W-2 locality in 7 columns of an 8-byte field, the 1099-DIV
  // foreign country in 12 bytes of a 13-column field.
  const std::vector<Column>& w2 = recipientColumns(1);
  EXPECT_EQ(w2[0].name, "employer_name");
  EXPECT_EQ(w2[1].name, "employer_federal_id");
  // A recipients row begins with the columns that identify the employer, so a column of the form
  // itself is counted from kEmployerKeyColumns.
  EXPECT_EQ(w2[kEmployerKeyColumns + 26].name, "locality_1");
  EXPECT_EQ(w2[kEmployerKeyColumns + 26].length, 7);
  EXPECT_TRUE(w2[kEmployerKeyColumns + 10].amount);
  EXPECT_EQ(w2[kEmployerKeyColumns + 10].length, 10);
  const std::vector<Column>& div = recipientColumns(4);
  // A length is the smaller of what the screen takes and what the record holds: the W-2 locality
  // above is 7 of 7 and 8, the foreign country below 12 of 13 and 12.
  EXPECT_EQ(div[kEmployerKeyColumns + 12].length, 12);  // foreign tax: 12 on screen
  EXPECT_EQ(div[kEmployerKeyColumns + 13].length, 12);  // foreign country: 12 in the record
}

TEST(Csv, QuotesOnlyWhatNeedsIt) {
  // A comma, a quote or a line feed brings quotes around the field, and a quote inside is doubled;
  // a blank or an empty field does not. The record ends in CR LF.
  EXPECT_EQ(csv::line({"a", "", "b c", "x,y", "say \"hi\"", "two\nlines"}),
            "a,,b c,\"x,y\",\"say \"\"hi\"\"\",\"two\nlines\"\r\n");
}

TEST(Csv, ReadsWhatItWritesWithTheLineEachRecordStartsOn) {
  const std::string text = "\xEF\xBB\xBFh1,h2\r\n\"a,\"\"b\"\"\",c\r\n\"multi\nline\",d\n\ne,\n";
  const std::vector<csv::Row> rows = csv::parse(text);
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_EQ(rows[0].fields, (std::vector<std::string>{"h1", "h2"}));
  EXPECT_EQ(rows[1].fields, (std::vector<std::string>{"a,\"b\"", "c"}));
  EXPECT_EQ(rows[1].line, 2);
  EXPECT_EQ(rows[2].fields, (std::vector<std::string>{"multi\nline", "d"}));
  EXPECT_EQ(rows[2].line, 3);
  // The comma before the line end opens a second field, which is there but empty.
  EXPECT_EQ(rows[3].fields, (std::vector<std::string>{"e", ""}));
  EXPECT_EQ(rows[3].line, 6);
  EXPECT_EQ(csv::parse(csv::line({"x,y", "q\"", ""}))[0].fields, (std::vector<std::string>{"x,y", "q\"", ""}));
}

TEST(Csv, MalformedTextIsRefusedWithItsLine) {
  struct Case {
    std::string text;
    int line;
    std::string reason;
  } cases[] = {
      {"a,b\n\"open,c\n", 2, "not closed"},
      {"a,b\nx\"y,c\n", 2, "quote inside"},
      {"a,b\n\"x\"y,c\n", 2, "after the closing quote"},
      {"a,b\nx\ry\n", 2, "carriage return"},
  };
  for (const Case& c : cases) {
    try {
      csv::parse(c.text);
      // Reached only when parse() throws nothing, so text that is wrongly accepted fails the test
      // instead of passing unnoticed.
      ADD_FAILURE() << c.text;
    } catch (const csv::ParseError& e) {
      EXPECT_EQ(e.line, c.line) << c.text;
      EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos) << e.what();
    }
  }
}

// A text that only begins like a byte-order mark keeps those bytes, read whole
// or a byte at a time; a whole mark is skipped even when it comes in pieces.
TEST(Csv, OnlyAWholeByteOrderMarkIsSkipped) {
  // Some literals are split because a hex escape takes in every hex digit after it: "\xBFa" would
  // be one escape, not a byte and the letter a. An x is no hex digit, so "\xBBx" needs no split.
  const std::pair<std::string, std::vector<std::string>> cases[] = {
      {"\xEF\xBB\xBF"
       "a,b",
       {"a", "b"}},
      {"\xEF\xBBx,y", {"\xEF\xBBx", "y"}},
      {"\xEF"
       "a",
       {"\xEF"
        "a"}},
      {"\xEF", {"\xEF"}},
  };
  for (const auto& [text, fields] : cases) {
    const std::vector<csv::Row> whole = csv::parse(text);
    ASSERT_EQ(whole.size(), 1u) << text;
    EXPECT_EQ(whole[0].fields, fields) << text;
    std::string_view rest = text;
    // The source ignores the size it is offered and gives one byte a call, so a whole mark arrives
    // in three pieces and must be held back until it is known to be one. Returning 0 means the end
    // of the text.
    csv::Reader bytes([&rest](char* to, size_t) -> size_t {
      if (rest.empty()) return 0;
      *to = rest.front();
      rest.remove_prefix(1);
      return 1;
    });
    csv::Row row;
    ASSERT_TRUE(bytes.next(row)) << text;
    EXPECT_EQ(row.fields, fields) << text;
    // The bytes held back must come out once: a lone "\xEF" gives one record, then the end.
    EXPECT_FALSE(bytes.next(row)) << text;
  }
}

// A source that hands over one byte at a time puts every byte at the end of a
// piece, a CR before its LF included: the records and the refusals are those of
// the text read whole.
TEST(Csv, ReadsTheSameWhateverPiecesTheSourceGives) {
  // Flattens a whole reading into one string, so that two readings can be compared at once.
  // Records read before a refusal stay in the string, so they must agree too.
  const auto read = [](csv::Reader reader) {
    std::string got;
    try {
      csv::Row row;
      while (reader.next(row)) {
        got += std::to_string(row.line) + ":";
        // The brackets keep empty fields visible: "e," gives [e][] and "e" gives [e].
        for (const std::string& f : row.fields) got += "[" + f + "]";
        got += "\n";
      }
    } catch (const csv::ParseError& e) {
      got += "refused at " + std::to_string(e.line) + ": " + e.what();
    }
    return got;
  };
  // Among these are a mark cut after two bytes, blank lines ending in CR LF, a field of one
  // doubled quote, and a CR as the very last byte, after a plain field and after a closing quote.
  const std::string texts[] = {
      "\xEF\xBB\xBFh1,h2\r\n\"a,\"\"b\"\"\",c\r\n\"multi\r\nline\",d\n\r\n\ne,\r\n",
      "\xEF\xBBx,\"\"\r\n\r\n,\r\n\"\"\"\"",
      "a,b\r\n\"open,c\r\n",
      "a,b\r\nx\ry\r\n",
      "a\r",
      "a,\"q\"\r",
      std::string(1100, 'x') + "\r\n",
  };
  for (const std::string& text : texts) {
    std::string_view rest = text;
    const std::string whole = read(csv::Reader(text));
    const std::string byBytes = read(csv::Reader([&rest](char* to, size_t) -> size_t {
      if (rest.empty()) return 0;
      *to = rest.front();
      rest.remove_prefix(1);
      return 1;
    }));
    EXPECT_EQ(byBytes, whole) << text;
    // Two empty results would be equal as well, so the reading must have given a record or a
    // refusal.
    EXPECT_NE(whole, "");
  }
}

TEST(ExchangeValues, AmountsComeInAsTheAmountEditorLeavesThem) {
  struct Case {
    std::string in;
    // The full width of the result: an amount is set to the right with two decimals, so 12.5 in 12
    // places is seven blanks and "12.50". The sign and the point take places too: "-123456.78"
    // just fills 10.
    int length;
    std::string out;  // empty: refused
  } cases[] = {
      {"", 12, "        0.00"},
      {"0", 10, "      0.00"},
      {"-0.00", 10, "      0.00"},
      {" 12.5 ", 12, "       12.50"},
      {"1234567.89", 10, "1234567.89"},
      {"007", 10, "      7.00"},
      {".5", 12, "        0.50"},
      {"-3.", 12, "       -3.00"},
      {"-123456.78", 10, "-123456.78"},
      {"123456789.00", 12, "123456789.00"},
      {"12345678.00", 10, ""},  // eight digits where seven fit
      {"-1234567.00", 10, ""},  // the sign takes a place
      {"1.234", 12, ""},
      {"12,50", 12, ""},
      {"1e3", 12, ""},
      {"+5", 12, ""},
      {"$5", 12, ""},
      {"-", 12, ""},
      {".", 12, ""},
      {"1 2", 12, ""},
  };
  for (const Case& c : cases) {
    const Imported r = importAmount(c.in, c.length);
    if (c.out.empty()) {
      // For a refused amount just the presence of an error is checked, not its words.
      EXPECT_FALSE(r.error.empty()) << "\"" << c.in << "\" was taken as \"" << r.text << "\"";
    } else {
      EXPECT_EQ(r.error, "") << c.in;
      EXPECT_EQ(r.text, c.out) << c.in;
    }
  }
}

TEST(ExchangeValues, AmountsGoOutAsNumbersWithTwoDecimals) {
  EXPECT_EQ(exportAmount("       12.50"), "12.50");
  EXPECT_EQ(exportAmount("      -3.5 "), "-3.50");
  // A field of blanks and one of NUL bytes both count as no amount and go out as zero.
  EXPECT_EQ(exportAmount("            "), "0.00");
  EXPECT_EQ(exportAmount(std::string(12, '\0')), "0.00");
  EXPECT_EQ(exportAmount("1234567.89"), "1234567.89");
  EXPECT_EQ(exportAmount("123456789.99"), "123456789.99");
}

TEST(ExchangeValues, TextsBetweenUtf8AndThePcCharacterSet) {
  // Byte 0x82 is é in the PC character set. The quotes and the comma come out unchanged, since
  // quoting for CSV is left to csv::line().
  EXPECT_EQ(exportText("Caf\x82 \"A\", B   "), "Café \"A\", B");
  // The length is given because a string made from the literal alone would stop at the first NUL.
  EXPECT_EQ(exportText(std::string("AB\0\0", 4)), "AB");

  struct Case {
    std::string in;
    // Counted in characters, not in UTF-8 bytes, and after trailing blanks are dropped: "TRAIL"
    // with three blanks fits 5, while "Café!" is five characters and does not fit 4. Leading
    // blanks are kept and count.
    int length;
    std::string out;
    std::string reason;  // empty: taken
  } cases[] = {
      {"Café", 14, "Caf\x82", ""},
      {"½ Ω ±", 14, "\xAB \xEA \xF1", ""},
      {"  LEAD", 14, "  LEAD", ""},
      {"TRAIL   ", 5, "TRAIL", ""},  // trailing blanks are the padding
      {"FOURTEEN CHARS", 14, "FOURTEEN CHARS", ""},
      {"FIFTEEN CHARS!!", 14, "", "too long: 15 characters where the field holds 14"},
      {"Café!", 4, "", "too long"},
      {"5 €", 14, "", "U+20AC) is not a character of the PC character set"},
      {"☺", 14, "", "U+263A"},  // the glyph of a control code: not typeable
      {"tab\there", 14, "", "control character (U+0009)"},
      {"two\nlines", 14, "", "control character (U+000A)"},
      {"bad \xC3", 14, "", "not valid UTF-8"},
      {"bad \xC0\xAF", 14, "", "not valid UTF-8"},  // an overlong "/"
  };
  for (const Case& c : cases) {
    const Imported r = importText(c.in, c.length);
    if (c.reason.empty()) {
      EXPECT_EQ(r.error, "") << c.in;
      EXPECT_EQ(r.text, c.out) << c.in;
    } else {
      // The reason is a part of the message, so the words around it may change without breaking
      // the case.
      EXPECT_NE(r.error.find(c.reason), std::string::npos) << c.in << ": " << r.error;
    }
  }
}

}  // namespace
}  // namespace formsmith
