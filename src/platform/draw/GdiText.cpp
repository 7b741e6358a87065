/*
 * Creates font handles and measures, breaks and draws text on a device context. To draw, text is
 * measured, aligned, shifted by the context's offset into surface coordinates and painted a line
 * at a time through a Painter, which holds the clip and the text's pixel value. TextWidth serves
 * wrapping, alignment, background and underline alike, so a change to it moves them together.
 * DrawTextW strips prefix markers before it splits lines, so the markers take up no width.
 */
#include <algorithm>
#include <cstring>
#include <cwchar>

#include "platform/draw/DeviceContext.h"
#include "platform/draw/Gdi.h"
#include "platform/draw/TextApi.h"

namespace plat {

namespace {

// The extra spacing follows each character, the last included: three advances of 7 with extra 1
// make 24. Painter::Glyphs steps the same way, and the two must agree.
int TextWidth(FontFace& face, std::wstring_view text, int extra) {
  int w = 0;
  for (wchar_t c : text) w += face.Advance(c) + extra;
  return w;
}

bool IsBlank(wchar_t c) { return c == L' ' || c == L'\t'; }

// Breaks one paragraph at blanks so that lines fit `width`; a word wider than the
// width keeps a line of its own. Blanks at a break are dropped.
void WrapParagraph(FontFace& face, int extra, std::wstring_view para, int width, std::vector<std::wstring>& out) {
  std::size_t start = 0;
  const std::size_t n = para.size();
  while (start < n) {
    std::size_t end = start;  // end of the text kept so far (after a word)
    std::size_t pos = start;
    int lineWidth = 0;
    bool any = false;
    while (pos < n) {
      std::size_t blankEnd = pos;
      while (blankEnd < n && IsBlank(para[blankEnd])) ++blankEnd;
      std::size_t wordEnd = blankEnd;
      while (wordEnd < n && !IsBlank(para[wordEnd])) ++wordEnd;
      // Measures the blanks together with the word after them. With one unit per character and
      // width 5, "aa bb cc" takes "aa" (2) and " bb" (5 so far), stops at " cc" (8), and leaves
      // "cc" for the next line.
      const int w = TextWidth(face, para.substr(pos, wordEnd - pos), extra);
      // The first piece is accepted whatever its width. Without that, a word that is too wide
      // would leave start where it was and the outer loop would not end.
      if (any && lineWidth + w > width) break;
      lineWidth += w;
      pos = wordEnd;
      end = wordEnd;
      any = true;
      if (wordEnd == blankEnd) break;  // only blanks were left
    }
    // Blanks that open the paragraph stay; those at the end of a line go. A paragraph of blanks
    // alone gives one empty line.
    std::wstring_view line = para.substr(start, end - start);
    while (!line.empty() && IsBlank(line.back())) line.remove_suffix(1);
    out.emplace_back(line);
    start = end;
    while (start < n && IsBlank(para[start])) ++start;
  }
}

std::vector<std::wstring> SplitLines(FontFace& face, int extra, std::wstring_view text, int width, UINT format) {
  std::vector<std::wstring> lines;
  // Line breaks are removed, not turned into blanks, so "a", a break and "b" become "ab". The
  // result is one line, even for empty text.
  if (format & DT_SINGLELINE) {
    std::wstring line;
    for (wchar_t c : text)
      if (c != L'\r' && c != L'\n') line += c;
    lines.push_back(line);
    return lines;
  }
  std::size_t start = 0;
  while (true) {
    std::size_t brk = text.find_first_of(L"\r\n", start);
    std::wstring_view para = text.substr(start, brk == std::wstring_view::npos ? std::wstring_view::npos : brk - start);
    if (format & DT_WORDBREAK) {
      // WrapParagraph adds nothing for an empty paragraph, so the blank line has to be added here.
      if (para.empty()) lines.emplace_back();
      else WrapParagraph(face, extra, para, width, lines);
    } else {
      lines.emplace_back(para);
    }
    if (brk == std::wstring_view::npos) break;
    start = brk + 1;
    // Carriage return plus line feed counts as one break; either alone also breaks.
    if (text[brk] == L'\r' && start < text.size() && text[start] == L'\n') ++start;
    // A break at the very end adds no further empty line.
    if (start >= text.size()) break;
  }
  return lines;
}

// Removes prefix markers: "&x" shows x, "&&" shows "&".
std::wstring StripPrefixes(std::wstring_view text) {
  std::wstring out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Skips the marker and copies the next character unexamined, which is how "&&" yields one "&".
    // "A&&B&c" becomes "A&Bc", and a lone "&" at the end is dropped.
    if (text[i] == L'&' && i + 1 < text.size()) ++i;
    else if (text[i] == L'&') continue;
    out += text[i];
  }
  return out;
}

struct Painter {
  DeviceContext& dc;
  Surface& surface;
  Region clip;  // surface coordinates
  DWORD textValue;
  bool smooth;

