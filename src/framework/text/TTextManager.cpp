/*
 * Keeps text styles by number and draws and measures text with them. The constructor fills the map
 * from a table and publishes the manager; InitializeFilter supplies the palette and inverse table
 * that colour lookups and the 8-bit reduction go through. The surface drawing methods share one
 * path: take the mutex, set up a memory DC, measure with DT_CALCRECT, place the result, draw.
 * Anti-aliased text goes through a 32-bit work bitmap at twice the size first. The mutex is not
 * recursive, so code that holds it may call MeasureText and MeasureTextSize, which do not lock,
 * but not MeasureAntiAliased, which does.
 */
#include "framework/text/TTextManager.h"

#include <algorithm>
#include <atomic>
#include <cstring>

#include "framework/base/AppVariables.h"
#include "framework/drawing/TBackDrop.h"
#include "framework/base/Trace.h"

namespace {

std::atomic<TTextManager*> g_pTextManager{nullptr};

// An odd size goes up by one and an even one stays: 7 gives 8, 8 gives 8.
int RoundUpEven(int v) { return (v + 1) & ~1; }

// The text and back fields are names for GetAppColor. A null back leaves the background colour
// that the TTextStyle constructor chose.
struct BuiltIn {
  int number, size, weight;
  bool doubleFont;
  const wchar_t* text;
  const wchar_t* back;
};

// The first column is the style number, so the order of the rows does not matter. Rows with false
// in the fourth column (14, 6 and 7) get no double-size font, and DrawAntiAliasedText returns
// without drawing for them.
constexpr BuiltIn kBuiltIn[] = {
    {13, 10, 800, true, L"BLACK_TEXT", nullptr},
    {14, 10, 400, false, L"BLACK_TEXT", nullptr},
    {6, 9, 400, false, L"WHITE_TEXT", nullptr},
    {7, 9, 400, false, L"WHITE_TEXT", nullptr},
    {1, 9, 400, true, L"LB_NORMAL_TEXT", L"LB_NORMAL_BACK"},
    {2, 9, 800, true, L"LB_NORMAL_TEXT", L"LB_NORMAL_BACK"},
    {3, 9, 400, true, L"LB_FLY_TEXT", L"LB_FLY_BACK"},
    {4, 9, 800, true, L"LB_HEADING_TEXT", L"LISTBOX_HEADING_BCK_COLOR"},
    {5, 9, 400, true, L"LB_SELECTED_TEXT", L"LB_SELECTED_BACK"},
    {11, 10, 400, true, L"EDIT_TEXT", L"EDIT_BACK"},
    {12, 10, 400, true, L"STATIC_TEXT", L"STATIC_BACK"},
    {8, 10, 400, true, L"CB_NORMAL_TEXT", L"CB_NORMAL_BACK"},
    {9, 10, 400, true, L"CB_FLY_TEXT", L"CB_FLY_BACK"},
    {10, 10, 400, true, L"CB_SELECTED_TEXT", L"CB_SELECTED_BACK"},
};

// A memory DC over a surface's bitmap with a style's font and character extra,
// restored when it goes.
class StyledDC {
 public:
  // The state is saved before anything is selected, so one RestoreDC undoes bitmap, font and
  // spacing together. With a null surface the DC keeps its default bitmap.
  StyledDC(TBackDrop* surface, plat::CFont* font, int charExtra, plat::CDC* reference) {
    m_dc.CreateCompatibleDC(reference);
    m_saved = m_dc.SaveDC();
    if (surface) m_dc.SelectObject(surface->GetBitmap(&m_dc));
    m_dc.SelectObject(font);
    m_dc.SetTextCharacterExtra(charExtra);
  }
  // Runs before m_dc itself is destroyed, so the surface's bitmap and the style's font are no
  // longer selected when the DC goes.
  ~StyledDC() { m_dc.RestoreDC(m_saved); }
  plat::CDC& dc() { return m_dc; }

 private:
  plat::CDC m_dc;
  int m_saved = 0;
};

}  // namespace

