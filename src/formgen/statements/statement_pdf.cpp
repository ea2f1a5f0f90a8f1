/*
 * Draws statements and free sheets into a PDF with cairo and streams the bytes to the caller's
 * sink. A statement is placed in the next free part of the sheet: first the form's blank, recorded
 * once per form and copy, then the recipient's values, then an optional mark. Layouts, blanks and
 * fonts are cached in Impl, which also tracks how much of the current sheet is used. An exception
 * from the sink is held while cairo is running and thrown again by the next check. finish() must
 * come last, as it closes the last page and completes the file.
 */
#include "formgen/statements/statement_pdf.h"

#include <cairo-pdf.h>
#include <cairo.h>

#include <algorithm>
#include <array>
#include <exception>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "formgen/store/field_tables.h"
#include "platform/cp437.h"

namespace formsmith {

namespace {

// Sizes the tables indexed by Face, so kValue has to stay the last enumerator.
constexpr int kFaceCount = static_cast<int>(Face::kValue) + 1;
// Bounds the copy index of the blanks table; a form with more copies than this would need it
// raised.
constexpr int kMostCopies = 3;
constexpr double kBandGrey = 0.85, kCutGrey = 0.45;
constexpr double kBoxLine = 0.5, kFrameLine = 1.0, kCutLine = 0.4;

// The faces at their sizes, measured without hinting so that a text is as wide at
// every size and place as the layout took it to be.
class Fonts {
 public:
  Fonts() {
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_matrix_t identity;
    // With an identity matrix and the size in points, measured widths come out in points, the unit
    // the layout works in.
    cairo_matrix_init_identity(&identity);
    for (int i = 0; i < kFaceCount; ++i) {
      const FaceSpec& spec = faceSpec(static_cast<Face>(i));
      cairo_font_face_t* face = cairo_toy_font_face_create(
          spec.family, CAIRO_FONT_SLANT_NORMAL, spec.bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
      cairo_matrix_t size;
      cairo_matrix_init_scale(&size, spec.size, spec.size);
      fonts_[static_cast<size_t>(i)] = cairo_scaled_font_create(face, &size, &identity, options);
      cairo_font_face_destroy(face);
    }
    cairo_font_options_destroy(options);
    // The values' face is monospaced: each byte of the PC character set has its
    // glyph and every glyph the same advance.
    cairo_scaled_font_t* value = font(Face::kValue);
    // Looks up the glyph of all 256 byte values once, so that drawing a value is a table lookup
    // per byte. A byte for which no glyph is found keeps index 0.
    for (int b = 0; b < 256; ++b) {
      const std::string utf8 = cp437::toUtf8(std::string(1, static_cast<char>(b)));
      cairo_glyph_t* glyphs = nullptr;
      int count = 0;
      if (cairo_scaled_font_text_to_glyphs(value, 0, 0, utf8.data(), static_cast<int>(utf8.size()), &glyphs, &count,
                                           nullptr, nullptr, nullptr) == CAIRO_STATUS_SUCCESS &&
          count > 0)
        valueGlyphs_[static_cast<size_t>(b)] = glyphs[0].index;
      cairo_glyph_free(glyphs);
    }
    valueAdvance_ = width(Face::kValue, "0");
  }
  ~Fonts() {
    for (cairo_scaled_font_t* f : fonts_) cairo_scaled_font_destroy(f);
  }
  Fonts(const Fonts&) = delete;
  Fonts& operator=(const Fonts&) = delete;

  cairo_scaled_font_t* font(Face f) const { return fonts_[static_cast<size_t>(f)]; }
  // Gives the advance, not the inked width, so blanks at the end of a text count too. The copy
  // supplies the terminating zero that cairo's call needs.
  double width(Face f, std::string_view utf8) const {
    cairo_text_extents_t e;
    cairo_scaled_font_text_extents(font(f), std::string(utf8).c_str(), &e);
    return e.x_advance;
  }
  // The glyphs of a text at its place, after those already in `run`.
  void appendGlyphs(const PlacedText& t, std::vector<cairo_glyph_t>& run) const {
    cairo_glyph_t* glyphs = nullptr;
    int count = 0;
    // Cairo allocates the glyph array because the pointer passed in is null, hence the free below.
    // The glyphs already carry the text's position, which lets texts from different places share
    // one run.
    if (cairo_scaled_font_text_to_glyphs(font(t.face), t.x, t.baseline, t.text.data(), static_cast<int>(t.text.size()),
                                         &glyphs, &count, nullptr, nullptr, nullptr) == CAIRO_STATUS_SUCCESS)
      run.insert(run.end(), glyphs, glyphs + count);
    cairo_glyph_free(glyphs);
  }
  unsigned long valueGlyph(unsigned char byte) const { return valueGlyphs_[byte]; }
  double valueAdvance() const { return valueAdvance_; }

 private:
  std::array<cairo_scaled_font_t*, kFaceCount> fonts_{};
  std::array<unsigned long, 256> valueGlyphs_{};
  double valueAdvance_ = 0;
};

// The blank in few drawing operations, since the PDF goes through them again for
// every statement it is placed under: the thin lines as one path, the texts of
// each face as one run of glyphs.
void drawBlank(cairo_t* c, const Fonts& fonts, const StatementCopy& copy, const StatementLayout& l) {
  cairo_set_source_rgb(c, kBandGrey, kBandGrey, kBandGrey);
  cairo_rectangle(c, l.band.x, l.band.y, l.band.width, l.band.height);
  cairo_fill(c);
  cairo_set_source_rgb(c, 0, 0, 0);

  std::array<std::vector<cairo_glyph_t>, kFaceCount> runs;
  const auto text = [&](const PlacedText& t) { fonts.appendGlyphs(t, runs[static_cast<size_t>(t.face)]); };
  for (const PlacedText& t : l.title) text(t);
  const std::string copyName(copy.name);
  text({Face::kCopy, l.legendX, l.legendBaseline, copyName});
  text({Face::kLegend, l.legendX + fonts.width(Face::kCopy, copyName) + 5, l.legendBaseline, std::string(copy.legend)});
  // The outer frame starts as the first box and grows to enclose the others, so a layout must have
  // at least one box.
  Rect frame = l.boxes.front().rect;
  for (const PlacedBox& b : l.boxes) {
    cairo_rectangle(c, b.rect.x, b.rect.y, b.rect.width, b.rect.height);
    for (const ValueSlot& s : b.values)
      if (s.square.width > 0) cairo_rectangle(c, s.square.x, s.square.y, s.square.width, s.square.height);
    for (const PlacedText& t : b.texts) text(t);
    for (const PlacedText& t : b.labels) text(t);
    // The far edges are taken before x and y move, because right() and bottom() are worked out
    // from them. With a frame from 36 to 136 and a box from 20 to 90, right stays 136, x becomes
    // 20 and the width 116; moving x first would make right() 120.
    const double right = std::max(frame.right(), b.rect.right()), bottom = std::max(frame.bottom(), b.rect.bottom());
    frame.x = std::min(frame.x, b.rect.x);
    frame.y = std::min(frame.y, b.rect.y);
    frame.width = right - frame.x;
    frame.height = bottom - frame.y;
  }
  // The rectangles of the boxes and check squares are still one unstroked path here. They must be
  // stroked before the width changes for the frame.
  cairo_set_line_width(c, kBoxLine);
  cairo_stroke(c);
  cairo_set_line_width(c, kFrameLine);
  cairo_rectangle(c, frame.x, frame.y, frame.width, frame.height);
  cairo_stroke(c);
  for (size_t f = 0; f < runs.size(); ++f) {
    if (runs[f].empty()) continue;
    cairo_set_scaled_font(c, fonts.font(static_cast<Face>(f)));
    cairo_show_glyphs(c, runs[f].data(), static_cast<int>(runs[f].size()));
  }
}

}  // namespace

// The drawing state behind StatementPdf. Cairo keeps the address of this object for its write
// callback, so it must stay where it was created.
struct StatementPdf::Impl {
  explicit Impl(Sink s) : sink(std::move(s)) {
    surface = cairo_pdf_surface_create_for_stream(&Impl::write, this, kSheetWidth, kSheetHeight);
    cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_TITLE, "Recipient statements 1990");
    cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_CREATOR, "formgen");
    cr = cairo_create(surface);
  }
  // Destroying a surface that was not finished makes cairo finish it, which can still call
  // write(). That works because sink and failure are members and outlive this body.
  ~Impl() {
    for (auto& form : blanks)
      for (cairo_pattern_t* p : form)
        if (p) cairo_pattern_destroy(p);
    if (cr) cairo_destroy(cr);
    if (surface) cairo_surface_destroy(surface);
  }

