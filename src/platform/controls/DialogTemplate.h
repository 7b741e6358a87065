// A dialog template: the caption, styles, font and size of a dialog and its controls, all
// rectangles in dialog units. Templates are registered by id from the program's resource
// source (ResourceSource.h) or by tests, and found by CDialog when it creates its window.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/window/WinUser.h"

namespace plat {

inline constexpr DWORD DS_MODALFRAME = 0x0080;
inline constexpr DWORD DS_SETFONT = 0x0040;
inline constexpr DWORD DS_CENTER = 0x0800;

struct DialogItemTemplate {
  std::wstring m_strClass;  // "Static", "Button", "Edit", ... or any registered class
  std::wstring m_strText;
  int m_nId = 0;
  DWORD m_dwStyle = 0;  // WS_CHILD and WS_VISIBLE are added when the control is made
  DWORD m_dwExStyle = 0;
  RECT m_rc{};  // dialog units
};

struct DialogTemplate {
  UINT m_nId = 0;
  std::wstring m_strCaption;
  DWORD m_dwStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
  DWORD m_dwExStyle = 0;
  std::wstring m_strFontFace = L"MS Sans Serif";
  int m_nFontSize = 8;  // points
  RECT m_rc{};           // dialog units; the client area is its size
  std::vector<DialogItemTemplate> m_items;
};

// Registers (or replaces) the template of its id.
void RegisterDialogTemplate(DialogTemplate dialog);
// The template of that id, or null.
const DialogTemplate* FindDialogTemplate(UINT id);
void ForgetDialogTemplates();

// Dialog base units of a template's font: pixels per 4 horizontal and 8 vertical dialog units.
// The platform's 8-point MS Sans Serif at 96 dpi has 6 x 13; other sizes scale from it.
SIZE DialogBaseUnits(const DialogTemplate& dialog);
// A rectangle in dialog units as pixels.
RECT DialogUnitsToPixels(const DialogTemplate& dialog, const RECT& rc);

}  // namespace plat
