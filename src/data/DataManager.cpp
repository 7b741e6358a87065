/*
 * Keeps a manager's groups and lists in step with its file. The constructor builds empty
 * descriptors from the catalogue; m_lists and m_pInfo own them, while the group entries only point
 * at them. Saving and loading pass through the virtual SaveGroup and LoadGroup to GetGroupLists
 * and on to the group file functions, with m_doc held open across the groups of one run and
 * released at its end. A failed LoadAll on an existing file sets m_bLoadFailed, which
 * SaveGroupToFile checks. Info texts are also copied into a cache, which RefreshInfo rebuilds
 * whole.
 */
#include "data/DataManager.h"

#include <algorithm>
#include <utility>

#include "data/CDATAInfo.h"
#include "data/InfoManager.h"
#include "data/SortDataList.h"
#include "platform/core/FileSystem.h"
#include "platform/core/Format.h"
#include "platform/core/Random.h"

namespace {

// The Info numbers of the cache entries 0 to 13: number 2 has no entry, 3 fills two.
constexpr int kCacheNumbers[DataManager::kInfoCacheEntries] = {0, 1, 3, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13};

}  // namespace

DataManager::DataManager(InfoManager& store, DataFileKind file) : m_store(store) {
  m_groups[0] = DataGroup{};
  m_ownGroups.push_back(0);
  for (const DataCatalogueGroup& group : CatalogueGroups(file)) {
    m_groups[group.iGroup] = DataGroup{group.pszName, {}};
    m_ownGroups.push_back(group.iGroup);
  }
  for (const DataCatalogueList& row : CatalogueLists(file)) {
    auto desc = std::make_unique<DataListDesc>();
    desc->m_pRecordClass = plat::CRuntimeClass::FromName(row.pszRecordClass);
    desc->m_pOwner = this;
    // CreateList resets the descriptor and empties its signature, so the signature must be set
    // after it.
    desc->CreateList(row.iKind);
    desc->m_strListName = row.pszListName;
    desc->m_strSignature = row.pszSignature;
    // The raw pointer stays good after the move into m_lists, since moving a unique_ptr leaves the
    // descriptor where it is.
    m_groups[row.iGroup].m_entries.push_back({desc.get(), row.pszListName});
    m_lists.push_back(std::move(desc));
  }
}

DataManager::~DataManager() {
  for (const auto& desc : m_lists) desc->ResetList();
  m_doc.ReleaseStreams();
}

int DataManager::SaveGroup(int groupId, BOOL bKeepOpen) { return SaveGroupToFile(groupId, bKeepOpen); }

int DataManager::LoadGroup(int groupId, BOOL bKeepOpen) { return LoadGroupFromFile(groupId, bKeepOpen); }

int DataManager::CheckActivityListsValid(int) { return TRUE; }

void DataManager::SortAll() {}

// Lists sorted within one second start from the same seed, and a name that matches no list is
// skipped.
void DataManager::SortLists(std::initializer_list<const wchar_t*> listNames) {
  for (const wchar_t* name : listNames) {
    // The seed makes the random comparisons of some classes differ from save to save.
    plat::srand(static_cast<unsigned>(m_store.Clock().Now() * 64));
    DataListDesc* desc = FindList(name);
    if (!desc) continue;
    if (desc->m_iKind == DataListDesc::kObjectList && desc->m_pList) SortDataList(*desc->m_pList);
    if (desc->m_iKind == DataListDesc::kIdMap && desc->m_pMap) desc->m_pMap->BuildSortedOrder();
  }
}

void DataManager::ClearAll() {
  ClearGroups(nullptr);
  m_bLoadFailed = false;
}

int DataManager::SaveActivitiesAdditional(const std::vector<int>*) { return 1; }

int DataManager::SaveAll(const std::vector<int>* groups) {
  const std::vector<int>& list = groups ? *groups : m_ownGroups;
  // Sorting comes first because SaveGroup writes the lists as they stand.
  SortAll();
  SaveActivitiesAdditional(groups);
  int result = 1;
  for (int group : list) {
    result = SaveGroup(group, TRUE);
    if (!result) break;
  }
  // A document that never opened, as when only group 0 was saved, has nothing to write and counts
  // as committed.
  const bool committed = !m_doc.IsOpen() || m_doc.ReleaseStreams();
  if (!committed) {
    Log(plat::Format(L"%s - the file could not be written", FilePath()));
    result = 0;
  }
  OnSaveFinished(committed);
  return result;
}