  // Cairo is a C library, so an exception must not pass through it: it is stored and reported as a
  // write error. After the first failure the sink is not called again.
  static cairo_status_t write(void* closure, const unsigned char* data, unsigned int length) {
    auto* self = static_cast<Impl*>(closure);
    if (self->failure) return CAIRO_STATUS_WRITE_ERROR;
    try {
      self->sink(std::string_view(reinterpret_cast<const char*>(data), length));
    } catch (...) {
      self->failure = std::current_exception();
      return CAIRO_STATUS_WRITE_ERROR;
    }
    return CAIRO_STATUS_SUCCESS;
  }

  // A failure of the sink first, as it happened; then cairo's own.
  void check() {
    if (failure) std::rethrow_exception(failure);
    cairo_status_t st = cairo_status(cr);
    if (st == CAIRO_STATUS_SUCCESS) st = cairo_surface_status(surface);
    if (st != CAIRO_STATUS_SUCCESS) throw std::runtime_error(std::string("cairo: ") + cairo_status_to_string(st));
  }

  // Lays a form out on first use and keeps the result. Form types count from 1 and the table from
  // 0; add() calls statementForm() first, which throws for a number outside the range before it
  // can become an index.
  const StatementLayout& layout(int formType) {
    std::optional<StatementLayout>& l = layouts[static_cast<size_t>(formType - 1)];
    if (!l)
      l = layOutStatement(statementForm(formType), statementHeight(statementForm(formType)),
                          [this](Face f, std::string_view s) { return fonts.width(f, s); });
    return *l;
  }

