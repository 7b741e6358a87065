// TablePage200: a 200-row lesson-table page with the course's style sheet, read, laid out and
// painted by the browser control in a headless window (ours), against the same page laid out by
// litehtml with a bare container that draws FreeType glyphs of the same faces into a plain
// 32-bit buffer (reference).
#include <benchmark/benchmark.h>
#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include <litehtml/litehtml.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/browser/MasterStyleSheet.h"
#include "platform/browser/WebBrowserControl.h"
#include "platform/core/PathMap.h"
#include "platform/core/Text.h"
#include "platform/window/Desktop.h"
#include "platform/window/MessageApi.h"
#include "platform/window/WindowApi.h"
#include "platform/window/WindowReset.h"

namespace {

// Both benchmarks write the same generated table page to a temporary folder once, outside the
// timing, and then read, lay out and paint it anew in each iteration. One side navigates a browser
// window and runs the message loop until it is idle. The other parses the page into a litehtml
// document, whose render and draw calls come back into the container for fonts, text widths, style
// sheet and painting. The container's font handles tie these calls together: what create_font
// returns is what text_width and draw_text later look up.
constexpr int kWidth = 500;
constexpr int kHeight = 400;
// A host path. The reference opens it as it stands, while the browser's page gets it converted to
// a Windows path.
const std::string kStyleSheet = std::string(ORV_SOURCE_DIR) + "/course/html/mystyle.css";

// The style sheet's path goes into the href unchanged, so each caller passes the form its own
// reader can open. Both tables repeat one colgroup, which gives the heading cells and the data
// cells the same column widths.
std::string TablePage(const std::string& styleSheet) {
  const std::string cols = "\n        <colgroup span = \"5\">\n          <col width=\"10px\"></col>\n          <col "
                           "width=\"120px\"></col>\n          <col width=\"82px\"></col>\n          <col "
                           "width=\"110px\"></col>\n          <col width=\"96px\"></col>\n        </colgroup>";
  std::string page = "<html>\n  <head>\n    <link rel=\"stylesheet\" type=\"text/css\" href=\"" + styleSheet +
                     "\" />\n  </head>  <body scroll=\"no\">\n    <div class=\"header\">\n      <table cellspacing=\"0\" "
                     "border=\"0\" cellpading=\"0\" width=\"100%\">" + cols +
                     "\n        <tr>\n          <td class=\"pad\"><b>&nbsp;</b></td>\n          <td class=\"padmiddle\">"
                     "<b>&nbsp;</b></td>\n          <td class=\"topleft\">Words</td>\n          <td "
                     "class=\"topmiddle\">Phrases</td>\n          <td class=\"topboth\">Talk</td>\n        </tr>\n      "
                     "</table>\n    </div>\n    <div class=\"data\">\n      <table cellspacing=\"0\" border=\"0\" "
                     "cellpadding=\"0\" width=\"100%\">" + cols;
  for (int k = 0; k < 200; ++k) {
    const std::string link = "ORV://CHAP:" + std::to_string(k);
    page += "\n        <tr>\n          <td class=\"padleft\">&nbsp;</td>\n          <td class=\"ltitle\"><a href=\"" +
            link + "|SCR:507\">Lesson " + std::to_string(k + 1) + ": at the station</a></td>";
    page += "\n          <td class=\"left\"><a href=\"" + link + "|SCR:1\">" + std::to_string(k % 7) + " of 7</a></td>";
    page += k % 3 ? "\n          <td class=\"middle\">&nbsp;</td>" : "\n          <td class=\"middlegray\"></td>";
    page += "\n          <td class=\"bothlower\"><b>" + std::to_string(k % 100) + "%</b></td>\n        </tr>";
  }
  return page + "\n      </table>\n    </div>\n  </body>\n</html>";
}

// The folder is made on the first call and its path kept for later ones. The process id in the
// name keeps runs at the same time apart.
std::string Folder() {
  static const std::string folder = [] {
    const auto path = std::filesystem::temp_directory_path() / ("orv-bench-browser-" + std::to_string(::getpid()));
    std::filesystem::create_directories(path);
    return path.string();
  }();
  return folder;
}

// The stream is a temporary, destroyed at the end of its statement, so the page is flushed and
// closed before the path is returned to a reader.
std::string WritePage(const std::string& name, const std::string& styleSheet) {
  const std::string path = Folder() + "/" + name;
  std::ofstream(path, std::ios::binary) << TablePage(styleSheet);
  return path;
}

// A file that cannot be opened gives an empty string, not an error.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The backend, the windows and the page file are set up before the loop, so only navigation and
// the message run that follows are timed. The class has to be registered before CreateWindowExW
// names it.
void Ours(benchmark::State& state) {
  plat::Desktop::Get().SetBackend(plat::CreateHeadlessBackend());
  plat::ResetWindowSystem();
  plat::WNDCLASSW wc;
  wc.lpfnWndProc = &plat::DefWindowProcW;
  wc.lpszClassName = L"BenchTop";
  plat::RegisterClassW(wc);
  const HWND top = plat::CreateWindowExW(0, L"BenchTop", L"", WS_POPUP | WS_VISIBLE, 0, 0, kWidth, kHeight, nullptr,
                                         nullptr, nullptr, nullptr);
  const HWND browser = plat::CreateWindowExW(0, plat::RegisterWebBrowserClass(), L"", WS_CHILD | WS_VISIBLE, 0, 0,
                                             kWidth, kHeight, top, nullptr, nullptr, nullptr);
  // The href and the address navigated to are both Windows paths. The href is turned back to UTF-8
  // because the page is written as bytes.
  const std::wstring page = plat::ToWindowsPath(WritePage("ours.html", plat::ToUtf8(plat::ToWindowsPath(kStyleSheet))));
  for (auto _ : state) {
    plat::BrowserNavigate(browser, page);
    // Running the loop inside the timed region charges work that the navigation leaves in the
    // queue to this iteration, not to the next.
    plat::RunUntilIdle();
    benchmark::DoNotOptimize(plat::Desktop::Get().Screen().Bits());
  }
  plat::ResetWindowSystem();
}

// The bare container: FreeType faces found by fontconfig, glyph advances and coverage cached.
class BareContainer : public litehtml::document_container {
 public:
  BareContainer() { FT_Init_FreeType(&m_library); }
  // The faces go first: FT_Done_FreeType also destroys the faces its library still holds, so
  // releasing them afterwards would touch freed memory.
  ~BareContainer() {
    for (auto& font : m_fonts) FT_Done_Face(font.face);
    FT_Done_FreeType(m_library);
  }
  // Rows from top to bottom without padding, each pixel 0x00RRGGBB at y * kWidth + x.
  std::vector<uint32_t> pixels = std::vector<uint32_t>(kWidth * kHeight);