TTextManager* GetTextManager() { return g_pTextManager.load(); }

// Both colours are set before AddStyle, because AddStyle derives the palette indices from them.
TTextManager::TTextManager() {
  for (const BuiltIn& b : kBuiltIn) {
    // The flags after doubleFont are transparent, not italic, not underlined and enlarged.
    // Enlarged adds a point, so a table size of 10 becomes an 11 point font.
    auto* style = new TTextStyle(b.size, L"Arial", b.weight, b.doubleFont, true, false, false, true, 0);
    style->m_crText = GetAppColor(b.text);
    if (b.back) style->m_crBack = GetAppColor(b.back);
    AddStyle(style, b.number);
  }
  // Published last, so whoever gets the pointer finds the built-in styles in place. A manager
  // constructed later takes over the pointer.
  g_pTextManager = this;
}

TTextManager::~TTextManager() {
  TTextManager* self = this;
  // Clears the pointer only while it still names this manager; destroying an older one leaves a
  // newer one published. The exchange overwrites its first argument on failure, hence the local
  // copy of this.
  g_pTextManager.compare_exchange_strong(self, nullptr);
}

// Only the low 16 bits count, as in AddStyle: 0x10005 finds style 5. The map keeps ownership, so
// the pointer dies when another style is added under the same number.
TTextStyle* TTextManager::GetStyle(int number) {
  auto it = m_Styles.find(number & 0xFFFF);
  return it == m_Styles.end() ? nullptr : it->second.get();
}

// Ownership is taken on the first line, so the style is freed even if the map insertion throws.
// The palette indices are computed here once; changing a style's colours afterwards does not
// update them.
void TTextManager::AddStyle(TTextStyle* style, int number) {
  std::unique_ptr<TTextStyle> owned(style);
  if (!owned) return;
  owned->m_iBackIndex = PaletteIndexOf(owned->m_crBack);
  owned->m_iTextIndex = PaletteIndexOf(owned->m_crText);
  m_Styles[number & 0xFFFF] = std::move(owned);
}

std::vector<int> TTextManager::StyleNumbers() const {
  std::vector<int> numbers;
  for (const auto& [n, s] : m_Styles) numbers.push_back(n);
  return numbers;
}

// Packs the top five bits of each channel into a 15-bit index, red highest. For RGB(255, 128, 0)
// the parts are 31, 16 and 0, giving 31744 + 512 + 0 = 32256.
int TTextManager::PaletteIndexOf(COLORREF c) const {
  return m_Converter.InverseLookup(((GetRValue(c) >> 3) << 10) | ((GetGValue(c) >> 3) << 5) | (GetBValue(c) >> 3));
}

// The colours are asked for only after the frames have loaded. The palette has to be set before
// the inverse table is built from it. On failure the converter keeps what it had.
void TTextManager::InitializeFilter(TFrameSource* animation) {
  if (!animation || !animation->LoadFrames() || !animation->GetColors()) {
    TraceError(L"TTextManager::InitializeFilter() failed, Could not Load Frames");
    return;
  }
  m_Converter.SetPalette(animation->GetColors());
  m_Converter.BuildInverseTable();
}

// Draws on the caller's DC without taking the mutex. Only the font is put back afterwards:
// background mode, colours and character spacing stay as the style set them.
void TTextManager::DrawText(plat::CDC* dc, TTextStyle* style, const std::wstring& text, RECT* rc, UINT flags) {
  if (!dc || !style || !rc) return;
  HGDIOBJ oldFont = dc->SelectObject(style->GetFont());
  if (style->m_bTransparent) {
    dc->SetBkMode(plat::TRANSPARENT);
    Trace(L"TTextManager::DrawText Transp: %s", text);
  } else {
    dc->SetBkMode(plat::OPAQUE);
    Trace(L"TTextManager::DrawText Opaque: %s", text);
  }
  dc->SetTextCharacterExtra(style->m_iCharExtra);
  dc->SetTextColor(style->m_crText);
  dc->SetBkColor(style->m_crBack);
  dc->DrawText(text, rc, flags);
  dc->SelectObject(oldFont);
}