  // The blank of a form and copy, drawn once and placed for every statement: the
  // PDF holds it once and each page refers to it.
  cairo_pattern_t* blank(int formType, int copy) {
    cairo_pattern_t*& p = blanks[static_cast<size_t>(formType - 1)][static_cast<size_t>(copy)];
    if (p) return p;
    const StatementForm& form = statementForm(formType);
    const StatementLayout& l = layout(formType);
    // The recording is as high as one statement's part of the sheet, not the whole sheet.
    const cairo_rectangle_t extents{0, 0, kSheetWidth, l.height};
    cairo_surface_t* recording = cairo_recording_surface_create(CAIRO_CONTENT_COLOR_ALPHA, &extents);
    cairo_t* c = cairo_create(recording);
    drawBlank(c, fonts, form.copies[static_cast<size_t>(copy)], l);
    cairo_destroy(c);
    // The pattern holds its own reference to the recording, so the local one can be released; the
    // pattern itself lives until ~Impl.
    p = cairo_pattern_create_for_surface(recording);
    cairo_surface_destroy(recording);
    return p;
  }

  // Closes the page before it, if there is one, so the last page of the file is left for finish()
  // to close.
  void newSheet(int perSheet) {
    if (pageOpen) cairo_show_page(cr);
    pageOpen = true;
    slots = perSheet;
    used = 0;
    ++sheets;
  }

  // The dashed line to cut a statement from the one above it.
  void cutLine(double y) {
    // Saving and restoring keeps the dashes and the grey from the strokes that follow, such as the
    // frame of a mark.
    cairo_save(cr);
    cairo_set_source_rgb(cr, kCutGrey, kCutGrey, kCutGrey);
    cairo_set_line_width(cr, kCutLine);
    const double dashes[] = {3, 2};
    cairo_set_dash(cr, dashes, 2, 0);
    cairo_move_to(cr, 18, y);
    cairo_line_to(cr, kSheetWidth - 18, y);
    cairo_stroke(cr);
    cairo_restore(cr);
  }

