/*
 * Holds the pictures of the nine forms as UTF-8 text and paints one of them on the text screen as
 * the background for data entry. A Form Type picks its picture and title depth from one table, and
 * a type out of range throws before the table is read. The first request for a picture's rows
 * converts all nine to screen bytes, which later requests share. The block runs are printed like
 * any other glyph and stay until something is written over them, so they must lie where the entry
 * screen puts its fields. The entry screen draws the picture first, then the status line and the
 * fields on top.
 */
#include "formgen/manage/form_pictures.h"

#include "settings/colour_roles.h"

#include <array>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "formgen/store/catalogue.h"
#include "formgen/store/field_tables.h"
#include "platform/cp437.h"

namespace formsmith {

namespace {

// Each row is 80 glyphs; a run of blocks marks where an entry field (or the
// employer's short name) is written over the picture.

// W-2 (Form Type 1)
constexpr std::string_view kPicture1[] = {
    "╔══════════════════════════════════════════════╦═══════════════════════════════╗",
    "║     W-2 WAGES & TAX STATEMENT        1990    ║  Company Name   ███████████   ║",
    "╠══════════════════════════════════════════════╩═══════════════════════════════╣",
    "║ 19a Employee's name (first,mid,last)     5 Employee's S.S. No.  1 Control No.║",
    "║     ██████████████  ███████████████████    ███████████            ███████    ║",
    "║                                                                              ║",
    "║ 19b Employee's address and ZIP code      6    Sta Dec Pen Leg 942 Def Void   ║",
    "║     ██████████████████████████████         █  (1) (2) (3) (4) (5) (7) (8)    ║",
    "║                                                                              ║",
    "║     ██████████████████████████████       7 Allocated tips    8 Advanced EIC  ║",
    "║                                            ██████████          ██████████    ║",
    "║  9  Fed. tax whld  10 Wages,tips,other  11 S.S tax whld     12 S.S. wages    ║",
    "║     ██████████        ██████████           ██████████          ██████████    ║",
    "║                                                                              ║",
    "║ 13  S.S tips       14 Nonqualified pln  15 Dep care bnfts   16 Fringe bnfts  ║",
    "║     ██████████        ██████████           ██████████          ██████████    ║",
    "║ 17  See inst W2/W2P                     18 Other                             ║",
    "║     ███████████       ██████████           ███████████       ██████████      ║",
    "║                                                                              ║",
    "║24 State tax    25 State wages  26 St  27 Local tax  28 Local wage  29 Local  ║",
    "║   ██████████      ██████████      ██     ██████████    ██████████    ███████ ║",
    "║------------------------------------------------------------------------------║",
    "║   ██████████      ██████████      ██     ██████████    ██████████    ███████ ║",
    "╚══════════════════════════════════════════════════════════════════════════════╝",
};
// The count starts at row 1 and takes in the rule that closes the title: border, text and rule
// make 3. Rows 1 to 3 are drawn reversed and row 4, with the first labels, is the first in normal
// colours. The Company Name run is on row 2, so here it lies within the title.
constexpr int kTitleRows1 = 3;

// W-2P (Form Type 2)
constexpr std::string_view kPicture2[] = {
    "╔══════════════════════════════════════════════════════════════════════════════╗",
    "║                     STATEMENT FOR RECIPIENTS OF                              ║",
    "║  W-2P 1990          ANNUITIES, PENSIONS, RETIRED PAY or IRA PAYMENTS         ║",
    "╠═══════════════════════════════════════╤═══════════════════════╤══════════════╣",
    "│12 RECIPIENT'S name (first,mid,last)   │8  RECIPIENT'S S.S. No.│1 Control No. │",
    "│   ██████████████   ███████████████████│   ███████████         │  ███████     │",
    "│                                       ├───────────────────────┴──────────────┤",
    "│   Street address                      │7   (1) Tax amount not determined     │",
    "│   ██████████████████████████████      │  █ (2) Deceased  (3) Leg Rp (4) Void │",
    "│   City, state & ZIP code              ├────────────────────┬─────────────────┤",
    "│   ██████████████████████████████      │5 State tax withheld│6 State name     │",
    "│                                       │  ████████████      │  ██             │",
    "├──────────────────────┬────────────────┴────────────┬───────┴─────────────────┤",
    "│9 Gross ann.,pen.,etc.│10 Taxable amount            │11 Federal tax withheld  │",
    "│  ████████████        │   ████████████              │   ████████████          │",
    "├─────────────────┬────┴─────────────────────────────┴──┬──────────────────────┤",
    "│13               │14 Distribution code                 │    Company Name      │",
    "│   ██████████████│   ████████████████                  │    ███████████       │",
    "└─────────────────┴─────────────────────────────────────┴──────────────────────┘",
};
// Two lines of text between border and rule make the title one row deeper than the W-2's. The
// picture has 19 rows in all, so when refuse in the entry screen restores row 24 it finds no
// picture row there and prints 80 spaces.
constexpr int kTitleRows2 = 4;

// 1099-MISC (Form Type 3)
constexpr std::string_view kPicture3[] = {
    "╔══════════════════════════════════════════════════════════════════════════════╗",
    "║     STATEMENT FOR RECIPIENTS OF MISCELLANEOUS INCOME    Form 1099-MISC  1990 ║",
    "╠═══════════════════════════════════════╤══════════════════════════════════════╣",
    "│  RECIPIENT'S name (first,mid,last)    │  Company Name                        │",
    "│  ██████████████   ███████████████████ │  ███████████                         │",
    "│                                       ├──────────────────────────────────────┤",
    "│  Street address                       │  RECIPIENT'S identification number   │",
    "│  ██████████████████████████████       │  ███████████                         │",
    "│  City, state & ZIP code               ├──────────────────────────────────────┤",
    "│  ██████████████████████████████       │4 Federal tax withheld                │",
    "├───────────────────────────────────────┤  ████████████                        │",
    "│  Account number (optional)            │                                      │",
    "│  ██████████████████████████████       │                                      │",
    "├────────────────┬────────────────┬─────┴─────────────┬────────────────────────┤",
    "│1 Rents         │2 Royalities    │3 Prizes & awards  │5 Fishing boat proceeds │",
    "│  ████████████  │  ████████████  │  ████████████     │  ████████████          │",
    "├────────────────┴──────┬─────────┴────────────────┬──┴────────────────────────┤",
    "│6 Medical & health care│7 Nonemployee compensation│8 Substitute payments      │",
    "│  ████████████         │  ████████████            │  ███████████              │",
    "├───────────────────────┴───────────────────┬──────┴───────────────────────────┤",
    "│9 $5000/more sales/buyer for resale ...> █ │10 Crop Ins Proceeds ████████████ │",
    "├───────────────────────────────────────────┼──────────────────────────────────┤",
    "│11 State income tax witheld ████████████   │12 State/Payee No. ██████████████ │",
    "└───────────────────────────────────────────┴──────────────────────────────────┘",
};
// Border, one line of text and rule. With 24 rows this picture reaches down to row 24, so its
// bottom border is what refuse prints back once a message has been answered.
constexpr int kTitleRows3 = 3;

// 1099-DIV (Form Type 4)
constexpr std::string_view kPicture4[] = {
    "╔══════════════════════════════════════════════════════════════════════════════╗",
    "║                                                                              ║",
    "║  STATEMENT FOR RECIPIENTS OF DIVIDEND & DISTRIBUTIONS   Form 1099-DIV  1990  ║",
    "║                                                                              ║",
    "╠═══════════════════════════════════════╤══════════════════════════════════════╣",
    "│  RECIPIENT'S name (first,mid,last)    │  Company Name                        │",
    "│  ██████████████   ███████████████████ │  ███████████                         │",
    "│                                       ├──────────────────────────────────────┤",
    "│  Street address                       │  RECIPIENT'S identification number   │",
    "│  ██████████████████████████████       │  ███████████                         │",
    "│  City, state & ZIP code               ├──────────────────────────────────────┤",
    "│  ██████████████████████████████       │2 Federal tax withheld                │",
    "├───────────────────────────────────────┤  ████████████                        │",
    "│  Account number (optional)            ├──────────────────────────────────────┤",
    "│  ██████████████████████████████       │1 Gross divid (1-b,c,d,e) ████████████│",
    "├────────────────┬────────────────┬─────┴─────────────┬────────────────────────┤",
    "│1b Ordinary div │1c Cap gains dis│1d Nontaxable distr│1e Investment expense   │",
    "│   ████████████ │   ████████████ │   ████████████    │   ████████████         │",
    "├────────────────┴─────┬──────────┴────────┬──────────┴─────┬──────────────────┤",
    "│3 Foreign or U.S. poss│4 Foreign country  │5 Cash          │6 Noncash  (FMV)  │",
    "│  ████████████        │  █████████████    │  ████████████  │  ████████████    │",
    "└──────────────────────┴───────────────────┴────────────────┴──────────────────┘",
};
// The blank rows above and below the text belong to the title: border, blank, text, blank, rule. A
// count of 3 would end the reverse colours on the text line and leave the lower half of the title
// in normal ones.
constexpr int kTitleRows4 = 5;

// 1099-INT (Form Type 5)
constexpr std::string_view kPicture5[] = {
    "╔══════════════════════════════════════════════════════════════════════════════╗",
    "║                                                                              ║",
    "║         STATEMENT FOR RECIPIENTS OF INTEREST INCOME     Form 1099-INT  1990  ║",
    "║                                                                              ║",
    "╠═══════════════════════════════════════╤══════════════════════════════════════╣",
    "│  RECIPIENT'S name (first,mid,last)    │  Company Name                        │",
    "│  ██████████████   ███████████████████ │  ███████████                         │",
    "│                                       ├──────────────────────────────────────┤",
    "│  Street address                       │  RECIPIENT'S identification number   │",
    "│  ██████████████████████████████       │  ███████████                         │",
    "│  City, state & ZIP code               │                                      │",
    "│  ██████████████████████████████       │                                      │",
    "├──────────────────┬────────────────────┴──────────┬───────────────────────────┤",
    "│1 Earnings        │2 Early withdrawal penalty     │3 US Saving Bonds, etc.    │",
    "│  ████████████    │  ████████████                 │  ████████████             │",
    "├──────────────────┴──────────┬────────────────────┴──┬────────────────────────┤",
    "│4 Federal tax withheld       │5 Foreign taxes paid   │6 Foreign country       │",
    "│  ████████████               │  ████████████         │  █████████████         │",
    "├─────────────────────────────┴────────────┬──────────┴────────────────────────┤",
    "│  Account number (optional)               │  Payer's RTN (optional)           │",
    "│  ██████████████████████████████          │  █████████████                    │",
    "└──────────────────────────────────────────┴───────────────────────────────────┘",
};
// Laid out like the 1099-DIV title, with the first labels on row 6. The picture ends on row 22, so
// rows 23 and 24 hold just what the clear left there.
constexpr int kTitleRows5 = 5;

// 1099-R (Form Type 6)
constexpr std::string_view kPicture6[] = {
    "╔══════════════════════════════════════════════════════════════════════════════╗",
    "║     STATEMENT FOR RECIPIENTS OF DISTRIBUTIONS FROM PROFIT-SHARING, IRA's,    ║",
    "║     RETIREMENT PLANS, INSURANCE CONTRACTS, ETC.           Form 1099-R  1990  ║",
    "╠═══════════════════════════════════════╤══════════════════════════════════════╣",
    "│  RECIPIENT'S name (first,mid,last)    │  Company Name                        │",
    "│  ██████████████   ███████████████████ │  ███████████                         │",
    "│                                       ├──────────────────────────────────────┤",
    "│  Street address                       │  RECIPIENT'S indentification number  │",
    "│  ██████████████████████████████       │  ███████████                         │",
    "│  City, State & ZIP code               ├──────────────────────────────────────┤",
    "│  ██████████████████████████████       │4 Federal tax withheld                │",
    "├───────────────────────────────────────┤  ████████████                        │",
    "│  Account number (optional)            │                                      │",
    "│  ██████████████████████████████       │                                      │",
    "├────────────────┬────────────────┬─────┴─────────────┬────────────────────────┤",
    "│1 Gross Distr.  │2 Taxable amount│3 Amt Bx 2 CG elctn│5 Emp. contributions    │",
    "│  ████████████  │  ████████████  │  ████████████     │  ████████████          │",
    "├────────────────┴──────┬─────────┴────────────────┬──┴────────────────────────┤",
    "│6 Unrealized appr.     │7 Distribution Code       │8 Other                    │",
    "│  ████████████         │  █████████████           │  ████████████    ███ %    │",
    "├────────────────────┬──┴───────────────┬──────────┴────────┬──────────────────┤",
    "│9 % of total distrb.│10 State tax W/H  │                   │                  │",
    "│  █████ %           │   ████████████   │                   │                  │",
    "└────────────────────┴──────────────────┴───────────────────┴──────────────────┘",
};
// Two lines of text and no blank rows: 1 + 2 + 1 = 4. One more would reverse the labels on row 5;
// one fewer would draw the closing rule in normal colours, apart from the title it closes.
constexpr int kTitleRows6 = 4;

// 1099-B (Form Type 7)
constexpr std::string_view kPicture7[] = {
    "╔══════════════════════════════════════════════════════════════════════════════╗",
    "║      STATEMENT FOR RECIPIENTS OF PROCEEDS FROM REAL ESTATE, BROKER, and      ║",
    "║      BARTER EXCHANGE TRANSACTIONS                         Form 1099-B  1990  ║",
    "╠═══════════════════════════════════════╤══════════════════════════════════════╣",
    "│  RECIPIENT'S name (first,mid,last)    │  Company Name                        │",
    "│  ██████████████   ███████████████████ │  ███████████                         │",
    "│                                       ├──────────────────────────────────────┤",
    "│  Street Address                       │  RECIPIENT'S identification number   │",
    "│  ██████████████████████████████       │  ███████████                         │",
    "│  City, State & ZIP code               │                                      │",
    "│  ██████████████████████████████       │                                      │",
    "├───────────────┬─────────────────┬─────┴──────────────────────────────────────┤",
    "│1a Date of sale│1b CUSIP No.     │2  Stocks,bonds,etc.  █ Gross proceeds      │",
    "│   ██████      │   ████████████  │   ████████████       █ Less comm & premium │",
    "├───────────────┼───────────────┬─┴─────────────┬──────────────────────────────┤",
    "│               │3 Bartering    │4 Federal W/H  │5 Description                 │",
    "│               │  ████████████ │  ████████████ │  ██████████████████████████  │",
    "├───────────────┴────────┬──────┴───────────────┴──┬───────────────────────────┤",
    "│6 Profit/loss in 1990   │7 Unrealized profit/loss │8 Unrealized profit/loss   │",
    "│  ████████████          │  12/31/89   ████████████│  12/31/90   ████████████  │",
    "├────────────────────────┴─────────────────┬───────┴───────────────────────────┤",
    "│9 Aggregate profit/loss                   │  Account number (optional)        │",
    "│            ████████████                  │  ██████████████████████████████   │",
    "└──────────────────────────────────────────┴───────────────────────────────────┘",
};
// Two text lines again, so rows 1 to 4 are reversed and the other 20 of the 24 rows are normal. A
// line added to the title moves every field below it, so the field positions have to change along
// with this count.
constexpr int kTitleRows7 = 4;

// 1099-S (Form Type 8)
constexpr std::string_view kPicture8[] = {
    "╔══════════════════════════════════════════════════════════════════════════════╗",
    "║                                                                              ║",
    "║            PROCEEDS FROM REAL ESTATE TRANSACTIONS         Form 1099-S  1990  ║",
    "║                                                                              ║",
    "╠═══════════════════════════════════════╤══════════════════════════════════════╣",
    "│  TRANSFEROR'S name (first,mid,last)   │  Company Name                        │",
    "│  ██████████████   ███████████████████ │  ███████████                         │",
    "│                                       ├──────────────────────────────────────┤",
    "│  Street address                       │  TRANSFEROR'S I.D. No.               │",
    "│  ██████████████████████████████       │  ███████████                         │",
    "│  City, state & ZIP code               │                                      │",
    "│  ██████████████████████████████       │                                      │",
    "├─────────────────────────────────┬─────┴──────────────────────────────────────┤",
    "│1 Date or closing (MMDDYY)       │ 3 Address or legal description             │",
    "│  ██████                         │   ██████████████████████████               │",
    "│                                 │   ██████████████████████████               │",
    "├─────────────────────────────────┤   ██████████████████████████               │",
    "│2 Gross proceeds                 │   ██████████████████████████               │",
    "│  ████████████                   │                                            │",
    "├─────────────────────────────────┼────────────────────────────────────────────┤",
    "│ Account number (optional)       │ 4 Transferor received or will receive      │",
    "│ ██████████████████████████████  │ property/services as part of consid...> █  │",
    "└─────────────────────────────────┴────────────────────────────────────────────┘",
};
// Blank rows pad the single text line, giving 5. The picture has 23 rows, one short of row 24, so
// refuse blanks that row instead of reprinting a border.
constexpr int kTitleRows8 = 5;

// 1098 (Form Type 9)
constexpr std::string_view kPicture9[] = {
    "╔══════════════════════════════════════════════════════════════════════════════╗",
    "║                                                                              ║",
    "║                     MORTAGE INTEREST STATEMENT              Form 1098  1990  ║",
    "║                                                                              ║",
    "╠═══════════════════════════════════════╤══════════════════════════════════════╣",
    "│  PAYERS'S name    (first,mid,last)    │  Company Name                        │",
    "│  ██████████████   ███████████████████ │  ███████████                         │",
    "│                                       ├──────────────────────────────────────┤",
    "│  Street address                       │  PAYERS'S social security number     │",
    "│  █████████████████████████████        │  ███████████                         │",
    "│  City, State & ZIP code               │                                      │",
    "│  █████████████████████████████        │                                      │",
    "├─────────────────────────────────┬─────┴──────────────────────────────────────┤",
    "│1 Mortage interest received      │ 2                                          │",
    "│  ████████████                   │   ██████████████████████████               │",
    "│                                 │   ██████████████████████████               │",
    "├─────────────────────────────────┤   ██████████████████████████               │",
    "│                                 │   ██████████████████████████               │",
    "│                                 │                                            │",
    "├─────────────────────────────────┴────────────────────────────────────────────┤",
    "│ Account number (optional)                                                    │",
    "│ █████████████████████████████                                                │",
    "└──────────────────────────────────────────────────────────────────────────────┘",
};
// Border, blank, text, blank and rule. The address runs in this picture are 29 blocks wide against
// 30 in the others. Run and field length must agree, because clearFields blanks just the field's
// own length and a block beyond it would stay on the screen.
constexpr int kTitleRows9 = 5;

// Keeps a picture and its title depth together, so that one index fetches both and they can't come
// from different forms.
struct PictureSource {
  // A view of one of the arrays above, which last as long as the program. The span carries the
  // length, since the pictures differ: 19 rows for W-2P, 22 for 1099-DIV, 24 for W-2.
  std::span<const std::string_view> rows;
  // How many rows from the top are drawn in the reverse colours, the closing rule included. It is
  // smaller than the row count in all nine pictures, so each has a body in normal colours.
  int titleRows;
};

// The order is the lookup: Form Type t is entry t - 1, so a picture put in the wrong place would
// appear under another form's number. Were kFormTypes raised without a new entry here, the added
// type would get no rows and a title depth of 0, and would draw as an empty screen with no error.
constexpr PictureSource kSources[kFormTypes] = {
    {kPicture1, kTitleRows1}, {kPicture2, kTitleRows2}, {kPicture3, kTitleRows3},
    {kPicture4, kTitleRows4}, {kPicture5, kTitleRows5}, {kPicture6, kTitleRows6},
    {kPicture7, kTitleRows7}, {kPicture8, kTitleRows8}, {kPicture9, kTitleRows9},
};

// The one place where a Form Type is checked and turned into a table entry. The other functions
// reach the pictures through it, so they need no range test of their own.
const PictureSource& source(int formType) {
  // The test comes before the subtraction: type 0 would otherwise read the entry at index -1,
  // ahead of the table.
  if (!isFormType(formType)) throw std::out_of_range("form type");
  // Form Types count from 1 and the array from 0: W-2, type 1, is entry 0 and 1098, type 9, is
  // entry 8. The reference points into a constant table and stays valid after the call.
  return kSources[formType - 1];
}

// Converted to screen bytes on first use; unchanged for the rest of the run.
const std::vector<std::string>& pictureBytes(int formType) {
  // Called for its range check alone; the result is dropped. A bad type throws here, before the
  // conversion is started and before the unchecked index in the return statement.
  source(formType);
  // A local static is initialised once, by the first call that gets this far, even if threads race
  // for it. Should the conversion throw, the static counts as not initialised and the next call
  // tries again from the start.
  static const auto converted = [] {
    // Indexed from 0 like kSources, so the two stay in step: all[0] receives the rows of Form Type
    // 1.
    std::array<std::vector<std::string>, kFormTypes> all;
    // Rows are appended from the top down, which puts screen row r at index r - 1. The conversion
    // makes one byte of each glyph: the top border of the W-2 takes 240 bytes as UTF-8, three for
    // each box glyph, but 80 in code page 437, one for each column. Printed unconverted it would
    // not fit the row.
    for (int t = 0; t < kFormTypes; ++t)
      for (std::string_view row : kSources[t].rows) all[t].push_back(cp437::fromUtf8(row));
    return all;
  }();
  // The type has passed the check above, so the index is in range. Callers receive a reference to
  // the shared rows, not a copy.
  return converted[formType - 1];
}

}  // namespace

// The span looks into the static rows, so a caller may keep it without owning anything. Index 0 is
// screen row 1, hence rows[23] for row 24 in refuse. The length varies by form, so a caller has to
// test size() before taking a low row, as refuse does. Throws std::out_of_range for a bad type.
std::span<const std::string> formPictureRows(int formType) { return pictureBytes(formType); }

// Goes straight to the source table, so asking for the title depth does not set off the
// conversion. Throws std::out_of_range for a bad type, as formPictureRows does.
int formPictureTitleRows(int formType) { return source(formType).titleRows; }

// Replaces the whole screen, so whatever should appear with the picture has to be drawn
// afterwards. The entry screen's prepare calls it once per visit, then adds the status line and
// the fields; for later recipients it blanks and refills the fields and leaves the picture
// standing.
void drawFormPicture(VideoMemory& video, const SharedSettings& settings, int formType) {
  // Fetched before the screen is touched: a bad Form Type throws here and the old screen is still
  // whole.
  const auto& rows = pictureBytes(formType);
  // Looked up once, ahead of the loop, which compares each row number with it.
  const int titleRows = formPictureTitleRows(formType);
  // Set ahead of the clear, so that the clear runs under the normal colours and not under
  // whichever ones the caller used last.
  setNormalColours(video, settings);
  // No picture reaches row 25 and some stop sooner. Without the clear, a W-2P, which ends on row
  // 19, would leave rows 20 to 25 of the previous screen showing below it.
  video.clear();
  // r is the screen row, counted from 1, and the vector is read at r - 1. For a W-2, rows 1 to 3
  // come out reversed and 4 to 24 normal. The cast keeps the comparison between signed numbers. A
  // longer picture would run into row 25, where the entry screen puts its status line.
  for (int r = 1; r <= static_cast<int>(rows.size()); ++r) {
    // The title rows are in the reverse colours, the rest in the normal ones.
    if (r <= titleRows)
      setReverseColours(video, settings);
    else
      setNormalColours(video, settings);
    // The video memory stops at the last cell rather than scrolling, so a full
    // row 24 or 25 leaves the rows above it alone.
    video.printAt(r, 1, rows[r - 1]);
  }
  // The caller gets the normal colours back however the last row was drawn, so text printed next
  // does not take on the title's reverse colours.
  setNormalColours(video, settings);
}

}  // namespace formsmith
