#include <gtest/gtest.h>

#include <string>

#include "platform/dos_error.h"
#include "prnview/pdf_writer.h"

namespace formsmith::prnview::testing {
namespace {

// An output that stops taking bytes fails the PDF as the program's other
// outputs fail, with cairo's reason; one that takes them makes a whole PDF.
TEST(PdfWriter, AnOutputThatRefusesTheBytesIsADeviceError) {
  Page page;
  page.runs.push_back({72, 72, kNormalAdvance, "WAGES"});
  for (const long room : {0L, 100L}) {
    SCOPED_TRACE(room);
    long taken = 0;
    PdfWriter pdf(
        [&](std::string_view bytes) {
          taken += static_cast<long>(bytes.size());
          return taken <= room;
        },
        {});
    pdf.page(page);
    try {
      pdf.finish();
      ADD_FAILURE() << "finished with " << taken << " bytes refused";
    } catch (const DosError& e) {
      EXPECT_EQ(e.number, dos::kDeviceIoError);
      EXPECT_NE(std::string(e.what()).find("cairo: "), std::string::npos) << e.what();
    }
  }
  std::string whole;
  PdfWriter pdf(
      [&](std::string_view bytes) {
        whole += bytes;
        return true;
      },
      {});
  pdf.page(page);
  pdf.finish();
  EXPECT_TRUE(whole.starts_with("%PDF-"));
  EXPECT_NE(whole.find("%%EOF"), std::string::npos);
}

}  // namespace
}  // namespace formsmith::prnview::testing