  // The values of one statement whose part of the sheet starts at `top`, all in
  // one run of glyphs of the values' face.
  void drawValues(int formType, const StatementLayout& l, const StatementRecords& records, double top) {
    glyphs.clear();
    const double advance = fonts.valueAdvance();
    // Takes text in the PC character set, one byte to a glyph, so the number of bytes is also the
    // number of columns.
    auto put = [&](std::string_view bytes, double x, double baseline) {
      for (unsigned char b : bytes) {
        glyphs.push_back({fonts.valueGlyph(b), x, top + baseline});
        x += advance;
      }
    };
    for (const PlacedBox& b : l.boxes) {
      for (const ValueSlot& s : b.values) {
        // A slot with a square is a check box: it gets a centred X or stays blank, and does not go
        // through valueText().
        if (s.square.width > 0) {
          if (isMarked(formType, *s.value, records))
            put("X", s.square.x + (s.square.width - advance) / 2, s.square.bottom() - 0.7);
          continue;
        }
        std::string text = valueText(formType, *s.value, s.part, records);
        if (text.empty()) continue;
        // Whole characters that fit, rounded down: a room of 50 with an advance of 4.8 gives 10,
        // and a longer text is cut at its end.
        const size_t fits = static_cast<size_t>(s.room / advance);
        if (text.size() > fits) text.resize(fits);
        // A right-aligned slot gives the right edge, so the start lies the text's width before it:
        // six characters of 4.8 ending at 200 start at 171.2.
        put(text, s.rightAligned ? s.x - advance * static_cast<double>(text.size()) : s.x, s.baseline);
      }
    }
    if (glyphs.empty()) return;
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_set_scaled_font(cr, fonts.font(Face::kValue));
    cairo_show_glyphs(cr, glyphs.data(), static_cast<int>(glyphs.size()));
  }

  void add(int formType, const StatementRecords& records, std::string_view mark) {
    const StatementForm& form = statementForm(formType);
    const int copies = static_cast<int>(form.copies.size());
    // The copies of one statement stay together on a sheet. With 3 places and 2 copies, the second
    // statement would need place 4, so it opens a new sheet and the third place stays empty. The
    // test is made once, before the loop, so a form's copies must not outnumber its places. A form
    // with a different number to a sheet also starts a new one.
    if (!pageOpen || breakPending || slots != form.perSheet || used + copies > slots) newSheet(form.perSheet);
    breakPending = false;
    const StatementLayout& l = layout(formType);
    for (int copy = 0; copy < copies; ++copy) {
      const double top = l.height * used;
      if (used > 0) cutLine(top);
      cairo_pattern_t* p = blank(formType, copy);
      cairo_matrix_t m;
      // A pattern matrix maps the page to the pattern, hence the minus sign: for the second of two
      // statements, page y 396 becomes y 0 of the blank. The pattern is shared by all uses of this
      // blank, so the matrix is set anew each time.
      cairo_matrix_init_translate(&m, 0, -top);
      cairo_pattern_set_matrix(p, &m);
      cairo_set_source(cr, p);
      // The blank is painted first and within this part of the sheet alone; values and mark go on
      // top of it.
      cairo_rectangle(cr, 0, top, kSheetWidth, l.height);
      cairo_fill(cr);
      drawValues(formType, l, records, top);
      if (!mark.empty()) drawMark(l, top, mark);
      ++used;
      // Counts copies, so a recipient whose form has two copies adds 2.
      ++statements;
    }
    check();
  }

  // A mark in a frame at the right end of the legend's line.
  void drawMark(const StatementLayout& l, double top, std::string_view mark) {
    // Measured in the face it is drawn in, so the text ends 3 points inside the band's right edge
    // and the frame, 2.5 points wider on that side, still stays within it.
    const double w = fonts.width(Face::kCopy, mark);
    const double x = l.band.right() - w - 3, baseline = top + l.legendBaseline;
    std::vector<cairo_glyph_t> run;
    fonts.appendGlyphs({Face::kCopy, x, baseline, std::string(mark)}, run);
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_set_scaled_font(cr, fonts.font(Face::kCopy));
    cairo_show_glyphs(cr, run.data(), static_cast<int>(run.size()));
    cairo_set_line_width(cr, kBoxLine);
    cairo_rectangle(cr, x - 2.5, baseline - 7.5, w + 5, 10);
    cairo_stroke(cr);
  }

