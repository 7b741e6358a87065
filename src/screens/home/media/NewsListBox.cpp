/*
 * Shows the online resources of one category at a time. FillCategory throws away the previous rows
 * and copies, then walks the whole sorted map and keeps the matching records; each row stores the
 * address of its copy in m_arrEntries, which GetEntry hands back.
 */
#include "screens/home/media/NewsListBox.h"

#include "data/CDATAGOnlineResource.h"
#include "data/GetInfoManager.h"
#include "data/InfoManager.h"

NewsListBox::NewsListBox() : TOwnerDrawListBox(1, 0, 0) {}

NewsListBox::~NewsListBox() = default;

void NewsListBox::FillCategory(int category) {
  // The rows go before the copies, so no row is left pointing to a deleted entry. Without a data
  // store or resource map the list stays empty.
  ResetContent();
  m_arrEntries.clear();
  InfoManager* store = GetInfoManager();
  const DataMap* resources = store ? store->GetGlobalDataManager().GetIdMap(L"OnlineResources") : nullptr;
  if (!resources) return;
  DataMap::Position pos = resources->GetStartPosition();
  while (pos) {
    DWORD id = 0;
    CDATABase* base = nullptr;
    resources->GetNextSorted(pos, id, base);
    const auto* resource = dynamic_cast<const CDATAGOnlineResource*>(base);
    if (!resource || resource->m_iCategoryID != category) continue;
    auto entry = std::make_unique<NewsEntry>(NewsEntry{resource->m_iCategoryID, resource->m_iID, resource->m_iOrder,
                                                       resource->m_strName, resource->m_strText, resource->m_strText2});
    const int row = AddItem(entry->m_strRowText, 0xFFFF, 0, 0);
    if (row < 0) continue;
    SetItemData(row, reinterpret_cast<UINT_PTR>(entry.get()));
    m_arrEntries.push_back(std::move(entry));
  }
}

const NewsEntry* NewsListBox::GetEntry(int row) const {
  if (row < 0 || row >= GetCount()) return nullptr;
  return reinterpret_cast<const NewsEntry*>(GetItemData(row));
}