// Measures the text at the origin first, then moves the measured rectangle to its place in the
// block and draws into that.
void TTextManager::DrawTextInRect(TBackDrop* surface, TTextStyle* style, const std::wstring& text, int left, int top,
                                  int right, int bottom, UINT flags, plat::CDC* reference) {
  if (!surface || !style || text.empty()) return;
  std::lock_guard lock(m_Mutex);
  StyledDC styled(surface, style->GetFont(), style->m_iCharExtra, reference);
  plat::CDC& dc = styled.dc();
  // DT_VCENTER has an effect only together with DT_SINGLELINE, so both are required. The offset is
  // worked out by hand below, and the flag is taken out of the measuring call.
  const bool centreV = (flags & plat::DT_SINGLELINE) && (flags & plat::DT_VCENTER);
  UINT measureFlags = flags | plat::DT_CALCRECT;
  if (centreV) measureFlags &= ~plat::DT_VCENTER;
  // The block's width is given so that DT_WORDBREAK can wrap; the height starts at 0 and is filled
  // in by the measuring call.
  RECT measured{0, 0, right - left, 0};
  dc.DrawText(text, &measured, measureFlags);
  const int mw = measured.right - measured.left, mh = measured.bottom - measured.top;
  int dx = left, dy = top;
  // With left 10, right 110 and a measured width of 40, dx is 10 + (100 - 40) / 2 = 40.
  if (flags & plat::DT_CENTER) dx = left + (right - left - mw) / 2;
  if (centreV) dy = top + (bottom - top - mh) / 2;
  else if ((flags & plat::DT_SINGLELINE) && (flags & plat::DT_BOTTOM)) dy = bottom - mh;
  // The target rectangle already includes the vertical offset, so DT_BOTTOM is not passed on.
  UINT drawFlags = flags & (plat::DT_CENTER | plat::DT_RIGHT | plat::DT_WORDBREAK);
  if (flags & plat::DT_SINGLELINE) drawFlags |= plat::DT_SINGLELINE | (centreV ? plat::DT_VCENTER : 0);
  RECT target{measured.left + dx, measured.top + dy, measured.right + dx, measured.bottom + dy};
  dc.SetBkMode(style->m_bTransparent ? plat::TRANSPARENT : plat::OPAQUE);
  dc.SetTextColor(style->m_crText);
  dc.SetBkColor(style->m_crBack);
  dc.DrawText(text, &target, drawFlags);
}

// Turns spaces into line feeds in place, so the length never changes and positions stay valid.
// With a block of 100, a word of 60, a space of 5 and a word of 50, running reaches 65; 65 + 50
// exceeds 100, so the space before the second word becomes a line feed and running restarts at 50.
std::wstring TTextManager::BreakForUnderline(TTextStyle* style, const std::wstring& text, int blockWidth) {
  std::wstring out = text;
  int running = 0;
  std::size_t pos = 0;
  while (pos < out.size()) {
    std::size_t end = out.find(L' ', pos);
    if (end == std::wstring::npos) end = out.size();
    const std::wstring word = out.substr(pos, end - pos);
    const int w = MeasureTextSize(style, word, 0).cx;
    if (w > blockWidth) {
      // A word wider than the block stands on a line of its own.
      if (pos > 0 && out[pos - 1] == L' ') out[pos - 1] = L'\n';
      if (end < out.size()) out[end] = L'\n';
      running = 0;
    } else if (running + w > blockWidth && pos > 0) {
      if (out[pos - 1] == L' ') out[pos - 1] = L'\n';
      running = w;
    } else {
      running += w;
    }
    pos = end;
    while (pos < out.size() && out[pos] == L' ') {
      // Each space of a run adds to the width, so several spaces in a row can push the next word
      // onto a new line.
      running += MeasureTextSize(style, L" ", 0).cx;
      ++pos;
    }
    // Steps over a line feed just placed after an overwide word, or one that follows the spaces,
    // and starts a new line's count.
    if (pos < out.size() && out[pos] == L'\n') {
      running = 0;
      ++pos;
    }
  }
  return out;
}