  // Takes the first family of the CSS list, lets fontconfig find a file for it and opens that file
  // with FreeType at the asked pixel size. If no face opens, the metrics are left as the caller
  // passed them.
  litehtml::uint_ptr create_font(const char* faceName, int size, int weight, litehtml::font_style italic, unsigned int,
                                 litehtml::font_metrics* fm) override {
    std::string family = faceName;
    family = family.substr(0, family.find(','));
    std::erase(family, '"');
    std::erase(family, '\'');
    // The Liberation faces have the same advance widths as these two, so text takes the same room
    // where the named fonts are not installed.
    if (family == "Arial") family = "Liberation Sans";
    if (family == "Times New Roman") family = "Liberation Serif";
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcPatternAddInteger(pattern, FC_WEIGHT, weight >= 600 ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern, FC_SLANT, italic == litehtml::fontStyleItalic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    // Both substitutions have to run before FcFontMatch, which expects a pattern already completed
    // by them.
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcChar8* file = nullptr;
    Font font;
    // The file string belongs to the match, so the face must be opened before the match is
    // destroyed.
    if (match && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
      FT_New_Face(m_library, reinterpret_cast<const char*>(file), 0, &font.face);
      FT_Set_Pixel_Sizes(font.face, 0, static_cast<FT_UInt>(size));
    }
    if (match) FcPatternDestroy(match);
    FcPatternDestroy(pattern);
    if (font.face && fm) {
      // FreeType gives these in 1/64 pixel, with the descender negative below the baseline. An
      // ascender of 960 and a descender of -256 give ascent 15, descent 4, height 19 and x-height
      // 7.
      fm->ascent = static_cast<int>(font.face->size->metrics.ascender >> 6);
      fm->descent = static_cast<int>(-font.face->size->metrics.descender >> 6);
      fm->height = fm->ascent + fm->descent;
      fm->x_height = fm->ascent / 2;
    }
    m_fonts.push_back(std::move(font));
    // The handle is the index plus one, so 0 never stands for a font. Users of a handle subtract
    // the one again.
    return m_fonts.size();
  }
  // Entries stay in place until the container is destroyed, since erasing one would shift those
  // after it and change what their handles mean.
  void delete_font(litehtml::uint_ptr) override {}
  // Adds up the same whole-pixel advances by which draw_text moves its pen, so the measured width
  // and the drawn width agree.
  int text_width(const char* text, litehtml::uint_ptr font) override {
    int width = 0;
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p; ++p) width += Glyph(font, *p).advance;
    return width;
  }
  void draw_text(litehtml::uint_ptr, const char* text, litehtml::uint_ptr font, litehtml::web_color color,
                 const litehtml::position& pos) override {
    int x = pos.x;
    // The position is the top of the text box, while glyphs hang from the baseline. With pos.y 100
    // and an ascent of 15 the baseline is 115, and a glyph with top 11 starts at row 104.
    const int baseline = pos.y + static_cast<int>(m_fonts[font - 1].face->size->metrics.ascender >> 6);
    const uint32_t ink = (color.red << 16) | (color.green << 8) | color.blue;
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p; ++p) {
      const GlyphBits& g = Glyph(font, *p);
      for (int row = 0; row < g.rows; ++row) {
        const int y = baseline - g.top + row;
        // As set_clip does nothing, this test and the one on px are what keep text that crosses an
        // edge from being written outside the buffer.
        if (y < 0 || y >= kHeight) continue;
        for (int col = 0; col < g.width; ++col) {
          const int px = x + g.left + col;
          const int a = g.coverage[static_cast<std::size_t>(row * g.width + col)];
          if (px < 0 || px >= kWidth || a == 0) continue;
          uint32_t& out = pixels[static_cast<std::size_t>(y * kWidth + px)];
          // Blends one channel by coverage: black ink at a = 51 over white gives 255 * 204 / 255 =
          // 204. The result cannot pass 255, so it never spills into the next channel.
          auto mix = [a](uint32_t s, uint32_t d, int shift) {
            return ((((s >> shift) & 0xFF) * a + ((d >> shift) & 0xFF) * (255 - a)) / 255) << shift;
          };
          out = mix(ink, out, 16) | mix(ink, out, 8) | mix(ink, out, 0);
        }
      }
      x += g.advance;
    }
  }
  // Multiplying first keeps the fraction until the end: 10 pt gives 960 / 72 = 13, where 96 / 72
  // taken first would be 1.
  int pt_to_px(int pt) const override { return pt * 96 / 72; }
  int get_default_font_size() const override { return 16; }
  const char* get_default_font_name() const override { return "Times New Roman"; }
  void draw_list_marker(litehtml::uint_ptr, const litehtml::list_marker&) override {}
  void load_image(const char*, const char*, bool) override {}
  void get_image_size(const char*, const char*, litehtml::size& sz) override { sz = litehtml::size(); }
  // Colours are written without blending, and fully transparent ones are skipped. The right and
  // bottom edges are exclusive, so a box at 490, 390 of size 20 by 20 is cut to columns 490 to 499
  // and rows 390 to 399.
  void Fill(const litehtml::position& pos, litehtml::web_color color) {
    if (color.alpha == 0) return;
    const uint32_t value = (color.red << 16) | (color.green << 8) | color.blue;
    for (int y = std::max(0, pos.y); y < std::min(kHeight, pos.bottom()); ++y) {
      for (int x = std::max(0, pos.x); x < std::min(kWidth, pos.right()); ++x) pixels[static_cast<std::size_t>(y * kWidth + x)] = value;
    }
  }
  void draw_background(litehtml::uint_ptr, const litehtml::background_paint& bg) override { Fill(bg.clip_box, bg.color); }
  // Each side is a plain filled strip. Left and right are painted last, so they own the corners
  // where two sides meet.
  void draw_borders(litehtml::uint_ptr, const litehtml::borders& b, const litehtml::position& p, bool) override {
    if (b.top.width) Fill(litehtml::position(p.x, p.y, p.width, b.top.width), b.top.color);
    if (b.bottom.width) Fill(litehtml::position(p.x, p.bottom() - b.bottom.width, p.width, b.bottom.width), b.bottom.color);
    if (b.left.width) Fill(litehtml::position(p.x, p.y, b.left.width, p.height), b.left.color);
    if (b.right.width) Fill(litehtml::position(p.right() - b.right.width, p.y, b.right.width, p.height), b.right.color);
  }
  void set_caption(const char*) override {}
  void set_base_url(const char*) override {}
  void link(const std::shared_ptr<litehtml::document>&, const litehtml::element::ptr&) override {}
  void on_anchor_click(const char*, const litehtml::element::ptr&) override {}
  void set_cursor(const char*) override {}
  void transform_text(litehtml::tstring&, litehtml::text_transform) override {}
  // The address is opened as a file path without resolving it against a base, which works because
  // the page's href holds the full path.
  void import_css(litehtml::tstring& text, const litehtml::tstring& url, litehtml::tstring&) override { text = ReadFile(url); }
  void set_clip(const litehtml::position&, const litehtml::border_radiuses&, bool, bool) override {}
  void del_clip() override {}
  void get_client_rect(litehtml::position& client) const override { client = litehtml::position(0, 0, kWidth, kHeight); }
  // Null tells litehtml to make its own element for the tag.
  std::shared_ptr<litehtml::element> create_element(const char*, const litehtml::string_map&,
                                                    const std::shared_ptr<litehtml::document>&) override {
    return nullptr;
  }
  void get_media_features(litehtml::media_features& media) const override {
    media.type = litehtml::media_type_screen;
    media.width = kWidth;
    media.height = kHeight;
  }
  void get_language(litehtml::tstring& language, litehtml::tstring& culture) const override {
    language = "en";
    culture.clear();
  }

