#include "formgen/store/record_layouts.h"

#include <cstdlib>
#include <stdexcept>

namespace formsmith {

namespace {
const FieldSpec kEmployerFields[] = {
    {0, 30, Encoding::kText, 1},
    {30, 30, Encoding::kText, 2},
    {60, 30, Encoding::kText, 3},
    {90, 12, Encoding::kText, 4},
    {102, 12, Encoding::kText, 5},
    {114, 12, Encoding::kText, 6},
    {126, 1, Encoding::kText, 7},
    {127, 12, Encoding::kAmount, 8},
    {139, 2, Encoding::kInteger, 9},
    {141, 9, Encoding::kText, 10},
    {150, 7, Encoding::kText, 11},
    {157, 12, Encoding::kText, 12},
};

const FieldSpec kRecipientFields[] = {
    {0, 14, Encoding::kText, 1},
    {14, 19, Encoding::kText, 2},
    {33, 30, Encoding::kText, 3},
    {63, 30, Encoding::kText, 4},
    {93, 11, Encoding::kText, 5},
    {104, 2, Encoding::kInteger, 0},
    {106, 2, Encoding::kInteger, 0},
};

const FieldSpec kForm1Fields[] = {
    {0, 7, Encoding::kText, 6},
    {7, 1, Encoding::kText, 7},
    {8, 10, Encoding::kAmount, 8},
    {18, 10, Encoding::kAmount, 9},
    {28, 10, Encoding::kAmount, 10},
    {38, 10, Encoding::kAmount, 11},
    {48, 10, Encoding::kAmount, 12},
    {58, 10, Encoding::kAmount, 13},
    {68, 10, Encoding::kAmount, 14},
    {78, 10, Encoding::kAmount, 15},
    {88, 10, Encoding::kAmount, 16},
    {98, 10, Encoding::kAmount, 17},
    {108, 11, Encoding::kText, 18},
    {119, 10, Encoding::kAmount, 19},
    {129, 11, Encoding::kText, 20},
    {140, 10, Encoding::kAmount, 21},
    {150, 10, Encoding::kAmount, 22},
    {160, 10, Encoding::kAmount, 23},
    {170, 2, Encoding::kUnused, 0},
    {172, 2, Encoding::kText, 24},
    {174, 10, Encoding::kAmount, 25},
    {184, 10, Encoding::kAmount, 26},
    {194, 8, Encoding::kText, 27},
    {202, 10, Encoding::kAmount, 28},
    {212, 10, Encoding::kAmount, 29},
    {222, 2, Encoding::kText, 30},
    {224, 10, Encoding::kAmount, 31},
    {234, 10, Encoding::kAmount, 32},
    {244, 8, Encoding::kText, 33},
};

const FieldSpec kForm2Fields[] = {
    {0, 7, Encoding::kText, 6},
    {7, 1, Encoding::kText, 7},
    {8, 12, Encoding::kAmount, 8},
    {20, 2, Encoding::kText, 9},
    {22, 12, Encoding::kAmount, 10},
    {34, 12, Encoding::kAmount, 11},
    {46, 12, Encoding::kAmount, 12},
    {58, 14, Encoding::kText, 13},
    {72, 16, Encoding::kText, 14},
};

const FieldSpec kForm3Fields[] = {
    {0, 12, Encoding::kAmount, 6},
    {12, 30, Encoding::kText, 7},
    {42, 12, Encoding::kAmount, 8},
    {54, 12, Encoding::kAmount, 9},
    {66, 12, Encoding::kAmount, 10},
    {78, 12, Encoding::kAmount, 11},
    {90, 12, Encoding::kAmount, 12},
    {102, 12, Encoding::kAmount, 13},
    {114, 12, Encoding::kAmount, 14},
    {126, 1, Encoding::kText, 15},
    {127, 12, Encoding::kAmount, 16},
    {139, 12, Encoding::kAmount, 17},
    {151, 12, Encoding::kText, 18},
    {163, 2, Encoding::kUnused, 0},
};

const FieldSpec kForm4Fields[] = {
    {0, 12, Encoding::kAmount, 6},
    {12, 30, Encoding::kText, 7},
    {42, 12, Encoding::kAmount, 8},
    {54, 12, Encoding::kAmount, 9},
    {66, 12, Encoding::kAmount, 10},
    {78, 12, Encoding::kAmount, 11},
    {90, 12, Encoding::kAmount, 12},
    {102, 13, Encoding::kAmount, 13},
    {115, 12, Encoding::kText, 14},
    {127, 12, Encoding::kAmount, 15},
    {139, 12, Encoding::kAmount, 16},
};

const FieldSpec kForm5Fields[] = {
    {0, 12, Encoding::kAmount, 6},
    {12, 12, Encoding::kAmount, 7},
    {24, 12, Encoding::kAmount, 8},
    {36, 12, Encoding::kAmount, 9},
    {48, 12, Encoding::kAmount, 10},
    {60, 13, Encoding::kText, 11},
    {73, 30, Encoding::kText, 12},
    {103, 13, Encoding::kText, 13},
};

const FieldSpec kForm6Fields[] = {
    {0, 12, Encoding::kAmount, 6},
    {12, 30, Encoding::kText, 7},
    {42, 12, Encoding::kAmount, 8},
    {54, 12, Encoding::kAmount, 9},
    {66, 12, Encoding::kAmount, 10},
    {78, 12, Encoding::kAmount, 11},
    {90, 12, Encoding::kAmount, 12},
    {102, 13, Encoding::kText, 13},
    {115, 12, Encoding::kAmount, 14},
    {127, 3, Encoding::kText, 15},
    {130, 5, Encoding::kText, 16},
    {135, 12, Encoding::kAmount, 17},
};

const FieldSpec kForm7Fields[] = {
    {0, 6, Encoding::kText, 6},
    {6, 12, Encoding::kText, 7},
    {18, 12, Encoding::kAmount, 8},
    {30, 1, Encoding::kText, 9},
    {31, 1, Encoding::kText, 10},
    {32, 12, Encoding::kAmount, 11},
    {44, 12, Encoding::kAmount, 12},
    {56, 26, Encoding::kText, 13},
    {82, 12, Encoding::kAmount, 14},
    {94, 12, Encoding::kAmount, 15},
    {106, 12, Encoding::kAmount, 16},
    {118, 12, Encoding::kAmount, 17},
    {130, 30, Encoding::kText, 18},
};

const FieldSpec kForm8Fields[] = {
    {0, 6, Encoding::kText, 6},
    {6, 12, Encoding::kAmount, 7},
    {18, 26, Encoding::kText, 8},
    {44, 26, Encoding::kText, 9},
    {70, 26, Encoding::kText, 10},
    {96, 26, Encoding::kText, 11},
    {122, 30, Encoding::kText, 12},
    {152, 1, Encoding::kText, 13},
};

const FieldSpec kForm9Fields[] = {
    {0, 12, Encoding::kAmount, 6},
    {12, 26, Encoding::kText, 7},
    {38, 26, Encoding::kText, 8},
    {64, 26, Encoding::kText, 9},
    {90, 26, Encoding::kText, 10},
    {116, 30, Encoding::kText, 11},
};

const RecordLayout kFormLayouts[9] = {
    {"W2.90", 252, kForm1Fields},    {"W2P.90", 88, kForm2Fields},    {"1099M.90", 165, kForm3Fields},
    {"1099D.90", 151, kForm4Fields}, {"1099I.90", 116, kForm5Fields}, {"1099R.90", 147, kForm6Fields},
    {"1099B.90", 160, kForm7Fields}, {"1099S.90", 153, kForm8Fields}, {"1098.90", 146, kForm9Fields},
};

}  // namespace

const RecordLayout kEmployerLayout{"EPLR.90", 169, kEmployerFields};
const RecordLayout kRecipientLayout{"", 108, kRecipientFields};

const RecordLayout& formLayout(int formType) {
  if (formType < 1 || formType > 9) throw std::out_of_range("Form Type");
  return kFormLayouts[formType - 1];
}

const FieldSpec* RecordLayout::byEntry(int entry) const {
  if (entry <= 0) return nullptr;
  for (const FieldSpec& f : fields)
    if (f.entry == entry) return &f;
  return nullptr;
}

void Record::setText(int offset, int width, std::string_view value) {
  std::string v(value.substr(0, static_cast<size_t>(width)));
  v.resize(static_cast<size_t>(width), ' ');
  bytes_.replace(static_cast<size_t>(offset), static_cast<size_t>(width), v);
}

int16_t Record::integer(int offset) const {
  auto lo = static_cast<uint8_t>(bytes_[offset]), hi = static_cast<uint8_t>(bytes_[offset + 1]);
  return static_cast<int16_t>(lo | (hi << 8));
}

void Record::setInteger(int offset, int16_t value) {
  auto u = static_cast<uint16_t>(value);
  bytes_[offset] = static_cast<char>(u & 0xFF);
  bytes_[offset + 1] = static_cast<char>(u >> 8);
}

std::string Record::field(const RecordLayout& layout, int entry) const {
  const FieldSpec* f = layout.byEntry(entry);
  if (!f) throw std::out_of_range("field entry");
  return raw(f->offset, f->width);
}

void Record::setField(const RecordLayout& layout, int entry, std::string_view value) {
  const FieldSpec* f = layout.byEntry(entry);
  if (!f) throw std::out_of_range("field entry");
  setText(f->offset, f->width, value);
}

std::string trimField(std::string_view s) {
  size_t n = s.size();
  while (n > 0 && s[n - 1] == '\0') --n;
  while (n > 0 && s[n - 1] == ' ') --n;
  return std::string(s.substr(0, n));
}

}  // namespace formsmith
