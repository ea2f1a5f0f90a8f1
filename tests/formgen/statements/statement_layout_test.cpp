// The statements' boxes against the forms: every field in one box, each box where
// the screen picture has its number, the boxes tiling the grid without overlap,
// and room in each box for the longest value its fields can hold.
#include "formgen/statements/statement_layout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "formgen/manage/form_pictures.h"
#include "formgen/statements/statement_pdf.h"
#include "formgen/store/catalogue.h"
#include "formgen/store/record_layouts.h"

namespace formsmith {
namespace {

// The values' face is DejaVu Sans Mono: every glyph 1233/2048 of an em wide.
double valueAdvance() { return faceSpec(Face::kValue).size * 1233.0 / 2048; }

// The most characters a value can take, from its fields' widths.
int widest(int formType, const StatementValue& v) {
  // Counts characters as shown, not as stored: a name gains the space between its two parts, a
  // percentage its sign, and a loss one character because a minus becomes an opening parenthesis
  // and a closing one is added, as -3.00 becomes (3.00). The payer's name width serves for
  // whichever of the payer's lines a slot holds. Kinds not listed give 0 and so ask for no room.
  const FormInfo& info = formInfo(formType);
  switch (v.shows) {
    case Shows::kName: return info.field(1).width + 1 + info.field(2).width;
    case Shows::kText: return info.field(v.entry).width;
    case Shows::kPercent: return info.field(v.entry).width + 1;
    case Shows::kAmount: return info.field(v.entry).length;  // sign, digits, point and two decimals
    case Shows::kLoss: return info.field(v.entry).length + 1;
    case Shows::kEmployer: return kEmployerLayout.byEntry(v.entry)->width;
    case Shows::kPayer: return employer::kName.width;
    default: return 0;
  }
}

// Both ends count as inside, and the hundredth on each side absorbs rounding in the layout's sums.
bool inside(double x, double lo, double hi) { return x >= lo - 0.01 && x <= hi + 0.01; }

TEST(StatementLayout, EveryFieldOfTheFormIsInExactlyOneBox) {
  for (int t = 1; t <= kFormTypes; ++t) {
    SCOPED_TRACE(formInfo(t).name);
    // Keyed by entry number, with sets of boxes rather than counts, so a marker whose several
    // check boxes stand in one box still counts as one box. The form's own entries and the
    // employer's are kept apart because their numbers overlap.
    std::map<int, std::set<const StatementBox*>> entries, employerEntries;
    for (const StatementBox& b : statementForm(t).boxes) {
      for (const StatementValue& v : b.values) {
        // One value can cover several entries: a name stands for entries 1 and 2 of the form, the
        // payer for entries 1 to 3 of the employer.
        switch (v.shows) {
          case Shows::kNothing: break;
          case Shows::kName: entries[1].insert(&b), entries[2].insert(&b); break;
          case Shows::kPayer:
            for (int e : {1, 2, 3}) employerEntries[e].insert(&b);
            break;
          case Shows::kEmployer: employerEntries[v.entry].insert(&b); break;
          default: entries[v.entry].insert(&b);
        }
      }
    }
    // Looking up an entry that no box shows adds an empty set, whose size of 0 fails the check.
    // After the loop the map holds at least entries 1 to fieldCount, so a larger size on the next
    // line means that a box shows an entry the form does not have.
    for (int k = 1; k <= formInfo(t).fieldCount; ++k) EXPECT_EQ(entries[k].size(), 1u) << "entry " << k;
    EXPECT_EQ(entries.size(), static_cast<size_t>(formInfo(t).fieldCount));
    // The employer's name, address and Federal number on every form; the state
    // numbers where the printed form carries them.
    std::set<int> wanted = {1, 2, 3, 4};
    // Employer entry 5 is the state number and 12 the second state number; kHolds lists them for
    // the same forms.
    if (t == 1 || t == 2 || t == 6) wanted.insert(5);
    if (t == 1) wanted.insert(12);
    std::set<int> shown;
    for (const auto& [e, boxes] : employerEntries) {
      EXPECT_EQ(boxes.size(), 1u) << "employer field " << e;
      shown.insert(e);
    }
    EXPECT_EQ(shown, wanted);
  }
}

// Which fields each box holds, by the box's number (or its caption where it has
// none) and the fields' names in the record tables; "name" is the recipient's
// first and last name, "payer" the employer's name and address.
struct Holds {
  // The Form Type, from 1 to kFormTypes, as formInfo and statementForm take it.
  int form;
  const char* box;
  // Separated by single spaces and in the order the box shows them; the whole string is compared,
  // so order matters.
  const char* fields;
};
// clang-format off
constexpr Holds kHolds[] = {
    {1, "Employer's name, address, and ZIP code", "payer"},
    {1, "Employer's identification number", "employer:federal_id"},
    {1, "Employer's state identification number", "employer:state_id"},
    {1, "Employer's second state identification number", "employer:second_state_id"},
    {1, "19a", "name"}, {1, "5", "id_number"}, {1, "1", "control_number"},
    {1, "19b", "street_address city_state_zip"}, {1, "6", "box6_marker"}, {1, "7", "allocated_tips"},
    {1, "8", "advance_eic_payment"}, {1, "9", "federal_tax_withheld"}, {1, "10", "wages_tips_other"},
    {1, "11", "social_security_tax_withheld"}, {1, "12", "social_security_wages"}, {1, "13", "social_security_tips"},
    {1, "14", "nonqualified_plans"}, {1, "15", "dependent_care_benefits"}, {1, "16", "fringe_benefits"},
    {1, "17", "box17_description box17_amount"}, {1, "18", "box18_description box18_amount"},
    {1, "24", "state_tax_1 state_tax_2"}, {1, "25", "state_wages_1 state_wages_2"}, {1, "26", "state_1 state_2"},
    {1, "27", "local_tax_1 local_tax_2"}, {1, "28", "local_wages_1 local_wages_2"}, {1, "29", "locality_1 locality_2"},
    {2, "PAYER'S name, street address, city, state, and ZIP code", "payer"},
    {2, "PAYER'S Federal identification number", "employer:federal_id"},
    {2, "PAYER'S state identification number", "employer:state_id"},
    {2, "12", "name"}, {2, "8", "id_number"}, {2, "1", "control_number"}, {2, "Street address", "street_address"},
    {2, "City, state, and ZIP code", "city_state_zip"}, {2, "7", "box7_marker"}, {2, "5", "state_tax_withheld"},
    {2, "6", "state_name"}, {2, "9", "gross_annuity_pension"}, {2, "10", "taxable_amount"},
    {2, "11", "federal_tax_withheld"}, {2, "13", "box13_text"}, {2, "14", "distribution_code"},
    {3, "4", "federal_tax_withheld"}, {3, "Account number (optional)", "account_number"}, {3, "1", "rents"},
    {3, "2", "royalties"}, {3, "3", "prizes_and_awards"}, {3, "5", "fishing_boat_proceeds"},
    {3, "6", "medical_health_care_payments"}, {3, "7", "nonemployee_compensation"}, {3, "8", "substitute_payments"},
    {3, "9", "box9_marker"}, {3, "10", "crop_insurance_proceeds"}, {3, "11", "state_tax_withheld"},
    {3, "12", "state_payer_number"},
    {4, "2", "federal_tax_withheld"}, {4, "Account number (optional)", "account_number"}, {4, "1", "gross_dividends"},
    {4, "1b", "ordinary_dividends"}, {4, "1c", "capital_gain_distributions"}, {4, "1d", "nontaxable_distributions"},
    {4, "1e", "investment_expenses"}, {4, "3", "foreign_tax_paid"}, {4, "4", "foreign_country"},
    {4, "5", "cash_liquidation_distributions"}, {4, "6", "noncash_liquidation_distributions"},
    {5, "1", "interest_earnings"}, {5, "2", "early_withdrawal_penalty"}, {5, "3", "savings_bond_interest"},
    {5, "4", "federal_tax_withheld"}, {5, "5", "foreign_tax_paid"}, {5, "6", "foreign_country"},
    {5, "Account number (optional)", "account_number"},
    {5, "PAYER'S routing transit number (optional)", "payer_routing_number"},
    {6, "4", "federal_tax_withheld"}, {6, "Account number (optional)", "account_number"}, {6, "1", "gross_distribution"},
    {6, "2", "taxable_amount"}, {6, "3", "capital_gain"}, {6, "5", "employee_contributions"},
    {6, "6", "net_unrealized_appreciation"}, {6, "7", "distribution_code"}, {6, "8", "other_amount other_percentage"},
    {6, "9", "total_distribution_percentage"}, {6, "10", "state_tax_withheld"},
    {6, "State/Payer's state number", "employer:state_id"},
    {7, "1a", "date_of_sale"}, {7, "1b", "cusip_number"},
    {7, "2", "stocks_bonds gross_proceeds_marker less_commission_marker"}, {7, "3", "bartering"},
    {7, "4", "federal_tax_withheld"}, {7, "5", "description"}, {7, "6", "profit_loss_1990"},
    {7, "7", "unrealized_profit_loss_1989"}, {7, "8", "unrealized_profit_loss_1990"}, {7, "9", "aggregate_profit_loss"},
    {7, "Account number (optional)", "account_number"},
    {8, "TRANSFEROR'S name (first, middle, last)", "name"}, {8, "TRANSFEROR'S identification number", "id_number"},
    {8, "FILER'S Federal identification number", "employer:federal_id"}, {8, "1", "closing_date"},
    {8, "2", "gross_proceeds"},
    {8, "3", "legal_description_1 legal_description_2 legal_description_3 legal_description_4"},
    {8, "Account number (optional)", "account_number"}, {8, "4", "box4_marker"},
    {9, "PAYER'S name (first, middle, last)", "name"}, {9, "PAYER'S social security number", "id_number"},
    {9, "RECIPIENT'S Federal identification number", "employer:federal_id"},
    {9, "RECIPIENT'S name, street address, city, state, and ZIP code", "payer"}, {9, "1", "mortgage_interest"},
    {9, "2", "box2_line_1 box2_line_2 box2_line_3 box2_line_4"}, {9, "Account number (optional)", "account_number"},
};
// clang-format on

// The names of the fields a box shows, as kHolds writes them.
std::string fieldsOf(int formType, const StatementBox& b) {
  std::string names;
  const auto add = [&](std::string_view n) {
    // A name equal to the one added last is skipped, so several check boxes for one marker give
    // its name once. Only neighbours are merged. With a single name in the string rfind finds no
    // space, and npos + 1 wraps to 0, so the whole string is compared.
    if (names.empty() || names.substr(names.rfind(' ') + 1) != n) names += (names.empty() ? "" : " ") + std::string(n);
  };
  for (const StatementValue& v : b.values) {
    switch (v.shows) {
      case Shows::kNothing: break;
      case Shows::kName: add("name"); break;
      case Shows::kPayer: add("payer"); break;
      // The prefix keeps the employer's fields apart from fields of the form itself.
      case Shows::kEmployer: add("employer:" + std::string(kEmployerLayout.byEntry(v.entry)->name)); break;
      default: add(formInfo(formType).field(v.entry).name);
    }
  }
  return names;
}

TEST(StatementLayout, EachBoxHoldsTheFieldsItsCaptionNames) {
  // Only boxes listed in kHolds are looked at. The list for form 3, for one, has no entry for the
  // recipient's name.
  for (const Holds& h : kHolds) {
    const StatementBox* box = nullptr;
    // A box with a number is matched by that number alone; its caption counts only when the number
    // is empty.
    for (const StatementBox& b : statementForm(h.form).boxes)
      if (b.number == h.box || (b.number.empty() && b.caption == h.box)) box = &b;
    // Stops the test here, since the next line dereferences the box.
    ASSERT_NE(box, nullptr) << formInfo(h.form).name << " box " << h.box;
    EXPECT_EQ(fieldsOf(h.form, *box), h.fields) << formInfo(h.form).name << " box " << h.box;
  }
}

// A box's number stands at the start of the box on the screen picture: on one of
// the box's rows, just right of its left side line.
TEST(StatementLayout, EachNumberedBoxSitsWhereThePictureNumbersIt) {
  for (int t = 1; t <= kFormTypes; ++t) {
    SCOPED_TRACE(formInfo(t).name);
    const auto rows = formPictureRows(t);
    for (const StatementBox& b : statementForm(t).boxes) {
      if (b.number.empty()) continue;
      bool found = false;
      // Box rows and columns count from 1 and both end rows belong to the box, so indexes into the
      // picture are one less.
      for (int r = b.top; r <= b.bottom && !found; ++r) {
        const std::string& row = rows[static_cast<size_t>(r - 1)];
        // The number may start in any of the four columns right of the side line. With left at 1
        // or more, the index is at least 1 and the character before it exists.
        for (int c = b.left + 1; c <= b.left + 4 && !found; ++c) {
          const size_t at = static_cast<size_t>(c - 1);
          // The number must stand alone: no letter, digit or hyphen before it, and a space or the
          // row's end after it. So box 1 is not found in 10 or 1b, nor box 9 in 19. The cast is
          // needed because isalnum is undefined for negative char values, which picture characters
          // above 127 can be.
          found = row.compare(at, b.number.size(), b.number) == 0 && row[at - 1] != '-' &&
                  !std::isalnum(static_cast<unsigned char>(row[at - 1])) &&
                  (at + b.number.size() >= row.size() || row[at + b.number.size()] == ' ');
        }
      }
      EXPECT_TRUE(found) << "box " << b.number << " at rows " << b.top << "-" << b.bottom << ", column " << b.left;
    }
  }
}

TEST(StatementLayout, BoxesTileTheirGridAndHoldTheirContents) {
  for (int t = 1; t <= kFormTypes; ++t) {
    SCOPED_TRACE(formInfo(t).name);
    const StatementLayout l = StatementPdf::layoutOf(t);
    EXPECT_DOUBLE_EQ(l.height, kSheetHeight / statementForm(t).perSheet);
    // Grows from the first box into the smallest rectangle around all of them.
    Rect frame = l.boxes.front().rect;
    double area = 0;
    for (const PlacedBox& p : l.boxes) {
      // The far edges are worked out before x and y change, because right() and bottom() depend on
      // them. A frame at x 50 with width 10 ends at 60; moving x to 20 first would make it seem to
      // end at 30.
      const double right = std::max(frame.right(), p.rect.right()), bottom = std::max(frame.bottom(), p.rect.bottom());
      frame.x = std::min(frame.x, p.rect.x);
      frame.y = std::min(frame.y, p.rect.y);
      frame.width = right - frame.x;
      frame.height = bottom - frame.y;
      area += p.rect.width * p.rect.height;
    }
    // Inside the statement's part of the sheet, below the band, and without a gap
    // or an overlap: the boxes' areas add up to the frame's.
    EXPECT_GE(frame.y, l.band.bottom());
    EXPECT_LE(frame.bottom(), l.height - 5);
    EXPECT_GE(frame.x, 18);
    EXPECT_LE(frame.right(), kSheetWidth - 18);
    // Equal areas alone could hide a gap made up for by an overlap of the same size. The pairwise
    // check below rules overlaps out, and only the two together show that the boxes tile the
    // frame.
    EXPECT_NEAR(area, frame.width * frame.height, 0.5);
    for (size_t i = 0; i < l.boxes.size(); ++i)
      for (size_t j = i + 1; j < l.boxes.size(); ++j) {
        const Rect &a = l.boxes[i].rect, &b = l.boxes[j].rect;
        // Width and height of the part two boxes share, zero or negative when they are apart.
        // Boxes spanning 0 to 10 and 10 to 20 give 10 - 10 = 0, so a common side is no overlap;
        // both measures must exceed the tolerance.
        const double w = std::min(a.right(), b.right()) - std::max(a.x, b.x);
        const double h = std::min(a.bottom(), b.bottom()) - std::max(a.y, b.y);
        EXPECT_FALSE(w > 0.01 && h > 0.01) << "boxes " << i << " and " << j << " overlap";
      }

    for (const PlacedBox& p : l.boxes) {
      const Rect& r = p.rect;
      SCOPED_TRACE("box " + std::string(p.box->number) + " " + std::string(p.box->caption));
      // Starts at the box's top, so that a box without caption texts still gives the values a
      // limit to stay below.
      double lastCaption = r.y;
      for (const PlacedText& text : p.texts) {
        EXPECT_TRUE(inside(text.x, r.x, r.right()));
        EXPECT_TRUE(inside(text.baseline, r.y + 4, r.bottom() - 1));
        lastCaption = std::max(lastCaption, text.baseline);
      }
      for (const ValueSlot& s : p.values) {
        // Measured from the lowest caption baseline of the box, so a value clears captions of
        // several lines as well.
        EXPECT_TRUE(inside(s.baseline, lastCaption + 6, r.bottom() - 1)) << "value baseline " << s.baseline;
        // A slot with a square is a check box. It has no text to fit, so only the square's place
        // is checked and the width test is skipped.
        if (s.square.width > 0) {
          EXPECT_TRUE(inside(s.square.x, r.x, r.right()) && inside(s.square.right(), r.x, r.right()));
          EXPECT_TRUE(inside(s.square.y, lastCaption, r.bottom()) && inside(s.square.bottom(), r.y, r.bottom()));
          continue;
        }
        // The face has one advance for all glyphs, so the width is characters times advance. At a
        // size of 10, ten characters would need 10 x 10 x 1233 / 2048, about 60.2.
        const double needed = widest(t, *s.value) * valueAdvance();
        EXPECT_GE(s.room + 0.01, needed) << "entry " << s.value->entry;
        // For right-aligned values x is the right end of the room, otherwise the left end: x 100
        // with room 40 covers 60 to 100 or 100 to 140.
        const double from = s.rightAligned ? s.x - s.room : s.x, to = s.rightAligned ? s.x : s.x + s.room;
        EXPECT_TRUE(inside(from, r.x, r.right()) && inside(to, r.x, r.right()));
      }
    }
  }
}

}  // namespace
}  // namespace formsmith