// GDI draws the text, but the lines under it are drawn here, so the line breaks must be known
// exactly. That is why wrapped text is first broken with real line feeds and each piece is then
// measured again.
void TTextManager::DrawTextUnderlined(TBackDrop* surface, TTextStyle* style, const std::wstring& text, const RECT& rc,
                                      UINT flags, plat::CDC* reference) {
  if (!surface || !style || text.empty()) return;
  std::lock_guard lock(m_Mutex);
  StyledDC styled(surface, style->GetFont(), style->m_iCharExtra, reference);
  plat::CDC& dc = styled.dc();
  const int width = rc.right - rc.left;
  RECT measured{0, 0, width, 0};
  dc.DrawText(text, &measured, flags | plat::DT_CALCRECT);
  const int X = measured.right - measured.left, Y = measured.bottom - measured.top;
  // At least 1, because the height is used as a divisor below.
  const int lineHeight = std::max(1, style->m_iCellHeight);
  const int dx = (flags & plat::DT_CENTER) ? rc.left + (width - X) / 2 : rc.left;
  const int dy = rc.top;
  const UINT drawFlags = flags & (plat::DT_CENTER | plat::DT_RIGHT | plat::DT_WORDBREAK);
  RECT block{dx, dy, dx + X, dy + Y};
  // Breaks only when the measured text is taller than one line: with a line height of 16, a height
  // of 32 gives 2 and breaks, 16 gives 1 and keeps the text. The limit is the measured width X,
  // not the width of the block.
  const std::wstring broken = Y / lineHeight > 1 ? BreakForUnderline(style, text, X) : text;
  dc.SetBkMode(style->m_bTransparent ? plat::TRANSPARENT : plat::OPAQUE);
  dc.SetTextColor(style->m_crText);
  dc.SetBkColor(style->m_crBack);
  RECT drawRect = block;
  dc.DrawText(broken, &drawRect, drawFlags);
  plat::CPen pen(plat::PS_SOLID, 1, style->m_crText);
  HGDIOBJ oldPen = dc.SelectObject(&pen);
  std::size_t start = 0;
  // The test is <= so that an empty last line also takes its turn. For "ab\ncd" the size is 5 and
  // start runs 0, 3, 6, which ends the loop after two lines.
  for (int line = 0; start <= broken.size(); ++line) {
    std::size_t end = broken.find(L'\n', start);
    if (end == std::wstring::npos) end = broken.size();
    const int B = MeasureTextSize(style, broken.substr(start, end - start), 0).cx;
    int x0 = block.left;
    if (flags & plat::DT_CENTER) x0 = block.left + (X - B) / 2;
    else if (flags & plat::DT_RIGHT) x0 = block.right - B;
    // Two pixels above the bottom of the line's cell: with a top of 10 and a line height of 16,
    // the first line is drawn at 24.
    const int y = block.top + (line + 1) * lineHeight - 2;
    dc.MoveTo(x0, y);
    dc.LineTo(x0 + B, y);
    start = end + 1;
  }
  // The pen is destroyed before the DC, so it must be deselected first.
  dc.SelectObject(oldPen);
}

