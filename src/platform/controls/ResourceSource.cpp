/*
 * Reads a line-based text of strings, cursors, icons, bitmaps and dialogs, and serves the
 * registered resources by id. ParseResourceSource splits each line into words and gathers the
 * statements in a local result; LoadResourceSource registers that result only when the whole text
 * was valid. Dialogs and strings go to their own registries, the rest into a shared static table
 * that the lookup functions read. Pictures are plain colour areas, turned into icons or bitmaps
 * only on request.
 */
#include "platform/controls/ResourceSource.h"

#include <cwctype>
#include <optional>

#include "platform/controls/ButtonControlTypes.h"
#include "platform/controls/ComboBoxMessages.h"
#include "platform/controls/EditControlMessages.h"
#include "platform/controls/StaticControlTypes.h"
#include "platform/controls/TrackBar.h"
#include "platform/core/StringTable.h"
#include "platform/draw/Gdi.h"
#include "platform/draw/IconFile.h"

namespace plat {

namespace {

// Tables keyed by resource id. icons holds the descriptions, while iconHandles caches the handles
// LoadResourceIcon made from them, so replacing a description must also drop its handle.
struct Registered {
  std::map<UINT, HCURSOR> cursors;
  std::map<UINT, ResourceIcon> icons;
  std::map<UINT, HICON> iconHandles;  // the icons made so far
  std::map<UINT, ResourceBitmap> bitmaps;
};

Registered& Resources() {
  static Registered registered;
  return registered;
}

// The style words Flags accepts, matched exactly and with case. A style missing here can still be
// written as a number.
const std::map<std::wstring, DWORD>& StyleNames() {
  static const std::map<std::wstring, DWORD> names = {
      {L"WS_POPUP", WS_POPUP},         {L"WS_CHILD", WS_CHILD},         {L"WS_VISIBLE", WS_VISIBLE},
      {L"WS_DISABLED", WS_DISABLED},   {L"WS_CAPTION", WS_CAPTION},     {L"WS_BORDER", WS_BORDER},
      {L"WS_SYSMENU", WS_SYSMENU},     {L"WS_TABSTOP", WS_TABSTOP},     {L"WS_GROUP", WS_GROUP},
      {L"WS_MINIMIZEBOX", WS_MINIMIZEBOX},
      {L"WS_CLIPCHILDREN", WS_CLIPCHILDREN}, {L"WS_CLIPSIBLINGS", WS_CLIPSIBLINGS},
      {L"WS_EX_TOPMOST", WS_EX_TOPMOST}, {L"WS_EX_TOOLWINDOW", WS_EX_TOOLWINDOW},
      {L"DS_MODALFRAME", DS_MODALFRAME}, {L"DS_SETFONT", DS_SETFONT},   {L"DS_CENTER", DS_CENTER},
      {L"SS_LEFT", SS_LEFT},           {L"SS_CENTER", SS_CENTER},       {L"SS_RIGHT", SS_RIGHT},
      {L"SS_NOTIFY", SS_NOTIFY},       {L"SS_NOPREFIX", SS_NOPREFIX},   {L"SS_BLACKRECT", SS_BLACKRECT},
      {L"BS_PUSHBUTTON", BS_PUSHBUTTON}, {L"BS_DEFPUSHBUTTON", BS_DEFPUSHBUTTON},
      {L"BS_AUTOCHECKBOX", BS_AUTOCHECKBOX}, {L"BS_AUTORADIOBUTTON", BS_AUTORADIOBUTTON},
      {L"BS_GROUPBOX", BS_GROUPBOX},   {L"SS_BITMAP", SS_BITMAP},       {L"SS_BLACKFRAME", SS_BLACKFRAME},
      {L"SS_ICON", SS_ICON},
      {L"SS_CENTERIMAGE", SS_CENTERIMAGE}, {L"TBS_AUTOTICKS", TBS_AUTOTICKS}, {L"TBS_BOTH", TBS_BOTH},
      {L"CBS_DROPDOWNLIST", CBS_DROPDOWNLIST}, {L"CBS_SORT", CBS_SORT},
      {L"WS_VSCROLL", WS_VSCROLL},     {L"WS_HSCROLL", WS_HSCROLL},     {L"ES_MULTILINE", ES_MULTILINE},
      {L"ES_AUTOVSCROLL", ES_AUTOVSCROLL}, {L"ES_AUTOHSCROLL", ES_AUTOHSCROLL}, {L"ES_WANTRETURN", ES_WANTRETURN},
  };
  return names;
}

// Splits a line into words; a quoted text is one word (without its quotes, escapes resolved).
bool SplitLine(std::wstring_view line, std::vector<std::wstring>& words, std::wstring& error) {
  std::size_t i = 0;
  while (i < line.size()) {
    if (std::iswspace(line[i])) {
      ++i;
      continue;
    }
    std::wstring word;
    // A quote opens a text only at the start of a word. The closing quote ends the word even
    // without a following space, and \"\" yields an empty word.
    if (line[i] == L'"') {
      ++i;
      bool closed = false;
      while (i < line.size()) {
        const wchar_t c = line[i++];
        if (c == L'"') {
          closed = true;
          break;
        }
        if (c == L'\\' && i < line.size()) {
          const wchar_t e = line[i++];
          // An unlisted escape stands for the character itself, which is how a quote or a
          // backslash gets into a text.
          word += e == L'n' ? L'\n' : e == L'r' ? L'\r' : e == L't' ? L'\t' : e;
        } else {
          word += c;
        }
      }
      if (!closed) {
        error = L"a text without its closing quote";
        return false;
      }
    } else {
      while (i < line.size() && !std::iswspace(line[i])) word += line[i++];
    }
    words.push_back(std::move(word));
  }
  return true;
}

// Base 0 lets the prefix choose the notation: 0x10 is 16 and 010 is 8. The whole word must be used
// up, so 12a is refused; std::stol throws on words without digits and on values out of range, and
// both end as no value.
std::optional<long> Number(const std::wstring& word) {
  if (word.empty() || word.size() > 10) return std::nullopt;
  std::size_t used = 0;
  try {
    const long value = std::stol(word, &used, 0);
    if (used != word.size()) return std::nullopt;
    return value;
  } catch (...) {
    return std::nullopt;
  }
}

// "A | B | 0x10" as one word or several.
std::optional<DWORD> Flags(const std::vector<std::wstring>& words, std::size_t from, std::size_t to) {
  DWORD flags = 0;
  std::wstring joined;
  // Joining without spaces makes A|B and A | B the same. Two names without a bar between them
  // merge into one unknown name and fail.
  for (std::size_t i = from; i < to; ++i) joined += words[i];
  std::size_t start = 0;
  // The comparison includes the end, so the empty part after a trailing bar is still looked at and
  // refused. An empty list of words fails in the same way.
  while (start <= joined.size()) {
    const std::size_t bar = joined.find(L'|', start);
    const std::wstring part = joined.substr(start, bar == std::wstring::npos ? std::wstring::npos : bar - start);
    if (const auto it = StyleNames().find(part); it != StyleNames().end()) {
      flags |= it->second;
    } else if (const auto n = Number(part)) {
      flags |= static_cast<DWORD>(*n);
    } else {
      return std::nullopt;
    }
    if (bar == std::wstring::npos) break;
    start = bar + 1;
  }
  return flags;
}

// "<width> <height> <r> <g> <b>" from words[at]: 1 to 4096 pixels each way, colours 0 to 255.
bool OneColourPicture(const std::vector<std::wstring>& words, std::size_t at, ResourceBitmap& out) {
  if (words.size() < at + 5) return false;
  long v[5];
  for (int k = 0; k < 5; ++k) {
    const auto n = Number(words[at + static_cast<std::size_t>(k)]);
    // The first two values are the size, the other three the colour. The minimum of 1 matters
    // because LoadResourceIcon takes a width of 0 to mean that there is no picture.
    if (!n || *n < 0 || (k < 2 ? (*n < 1 || *n > 4096) : *n > 255)) return false;
    v[k] = *n;
  }
  out = ResourceBitmap{static_cast<int>(v[0]), static_cast<int>(v[1]),
                       RGB(static_cast<BYTE>(v[2]), static_cast<BYTE>(v[3]), static_cast<BYTE>(v[4]))};
  return true;
}

// Reads position and size and stores edges: 10 20 100 50 becomes {10,20,110,70}. The position may
// be negative, the size may not, and rc is left alone on failure.
bool Rect(const std::vector<std::wstring>& words, std::size_t at, RECT& rc) {
  if (words.size() < at + 4) return false;
  LONG v[4];
  for (int k = 0; k < 4; ++k) {
    const auto n = Number(words[at + static_cast<std::size_t>(k)]);
    if (!n || *n < -32768 || *n > 32767) return false;
    v[k] = static_cast<LONG>(*n);
  }
  if (v[2] < 0 || v[3] < 0) return false;
  rc = RECT{v[0], v[1], v[0] + v[2], v[1] + v[3]};
  return true;
}

bool Id(const std::wstring& word, UINT& id) {
  const auto n = Number(word);
  if (!n || *n < 0 || *n > 0xFFFF) return false;
  id = static_cast<UINT>(*n);
  return true;
}

// Handles one line inside a dialog; the caller has made sure there is at least one word. Word
// counts are part of the conditions, so a known keyword with a wrong count ends in the
// unknown-statement error.
bool ParseDialogLine(const std::vector<std::wstring>& w, DialogTemplate& dialog, std::wstring& error) {
  const std::wstring& key = w[0];
  if (key == L"CAPTION" && w.size() == 2) {
    dialog.m_strCaption = w[1];
  } else if ((key == L"STYLE" || key == L"EXSTYLE") && w.size() >= 2) {
    const auto flags = Flags(w, 1, w.size());
    if (!flags) {
      error = L"unknown style";
      return false;
    }
    (key == L"STYLE" ? dialog.m_dwStyle : dialog.m_dwExStyle) = *flags;
  } else if (key == L"FONT" && w.size() == 3) {
    const auto size = Number(w[1]);
    if (!size || *size <= 0 || *size > 72) {
      error = L"a font size of 1 to 72 points";
      return false;
    }
    dialog.m_nFontSize = static_cast<int>(*size);
    dialog.m_strFontFace = w[2];
  } else if (key == L"CONTROL" && w.size() >= 9) {
    DialogItemTemplate item;
    item.m_strText = w[1];
    UINT id = 0;
    // The flags may spread over several words, so the rectangle is counted from the end. CONTROL
    // \"OK\" 1 BUTTON WS_CHILD | WS_VISIBLE 10 20 50 14 has 11 words: flags in 4 to 6, rectangle
    // from 7. The minimum of 9 words leaves at least one for the flags.
    const auto flags = Flags(w, 4, w.size() - 4);
    if (!Id(w[2], id) || !flags || !Rect(w, w.size() - 4, item.m_rc)) {
      error = L"expected CONTROL \"text\" <id> <class> <flags> <x> <y> <width> <height>";
      return false;
    }
    item.m_nId = static_cast<int>(id);
    item.m_strClass = w[3];
    item.m_dwStyle = *flags;
    dialog.m_items.push_back(std::move(item));
  } else {
    error = L"unknown dialog statement " + key;
    return false;
  }
  return true;
}

}  // namespace

// Stops at the first bad line and puts its number, counted from 1, into the error. out is written
// only at the very end, so a failed parse leaves it unchanged.
bool ParseResourceSource(std::wstring_view text, ResourceSourceContents& out, std::wstring& error) {
  ResourceSourceContents contents;
  std::optional<DialogTemplate> dialog;
  int number = 0;
  std::size_t pos = 0;
  while (pos <= text.size()) {
    const std::size_t end = text.find(L'\n', pos);
    std::wstring_view line = text.substr(pos, end == std::wstring_view::npos ? std::wstring_view::npos : end - pos);
    // Going one past the size ends the loop after a last line without a line break. A text that
    // ends in a break gets one more, empty line.
    pos = end == std::wstring_view::npos ? text.size() + 1 : end + 1;
    ++number;
    std::vector<std::wstring> w;
    std::wstring why;
    const auto fail = [&](const std::wstring& reason) {
      error = L"line " + std::to_wstring(number) + L": " + reason;
      return false;
    };
    if (!SplitLine(line, w, why)) return fail(why);
    // An empty quoted first word is harmless here: index 0 of an empty string reads the
    // terminating null character.
    if (w.empty() || w[0][0] == L'#') continue;
    // An open dialog takes every line up to END, so other resources cannot be declared inside it.
    if (dialog) {
      if (w[0] == L"END" && w.size() == 1) {
        contents.m_dialogs.push_back(std::move(*dialog));
        dialog.reset();
      } else if (!ParseDialogLine(w, *dialog, why)) {
        return fail(why);
      }
      continue;
    }
    UINT id = 0;
    // Checked before the keyword, so a line without a valid id gets this message even if its
    // keyword is unknown.
    if (w.size() < 2 || !Id(w[1], id)) return fail(L"expected a statement and an id from 0 to 65535");
    if (w[0] == L"STRING" && w.size() == 3) {
      // A repeated id replaces the earlier entry; dialogs, in contrast, are collected in a list
      // and are all passed on.
      contents.m_strings[id] = w[2];
    } else if (w[0] == L"CURSOR" && w.size() == 3 && (w[2] == L"ARROW" || w[2] == L"HAND")) {
      contents.m_cursors[id] = w[2] == L"HAND" ? IDC_HAND : IDC_ARROW;
    } else if (w[0] == L"ICON" && (w.size() == 3 || w.size() == 8)) {
      // The three-word form has no size or colour; five more words describe the picture.
      ResourceIcon icon{w[2], {}};
      if (w.size() == 8 && !OneColourPicture(w, 3, icon.m_picture)) return fail(L"an icon of 1 to 4096 pixels and colour values 0 to 255");
      contents.m_icons[id] = icon;
    } else if (w[0] == L"BITMAP" && w.size() == 7) {
      ResourceBitmap bitmap;
      if (!OneColourPicture(w, 2, bitmap)) return fail(L"a bitmap of 1 to 4096 pixels and colour values 0 to 255");
      contents.m_bitmaps[id] = bitmap;
    } else if (w[0] == L"DIALOG" && w.size() == 6) {
      dialog.emplace();
      dialog->m_nId = id;
      if (!Rect(w, 2, dialog->m_rc)) return fail(L"expected DIALOG <id> <x> <y> <width> <height>");
    } else {
      return fail(L"unknown statement " + w[0]);
    }
  }
  // The text ran out inside a dialog; the number reported is that of the last line.
  if (dialog) {
    error = L"line " + std::to_wstring(number) + L": the dialog has no END";
    return false;
  }
  out = std::move(contents);
  return true;
}

bool LoadResourceSource(std::wstring_view text, std::wstring* error) {
  ResourceSourceContents contents;
  std::wstring why;
  // Parsing everything first means that a faulty text registers nothing at all. A valid one is
  // merged in: ids it does not name keep their earlier resources.
  if (!ParseResourceSource(text, contents, why)) {
    if (error) *error = why;
    return false;
  }
  for (DialogTemplate& dialog : contents.m_dialogs) RegisterDialogTemplate(std::move(dialog));
  for (auto& [id, value] : contents.m_strings) RegisterString(id, value);
  Registered& registered = Resources();
  for (const auto& [id, cursor] : contents.m_cursors) registered.cursors[id] = cursor;
  for (const auto& [id, icon] : contents.m_icons) {
    registered.icons[id] = icon;
    // Forgets the cached handle, so the next LoadResourceIcon builds the icon from the new
    // description. The handle itself is not destroyed here.
    registered.iconHandles.erase(id);
  }
  for (const auto& [id, bitmap] : contents.m_bitmaps) registered.bitmaps[id] = bitmap;
  return true;
}

HCURSOR FindResourceCursor(UINT id) {
  const auto it = Resources().cursors.find(id);
  return it == Resources().cursors.end() ? nullptr : it->second;
}

bool HasResourceIcon(UINT id) { return Resources().icons.count(id) != 0; }

// Builds the icon on the first request and returns the same handle afterwards. Callers share it:
// destroying it would leave a dead handle in the cache.
HICON LoadResourceIcon(UINT id) {
  Registered& registered = Resources();
  if (const auto made = registered.iconHandles.find(id); made != registered.iconHandles.end()) return made->second;
  const auto it = registered.icons.find(id);
  if (it == registered.icons.end() || it->second.m_picture.m_nWidth == 0) return nullptr;
  const ResourceBitmap& b = it->second.m_picture;
  Picture picture;
  picture.width = b.m_nWidth;
  picture.height = b.m_nHeight;
  picture.bitsPerPixel = 32;
  picture.bits.resize(static_cast<std::size_t>(picture.Stride()) * static_cast<std::size_t>(picture.height));
  // Four bytes per pixel in the order blue, green, red, alpha, with 255 for fully opaque.
  for (std::size_t i = 0; i < picture.bits.size(); i += 4) {
    picture.bits[i] = GetBValue(b.m_crColor);
    picture.bits[i + 1] = GetGValue(b.m_crColor);
    picture.bits[i + 2] = GetRValue(b.m_crColor);
    picture.bits[i + 3] = 255;
  }
  const HICON icon = CreateIconFromPicture(std::move(picture));
  registered.iconHandles[id] = icon;
  return icon;
}

// Makes a new bitmap on each call, unlike the cached icons, so the handle belongs to the caller.
HBITMAP CreateResourceBitmap(UINT id) {
  const auto it = Resources().bitmaps.find(id);
  if (it == Resources().bitmaps.end()) return nullptr;
  const ResourceBitmap& b = it->second;
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = b.m_nWidth;
  info.bmiHeader.biHeight = b.m_nHeight;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 24;
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (!bitmap || !bits) return bitmap;
  // Rows of a 24-bit bitmap are padded to a multiple of 4 bytes: width 5 needs 15 bytes and gets
  // (120 + 31) / 32 * 4 = 16. Stepping by the plain row length would skew the rows.
  const int stride = ((b.m_nWidth * 24 + 31) / 32) * 4;
  auto* row = static_cast<BYTE*>(bits);
  for (int y = 0; y < b.m_nHeight; ++y, row += stride) {
    for (int x = 0; x < b.m_nWidth; ++x) {
      row[3 * x] = GetBValue(b.m_crColor);
      row[3 * x + 1] = GetGValue(b.m_crColor);
      row[3 * x + 2] = GetRValue(b.m_crColor);
    }
  }
  return bitmap;
}

}  // namespace plat
