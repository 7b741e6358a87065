// Basic platform types and constants, with the values the platform documents.
// The system's code uses these names literally; everything here is plain data.
#pragma once

#include <cstddef>
#include <cstdint>

using BOOL = int;
// BOOL is a plain int, so any non-zero value counts as true; test against zero rather than
// comparing with TRUE.
inline constexpr BOOL TRUE = 1;
inline constexpr BOOL FALSE = 0;

using BYTE = std::uint8_t;
using WORD = std::uint16_t;
using DWORD = std::uint32_t;
using LONG = std::int32_t;
using ULONG = std::uint32_t;
using UINT = std::uint32_t;
using INT = std::int32_t;
using SHORT = std::int16_t;
using USHORT = std::uint16_t;
using WCHAR = wchar_t;
using LONGLONG = std::int64_t;
using ULONGLONG = std::uint64_t;
using UINT_PTR = std::uintptr_t;
using INT_PTR = std::intptr_t;
using DWORD_PTR = std::uintptr_t;
using WPARAM = std::uintptr_t;
using LPARAM = std::intptr_t;
using LRESULT = std::intptr_t;
using HRESULT = std::int32_t;
using COLORREF = DWORD;

inline constexpr HRESULT S_OK = 0;
inline constexpr HRESULT S_FALSE = 1;
// Failure codes have the top bit set, so as signed 32-bit values they are negative, which is what
// SUCCEEDED and FAILED test.
inline constexpr HRESULT E_FAIL = static_cast<HRESULT>(0x80004005u);
inline constexpr HRESULT E_INVALIDARG = static_cast<HRESULT>(0x80070057u);
inline constexpr HRESULT E_OUTOFMEMORY = static_cast<HRESULT>(0x8007000Eu);
inline constexpr HRESULT E_NOTIMPL = static_cast<HRESULT>(0x80004001u);
inline constexpr HRESULT E_POINTER = static_cast<HRESULT>(0x80004003u);
// S_FALSE passes too, so this is wider than a comparison with S_OK.
inline constexpr bool SUCCEEDED(HRESULT hr) { return hr >= 0; }
inline constexpr bool FAILED(HRESULT hr) { return hr < 0; }

inline constexpr WORD LOWORD(DWORD_PTR v) { return static_cast<WORD>(v & 0xFFFF); }
// Takes bits 16 to 31 and ignores anything above: 0x00120034 gives 0x12, and LOWORD gives 0x34.
inline constexpr WORD HIWORD(DWORD_PTR v) { return static_cast<WORD>((v >> 16) & 0xFFFF); }
inline constexpr BYTE LOBYTE(DWORD_PTR v) { return static_cast<BYTE>(v & 0xFF); }
inline constexpr BYTE HIBYTE(DWORD_PTR v) { return static_cast<BYTE>((v >> 8) & 0xFF); }
// The high word is widened before the shift, so its top bit moves into an unsigned value: lo 0x34
// and hi 0x12 give 0x00120034.
inline constexpr DWORD MAKELONG(WORD lo, WORD hi) { return static_cast<DWORD>(lo) | (static_cast<DWORD>(hi) << 16); }
inline constexpr LPARAM MAKELPARAM(WORD lo, WORD hi) { return static_cast<LPARAM>(MAKELONG(lo, hi)); }
inline constexpr WPARAM MAKEWPARAM(WORD lo, WORD hi) { return static_cast<WPARAM>(MAKELONG(lo, hi)); }
// Going through SHORT keeps the sign, so a position left of the origin survives packing: 0xFFFE
// reads as -2.
inline constexpr int GET_X_LPARAM(LPARAM lp) { return static_cast<SHORT>(LOWORD(static_cast<DWORD_PTR>(lp))); }
inline constexpr int GET_Y_LPARAM(LPARAM lp) { return static_cast<SHORT>(HIWORD(static_cast<DWORD_PTR>(lp))); }

// Colours: 0x00BBGGRR; palette-relative colours carry 0x02 in the top byte.
inline constexpr COLORREF RGB(int r, int g, int b) {
  // Components are masked, not clamped, so 256 becomes 0. RGB(255, 128, 0) is 0x000080FF.
  return static_cast<COLORREF>((r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16));
}
inline constexpr COLORREF PALETTERGB(int r, int g, int b) { return 0x02000000u | RGB(r, g, b); }
// The low word holds an index, not colour parts, so GetRValue and its companions do not give a
// colour for it. Index 5 is 0x01000005.
inline constexpr COLORREF PALETTEINDEX(int i) { return 0x01000000u | static_cast<COLORREF>(i & 0xFFFF); }
inline constexpr BYTE GetRValue(COLORREF c) { return static_cast<BYTE>(c & 0xFF); }
inline constexpr BYTE GetGValue(COLORREF c) { return static_cast<BYTE>((c >> 8) & 0xFF); }
inline constexpr BYTE GetBValue(COLORREF c) { return static_cast<BYTE>((c >> 16) & 0xFF); }
// No result of the three builders above equals this, since their top byte is at most 0x02.
inline constexpr COLORREF CLR_INVALID = 0xFFFFFFFFu;

struct POINT {
  LONG x = 0;
  LONG y = 0;
  friend bool operator==(const POINT&, const POINT&) = default;
};

struct SIZE {
  LONG cx = 0;
  LONG cy = 0;
  friend bool operator==(const SIZE&, const SIZE&) = default;
};

// By the platform's convention right and bottom lie just outside the area, so the width is right -
// left.
struct RECT {
  LONG left = 0;
  LONG top = 0;
  LONG right = 0;
  LONG bottom = 0;
  friend bool operator==(const RECT&, const RECT&) = default;
};

// 100-nanosecond intervals since 1601-01-01 (UTC), split in two words.
struct FILETIME {
  // The full count is high * 2^32 + low; compare the high words first when ordering two times.
  DWORD dwLowDateTime = 0;
  DWORD dwHighDateTime = 0;
  friend bool operator==(const FILETIME&, const FILETIME&) = default;
};

// Opaque handles. Window handles are ids resolved through the window table, never
// pointers to live objects; the other seams decide what their handle values mean.
#define ORV_DECLARE_HANDLE(name) \
  struct name##__;               \
  using name = name##__*
// Each name points to its own incomplete struct, so passing one kind of handle for another does
// not compile without a cast, and none can be dereferenced.
ORV_DECLARE_HANDLE(HWND);
ORV_DECLARE_HANDLE(HINSTANCE);
ORV_DECLARE_HANDLE(HMENU);
ORV_DECLARE_HANDLE(HICON);
ORV_DECLARE_HANDLE(HCURSOR);
ORV_DECLARE_HANDLE(HDC);
ORV_DECLARE_HANDLE(HGDIOBJ);
ORV_DECLARE_HANDLE(HBITMAP);
ORV_DECLARE_HANDLE(HPALETTE);
ORV_DECLARE_HANDLE(HFONT);
ORV_DECLARE_HANDLE(HBRUSH);
ORV_DECLARE_HANDLE(HPEN);
ORV_DECLARE_HANDLE(HRGN);
#undef ORV_DECLARE_HANDLE
using HMODULE = HINSTANCE;

// By the platform's convention this count includes the terminating null.
inline constexpr UINT MAX_PATH = 260;
// The largest DWORD, so the longest finite wait is one millisecond less.
inline constexpr DWORD INFINITE = 0xFFFFFFFFu;