// Renders the text at double size into a work bitmap and shrinks it 2:1 onto the surface, which
// blends the edges. A style without a double-size font draws nothing.
void TTextManager::DrawAntiAliasedText(TBackDrop* surface, TTextStyle* style, const std::wstring& text, int left,
                                       int top, int right, int bottom, UINT flags) {
  if (!surface || !style || text.empty() || !style->GetDoubleFont()) return;
  std::lock_guard lock(m_Mutex);
  // 1. Measure at double size.
  plat::CDC work;
  work.CreateCompatibleDC(nullptr);
  const int savedWork = work.SaveDC();
  // MeasureDouble also selects the double-size font and the spacing into the work DC; the drawing
  // in step 6 relies on that.
  const TAntiAliasGeometry geometry =
      AntiAliasGeometry(MeasureDouble(work, style, text, right - left, flags), left, top, right, flags);
  const int W = geometry.work.cx, H = geometry.work.cy;
  // 2. The work bitmap: 32 bits, top-down.
  m_WorkHeader.assign(40, 0);
  auto* info = reinterpret_cast<plat::BITMAPINFO*>(m_WorkHeader.data());
  info->bmiHeader = plat::BITMAPINFOHEADER{};
  info->bmiHeader.biWidth = W;
  // A negative height makes row 0 the top row, matching the positive row stride of W * 4 used for
  // the work bits below.
  info->bmiHeader.biHeight = -H;
  info->bmiHeader.biBitCount = 32;
  info->bmiHeader.biSizeImage = static_cast<DWORD>(W) * static_cast<DWORD>(H) * 4;
  void* workBits = nullptr;
  plat::CBitmap workBitmap;
  workBitmap.Attach(static_cast<HGDIOBJ>(static_cast<void*>(plat::CreateDIBSection(work, info, plat::DIB_RGB_COLORS, &workBits, nullptr, 0))));
  // Without bits there is nothing to render into; the DC is restored and the surface stays
  // untouched.
  if (!workBits) {
    work.RestoreDC(savedWork);
    return;
  }
  work.SelectObject(&workBitmap);
  // 3. The surface. A transparent style reads the pixels under the text: they must be on it.
  const bool eightBit = surface->m_iDepth == 8;
  const RECT& at = geometry.target;
  if (style->m_bTransparent &&
      (at.left < 0 || at.top < 0 || at.right > surface->m_iWidth || at.bottom > surface->m_iHeight)) {
    TraceError(L"TTextManager::DrawAntiAliasedText: the text does not lie on its surface: %s\n", text);
    work.RestoreDC(savedWork);
    return;
  }
  plat::CDC surfaceDc;
  surfaceDc.CreateCompatibleDC(nullptr);
  if (!eightBit) surfaceDc.SelectObject(surface->GetBitmap(&surfaceDc));
  BYTE* surfaceBits = surface->GetBits();
  const int stride = surface->m_iRowBytes;
  // The surface's rows are stored bottom-up, so the top row comes last in memory: with a height of
  // 100 and a stride of 64 it starts at byte 6336. Passing -stride then walks down the picture.
  // The cast comes before the multiplication so that it is done in the wider type.
  BYTE* topRow = surfaceBits ? surfaceBits + static_cast<std::ptrdiff_t>(surface->m_iHeight - 1) * stride : nullptr;
  // 4. Where the result goes.
  const RECT target = geometry.target;
  const RECT workRect{0, 0, W, H};
  const UINT drawFlags = flags & (plat::DT_CENTER | plat::DT_RIGHT | plat::DT_WORDBREAK);
  // 5. A transparent style starts from the pixels already there, at double size.
  if (style->m_bTransparent) {
    // An 8-bit surface is read straight from its bits through the converter; the other branch lets
    // GDI stretch the pixels. The clip rectangle is the work bitmap here because that is the
    // destination.
    if (eightBit && topRow) {
      m_Converter.SetClipRect(workRect);
      m_Converter.Scale8To32(workRect, target, static_cast<BYTE*>(workBits), topRow, W * 4, -stride);
    } else {
      work.SetStretchBltMode(plat::HALFTONE);
      work.StretchBlt(0, 0, W, H, &surfaceDc, target.left, target.top, W / 2, H / 2, plat::SRCCOPY);
    }
    work.SetBkMode(plat::TRANSPARENT);
    Trace(L"TTextManager::DrawAntiAliasedText Transp: %s", text);
  } else {
    work.SetBkMode(plat::OPAQUE);
    Trace(L"TTextManager::DrawAntiAliasedText Opaque: %s", text);
  }
  // 6. The text at double size.
  work.SetTextColor(style->m_crText);
  work.SetBkColor(style->m_crBack);
  RECT drawRect = workRect;
  work.DrawText(text, &drawRect, drawFlags);
  // 7. Reduced 2:1 into the surface.
  m_Converter.SetClipRect(RECT{left, top, right, bottom});
  // The destination is now the surface, so the clip rectangle has been switched to the caller's
  // block in surface coordinates.
  if (eightBit && topRow) {
    m_Converter.Reduce32To8(target, POINT{0, 0}, topRow, static_cast<const BYTE*>(workBits), -stride, W * 4);
  } else {
    surfaceDc.SetStretchBltMode(plat::HALFTONE);
    surfaceDc.StretchBlt(target.left, target.top, W / 2, H / 2, &work, 0, 0, W, H, plat::SRCCOPY);
  }
  // Deselects the work bitmap, which is destroyed before the DC because it was declared later.
  work.RestoreDC(savedWork);
}

