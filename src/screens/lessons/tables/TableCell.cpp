/*
 * Builds a cell and measures it at once; a later direct change to a field leaves the measured size
 * as it was.
 */
#include "screens/lessons/tables/TableCell.h"

#include <utility>

#include "framework/text/TTextManager.h"
#include "platform/draw/GdiTypes.h"

TableCell::TableCell(int kind, std::uint16_t textStyle, std::wstring text, std::wstring link) {
  Set(kind, textStyle, std::move(text), std::move(link));
}

void TableCell::Set(int kind, std::uint16_t textStyle, std::wstring text, std::wstring link) {
  m_iKind = kind;
  m_nTextStyle = textStyle;
  m_strText = std::move(text);
  m_strLink = std::move(link);
  // Cleared first because Measure returns early for kinds outside 5 to 8 or without a style, and
  // the old size must not survive.
  m_iWidth = 0;
  m_iHeight = 0;
  Measure();
}

void TableCell::Measure() {
  if (m_iKind < kColumnHeading || m_iKind > kHeadingLine) return;
  TTextManager* text = GetTextManager();
  TTextStyle* style = text ? text->GetStyle(m_nTextStyle) : nullptr;
  if (!style) return;
  const UINT flags = plat::DT_SINGLELINE | (m_iKind == kColumnHeading ? plat::DT_CENTER : 0u);
  const SIZE size = text->MeasureTextSize(style, m_strText, flags);
  m_iWidth = size.cx;
  m_iHeight = size.cy;
}