  void addSheet(const FreeSheet& sheet) {
    newSheet(1);
    // A free sheet has its page to itself: a statement added next starts a new one, even if its
    // form also goes one to a sheet.
    breakPending = true;
    for (const double y : sheet.cuts) cutLine(y);
    cairo_set_source_rgb(cr, kBandGrey, kBandGrey, kBandGrey);
    for (const Rect& b : sheet.bands) cairo_rectangle(cr, b.x, b.y, b.width, b.height);
    cairo_fill(cr);
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_set_line_width(cr, kBoxLine);
    for (const Rect& b : sheet.frames) cairo_rectangle(cr, b.x, b.y, b.width, b.height);
    cairo_stroke(cr);
    std::array<std::vector<cairo_glyph_t>, kFaceCount> runs;
    for (const PlacedText& t : sheet.texts) fonts.appendGlyphs(t, runs[static_cast<size_t>(t.face)]);
    for (size_t f = 0; f < runs.size(); ++f) {
      if (runs[f].empty()) continue;
      cairo_set_scaled_font(cr, fonts.font(static_cast<Face>(f)));
      cairo_show_glyphs(cr, runs[f].data(), static_cast<int>(runs[f].size()));
    }
    // A free sheet counts as one statement, whatever is drawn on it.
    ++statements;
    check();
  }

  Sink sink;
  std::exception_ptr failure;
  cairo_surface_t* surface = nullptr;
  cairo_t* cr = nullptr;
  Fonts fonts;
  std::array<std::optional<StatementLayout>, kFormTypes> layouts;
  // Null until blank() first draws that form and copy, which is how it and the destructor tell the
  // used entries.
  std::array<std::array<cairo_pattern_t*, kMostCopies>, kFormTypes> blanks{};
  std::vector<cairo_glyph_t> glyphs;
  // The places on the current sheet and how many are taken; used times the layout's height gives
  // the top of the next statement.
  int slots = 0, used = 0;
  bool pageOpen = false, breakPending = true;
  int sheets = 0, statements = 0;
};

StatementPdf::StatementPdf(Sink sink) : impl_(std::make_unique<Impl>(std::move(sink))) {}
StatementPdf::~StatementPdf() = default;

// Sets a flag and opens no page, so calling it twice, or after the last statement, leaves no empty
// sheet.
void StatementPdf::breakSheet() { impl_->breakPending = true; }
void StatementPdf::add(int formType, const StatementRecords& records) { impl_->add(formType, records, {}); }
void StatementPdf::add(int formType, const StatementRecords& records, std::string_view mark) {
  impl_->add(formType, records, mark);
}
void StatementPdf::addSheet(const FreeSheet& sheet) { impl_->addSheet(sheet); }
// Measures with the fonts addSheet() draws with, so a caller can place the texts of a free sheet
// to fit.
double StatementPdf::textWidth(Face face, std::string_view utf8) const { return impl_->fonts.width(face, utf8); }

// The order matters: the open page is closed, errors so far are reported, and the context is
// released before the surface is finished. Finishing writes the rest of the PDF through write(),
// so the sink can still fail there and is checked once more, ahead of cairo's own status. Nothing
// can be drawn afterwards, as cr is gone.
void StatementPdf::finish() {
  if (impl_->pageOpen) cairo_show_page(impl_->cr);
  impl_->pageOpen = false;
  impl_->check();
  cairo_destroy(impl_->cr);
  impl_->cr = nullptr;
  cairo_surface_finish(impl_->surface);
  if (impl_->failure) std::rethrow_exception(impl_->failure);
  if (cairo_status_t st = cairo_surface_status(impl_->surface); st != CAIRO_STATUS_SUCCESS)
    throw std::runtime_error(std::string("cairo: ") + cairo_status_to_string(st));
}

int StatementPdf::sheets() const { return impl_->sheets; }
int StatementPdf::statements() const { return impl_->statements; }

// Works out the layout with fonts of its own, without touching impl_ or its cache. Fonts and
// layout are built anew on each call, so a caller that needs the result repeatedly should keep it.
StatementLayout StatementPdf::layoutOf(int formType) {
  const Fonts fonts;
  return layOutStatement(statementForm(formType), statementHeight(statementForm(formType)),
                         [&](Face f, std::string_view s) { return fonts.width(f, s); });
}

}  // namespace formsmith
