#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "formgen/store/record_views.h"
#include "formgen/store/sorted_file.h"

namespace formsmith::testing {
namespace {

// A record whose every text field holds its own column name (cut to the field),
// so that a view reading a field from the wrong place reads another field's name.
Record namedRecord(const RecordLayout& layout) {
  Record r(layout.length);
  for (const Field& f : layout.fields)
    if (f.encoding == Encoding::kText) r.setText(f, f.name);
  return r;
}

template <typename View>
struct TextCase {
  const char* column;
  std::function<std::string_view(const View&)> read;
};

TEST(RecordViews, EachEmployerFieldIsReadFromItsOwnPlace) {
  const Record r = namedRecord(kEmployerLayout);
  const EmployerView v(r);
  const TextCase<EmployerView> cases[] = {
      {"name", &EmployerView::name},
      {"federal_id", &EmployerView::fedId},
      {"recipient", &EmployerView::recipientFileName},  // its 9 characters
  };
  for (const auto& c : cases) EXPECT_EQ(trimField(c.read(v)), c.column);
}

TEST(RecordViews, EachIndexFieldIsReadFromItsOwnPlace) {
  Record r = namedRecord(kRecipientLayout);
  r.setInteger(recipient::kFormType, 7);
  r.setInteger(recipient::kFormRecordNumber, 1234);
  const IndexView v(r);
  const TextCase<IndexView> cases[] = {
      {"first_name", &IndexView::firstName},  {"last_name", &IndexView::lastName},
      {"street_address", &IndexView::street}, {"city_state_zip", &IndexView::cityStateZip},
      {"id_number", &IndexView::idNumber},
  };
  for (const auto& c : cases) EXPECT_EQ(trimField(c.read(v)), c.column);
  EXPECT_EQ(v.formType(), 7);
  EXPECT_EQ(v.formRecordNumber(), 1234);
  EXPECT_EQ(v.formRef().formType, 7);
  EXPECT_EQ(v.formRef().number, 1234);
  // The Entry Buffer's elements 1-5 are the index record's, the rest the form's.
  for (int element = 1; element <= 5; ++element) EXPECT_TRUE(inIndexRecord(element)) << element;
  for (int element : {0, 6, 33}) EXPECT_FALSE(inIndexRecord(element)) << element;
}

// A damaged count below zero is none to every reader but the check and the
// screen that saves the employer, which see it as stored.
TEST(RecordViews, RecipientCountBelowZeroIsNone) {
  const struct {
    int16_t stored;
    int count;
  } cases[] = {{-1, 0}, {-32768, 0}, {0, 0}, {1, 1}, {32767, 32767}};
  for (const auto& c : cases) {
    Record r(kEmployerLayout.length);
    r.setInteger(employer::kRecipientCount, c.stored);
    EXPECT_EQ(EmployerView(r).storedRecipientCount(), c.stored);
    EXPECT_EQ(EmployerView(r).recipientCount(), c.count) << c.stored;
  }
  // Bytes that end before the count: none.
  EXPECT_EQ(EmployerView(std::string_view("SHORT")).recipientCount(), 0);
}

TEST(RecordViews, SortKeysAreTheKeyFieldsAtFullWidthInOrder) {
  Record index = namedRecord(kRecipientLayout);
  index.setText(recipient::kLastName, "SMITH");
  index.setText(recipient::kFirstName, "ANN");
  const std::string key = IndexView(index).sortKey();
  EXPECT_EQ(key, "SMITH" + std::string(14, ' ') + "ANN" + std::string(11, ' '));
  EXPECT_EQ(recipientKey(index), key);
  EXPECT_EQ(recipientKeyOf("SMITH", "ANN"), key);
  // A value longer than its field is cut to it, as storing it cuts it.
  EXPECT_EQ(recipientKeyOf(std::string(25, 'L'), std::string(20, 'F')), std::string(19, 'L') + std::string(14, 'F'));

  Record employer = namedRecord(kEmployerLayout);
  employer.setText(employer::kName, "ACME");
  EXPECT_EQ(EmployerView(employer).sortKey(), "ACME" + std::string(26, ' '));
  EXPECT_EQ(employerKey(employer), employerKeyOf("ACME"));

  // Which edit buffer elements a change of reorders the file by.
  for (int element = 1; element <= 5; ++element)
    EXPECT_EQ(kRecipientSort.holds(element), element == 1 || element == 2) << element;
  for (int element = 1; element <= 12; ++element) EXPECT_EQ(kEmployerSort.holds(element), element == 1) << element;
}

}  // namespace
}  // namespace formsmith::testing
