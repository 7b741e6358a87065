/*
 * Keeps dialog templates in one map by id and turns their dialog units into pixels; at 8 points,
 * 40 horizontal units become 40 * 6 / 4 = 60 pixels.
 */
#include "platform/controls/DialogTemplate.h"

#include <map>

#include "platform/core/MulDiv.h"

namespace plat {

namespace {

std::map<UINT, DialogTemplate>& Templates() {
  static std::map<UINT, DialogTemplate> templates;
  return templates;
}

}  // namespace

void RegisterDialogTemplate(DialogTemplate dialog) {
  // The id is read before the move, which hands the template's contents over to the map.
  const UINT id = dialog.m_nId;
  Templates()[id] = std::move(dialog);
}

const DialogTemplate* FindDialogTemplate(UINT id) {
  const auto it = Templates().find(id);
  // The pointer leads into the map and is valid until ForgetDialogTemplates.
  return it == Templates().end() ? nullptr : &it->second;
}

void ForgetDialogTemplates() { Templates().clear(); }

SIZE DialogBaseUnits(const DialogTemplate& dialog) {
  const int size = dialog.m_nFontSize > 0 ? dialog.m_nFontSize : 8;
  return SIZE{MulDiv(6, size, 8), MulDiv(13, size, 8)};
}

RECT DialogUnitsToPixels(const DialogTemplate& dialog, const RECT& rc) {
  const SIZE base = DialogBaseUnits(dialog);
  return RECT{MulDiv(rc.left, base.cx, 4), MulDiv(rc.top, base.cy, 8), MulDiv(rc.right, base.cx, 4),
              MulDiv(rc.bottom, base.cy, 8)};
}

}  // namespace plat
