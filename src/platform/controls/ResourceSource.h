// The program's own resources, defined in a text source compiled into the program: dialog
// templates, the string table, cursors, icons and generated bitmaps. LoadResourceSource parses
// the text and registers what it defines (templates with RegisterDialogTemplate, strings with
// RegisterString). Every line is one statement; "#" starts a comment line:
//
//   STRING <id> "<text>"                    (\n, \r, \t, \" and \\ are the escapes)
//   CURSOR <id> ARROW | HAND                a cursor resource standing for a system cursor
//   ICON <id> "<name>" [<width> <height> <r> <g> <b>]   with the numbers, a picture of one colour
//   BITMAP <id> <width> <height> <r> <g> <b>   a generated picture of one colour
//   DIALOG <id> <x> <y> <width> <height>    dialog units; the lines up to END belong to it:
//     CAPTION "<text>"
//     STYLE <flags>                         names (WS_POPUP | DS_CENTER ...) or numbers
//     EXSTYLE <flags>
//     FONT <points> "<face>"
//     CONTROL "<text>" <id> <class> <flags> <x> <y> <width> <height>
//   END
//
// Bad input is an error result with the line number; nothing of a source with an error is
// registered.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/controls/DialogTemplate.h"
#include "platform/draw/GdiTypes.h"

namespace plat {

struct ResourceBitmap {
  int m_nWidth = 0;
  int m_nHeight = 0;
  COLORREF m_crColor = 0;
};

struct ResourceIcon {
  std::wstring m_strName;
  ResourceBitmap m_picture;  // a width of 0: the icon has no picture
};

struct ResourceSourceContents {
  std::vector<DialogTemplate> m_dialogs;
  std::map<UINT, std::wstring> m_strings;
  std::map<UINT, HCURSOR> m_cursors;
  std::map<UINT, ResourceIcon> m_icons;
  std::map<UINT, ResourceBitmap> m_bitmaps;
};

// Parses a source; false with an error text ("line N: ...") when it is malformed.
bool ParseResourceSource(std::wstring_view text, ResourceSourceContents& out, std::wstring& error);
// Parses and registers a source; false (and nothing registered) on an error.
bool LoadResourceSource(std::wstring_view text, std::wstring* error = nullptr);

// The system cursor a cursor resource stands for, or null when there is no such resource.
HCURSOR FindResourceCursor(UINT id);
// Whether the icon resource exists.
bool HasResourceIcon(UINT id);
// The icon of an icon resource with a picture, made on first use and shared for the rest of
// the process (never destroyed by its users); null without such a resource.
HICON LoadResourceIcon(UINT id);
// A new 24-bit bitmap drawn from the bitmap resource (owned by the caller), or null.
HBITMAP CreateResourceBitmap(UINT id);

}  // namespace plat