  void Glyphs(FontFace& face, std::wstring_view text, int x, int baseline, int extra) {
    // Blending needs the separate colour channels, while textValue is already in the surface's
    // pixel format.
    const COLORREF textRgb = dc.ResolveColor(dc.Current().textColor);
    for (wchar_t c : text) {
      const FontFace::Glyph g = face.GlyphFor(c);
      for (int row = 0; row < g.rows; ++row) {
        // g.top counts up from the baseline to the first row: baseline 20 and top 9 put row 0 at y
        // = 11.
        const int py = baseline - g.top + row;
        for (int col = 0; col < g.width; ++col) {
          const BYTE cover = g.coverage[static_cast<std::size_t>(row) * static_cast<std::size_t>(g.width) + static_cast<std::size_t>(col)];
          if (cover == 0) continue;
          const int px = x + g.left + col;
          if (!clip.Contains(px, py)) continue;
          // An indexed surface cannot hold blended colours, so it uses the threshold below; full
          // coverage needs no blend.
          if (smooth && !surface.Indexed() && cover < 255) {
            const COLORREF under = surface.ColorAt(px, py);
            // Adding 127 rounds to nearest. Text 200 over 100 at coverage 128 gives 38427 / 255,
            // which is 150.
            auto mix = [cover](int a, int b) { return (a * cover + b * (255 - cover) + 127) / 255; };
            surface.SetValue(px, py, surface.ValueOf(RGB(mix(GetRValue(textRgb), GetRValue(under)),
                                                         mix(GetGValue(textRgb), GetGValue(under)),
                                                         mix(GetBValue(textRgb), GetBValue(under)))));
          } else if (cover >= 128) {
            // Unblended text paints a pixel when it is about half covered or more.
            surface.SetValue(px, py, textValue);
          }
        }
      }
      x += g.advance + extra;
    }
  }

  void Fill(const RECT& rc, DWORD value) {
    const Region area = Region::Combine(clip, Region(rc), RGN_AND);
    for (const RECT& r : area.Rects())
      for (int y = r.top; y < r.bottom; ++y) surface.FillSpan(r.left, r.right, y, value);
  }
};

// Draws one line with its top-left at (x, y) in surface coordinates.
void PaintLine(Painter& p, FontFace& face, std::wstring_view line, int x, int y, int extra, bool underline) {
  const TEXTMETRICW& tm = face.Metrics();
  const int width = TextWidth(face, line, extra);
  // The opaque background must be painted before the glyphs. It spans the full line height, not
  // just the inked part.
  if (p.dc.Current().bkMode == OPAQUE) p.Fill(RECT{x, y, x + width, y + tm.tmHeight}, p.dc.ValueFor(p.dc.Current().bkColor));
  p.Glyphs(face, line, x, y + tm.tmAscent, extra);
  if (underline) {
    const int uy = y + tm.tmAscent + face.UnderlinePosition();
    p.Fill(RECT{x, uy, x + width, uy + face.UnderlineThickness()}, p.textValue);
  }
}

bool Underlined(DeviceContext& dc) {
  auto* f = LookupGdiObjectAs<FontObject>(dc.Current().font);
  return f && f->LogFont().lfUnderline;
}

// Smoothing needs the selected font to ask for ANTIALIASED_QUALITY; other qualities, or no valid
// font, give hard edges.
bool Smooth(DeviceContext& dc) {
  auto* f = LookupGdiObjectAs<FontObject>(dc.Current().font);
  return f && f->LogFont().lfQuality == ANTIALIASED_QUALITY;
}

std::wstring_view Counted(const wchar_t* text, int count) {
  if (!text) return {};
  // A negative count means the text ends at its null character.
  return count < 0 ? std::wstring_view(text) : std::wstring_view(text, static_cast<std::size_t>(count));
}

}  // namespace

