#include "formgen/print/transmittal_layouts.h"

#include <stdexcept>

namespace formsmith {

namespace {
using S = TransmittalSource;

// Employer entries: 1 name, 2 street, 3 city/state/ZIP, 4 federal ID, 5 state ID,
// 6 establishment number, 8 tax withheld by an outside payer, 11 control number.
// Lines 1 to 6 are the same for both W-3 forms.
const TransmittalItem kW3Head[] = {
    {1, 6, S::kEmployerField, 11},
    {3, 18, S::kPayerMark, 1}, {3, 46, S::kEmployerField, 5},
    {5, 3, S::kPayerMark, 4}, {5, 46, S::kEmployerField, 5}, {5, 60, S::kStatementCount},
};

const TransmittalItem kW3ForW2[] = {
    {7, 6, S::kEmployerField, 6}, {7, 23, S::kTotal, 8}, {7, 47, S::kTotal, 9},
    {9, 6, S::kTotal, 10}, {9, 23, S::kTotal, 11}, {9, 47, S::kTotal, 12},
    {11, 6, S::kTotal, 13}, {11, 23, S::kTotal, 14}, {11, 47, S::kTotal, 15},
    {13, 6, S::kTotal, 16}, {13, 23, S::kTotal, 17},
    {15, 17, S::kEmployerField, 4},
    {17, 6, S::kEmployerField, 1},
    {19, 6, S::kEmployerField, 2},
    {20, 6, S::kEmployerField, 3},
    {21, 48, S::kEmployerField, 8},
};

const TransmittalItem kW3ForW2P[] = {
    {7, 6, S::kEmployerField, 6},
    {9, 6, S::kTotal, 12},
    {15, 17, S::kEmployerField, 4},
    {17, 7, S::kEmployerField, 1}, {17, 47, S::kTotal, 10},
    {19, 7, S::kEmployerField, 2}, {19, 47, S::kTotal, 11},
    {20, 7, S::kEmployerField, 3},
    {21, 48, S::kEmployerField, 8},
};

const TransmittalItem k1096[] = {
    {7, 22, S::kEmployerField, 1},
    {9, 22, S::kEmployerField, 2},
    {11, 22, S::kEmployerField, 3},
    {18, 0, S::kIdNumber}, {18, 38, S::kCount4}, {18, 43, S::kTotal, 1}, {18, 61, S::kTotal, 2},
    {21, 0, S::kFormCheck},
};

}  // namespace

TransmittalLayout w3Layout(int formType) {
  if (formType == 1) return {21, kW3Head, kW3ForW2};
  if (formType == 2) return {21, kW3Head, kW3ForW2P};
  throw std::out_of_range("W-3 form");
}

TransmittalLayout form1096Layout() { return {21, {}, k1096}; }


}  // namespace formsmith