int DataManager::SaveGroups(const std::vector<int>& groups) {
  int result = 1;
  for (int group : groups) {
    result = SaveGroup(group, TRUE);
    if (!result) break;
  }
  if (m_doc.IsOpen() && !m_doc.ReleaseStreams()) {
    Log(plat::Format(L"%s - the file could not be written", FilePath()));
    result = 0;
  }
  return result;
}

int DataManager::LoadAll(const std::vector<int>* groups) {
  const std::vector<int>& list = groups ? *groups : m_ownGroups;
  // Loading an object list appends to what it holds, so without this step a second load would
  // double the records.
  ClearGroups(groups);
  m_bLoadFailed = false;
  // A missing file fails the load but must not block later saves, or the first save could never
  // create it.
  const bool exists = !FilePath().empty() && plat::FileExists(FilePath());
  int result = 1;
  for (int group : list) {
    result = LoadGroup(group, TRUE);
    if (!result) break;
  }
  if (!groups) RefreshInfo(InfoList());
  if (m_doc.IsOpen()) m_doc.ReleaseStreams();
  m_bLoadFailed = result == 0 && exists;
  return result;
}

// Empties the containers but keeps them, so pointers from GetObjectList and GetIdMap stay usable.
// An unknown group gives no lists and nothing happens.
void DataManager::ClearGroup(int groupId) {
  std::vector<GroupListRef> lists;
  GetGroupLists(groupId, FALSE, lists);
  for (const GroupListRef& ref : lists) {
    DataListDesc& desc = *ref.pDesc;
    if (desc.m_iKind == DataListDesc::kObjectList && desc.m_pList) desc.m_pList->DeleteAllObjects();
    if (desc.m_iKind == DataListDesc::kIdMap && desc.m_pMap) desc.m_pMap->DeleteAll();
    desc.SetLoaded(false);
  }
}

void DataManager::ClearGroups(const std::vector<int>* groups) {
  for (int group : groups ? *groups : m_ownGroups) ClearGroup(group);
}

// The entries in out are plain pointers to descriptors that the manager owns. For the Info group
// they go stale once SetInfoList replaces the list.
int DataManager::GetGroupLists(int groupId, BOOL bListNames, std::vector<GroupListRef>& out) {
  out.clear();
  const auto it = m_groups.find(groupId);
  if (it == m_groups.end()) return 0;
  DataGroup& group = it->second;
  if (groupId == kInfoGroup && group.m_entries.empty()) {
    m_pInfo = CreateInfoListDesc();
    group.m_entries.push_back({m_pInfo.get(), kInfoName});
  }
  for (const DataGroupEntry& entry : group.m_entries)
    out.push_back({entry.pDesc, bListNames ? entry.strListName : group.m_strName});
  return 1;
}

// A cached number gives two texts even when they are blank; a number looked up in the list gives
// two per matching record and none without a match. So {0, 2} with the cache and no record
// numbered 2 yields two texts, and a position in out does not tell the number.
void DataManager::GetInfoTexts(const std::vector<int>& numbers, std::vector<std::wstring>& out, BOOL bUseCache) {
  out.clear();
  const DataListDesc* info = nullptr;
  for (int number : numbers) {
    // Entry index and number agree except at index 2, which holds number 3, so number 2 has to be
    // looked up in the list.
    if (bUseCache && number >= 0 && number < kInfoCacheEntries && number != 2) {
      out.push_back(m_infoCache[number][0]);
      out.push_back(m_infoCache[number][1]);
      continue;
    }
    if (!info) info = InfoList();
    if (!info || info->m_iKind != DataListDesc::kObjectList || !info->m_pList) continue;
    for (const auto& record : info->m_pList->Records()) {
      const auto* entry = dynamic_cast<const CDATAInfo*>(record.get());
      if (entry && entry->m_iValue == number) {
        out.push_back(entry->m_strText);
        out.push_back(entry->m_strText2);
      }
    }
  }
}