 private:
  // Placement relative to the pen and the baseline, and width * rows coverage bytes. The zero
  // defaults make a glyph that failed to load draw nothing and take no width.
  struct GlyphBits {
    int advance = 0, left = 0, top = 0, width = 0, rows = 0;
    std::vector<unsigned char> coverage;
  };
  // The face is released by the container's destructor, not here, so a Font can be moved about as
  // the vector grows.
  struct Font {
    FT_Face face = nullptr;
    std::unordered_map<unsigned, GlyphBits> glyphs;
  };
  // Renders a character on its first use with this font handle and keeps it. A failed load is kept
  // too, as an empty glyph, and is not tried again. The returned reference survives later
  // insertions, because an unordered_map does not move its elements.
  const GlyphBits& Glyph(litehtml::uint_ptr font, unsigned ch) {
    Font& f = m_fonts[font - 1];
    auto found = f.glyphs.find(ch);
    if (found != f.glyphs.end()) return found->second;
    GlyphBits g;
    if (f.face && FT_Load_Char(f.face, ch, FT_LOAD_RENDER) == 0) {
      // The slot is reused by the next load on this face, so everything needed is copied out now.
      const FT_GlyphSlot slot = f.face->glyph;
      g.advance = static_cast<int>(slot->advance.x >> 6);
      g.left = slot->bitmap_left;
      g.top = slot->bitmap_top;
      g.width = static_cast<int>(slot->bitmap.width);
      g.rows = static_cast<int>(slot->bitmap.rows);
      for (int r = 0; r < g.rows; ++r) {
        // Rows in the bitmap lie pitch bytes apart, which can be more than the width. Copying only
        // the width packs them as draw_text indexes them.
        const unsigned char* row = slot->bitmap.buffer + r * slot->bitmap.pitch;
        g.coverage.insert(g.coverage.end(), row, row + g.width);
      }
    }
    return f.glyphs.emplace(ch, std::move(g)).first->second;
  }

