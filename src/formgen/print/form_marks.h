#pragma once
// The operator's Form Selection for the 1096 and the summaries: which Form Types
// the job prints. The menu makes it for one job and hands it over.
#include <algorithm>
#include <array>

namespace formsmith {

struct FormMarks {
  std::array<bool, 9> marks{};

  bool isSelected(int formType) const { return formType >= 1 && formType <= 9 && marks.at(formType - 1); }
  void toggle(int formType) { marks.at(formType - 1) = !marks.at(formType - 1); }
  int count() const { return static_cast<int>(std::count(marks.begin(), marks.end(), true)); }
};

}  // namespace formsmith
