// The platform's font and text calls: creation from a font description, text out,
// DrawText with its format flags and line-breaking rules, and measuring.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/draw/GdiTypes.h"

namespace plat {

// Text alignment of TextOut.
inline constexpr UINT TA_LEFT = 0;
inline constexpr UINT TA_TOP = 0;
inline constexpr UINT TA_UPDATECP = 1;
inline constexpr UINT TA_RIGHT = 2;
inline constexpr UINT TA_CENTER = 6;
inline constexpr UINT TA_BOTTOM = 8;
inline constexpr UINT TA_BASELINE = 24;

HFONT CreateFontIndirectW(const LOGFONTW* lf);
inline HFONT CreateFontIndirect(const LOGFONTW* lf) { return CreateFontIndirectW(lf); }
HFONT CreateFontW(int height, int width, int escapement, int orientation, int weight, DWORD italic, DWORD underline,
                  DWORD strikeOut, DWORD charSet, DWORD outPrecision, DWORD clipPrecision, DWORD quality,
                  DWORD pitchAndFamily, const wchar_t* face);

UINT SetTextAlign(HDC hdc, UINT align);
BOOL TextOutW(HDC hdc, int x, int y, const wchar_t* text, int count);
inline BOOL TextOut(HDC hdc, int x, int y, const wchar_t* text, int count) { return TextOutW(hdc, x, y, text, count); }
// count -1: up to the terminating zero. Returns the height of the text, 0 on failure.
int DrawTextW(HDC hdc, const wchar_t* text, int count, RECT* rc, UINT format);
inline int DrawText(HDC hdc, const wchar_t* text, int count, RECT* rc, UINT format) {
  return DrawTextW(hdc, text, count, rc, format);
}
BOOL GetTextExtentPoint32W(HDC hdc, const wchar_t* text, int count, SIZE* size);
inline BOOL GetTextExtentPoint32(HDC hdc, const wchar_t* text, int count, SIZE* size) {
  return GetTextExtentPoint32W(hdc, text, count, size);
}
BOOL GetCharWidthW(HDC hdc, UINT first, UINT last, int* widths);
inline BOOL GetCharWidth(HDC hdc, UINT first, UINT last, int* widths) { return GetCharWidthW(hdc, first, last, widths); }
inline BOOL GetCharWidth32W(HDC hdc, UINT first, UINT last, int* widths) { return GetCharWidthW(hdc, first, last, widths); }
BOOL GetTextMetricsW(HDC hdc, TEXTMETRICW* tm);
inline BOOL GetTextMetrics(HDC hdc, TEXTMETRICW* tm) { return GetTextMetricsW(hdc, tm); }
int GetTextFaceW(HDC hdc, int count, wchar_t* face);

// The lines DrawText would draw for a width (no prefix handling), for callers
// and tests that need the breaks themselves.
std::vector<std::wstring> BreakTextLines(HDC hdc, std::wstring_view text, int width, UINT format);

}  // namespace plat
