#include "formgen/print/print_maps.h"

#include <stdexcept>

namespace formsmith {

namespace {

constexpr PrintSource E = PrintSource::kEntry, ER = PrintSource::kEmployer, NAME = PrintSource::kNameLine,
                      MARK = PrintSource::kMark;

// Employer record entries.
constexpr int kEmpName = 1, kEmpStreet = 2, kEmpCity = 3, kEmpFedId = 4, kEmpStateId = 5, kEmpSecondStateId = 12;
constexpr int kNameWidth = 34;  // 14 + 1 + 19 at most

const PrintItem kW2[] = {
    {1, 6, E, 6, 7},
    {3, 33, MARK, 7, 1},
    {4, 5, ER, kEmpName, 30},
    {5, 5, ER, kEmpStreet, 30}, {5, 40, E, 8, 10}, {5, 55, E, 9, 10},
    {6, 5, ER, kEmpCity, 30},
    {7, 40, E, 10, 10}, {7, 55, E, 11, 10},
    {9, 5, ER, kEmpFedId, 12}, {9, 22, ER, kEmpStateId, 12}, {9, 40, E, 12, 10}, {9, 55, E, 13, 10},
    {11, 5, E, 5, 11}, {11, 22, ER, kEmpSecondStateId, 12}, {11, 40, E, 14, 10}, {11, 55, E, 15, 10},
    {13, 5, NAME, 0, kNameWidth}, {13, 40, E, 16, 10}, {13, 55, E, 17, 10},
    {15, 5, E, 3, 30},
    {16, 5, E, 4, 30}, {16, 37, E, 18, 11}, {16, 53, E, 20, 11},
    {17, 40, E, 19, 10}, {17, 55, E, 21, 10},
    {22, 3, E, 22, 10}, {22, 14, E, 23, 10}, {22, 27, E, 24, 2}, {22, 36, E, 25, 10}, {22, 47, E, 26, 10}, {22, 60, E, 27, 8},
    {24, 3, E, 28, 10}, {24, 14, E, 29, 10}, {24, 27, E, 30, 2}, {24, 36, E, 31, 10}, {24, 47, E, 32, 10}, {24, 60, E, 33, 8},
};

const PrintItem kW2Condensed[] = {
    {1, 7, E, 6, 7},
    {3, 3, ER, kEmpName, 30},
    {4, 3, ER, kEmpStreet, 30},
    {5, 3, ER, kEmpCity, 30},
    {7, 3, ER, kEmpFedId, 12}, {7, 16, ER, kEmpStateId, 12}, {7, 29, E, 5, 11},
    {8, 16, ER, kEmpSecondStateId, 12},
    {9, -1, MARK, 7, 1},
    {11, 3, E, 8, 10}, {11, 16, E, 9, 10}, {11, 29, E, 10, 10},
    {12, 3, E, 11, 10}, {12, 16, E, 12, 10}, {12, 29, E, 13, 10},
    {14, 3, E, 14, 10}, {14, 16, E, 15, 10}, {14, 29, E, 16, 10},
    {16, 3, E, 17, 10}, {16, 15, E, 18, 11}, {16, 28, E, 20, 11},
    {17, 16, E, 19, 10}, {17, 29, E, 21, 10},
    {20, 3, NAME, 0, kNameWidth},
    {21, 3, E, 3, 30},
    {22, 3, E, 4, 30},
    {25, 3, E, 22, 10}, {25, 16, E, 23, 10}, {25, 29, E, 24, 2},
    {26, 3, E, 28, 10}, {26, 16, E, 29, 10}, {26, 29, E, 30, 2},
    {27, 3, E, 25, 10}, {27, 16, E, 26, 10}, {27, 29, E, 27, 8},
    {28, 3, E, 31, 10}, {28, 16, E, 32, 10}, {28, 29, E, 33, 8},
};

const PrintItem kW2P[] = {
    {1, 6, E, 6, 7},
    {3, 39, ER, kEmpFedId, 12}, {3, 55, ER, kEmpStateId, 12},
    {4, 5, ER, kEmpName, 30},
    {5, 5, ER, kEmpStreet, 30}, {5, 37, E, 8, 12}, {5, 56, E, 9, 2},
    {6, 5, ER, kEmpCity, 30},
    {7, 33, MARK, 7, 1},
    {9, 5, E, 5, 11}, {9, 21, E, 10, 12}, {9, 38, E, 11, 12}, {9, 53, E, 12, 12},
    {11, 5, NAME, 0, kNameWidth}, {11, 39, E, 13, 14}, {11, 56, E, 14, 16},
    {13, 5, E, 3, 30},
    {14, 5, E, 4, 30},
};

const PrintItem k1099Misc[] = {
    {2, 39, E, 8, 12},
    {3, 5, ER, kEmpName, 30},
    {4, 5, ER, kEmpStreet, 30}, {4, 39, E, 9, 12},
    {5, 5, ER, kEmpCity, 30},
    {6, 39, E, 10, 12},
    {8, 5, ER, kEmpFedId, 12}, {8, 22, E, 5, 11}, {8, 39, E, 6, 12}, {8, 53, E, 11, 12},
    {10, 39, E, 12, 12}, {10, 53, E, 13, 12},
    {11, 5, NAME, 0, kNameWidth},
    {13, 5, E, 3, 30}, {13, 39, E, 14, 12}, {13, 63, E, 15, 1},
    {15, 5, E, 4, 30}, {15, 39, E, 16, 12}, {15, 53, E, 17, 12},
    {17, 5, E, 7, 30}, {17, 39, E, 18, 12},
};

const PrintItem k1099Div[] = {
    {3, 5, ER, kEmpName, 30}, {3, 39, E, 8, 12},
    {4, 5, ER, kEmpStreet, 30},
    {5, 5, ER, kEmpCity, 30},
    {6, 39, E, 9, 12},
    {8, 5, ER, kEmpFedId, 12}, {8, 22, E, 5, 11}, {8, 39, E, 10, 12}, {8, 53, E, 11, 12},
    {11, 5, NAME, 0, kNameWidth}, {11, 39, E, 12, 12}, {11, 53, E, 6, 12},
    {13, 5, E, 3, 30}, {13, 39, E, 13, 13}, {13, 53, E, 14, 12},
    {15, 5, E, 4, 30},
    {17, 5, E, 7, 30}, {17, 39, E, 15, 12}, {17, 53, E, 16, 12},
};

const PrintItem k1099Int[] = {
    {2, 39, E, 13, 13},
    {3, 5, ER, kEmpName, 30},
    {4, 5, ER, kEmpStreet, 30},
    {5, 5, ER, kEmpCity, 30},
    {8, 5, ER, kEmpFedId, 12}, {8, 22, E, 5, 11}, {8, 39, E, 6, 12},
    {11, 5, NAME, 0, kNameWidth}, {11, 39, E, 7, 12}, {11, 53, E, 8, 12},
    {13, 5, E, 3, 30}, {13, 39, E, 9, 12},
    {15, 5, E, 4, 30}, {15, 39, E, 10, 12}, {15, 52, E, 11, 13},
    {17, 5, E, 12, 30},
};

const PrintItem k1099R[] = {
    {2, 39, E, 8, 12},
    {3, 5, ER, kEmpName, 30},
    {4, 5, ER, kEmpStreet, 30}, {4, 39, E, 9, 12},
    {5, 5, ER, kEmpCity, 30},
    {8, 5, ER, kEmpFedId, 12}, {8, 22, E, 5, 11}, {8, 39, E, 10, 12}, {8, 53, E, 6, 12},
    {11, 5, NAME, 0, kNameWidth}, {11, 39, E, 11, 12}, {11, 53, E, 12, 12},
    {13, 5, E, 3, 30}, {13, 38, E, 13, 13},
    // The city is cut to 29 characters so box 8 can start at H+34 on its line.
    {15, 5, E, 4, 30, 29}, {15, 34, E, 14, 12}, {15, 48, E, 15, 3}, {15, 60, E, 16, 5},
    {17, 5, E, 7, 30}, {17, 39, E, 17, 12}, {17, 53, ER, kEmpStateId, 12},
};

const PrintItem k1099B[] = {
    {2, 39, E, 6, 6},
    {3, 5, ER, kEmpName, 30},
    {4, 5, ER, kEmpStreet, 30}, {4, 39, E, 7, 12},
    {5, 5, ER, kEmpCity, 30}, {5, 56, E, 9, 1},
    {6, 39, E, 8, 12}, {6, 56, E, 10, 1},
    {8, 5, ER, kEmpFedId, 12}, {8, 23, E, 5, 11}, {8, 39, E, 11, 12}, {8, 53, E, 12, 12},
    {10, 39, E, 13, 26},
    {11, 5, NAME, 0, kNameWidth},
    {13, 5, E, 3, 30},
    {14, 39, E, 14, 12}, {14, 53, E, 15, 12},
    {15, 5, E, 4, 30},
    {17, 5, E, 18, 30}, {17, 39, E, 16, 12}, {17, 53, E, 17, 12},
};

const PrintItem k1099S[] = {
    {2, 5, ER, kEmpName, 30},
    {3, 5, ER, kEmpStreet, 30},
    {4, 5, ER, kEmpCity, 30},
    {7, 5, ER, kEmpFedId, 12}, {7, 23, E, 5, 11}, {7, 40, E, 6, 6}, {7, 53, E, 7, 12},
    {10, 5, NAME, 0, kNameWidth}, {10, 39, E, 8, 26},
    {11, 39, E, 9, 26},
    {12, 5, E, 3, 30}, {12, 39, E, 10, 26},
    {13, 39, E, 11, 26},
    {14, 5, E, 4, 30},
    {16, 5, E, 12, 30}, {16, 64, E, 13, 1},
};

const PrintItem k1098[] = {
    {3, 5, ER, kEmpName, 30},
    {4, 5, ER, kEmpStreet, 30},
    {5, 5, ER, kEmpCity, 30},
    {8, 5, ER, kEmpFedId, 12}, {8, 23, E, 5, 11}, {8, 41, E, 6, 12},
    {11, 5, NAME, 0, kNameWidth},
    {12, 39, E, 7, 26},
    {13, 5, E, 3, 30}, {13, 39, E, 8, 26},
    {14, 39, E, 9, 26},
    {15, 5, E, 4, 30}, {15, 39, E, 10, 26},
    {17, 5, E, 11, 30},
};

const PrintLayout kLayouts[9] = {
    {24, kW2, 4, MarkPositions::kW2},
    {14, kW2P, 5, MarkPositions::kW2P},
    {17, k1099Misc, 0, MarkPositions::kW2},
    {17, k1099Div, 0, MarkPositions::kW2},
    {17, k1099Int, 0, MarkPositions::kW2},
    {17, k1099R, 0, MarkPositions::kW2},
    {17, k1099B, 0, MarkPositions::kW2},
    {17, k1099S, 0, MarkPositions::kW2},
    {17, k1098, 0, MarkPositions::kW2},
};

const PrintLayout kCondensedW2{28, kW2Condensed, 5, MarkPositions::kW2, 40, 2, 5};

}  // namespace

const PrintLayout& printLayout(int formType) {
  if (formType < 1 || formType > 9) throw std::out_of_range("Form Type");
  return kLayouts[formType - 1];
}

const PrintLayout& condensedW2Layout() { return kCondensedW2; }

int markColumn(const PrintLayout& layout, int base, int marker) {
  if (marker == 0) return 0;
  int p = marker;
  if (marker == 100) p = layout.markPositions == MarkPositions::kW2 ? 6 : 4;
  else if (layout.markPositions == MarkPositions::kW2P && marker >= 4) p = marker + 2;
  return base + layout.markStep * p;
}

}  // namespace formsmith
