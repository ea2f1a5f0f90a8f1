#include <gtest/gtest.h>

#include <random>
#include <string>

#include "formgen/print/form_printing.h"
#include "support/print_data.h"

namespace formsmith::testing {
namespace {

// The zero rule finds its text anywhere in the stored bytes of any field, and
// nowhere else: a blank must stand before the "0.00" (two on the 1099-B).
TEST(PrintEntries, TheZeroTextIsFoundWhereverItStands) {
  struct Case {
    int formType, entry;
    const char* stored;
    bool empty;
  };
  // clang-format off
  const Case cases[] = {
      {1, 9, "     10.00", false},  {1, 9, "      0.00", true},  {1, 9, "0.00      ", false},
      {1, 9, " 0.00     ", true},   {1, 9, "1 0.005   ", true},  {1, 9, "9.00 0.00 ", true},
      {1, 9, " 0.0      ", false},  {1, 9, "   0.0 0.0", false}, {1, 9, "  .00 0.00", true},
      {1, 18, "ABC 0.00XYZ", true}, {1, 18, "ABC.0.00XYZ", false},
      {7, 8, "        0.00", true}, {7, 8, " 0.00       ", false}, {7, 8, "  0.00      ", true},
      {7, 8, "  0.0       ", false}, {7, 8, "          .0", false},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.stored) + " on Form Type " + std::to_string(c.formType));
    Record form = formRecord(c.formType, {});
    const Field* f = formLayout(c.formType).byEntry(c.entry);
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(std::string(c.stored).size(), static_cast<size_t>(f->width));
    form.setText(*f, c.stored);
    const EntryBuffer e = printEntries(c.formType, recipientRecord("L", "F", c.formType, 1), form);
    const std::string blank = c.formType == 1 ? " " : "";
    EXPECT_EQ(e[c.entry], c.empty ? blank : std::string(c.stored));
  }
}

// The same over every length up to 20 and every place, texts drawn from the
// few bytes that make or break the zero text, against a plain search.
TEST(PrintEntries, TheZeroTestAgreesWithASearchAtEveryLengthAndPlace) {
  std::mt19937 random(1990);
  const char alphabet[] = {' ', '0', '.', '1'};
  std::string made;
  for (int round = 0; round < 20000; ++round) {
    std::string text(static_cast<size_t>(round % 21), ' ');
    for (char& c : text) c = alphabet[random() % 4];
    SCOPED_TRACE("\"" + text + "\"");
    const bool w2Zero = text.find(" 0.00") != std::string::npos;
    const bool bZero = text.find("  0.00") != std::string::npos;
    EXPECT_EQ(printedEntry(1, 9, text, made), w2Zero ? " " : text);
    EXPECT_EQ(printedEntry(7, 8, text, made), bZero ? "" : text);
  }
}

// One object loaded form after form: nothing of the form before stays, and the
// name line is the trimmed names joined by a blank.
TEST(PrintEntries, LoadedAgainTheyHoldTheNewFormOnly) {
  PrintEntries p;
  const Record first = formRecord(7, {{14, "-5.00"}, {8, "7.00"}});
  const Record firstIndex = recipientRecord("LONGERLASTNAME", "FIRSTNAME", 7, 1);
  p.load(7, firstIndex.bytes(), first.bytes());
  EXPECT_EQ(p[14], "      (5.00)");
  EXPECT_EQ(p.nameLine(), "FIRSTNAME LONGERLASTNAME");
  const Record second = formRecord(7, {{14, "3.00"}});
  const Record secondIndex = recipientRecord("LEE", "AL", 7, 2);
  p.load(7, secondIndex.bytes(), second.bytes());
  EXPECT_EQ(p[14], "        3.00");
  EXPECT_EQ(p[8], "");
  EXPECT_EQ(p.nameLine(), "AL LEE");
  // Views of an Entry Buffer (the Subtotal Form's entries).
  EntryBuffer e(1);
  e[8] = "  1234.50";
  const PrintEntries totals(e);
  EXPECT_EQ(totals[8], "  1234.50");
  EXPECT_EQ(totals[9], "");
  EXPECT_EQ(totals.nameLine(), " ");
}

}  // namespace
}  // namespace formsmith::testing