// Both the block width and the font are doubled, so lines wrap at twice the width. The font and
// spacing stay selected in the caller's DC.
SIZE TTextManager::MeasureDouble(plat::CDC& work, TTextStyle* style, const std::wstring& text, int width, UINT flags) {
  work.SelectObject(style->GetDoubleFont());
  work.SetTextCharacterExtra(style->m_iCharExtra);
  RECT measured{0, 0, 2 * width, 0};
  work.DrawText(text, &measured, flags | plat::DT_CALCRECT);
  return SIZE{measured.right - measured.left, measured.bottom - measured.top};
}

// Passes 0 as the geometry flags because centring moves the target but does not change its size. A
// measured 81 by 33 becomes an 82 by 34 work size and returns 41 by 17.
SIZE TTextManager::MeasureAntiAliased(TTextStyle* style, const std::wstring& text, int width, UINT flags) {
  if (!style || text.empty() || !style->GetDoubleFont()) return SIZE{};
  std::lock_guard lock(m_Mutex);
  plat::CDC work;
  work.CreateCompatibleDC(nullptr);
  const TAntiAliasGeometry geometry = AntiAliasGeometry(MeasureDouble(work, style, text, width, flags), 0, 0, width, 0);
  return SIZE{geometry.work.cx / 2, geometry.work.cy / 2};
}

// Even sizes of at least 2 make the halving exact and the target never empty. Measured 81 wide in
// a block from 10 to 110 with DT_CENTER, W is 82 and the left edge is 10 + (100 - 41) / 2 = 39.
TTextManager::TAntiAliasGeometry TTextManager::AntiAliasGeometry(SIZE measured, int left, int top, int right,
                                                                UINT flags) {
  const int W = std::max(2, RoundUpEven(measured.cx)), H = std::max(2, RoundUpEven(measured.cy));
  const int tx = (flags & plat::DT_CENTER) ? left + (right - left - W / 2) / 2 : left;
  return TAntiAliasGeometry{SIZE{W, H}, RECT{tx, top, tx + W / 2, top + H / 2}};
}

// Takes no lock, since DrawTextUnderlined calls it while holding the mutex. Both sizes are rounded
// up to even, so a text 41 pixels wide reports 42. A null style gives a zero size.
SIZE TTextManager::MeasureText(TTextStyle* style, const std::wstring& text, const RECT& rc, UINT flags) {
  if (!style) return SIZE{};
  plat::CDC screen;
  screen.CreateCompatibleDC(nullptr);
  screen.SelectObject(style->GetFont());
  screen.SetTextCharacterExtra(style->m_iCharExtra);
  RECT r = rc;
  screen.DrawText(text, &r, flags | plat::DT_CALCRECT);
  // Puts a stock font in so that the style's font is not left selected when the DC is destroyed.
  screen.SelectStockObject(plat::SYSTEM_FONT);
  return SIZE{RoundUpEven(r.right - r.left), RoundUpEven(r.bottom - r.top)};
}

SIZE TTextManager::MeasureTextSize(TTextStyle* style, const std::wstring& text, UINT flags) {
  return MeasureText(style, text, RECT{0, 0, 0, 0}, flags);
}

// An unknown number yields a null style and therefore a zero size.
SIZE TTextManager::MeasureTextByNumber(const std::wstring& text, int number) {
  return MeasureTextSize(GetStyle(number), text, 0);
}
