// One numbered text style: face, size, weight, italic, underline, character set,
// transparent or opaque drawing, its two colours from the settings store, and the
// font (plus a font of twice the size for anti-aliased drawing).
#pragma once

#include <memory>
#include <string>

#include "platform/draw/CDC.h"

class TTextStyle {
 public:
  TTextStyle(int pointSize, const std::wstring& face, int weight, bool doubleFont, bool transparent, bool italic,
             bool underline, bool enlarged, BYTE charSet);
  ~TTextStyle();
  TTextStyle(const TTextStyle&) = delete;
  TTextStyle& operator=(const TTextStyle&) = delete;

  plat::CFont* GetFont() { return &m_Font; }
  plat::CFont* GetDoubleFont() { return m_pDoubleFont.get(); }

  COLORREF m_crBack = 0;
  int m_iBackIndex = 0;
  COLORREF m_crText = 0;
  int m_iTextIndex = 0;
  bool m_bTransparent = true;
  bool m_bDoubleFont = false;
  bool m_bItalic = false;
  bool m_bUnderline = false;
  bool m_bEnlarged = false;
  int m_iPointSize = 0;
  int m_iWeight = 400;
  std::wstring m_strFace;
  int m_iCharExtra = 0;
  int m_iCellHeight = 0;
  BYTE m_byCharSet = 0;

 private:
  plat::CFont m_Font;
  std::unique_ptr<plat::CFont> m_pDoubleFont;
};

// The font description of a style at a point size (96 dpi).
plat::LOGFONTW MakeStyleLogFont(int pointSize, const std::wstring& face, int weight, bool italic, bool underline,
                                BYTE charSet);
