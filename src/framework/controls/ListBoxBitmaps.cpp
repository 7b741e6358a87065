/*
 * Maps upper-cased names to bitmap handles in one shared table, so lookups ignore case; the
 * handles are stored as given and never deleted here.
 */
#include "framework/controls/ListBoxBitmaps.h"

#include <map>

#include "platform/core/StringOps.h"

namespace {
std::map<std::wstring, HBITMAP>& Bitmaps() {
  // Built on first use, so registration works even during static initialisation.
  static std::map<std::wstring, HBITMAP> bitmaps;
  return bitmaps;
}
std::wstring Key(const std::wstring& name) {
  std::wstring key = name;
  plat::MakeUpper(key);
  return key;
}
}  // namespace

void RegisterListBitmap(const std::wstring& name, HBITMAP bitmap) {
  if (bitmap) Bitmaps()[Key(name)] = bitmap;
  else Bitmaps().erase(Key(name));
}

HBITMAP FindListBitmap(const std::wstring& name) {
  auto it = Bitmaps().find(Key(name));
  return it == Bitmaps().end() ? nullptr : it->second;
}
