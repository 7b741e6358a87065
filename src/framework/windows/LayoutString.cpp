/*
 * Reads control descriptions packed into string resources: two rectangles, two colours and then a
 * text, at fixed character positions. LoadCtrlString clears the description and fills the parts
 * its kind bits ask for, taking the layout from LoadLayoutString and the text from ControlText.
 */
#include "framework/windows/LayoutString.h"

#include <string>

#include "platform/core/NumberParse.h"
#include "platform/core/StringOps.h"
#include "platform/core/StringTable.h"

namespace {

// The last colour field starts at 52 and is three characters long, so the layout part ends at 55.
// The text begins two characters later.
constexpr int kLayoutLength = 55;
constexpr int kTextStart = 57;

int Field(const std::wstring& s, int pos) { return plat::WcsToL(plat::Mid(s, pos, 3), 10); }

// The three channels are fields four characters apart, three digits and a separator each.
COLORREF Colour(const std::wstring& s, int pos) { return PALETTERGB(Field(s, pos), Field(s, pos + 4), Field(s, pos + 8)); }

// The control's text: after the layout part in a layout string, else the whole string;
// up to the first ";;" either way.
std::wstring ControlText(const std::wstring& s) {
  const int length = static_cast<int>(s.size());
  // Lengths of 55 to 57 hold a layout but no text and give an empty string; anything shorter is
  // taken as plain text.
  std::wstring text = length > kTextStart ? plat::Mid(s, kTextStart) : length >= kLayoutLength ? std::wstring() : s;
  const int end = plat::Find(text, L";;");
  return end >= 0 ? plat::Left(text, end) : text;
}

}  // namespace

// The outputs stay untouched when the string is missing or too short, but are already written when
// the check refuses the rectangle. Equal edges pass the check.
bool LoadLayoutString(UINT id, RECT& rect, COLORREF& colour1, COLORREF& colour2, bool check, bool second) {
  std::wstring s;
  if (!plat::LoadString(id, s) || s.size() < static_cast<std::size_t>(kLayoutLength)) return false;
  colour1 = Colour(s, 32);
  colour2 = Colour(s, 44);
  const int base = second ? 16 : 0;
  rect = RECT{Field(s, base), Field(s, base + 4), Field(s, base + 8), Field(s, base + 12)};
  return !(check && (rect.right < rect.left || rect.bottom < rect.top));
}

bool LoadCtrlString(TCtrlDescription& description) {
  description.m_stRect = RECT{};
  description.m_clrFirst = 0;
  description.m_clrSecond = 0;
  description.m_strText.clear();
  if (description.m_nStringId == 0) return false;
  bool ok = true;
  // Asks for the second rectangle, with the check on. A failure here does not stop the text from
  // being loaded below, so the text can be set although the result is false.
  if (description.m_byKind & TCtrlDescription::kWantLayout) {
    ok = LoadLayoutString(description.m_nStringId, description.m_stRect, description.m_clrFirst,
                          description.m_clrSecond, true, true);
  }
  if (description.m_byKind & TCtrlDescription::kWantText) {
    std::wstring s;
    if (plat::LoadString(description.m_nStringId, s)) description.m_strText = ControlText(s);
    else ok = false;
  }
  return ok;
}