void DataManager::RefreshInfo(DataListDesc* pDesc) {
  if (!pDesc || pDesc != InfoList()) return;
  // Blanking first keeps texts of an earlier list from surviving where the new list lacks a
  // number.
  for (auto& entry : m_infoCache) entry = {};
  if (pDesc->m_iKind != DataListDesc::kObjectList || !pDesc->m_pList) return;
  // Entry k holds the first record with its number, so a missing or doubled number
  // leaves the other entries where they belong.
  for (int k = 0; k < kInfoCacheEntries; ++k) {
    // With two records numbered 3, entries 2 and 3 both take the first.
    for (const auto& record : pDesc->m_pList->Records()) {
      const auto* entry = dynamic_cast<const CDATAInfo*>(record.get());
      if (entry && entry->m_iValue == kCacheNumbers[k]) {
        m_infoCache[k] = {entry->m_strText, entry->m_strText2};
        break;
      }
    }
  }
}

void DataManager::SetInfoList(std::unique_ptr<DataListDesc> pDesc) {
  const auto it = m_groups.find(kInfoGroup);
  if (!pDesc || it == m_groups.end()) return;
  // The entry points at the old descriptor, which the next line deletes, so it goes first.
  it->second.m_entries.clear();
  m_pInfo = std::move(pDesc);
  it->second.m_entries.push_back({m_pInfo.get(), kInfoName});
  RefreshInfo(m_pInfo.get());
}

std::unique_ptr<DataListDesc> DataManager::CreateInfoListDesc() {
  auto desc = std::make_unique<DataListDesc>(DataListDesc::kObjectList, RUNTIME_CLASS(CDATAInfo));
  desc->m_strListName = kInfoName;
  desc->m_strSignature = kInfoSignature;
  return desc;
}

// The Info descriptor is not in m_lists, hence the separate case. Names must match exactly, and
// the first match wins.
DataListDesc* DataManager::FindList(const std::wstring& listName) {
  if (listName == kInfoName) return InfoList();
  for (const auto& desc : m_lists)
    if (desc->m_strListName == listName) return desc.get();
  return nullptr;
}

OwningRecordList* DataManager::GetObjectList(const std::wstring& listName) {
  DataListDesc* desc = FindList(listName);
  return desc && desc->m_iKind == DataListDesc::kObjectList ? desc->m_pList.get() : nullptr;
}

DataMap* DataManager::GetIdMap(const std::wstring& listName) {
  DataListDesc* desc = FindList(listName);
  return desc && desc->m_iKind == DataListDesc::kIdMap ? desc->m_pMap.get() : nullptr;
}

void DataManager::OnSaveFinished(bool) {}

int DataManager::SaveGroupToFile(int groupId, BOOL bKeepOpen) {
  if (groupId == 0) return 1;
  // Checked before the document is opened, so a refused save does not touch the file.
  if (m_bLoadFailed) {
    Log(plat::Format(L"%s - not saved: the file did not load", FilePath()));
    return 0;
  }
  std::vector<GroupListRef> lists;
  GetGroupLists(groupId, FALSE, lists);
  std::vector<std::wstring> entries;
  const int result = SaveActivityInternal(m_doc, FilePath(), groupId, lists, bKeepOpen, entries);
  WriteLog(entries);
  return result;
}

int DataManager::LoadGroupFromFile(int groupId, BOOL bKeepOpen) {
  if (groupId == 0) return 1;
  std::vector<GroupListRef> lists;
  GetGroupLists(groupId, FALSE, lists);
  std::vector<std::wstring> entries;
  const int result = LoadActivityInternal(m_doc, FilePath(), groupId, lists, bKeepOpen, entries);
  WriteLog(entries);
  return result;
}

void DataManager::Log(const std::wstring& text) const { m_store.Log(text, LogCategory()); }

void DataManager::WriteLog(const std::vector<std::wstring>& entries) const {
  for (const std::wstring& entry : entries) m_store.Log(entry, InfoManager::kLogFileOperation);
}

DataListDesc* DataManager::InfoList() {
  std::vector<GroupListRef> lists;
  if (!GetGroupLists(kInfoGroup, FALSE, lists) || lists.empty()) return nullptr;
  // Group 1 has a single entry, so the last one is the Info list.
  return lists.back().pDesc;
}
