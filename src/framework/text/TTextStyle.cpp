/*
 * Turns a style's description into fonts. The constructor builds the normal font, measures its
 * line height on a memory DC, and adds a second font of twice the size when one is asked for.
 * MakeStyleLogFont serves both, so they differ only in height.
 */
#include "framework/text/TTextStyle.h"

#include <algorithm>
#include <cwchar>

#include "framework/base/AppVariables.h"
#include "platform/core/MulDiv.h"

plat::LOGFONTW MakeStyleLogFont(int pointSize, const std::wstring& face, int weight, bool italic, bool underline,
                                BYTE charSet) {
  plat::LOGFONTW lf;
  HDC screen = plat::CreateCompatibleDC(nullptr);
  // A negative height asks for character height rather than cell height. At 96 dpi, 11 points give
  // 11 * 96 / 72, rounded to 15, so -15.
  lf.lfHeight = -plat::MulDiv(pointSize, plat::GetDeviceCaps(screen, plat::LOGPIXELSY), 72);
  plat::DeleteDC(screen);
  // Longer face names are cut so that the last element stays free for the terminating null.
  const std::size_t n = std::min<std::size_t>(face.size(), plat::LF_FACESIZE - 1);
  std::wmemcpy(lf.lfFaceName, face.c_str(), n);
  lf.lfWeight = weight;
  lf.lfItalic = italic ? 1 : 0;
  lf.lfUnderline = underline ? 1 : 0;
  lf.lfCharSet = charSet;
  lf.lfOutPrecision = plat::OUT_DEFAULT_PRECIS;
  lf.lfClipPrecision = plat::CLIP_DEFAULT_PRECIS;
  lf.lfQuality = plat::DEFAULT_QUALITY;
  return lf;
}

// The colours start as defaults that the owner may overwrite before handing the style to AddStyle.
TTextStyle::TTextStyle(int pointSize, const std::wstring& face, int weight, bool doubleFont, bool transparent,
                       bool italic, bool underline, bool enlarged, BYTE charSet)
    : m_crBack(GetAppColor(L"BLACK_TEXT")),
      m_crText(GetAppColor(L"WHITE_TEXT")),
      m_bTransparent(transparent),
      m_bDoubleFont(doubleFont),
      m_bItalic(italic),
      m_bUnderline(underline),
      m_bEnlarged(enlarged),
      m_iPointSize(pointSize + (enlarged ? 1 : 0)),
      m_iWeight(weight),
      m_strFace(face),
      m_byCharSet(charSet) {
  const plat::LOGFONTW lf = MakeStyleLogFont(m_iPointSize, face, weight, italic, underline, charSet);
  m_Font.CreateFontIndirect(&lf);
  plat::CDC screen;
  screen.CreateCompatibleDC(nullptr);
  screen.SelectObject(&m_Font);
  RECT rc{0, 0, 0, 0};
  // The height of a single line becomes m_iCellHeight, the line step that DrawTextUnderlined uses.
  screen.DrawText(L"M", &rc, plat::DT_CALCRECT | plat::DT_SINGLELINE);
  m_iCellHeight = rc.bottom - rc.top;
  screen.SelectStockObject(plat::SYSTEM_FONT);
  if (doubleFont) {
    // Doubles the size after enlarging: 10 points enlarged is 11, so this font has 22.
    const plat::LOGFONTW big = MakeStyleLogFont(2 * m_iPointSize, face, weight, italic, underline, charSet);
    m_pDoubleFont = std::make_unique<plat::CFont>();
    m_pDoubleFont->CreateFontIndirect(&big);
  }
}

TTextStyle::~TTextStyle() = default;