HFONT CreateFontIndirectW(const LOGFONTW* lf) {
  if (!lf) return nullptr;
  LOGFONTW copy = *lf;
  // Forces a terminator, because GetTextFaceW later reads the name up to its null.
  copy.lfFaceName[LF_FACESIZE - 1] = L'\0';
  return static_cast<HFONT>(static_cast<void*>(RegisterGdiObject(std::make_unique<FontObject>(copy))));
}

HFONT CreateFontW(int height, int width, int escapement, int orientation, int weight, DWORD italic, DWORD underline,
                  DWORD strikeOut, DWORD charSet, DWORD outPrecision, DWORD clipPrecision, DWORD quality,
                  DWORD pitchAndFamily, const wchar_t* face) {
  LOGFONTW lf;
  lf.lfHeight = height;
  lf.lfWidth = width;
  lf.lfEscapement = escapement;
  lf.lfOrientation = orientation;
  lf.lfWeight = weight;
  lf.lfItalic = static_cast<BYTE>(italic);
  lf.lfUnderline = static_cast<BYTE>(underline);
  lf.lfStrikeOut = static_cast<BYTE>(strikeOut);
  lf.lfCharSet = static_cast<BYTE>(charSet);
  lf.lfOutPrecision = static_cast<BYTE>(outPrecision);
  lf.lfClipPrecision = static_cast<BYTE>(clipPrecision);
  lf.lfQuality = static_cast<BYTE>(quality);
  lf.lfPitchAndFamily = static_cast<BYTE>(pitchAndFamily);
  // Copies at most LF_FACESIZE - 1 characters; CreateFontIndirectW sets the last one to null.
  if (face) std::wcsncpy(lf.lfFaceName, face, LF_FACESIZE - 1);
  return CreateFontIndirectW(&lf);
}

UINT SetTextAlign(HDC hdc, UINT align) {
  DeviceContext* dc = DcOf(hdc);
  // All ones marks failure, since 0 is a valid alignment.
  if (!dc) return 0xFFFFFFFFu;
  const UINT old = dc->Current().textAlign;
  dc->Current().textAlign = align;
  return old;
}

BOOL TextOutW(HDC hdc, int x, int y, const wchar_t* text, int count) {
  DeviceContext* dc = DcOf(hdc);
  Surface* s = dc ? dc->Target() : nullptr;
  if (!s || !text || count < 0) return FALSE;
  FontFace& face = dc->Face();
  const std::wstring_view str(text, static_cast<std::size_t>(count));
  const int extra = dc->Current().charExtra;
  const int width = TextWidth(face, str, extra);
  const UINT align = dc->Current().textAlign;
  // TA_CENTER contains the TA_RIGHT bit, so it is compared in full and tested first; TA_BASELINE
  // and TA_BOTTOM are related in the same way.
  if ((align & TA_CENTER) == TA_CENTER) x -= width / 2;
  else if (align & TA_RIGHT) x -= width;
  if ((align & TA_BASELINE) == TA_BASELINE) y -= face.Metrics().tmAscent;
  else if (align & TA_BOTTOM) y -= face.Metrics().tmHeight;
  const POINT o = dc->Offset();
  Painter p{*dc, *s, dc->Clip(), dc->ValueFor(dc->Current().textColor), Smooth(*dc)};
  PaintLine(p, face, str, x + o.x, y + o.y, extra, Underlined(*dc));
  return TRUE;
}

std::vector<std::wstring> BreakTextLines(HDC hdc, std::wstring_view text, int width, UINT format) {
  DeviceContext* dc = DcOf(hdc);
  if (!dc) return {};
  // Prefix markers are not stripped here, so an "&" counts towards the width.
  return SplitLines(dc->Face(), dc->Current().charExtra, text, width, format);
}