  FT_Library m_library = nullptr;
  std::vector<Font> m_fonts;
};

// The context and the container are declared outside the loop because each document uses them
// until it is destroyed at the end of its iteration. The master style sheet is thus parsed once,
// untimed.
void Reference(benchmark::State& state) {
  const std::string page = WritePage("reference.html", kStyleSheet);
  litehtml::context context;
  context.load_master_stylesheet(plat::BrowserMasterStyleSheet());
  BareContainer container;
  for (auto _ : state) {
    const std::string text = ReadFile(page);
    auto document = litehtml::document::createFromUTF8(text.c_str(), &container, &context);
    // Drawing uses the positions that render works out, so it has to come first.
    document->render(kWidth);
    // Glyph edges blend with what is already in the buffer, so without this they would build up
    // over the last iteration's text.
    std::fill(container.pixels.begin(), container.pixels.end(), 0xFFFFFFu);
    const litehtml::position clip(0, 0, kWidth, kHeight);
    document->draw(0, 0, 0, &clip);
    benchmark::DoNotOptimize(container.pixels.data());
  }
}

}  // namespace

BENCHMARK(Ours)->Name("TablePage200/ours")->Unit(benchmark::kMillisecond);
BENCHMARK(Reference)->Name("TablePage200/reference")->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
