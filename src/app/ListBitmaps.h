// The row icons of the lesson lists, by the names the lists ask for ("IDB_COMPLETE",
// "IDB_GLOBE", "IDB_UNCHECKED", "IDB_CHECKED"): start-up makes a bitmap of each one's picture in
// the interface library and registers it for the owner-drawn lists; the object owns the bitmaps
// and takes the names back when it goes.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/draw/CGdiObject.h"

class TResourceManager;

class CListBitmaps {
 public:
  // The names registered, in this order.
  static const std::vector<std::wstring>& Names();

  // Registers every name whose picture the resources hold; a missing one is traced and stays
  // unregistered (an icon 0 pixels wide).
  explicit CListBitmaps(TResourceManager* resources);
  ~CListBitmaps();
  CListBitmaps(const CListBitmaps&) = delete;
  CListBitmaps& operator=(const CListBitmaps&) = delete;

  // How many of the names have a bitmap.
  int GetCount() const { return static_cast<int>(m_arrBitmaps.size()); }

 private:
  struct Entry {
    std::wstring m_strName;
    std::unique_ptr<plat::CBitmap> m_pBitmap;
  };
  std::vector<Entry> m_arrBitmaps;
};