int DrawTextW(HDC hdc, const wchar_t* text, int count, RECT* rc, UINT format) {
  DeviceContext* dc = DcOf(hdc);
  if (!dc || !rc) return 0;
  FontFace& face = dc->Face();
  const int extra = dc->Current().charExtra;
  const std::wstring shown = (format & DT_NOPREFIX) ? std::wstring(Counted(text, count)) : StripPrefixes(Counted(text, count));
  const std::vector<std::wstring> lines = SplitLines(face, extra, shown, rc->right - rc->left, format);
  const int lineHeight = face.Metrics().tmHeight;
  int maxWidth = 0;
  for (const std::wstring& l : lines) maxWidth = std::max(maxWidth, TextWidth(face, l, extra));
  const int height = lineHeight * static_cast<int>(lines.size());
  // Measuring ends before a surface is needed. Wrapping has already used the old width; rc then
  // shrinks or grows to the widest line, with left and top kept.
  if (format & DT_CALCRECT) {
    rc->right = rc->left + maxWidth;
    rc->bottom = rc->top + height;
    return height;
  }
  Surface* s = dc->Target();
  if (!s) return 0;
  int y = rc->top;
  // Vertical placement applies to single lines: a 16 high line in a 20 high rectangle starts 2
  // below the top.
  if (format & DT_SINGLELINE) {
    if (format & DT_VCENTER) y = rc->top + (rc->bottom - rc->top - height) / 2;
    else if (format & DT_BOTTOM) y = rc->bottom - height;
  }
  const POINT o = dc->Offset();
  Region clip = dc->Clip();
  // The rectangle is shifted by the offset to match the clip's surface coordinates.
  if (!(format & DT_NOCLIP))
    clip = Region::Combine(clip, Region(RECT{rc->left + o.x, rc->top + o.y, rc->right + o.x, rc->bottom + o.y}), RGN_AND);
  Painter p{*dc, *s, clip, dc->ValueFor(dc->Current().textColor), Smooth(*dc)};
  const bool underline = Underlined(*dc);
  for (const std::wstring& line : lines) {
    const int w = TextWidth(face, line, extra);
    int x = rc->left;
    if (format & DT_CENTER) x = rc->left + (rc->right - rc->left - w) / 2;
    else if (format & DT_RIGHT) x = rc->right - w;
    PaintLine(p, face, line, x + o.x, y + o.y, extra, underline);
    y += lineHeight;
  }
  // Measured from rc->top, so a vertical shift counts: 2 down plus a height of 16 returns 18.
  return y - rc->top;
}

BOOL GetTextExtentPoint32W(HDC hdc, const wchar_t* text, int count, SIZE* size) {
  DeviceContext* dc = DcOf(hdc);
  // Null text is accepted with a count of 0 and gives width 0 and the normal line height.
  if (!dc || !size || count < 0 || (!text && count > 0)) return FALSE;
  FontFace& face = dc->Face();
  size->cx = TextWidth(face, std::wstring_view(text ? text : L"", static_cast<std::size_t>(count)), dc->Current().charExtra);
  size->cy = face.Metrics().tmHeight;
  return TRUE;
}

BOOL GetCharWidthW(HDC hdc, UINT first, UINT last, int* widths) {
  DeviceContext* dc = DcOf(hdc);
  if (!dc || !widths || last < first) return FALSE;
  FontFace& face = dc->Face();
  // The range includes last, so widths needs last - first + 1 elements.
  for (UINT c = first; c <= last; ++c) widths[c - first] = face.Advance(static_cast<wchar_t>(c));
  return TRUE;
}

BOOL GetTextMetricsW(HDC hdc, TEXTMETRICW* tm) {
  DeviceContext* dc = DcOf(hdc);
  if (!dc || !tm) return FALSE;
  *tm = dc->Face().Metrics();
  // Faces are shared between fonts; what only the description says comes from it.
  if (auto* f = LookupGdiObjectAs<FontObject>(dc->Current().font)) {
    tm->tmUnderlined = f->LogFont().lfUnderline;
    tm->tmStruckOut = f->LogFont().lfStrikeOut;
    tm->tmCharSet = f->LogFont().lfCharSet;
  }
  return TRUE;
}

int GetTextFaceW(HDC hdc, int count, wchar_t* face) {
  DeviceContext* dc = DcOf(hdc);
  auto* f = dc ? LookupGdiObjectAs<FontObject>(dc->Current().font) : nullptr;
  if (!f) return 0;
  const std::wstring name(f->LogFont().lfFaceName);
  if (face && count > 0) {
    // Leaves room for the terminator. A five-letter name with count 4 copies three letters, yet
    // the return value is still 5.
    const std::size_t n = std::min<std::size_t>(name.size(), static_cast<std::size_t>(count - 1));
    std::wmemcpy(face, name.c_str(), n);
    face[n] = L'\0';
  }
  return static_cast<int>(name.size());
}

}  // namespace plat
