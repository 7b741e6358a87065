/*
 * Answers the layout engine's callbacks with GDI text, boxes and pictures, and with style sheets
 * and images read through PageResources. The engine knows a font by its number in m_fonts.
 * Pictures are kept by resolved address, so load_image has to run before get_image_size or a
 * drawing call can find one. References resolve against the base given with them, or else
 * m_baseAddress, which starts as the page's address and may be moved by set_base_url. Clips go to
 * the context from SetDrawingDC, while the drawing calls use the one passed in. When only
 * measuring, drawing calls do nothing but resources are still read.
 */
#include "platform/browser/PageContainer.h"

#include <algorithm>
#include <cctype>
#include <cwctype>

#include "platform/browser/BrowserLimits.h"
#include "platform/browser/PageAddress.h"
#include "platform/browser/PageEncoding.h"
#include "platform/browser/PageResources.h"
#include "platform/core/Text.h"
#include "platform/draw/Gdi.h"
#include "platform/draw/GdiObject.h"
#include "platform/draw/PictureDraw.h"
#include "platform/draw/TextApi.h"

namespace plat {

namespace {

constexpr int kDefaultFontSize = 16;
constexpr char kDefaultFontName[] = "Times New Roman";

// The first family of a CSS font list, with the generic families as the platform's faces.
std::wstring FirstFamily(const char* faceName) {
  std::string list = faceName ? faceName : "";
  const std::size_t comma = list.find(',');
  // Later families are dropped and not tried: "Verdana, Arial" gives Verdana even where that face
  // is not installed.
  if (comma != std::string::npos) list.resize(comma);
  std::string name;
  for (char c : list) {
    if (c != '"' && c != '\'') name.push_back(c);
  }
  const auto first = name.find_first_not_of(' ');
  const auto last = name.find_last_not_of(' ');
  name = first == std::string::npos ? std::string() : name.substr(first, last - first + 1);
  std::string lower = name;
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  // A null list, or one that starts with a comma, ends up empty here and gets the serif face.
  if (lower.empty() || lower == "serif") return L"Times New Roman";
  if (lower == "sans-serif") return L"Arial";
  if (lower == "monospace") return L"Courier New";
  // LOGFONTW has room for 32 wide characters with the terminator. UTF-8 text never has more UTF-16
  // units than bytes, so 31 bytes are sure to fit when create_font copies the name and adds the
  // zero.
  return FromUtf8(name.substr(0, 31));
}

COLORREF ColorOf(litehtml::web_color c) { return RGB(c.red, c.green, c.blue); }

}  // namespace

PageContainer::PageContainer(PageResources& resources, std::string pageAddress, bool measuringOnly)
    : m_resources(resources),
      m_pageAddress(std::move(pageAddress)),
      m_baseAddress(m_pageAddress),
      m_measuringOnly(measuringOnly) {
  // Left null when only measuring, so code that uses this context has to check the mode first, as
  // create_font and text_width do.
  if (!m_measuringOnly) m_measureDC = CreateCompatibleDC(nullptr);
}

PageContainer::~PageContainer() {
  if (m_measureDC) DeleteDC(m_measureDC);
  // Fonts the engine has already given back have a null handle here and are skipped.
  for (Font& font : m_fonts) {
    if (font.font) DeleteObject(font.font);
  }
}

// Leaves href untouched when no click is waiting. The flag marks the click, not the text, because
// a clicked link may have an empty href.
bool PageContainer::TakeClickedLink(std::string& href) {
  if (!m_hasClickedLink) return false;
  href = m_clickedLink;
  m_hasClickedLink = false;
  return true;
}

// Returns the index in m_fonts plus one, so the first font is 1 and 0 can mean no font. Entries
// are not erased, which keeps the numbers already handed out right.
litehtml::uint_ptr PageContainer::create_font(const litehtml::tchar_t* faceName, int size, int weight,
                                              litehtml::font_style italic, unsigned int decoration,
                                              litehtml::font_metrics* fm) {
  size = std::clamp(size, 1, 512);
  Font font;
  if (m_measuringOnly) {
    // The metrics are worked out from the size alone, with no device: size 16 gives ascent 16,
    // descent 4, height 20 and x height 8.
    font.ascent = size;
    if (fm) {
      fm->ascent = size;
      fm->descent = size / 4;
      fm->height = size + size / 4;
      fm->x_height = size / 2;
      fm->draw_spaces = italic == litehtml::fontStyleItalic || decoration;
    }
  } else {
    LOGFONTW lf{};
    // A negative height asks GDI for the character height without internal leading, which matches
    // a CSS font size; a positive one would mean the whole cell.
    lf.lfHeight = -size;
    lf.lfWeight = std::clamp(weight, 100, 900);
    lf.lfItalic = italic == litehtml::fontStyleItalic ? 1 : 0;
    lf.lfUnderline = (decoration & litehtml::font_decoration_underline) ? 1 : 0;
    lf.lfStrikeOut = (decoration & litehtml::font_decoration_linethrough) ? 1 : 0;
    lf.lfQuality = GetDisplayBitsPerPixel() > 8 ? ANTIALIASED_QUALITY : NONANTIALIASED_QUALITY;
    const std::wstring face = FirstFamily(faceName);
    std::copy(face.begin(), face.end(), lf.lfFaceName);
    lf.lfFaceName[face.size()] = L'\0';
    font.font = CreateFontIndirectW(&lf);
    TEXTMETRICW tm{};
    // GDI measures with the font that is selected, so the new one goes in before the queries. The
    // old one is put back so that the new font can be deleted later.
    HGDIOBJ old = SelectObject(m_measureDC, font.font);
    GetTextMetricsW(m_measureDC, &tm);
    SIZE x{};
    GetTextExtentPoint32W(m_measureDC, L"x", 1, &x);
    SelectObject(m_measureDC, old);
    font.ascent = tm.tmAscent;
    if (fm) {
      fm->ascent = tm.tmAscent;
      fm->descent = tm.tmDescent;
      fm->height = tm.tmHeight;
      fm->x_height = std::max(1, static_cast<int>(tm.tmAscent) / 2);
      // Spaces are drawn for italic or decorated text, so that an underline runs on between the
      // words.
      fm->draw_spaces = italic == litehtml::fontStyleItalic || decoration;
    }
  }
  m_fonts.push_back(font);
  return static_cast<litehtml::uint_ptr>(m_fonts.size());
}

void PageContainer::delete_font(litehtml::uint_ptr font) {
  if (font == 0 || font > m_fonts.size()) return;
  Font& entry = m_fonts[font - 1];
  if (entry.font) DeleteObject(entry.font);
  // The slot stays with a null handle, so the other font numbers keep their meaning and the
  // destructor does not delete this font again.
  entry.font = nullptr;
}

int PageContainer::text_width(const litehtml::tchar_t* text, litehtml::uint_ptr font) {
  if (!text) return 0;
  // Counts 8 pixels for each byte, so "abc" is 24 wide and a two-byte UTF-8 character is 16. An
  // unknown font number is measured this way too.
  if (m_measuringOnly || font == 0 || font > m_fonts.size()) return static_cast<int>(std::char_traits<char>::length(text)) * 8;
  const std::wstring wide = FromUtf8(text);
  HGDIOBJ old = SelectObject(m_measureDC, m_fonts[font - 1].font);
  SIZE size{};
  GetTextExtentPoint32W(m_measureDC, wide.data(), static_cast<int>(wide.size()), &size);
  SelectObject(m_measureDC, old);
  return size.cx;
}

void PageContainer::draw_text(litehtml::uint_ptr hdc, const litehtml::tchar_t* text, litehtml::uint_ptr font,
                              litehtml::web_color color, const litehtml::position& pos) {
  if (m_measuringOnly || !text || font == 0 || font > m_fonts.size()) return;
  HDC dc = reinterpret_cast<HDC>(hdc);
  const std::wstring wide = FromUtf8(text);
  HGDIOBJ old = SelectObject(dc, m_fonts[font - 1].font);
  // Transparent mode keeps the background already painted behind the letters. Mode, colour and
  // font are put back afterwards because the context belongs to the caller.
  const int oldMode = SetBkMode(dc, TRANSPARENT);
  const COLORREF oldColor = SetTextColor(dc, ColorOf(color));
  TextOutW(dc, pos.x, pos.y, wide.data(), static_cast<int>(wide.size()));
  SetTextColor(dc, oldColor);
  SetBkMode(dc, oldMode);
  SelectObject(dc, old);
}

// Integer arithmetic at 96 pixels to the inch drops the fraction: 12 points give 16 pixels, 10
// points give 13.
int PageContainer::pt_to_px(int pt) const { return pt * 96 / 72; }

int PageContainer::get_default_font_size() const { return kDefaultFontSize; }

const litehtml::tchar_t* PageContainer::get_default_font_name() const { return kDefaultFontName; }

void PageContainer::draw_list_marker(litehtml::uint_ptr hdc, const litehtml::list_marker& marker) {
  if (m_measuringOnly) return;
  HDC dc = reinterpret_cast<HDC>(hdc);
  if (!marker.image.empty()) {
    const Picture* picture = FindPicture(Resolve(marker.image.c_str(), marker.baseurl));
    // A marker picture that was not loaded or could not be decoded falls through to the drawn
    // shape below.
    if (picture) {
      DrawPicture(dc, *picture, marker.pos.x, marker.pos.y, marker.pos.width, marker.pos.height);
      return;
    }
  }
  // The shape takes two thirds of the shorter side, at least 2 pixels, and is centred: a 12 by 12
  // box gives size 8, set in by 2.
  const int size = std::max(2, std::min(marker.pos.width, marker.pos.height) * 2 / 3);
  const int x = marker.pos.x + (marker.pos.width - size) / 2;
  const int y = marker.pos.y + (marker.pos.height - size) / 2;
  HBRUSH brush = CreateSolidBrush(ColorOf(marker.color));
  HPEN pen = CreatePen(0, 1, ColorOf(marker.color));
  HGDIOBJ oldBrush = SelectObject(dc, brush);
  HGDIOBJ oldPen = SelectObject(dc, pen);
  if (marker.marker_type == litehtml::list_style_type_circle) {
    // The stock brush leaves the circle hollow. It replaces the brush made above, but oldBrush
    // still holds the context's own, so the restore below stays right. Marker types other than
    // circle and square are drawn as a filled disc.
    SelectObject(dc, GetStockObject(NULL_BRUSH));
    Ellipse(dc, x, y, x + size, y + size);
  } else if (marker.marker_type == litehtml::list_style_type_square) {
    Rectangle(dc, x, y, x + size, y + size);
  } else {
    Ellipse(dc, x, y, x + size, y + size);
  }
  // Both old objects go back before the deletes, since a pen or brush must not be deleted while it
  // is selected.
  SelectObject(dc, oldPen);
  SelectObject(dc, oldBrush);
  DeleteObject(pen);
  DeleteObject(brush);
}

std::string PageContainer::Resolve(const char* src, const char* baseurl) const {
  // A null or empty base means the reference belongs to the page itself.
  const std::string base = baseurl && *baseurl ? std::string(baseurl) : m_baseAddress;
  return ResolveAddress(base, src ? src : "");
}

// Null means either an address that was never loaded or one whose loading failed; callers treat
// both as no picture. The map keeps ownership of what is returned.
const Picture* PageContainer::FindPicture(const std::string& address) const {
  const auto found = m_pictures.find(address);
  return found == m_pictures.end() ? nullptr : found->second.get();
}

void PageContainer::load_image(const litehtml::tchar_t* src, const litehtml::tchar_t* baseurl, bool) {
  if (!src || !*src) return;
  const std::string address = Resolve(src, baseurl);
  // Failed pictures are in the map as well, so a bad address is read once and not again at each
  // mention.
  if (m_pictures.contains(address)) return;
  std::unique_ptr<Picture> picture;
  if (const auto bytes = m_resources.Read(address, GetBrowserLimits().maxImageBytes)) {
    // When only measuring, the read itself is the purpose: it lets the resources object see the
    // address. Decoding is skipped and a null entry is stored.
    if (!m_measuringOnly) {
      if (auto decoded = DecodePicture(bytes->data(), bytes->size())) picture = std::make_unique<Picture>(std::move(*decoded));
    }
  }
  m_pictures[address] = std::move(picture);
}

void PageContainer::get_image_size(const litehtml::tchar_t* src, const litehtml::tchar_t* baseurl,
                                   litehtml::size& sz) {
  const Picture* picture = src ? FindPicture(Resolve(src, baseurl)) : nullptr;
  sz.width = picture ? picture->width : 0;
  sz.height = picture ? picture->height : 0;
}

void PageContainer::FillBox(HDC hdc, int x, int y, int width, int height, litehtml::web_color color) {
  // Alpha only decides whether to paint. A colour with any alpha above zero is filled solid,
  // because the COLORREF from ColorOf carries no alpha.
  if (width <= 0 || height <= 0 || color.alpha == 0) return;
  const RECT rc{x, y, x + width, y + height};
  FillSolidRect(hdc, &rc, ColorOf(color));
}

void PageContainer::draw_background(litehtml::uint_ptr hdc, const litehtml::background_paint& bg) {
  if (m_measuringOnly) return;
  HDC dc = reinterpret_cast<HDC>(hdc);
  // The saved level lets RestoreDC undo the clip below, which would otherwise cut off whatever is
  // drawn next.
  const int level = SaveDC(dc);
  IntersectClipRect(dc, bg.clip_box.left(), bg.clip_box.top(), bg.clip_box.right(), bg.clip_box.bottom());
  FillBox(dc, bg.clip_box.x, bg.clip_box.y, bg.clip_box.width, bg.clip_box.height, bg.color);
  const Picture* picture = bg.image.empty() ? nullptr : FindPicture(Resolve(bg.image.c_str(), bg.baseurl.c_str()));
  const int w = bg.image_size.width;
  const int h = bg.image_size.height;
  if (picture && w > 0 && h > 0) {
    const bool repeatX = bg.repeat == litehtml::background_repeat_repeat || bg.repeat == litehtml::background_repeat_repeat_x;
    const bool repeatY = bg.repeat == litehtml::background_repeat_repeat || bg.repeat == litehtml::background_repeat_repeat_y;
    int startX = bg.position_x;
    int startY = bg.position_y;
    // Steps back by whole tiles to a start left of the clip box, so the tiles cover its edge and
    // stay in line with the given position. With position 30, clip left 0 and width 20 the start
    // is 30 - 2 * 20 = -10. The same is done downwards.
    if (repeatX) startX -= ((startX - bg.clip_box.left()) / w + 1) * w;
    if (repeatY) startY -= ((startY - bg.clip_box.top()) / h + 1) * h;
    // Without repeat the end is one past the start, so the loop draws a single tile.
    const int endX = repeatX ? bg.clip_box.right() : startX + 1;
    const int endY = repeatY ? bg.clip_box.bottom() : startY + 1;
    for (int y = startY; y < endY; y += h) {
      for (int x = startX; x < endX; x += w) DrawPicture(dc, *picture, x, y, w, h);
    }
  }
  RestoreDC(dc, level);
}

void PageContainer::draw_borders(litehtml::uint_ptr hdc, const litehtml::borders& borders,
                                 const litehtml::position& pos, bool) {
  if (m_measuringOnly) return;
  HDC dc = reinterpret_cast<HDC>(hdc);
  // Style matters only for none and hidden; other styles, such as dotted or dashed, are painted as
  // solid bars.
  auto visible = [](const litehtml::border& b) {
    return b.width > 0 && b.style != litehtml::border_style_none && b.style != litehtml::border_style_hidden;
  };
  if (visible(borders.top)) FillBox(dc, pos.x, pos.y, pos.width, borders.top.width, borders.top.color);
  if (visible(borders.bottom)) {
    FillBox(dc, pos.x, pos.bottom() - borders.bottom.width, pos.width, borders.bottom.width, borders.bottom.color);
  }
  // Left and right bars span the full height and are painted after top and bottom, so they own the
  // corners.
  if (visible(borders.left)) FillBox(dc, pos.x, pos.y, borders.left.width, pos.height, borders.left.color);
  if (visible(borders.right)) {
    FillBox(dc, pos.right() - borders.right.width, pos.y, borders.right.width, pos.height, borders.right.color);
  }
}

void PageContainer::set_caption(const litehtml::tchar_t*) {}

void PageContainer::set_base_url(const litehtml::tchar_t* baseUrl) {
  // Resolves against the page's address and not the current base, so a second call replaces the
  // first instead of building on it.
  if (baseUrl && *baseUrl) m_baseAddress = ResolveAddress(m_pageAddress, baseUrl);
}

void PageContainer::link(const std::shared_ptr<litehtml::document>&, const litehtml::element::ptr&) {}

void PageContainer::on_anchor_click(const litehtml::tchar_t* url, const litehtml::element::ptr&) {
  m_clickedLink = url ? url : "";
  m_hasClickedLink = true;
}

void PageContainer::set_cursor(const litehtml::tchar_t* cursor) { m_cursor = cursor ? cursor : ""; }

void PageContainer::transform_text(litehtml::tstring& text, litehtml::text_transform tt) {
  if (tt == litehtml::text_transform_none) return;
  std::wstring wide = FromUtf8(text);
  // Capitalize raises the first letter and each letter after white space, leaving the rest as
  // written: "big red" becomes "Big Red".
  bool wordStart = true;
  for (wchar_t& c : wide) {
    if (tt == litehtml::text_transform_uppercase || (tt == litehtml::text_transform_capitalize && wordStart)) {
      c = static_cast<wchar_t>(std::towupper(static_cast<wint_t>(c)));
    } else if (tt == litehtml::text_transform_lowercase) {
      c = static_cast<wchar_t>(std::towlower(static_cast<wint_t>(c)));
    }
    wordStart = std::iswspace(static_cast<wint_t>(c)) != 0;
  }
  text = ToUtf8(wide);
}

void PageContainer::import_css(litehtml::tstring& text, const litehtml::tstring& url, litehtml::tstring& baseurl) {
  // Cleared first, so that a refused or failed import leaves an empty sheet and an unchanged
  // baseurl.
  text.clear();
  const BrowserLimits& limits = GetBrowserLimits();
  const std::string importer = baseurl.empty() ? m_baseAddress : baseurl;
  const std::string address = ResolveAddress(importer, url);
  const auto parent = m_sheetDepth.find(importer);
  // An importer without an entry is taken as the page, so its sheets get depth 1, a sheet imported
  // by one of those gets 2, and so on.
  const int depth = parent == m_sheetDepth.end() ? 1 : parent->second + 1;
  if (depth > limits.maxImportDepth || static_cast<int>(m_sheets.size()) >= limits.maxStyleSheets ||
      m_sheets.contains(address)) {
    return;
  }
  // Noted before the read, so a sheet that fails is not tried again and still counts towards the
  // limit. It also ends a circle of sheets importing each other.
  m_sheets.insert(address);
  m_sheetDepth[address] = depth;
  if (const auto bytes = m_resources.Read(address, limits.maxStyleSheetBytes)) {
    text = DecodePageText(*bytes, {}, false);
    // The sheet's own address becomes the base for its relative references, and lets its nested
    // imports find their depth in m_sheetDepth.
    baseurl = address;
  }
}

void PageContainer::set_clip(const litehtml::position& pos, const litehtml::border_radiuses&, bool, bool) {
  if (!m_clipDC) return;
  // Nested clips only narrow each other, so each one saves the context and del_clip returns to the
  // latest saved level. The levels belong to this context, so SetDrawingDC should not change it
  // between the two calls.
  m_clipLevels.push_back(SaveDC(m_clipDC));
  IntersectClipRect(m_clipDC, pos.left(), pos.top(), pos.right(), pos.bottom());
}

void PageContainer::del_clip() {
  if (!m_clipDC || m_clipLevels.empty()) return;
  RestoreDC(m_clipDC, m_clipLevels.back());
  m_clipLevels.pop_back();
}

void PageContainer::get_client_rect(litehtml::position& client) const {
  // Comes from SetViewport, which therefore has to be called before layout; until then the size is
  // 0 by 0.
  client = litehtml::position(0, 0, m_viewWidth, m_viewHeight);
}

std::shared_ptr<litehtml::element> PageContainer::create_element(const litehtml::tchar_t* tagName,
                                                                 const litehtml::string_map& attributes,
                                                                 const std::shared_ptr<litehtml::document>&) {
  // Only takes note of the element for the table columns. Returning null leaves the engine to
  // create its own element for the tag.
  m_columns.OnElement(tagName, attributes);
  return nullptr;
}

void PageContainer::get_media_features(litehtml::media_features& media) const {
  media.type = litehtml::media_type_screen;
  media.width = m_viewWidth;
  media.height = m_viewHeight;
  // Device size and colours are fixed and not asked of the display, so only queries on the
  // viewport change with the window.
  media.device_width = 1024;
  media.device_height = 768;
  media.color = 8;
  media.monochrome = 0;
  media.color_index = 256;
  media.resolution = 96;
}

void PageContainer::get_language(litehtml::tstring& language, litehtml::tstring& culture) const {
  language = "en";
  culture.clear();
}

}  // namespace plat
