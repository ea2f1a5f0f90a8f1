#pragma once
// Where the W-3 and the 1096 put each item on their stationery, and which box
// amounts each transmittal adds up, as tables read by one printing loop.
#include <span>

namespace formsmith {

// What an item of a transmittal line prints.
enum class TransmittalSource {
  kEmployerField,   // arg: employer entry number, printed at its full stored width
  kTotal,           // arg: Entry Buffer entry holding a total text
  kStatementCount,  // in the standard numeric form (sign position, digits, blank)
  kCount4,          // the statement count with the picture "####"
  kPayerMark,       // "X" at col + 5 x kind when the kind of payer is arg .. arg + 2
  kIdNumber,        // the Federal identification number in the SSN or EIN place
  kFormCheck,       // "X" at the Form Check Column of the Form Type, minus 2
};

struct TransmittalItem {
  int line;  // 1 ..
  int col;   // before the Horizontal Offset
  TransmittalSource source;
  int arg = 0;
};

struct TransmittalLayout {
  int lines;
  // Each in line order, left to right; a line prints the items of head, then of body.
  std::span<const TransmittalItem> head;
  std::span<const TransmittalItem> body;
};

// The W-3 for the chosen W-3 form: Form Type 1 (W-2) or 2 (W-2P).
TransmittalLayout w3Layout(int formType);
TransmittalLayout form1096Layout();

// The two places of the identification number on line 18 of the 1096.
inline constexpr int k1096SsnColumn = 22;
inline constexpr int k1096EinColumn = 7;


}  // namespace formsmith
