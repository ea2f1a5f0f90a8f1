#include "prnview/pdf_writer.h"

#include <cairo-pdf.h>
#include <cairo.h>

#include "platform/cp437.h"
#include "platform/dos_error.h"

namespace formsmith::prnview {

namespace {

// The printer's font: one face for every code page 437 glyph, narrowed to the pitch
// so that a condensed line keeps the height of a normal one.
constexpr const char* kFace = "DejaVu Sans Mono";
constexpr double kFaceAdvanceEm = 1233.0 / 2048;  // the face's advance, in ems
constexpr double kGlyphHeight = 11;
constexpr double kRulerSize = 5;
constexpr double kRulerGrey = 0.55;
constexpr double kGridGrey = 0.8;

cairo_status_t writeOut(void* closure, const unsigned char* data, unsigned int length) {
  auto& output = *static_cast<PdfWriter::Output*>(closure);
  return output(std::string_view(reinterpret_cast<const char*>(data), length)) ? CAIRO_STATUS_SUCCESS
                                                                               : CAIRO_STATUS_WRITE_ERROR;
}

void setPrinterFont(cairo_t* cr, double advance) {
  cairo_select_font_face(cr, kFace, CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  cairo_matrix_t m;
  cairo_matrix_init_scale(&m, advance / kFaceAdvanceEm, kGlyphHeight);
  cairo_set_font_matrix(cr, &m);
}

// Each glyph is put on its own column so that the grid stays exact whatever face
// fontconfig hands out; the text goes with the glyphs so the PDF can be searched.
void drawRun(cairo_t* cr, const TextRun& run) {
  setPrinterFont(cr, run.advance);
  std::string utf8 = cp437::toUtf8(run.bytes);
  cairo_glyph_t* glyphs = nullptr;
  cairo_text_cluster_t* clusters = nullptr;
  int nGlyphs = 0, nClusters = 0;
  cairo_text_cluster_flags_t flags{};
  cairo_status_t st =
      cairo_scaled_font_text_to_glyphs(cairo_get_scaled_font(cr), run.x, run.baseline, utf8.data(),
                                       static_cast<int>(utf8.size()), &glyphs, &nGlyphs, &clusters, &nClusters, &flags);
  if (st == CAIRO_STATUS_SUCCESS && nGlyphs == static_cast<int>(run.bytes.size()) && nClusters == nGlyphs) {
    for (int i = 0; i < nGlyphs; ++i) {
      glyphs[i].x = run.x + i * run.advance;
      glyphs[i].y = run.baseline;
    }
    cairo_show_text_glyphs(cr, utf8.data(), static_cast<int>(utf8.size()), glyphs, nGlyphs, clusters, nClusters, flags);
  } else {
    cairo_move_to(cr, run.x, run.baseline);
    cairo_show_text(cr, utf8.c_str());
  }
  cairo_glyph_free(glyphs);
  cairo_text_cluster_free(clusters);
}

int linesOf(const Page& p) { return static_cast<int>(p.height / kLineHeight + 1e-6); }
constexpr int kRulerColumns = 80;

void drawGrid(cairo_t* cr, const Page& p) {
  cairo_save(cr);
  cairo_set_source_rgb(cr, kGridGrey, kGridGrey, kGridGrey);
  cairo_set_line_width(cr, 0.4);
  for (int c = 10; c <= kRulerColumns; c += 10) {
    cairo_move_to(cr, columnX(c), 0);
    cairo_line_to(cr, columnX(c), p.height);
  }
  for (int n = 10; n <= linesOf(p); n += 10) {
    cairo_move_to(cr, 0, lineBaseline(n));
    cairo_line_to(cr, kPageWidth, lineBaseline(n));
  }
  cairo_stroke(cr);
  cairo_restore(cr);
}

// Line numbers in the quarter inch left of column 1, where nothing is printed;
// column numbers in the strip above the sheet (its coordinates start below the
// strip), ticks pointing down at the sheet's top edge.
void drawRuler(cairo_t* cr, const Page& p) {
  cairo_save(cr);
  cairo_set_source_rgb(cr, kRulerGrey, kRulerGrey, kRulerGrey);
  cairo_select_font_face(cr, kFace, CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, kRulerSize);
  cairo_text_extents_t e;
  for (int n = 1; n <= linesOf(p); ++n) {
    std::string t = std::to_string(n);
    cairo_text_extents(cr, t.c_str(), &e);
    cairo_move_to(cr, kLeftEdge - 2 - e.x_advance, lineBaseline(n));
    cairo_show_text(cr, t.c_str());
  }
  // The top edge of the sheet, then a tick on every column, a longer one every
  // fifth, the number every tenth.
  cairo_set_line_width(cr, 0.3);
  cairo_move_to(cr, 0, 0);
  cairo_line_to(cr, kPageWidth, 0);
  for (int c = 1; c <= kRulerColumns; ++c) {
    double mid = columnX(c) + kNormalAdvance / 2;
    cairo_move_to(cr, mid, 0);
    cairo_line_to(cr, mid, c % 5 == 0 ? -2.5 : -1.2);
  }
  cairo_stroke(cr);
  for (int c = 10; c <= kRulerColumns; c += 10) {
    std::string t = std::to_string(c);
    cairo_text_extents(cr, t.c_str(), &e);
    cairo_move_to(cr, columnX(c) + (kNormalAdvance - e.x_advance) / 2, -3.5);
    cairo_show_text(cr, t.c_str());
  }
  cairo_restore(cr);
}

cairo_status_t statusOf(cairo_t* cr, cairo_surface_t* surface) {
  cairo_status_t st = cr ? cairo_status(cr) : CAIRO_STATUS_SUCCESS;
  return st != CAIRO_STATUS_SUCCESS ? st : cairo_surface_status(surface);
}

}  // namespace

PdfWriter::PdfWriter(Output output, const DrawOptions& options) : output_(std::move(output)), options_(options) {
  // Each page gets its own size before it is drawn.
  surface_ = cairo_pdf_surface_create_for_stream(writeOut, &output_, kPageWidth, kPageLines * kLineHeight);
  cairo_pdf_surface_set_metadata(surface_, CAIRO_PDF_METADATA_CREATOR, "prnview");
  cr_ = cairo_create(surface_);
}

PdfWriter::~PdfWriter() {
  if (cr_) cairo_destroy(cr_);
  cairo_surface_destroy(surface_);
}

void PdfWriter::page(const Page& p) {
  if (statusOf(cr_, surface_) != CAIRO_STATUS_SUCCESS) return;  // finish() reports it
  const double strip = options_.ruler ? kRulerStrip : 0;
  cairo_pdf_surface_set_size(surface_, kPageWidth, strip + p.height);
  cairo_save(cr_);
  cairo_translate(cr_, 0, strip);
  if (options_.grid) drawGrid(cr_, p);
  if (options_.ruler) drawRuler(cr_, p);
  cairo_set_source_rgb(cr_, 0, 0, 0);
  for (const TextRun& run : p.runs) drawRun(cr_, run);
  cairo_restore(cr_);
  cairo_show_page(cr_);
}

void PdfWriter::finish() {
  cairo_status_t st = statusOf(cr_, surface_);
  cairo_destroy(cr_);
  cr_ = nullptr;
  cairo_surface_finish(surface_);
  if (st == CAIRO_STATUS_SUCCESS) st = cairo_surface_status(surface_);
  if (st != CAIRO_STATUS_SUCCESS)
    throw DosError(dos::kDeviceIoError, std::string("cairo: ") + cairo_status_to_string(st));
}

std::string renderPdf(const Rendering& r, const DrawOptions& options) {
  std::string pdf;
  PdfWriter writer(
      [&](std::string_view bytes) {
        pdf.append(bytes);
        return true;
      },
      options);
  for (const Page& p : r.pages) writer.page(p);
  writer.finish();
  return pdf;
}

}  // namespace formsmith::prnview
