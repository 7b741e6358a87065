// The base of the three data managers: one kind of course data file, its fixed table of
// data lists arranged in data groups, and the clearing, loading, sorting and saving of
// those groups.
//
// Every manager begins with group 0 (no name, no lists; saving or loading it does
// nothing). Group 1 ("Info") gets its one list of CDATAInfo records when it is first
// asked for. A manager remembers whether its last LoadAll failed on a file that exists:
// until ClearAll or the next LoadAll it refuses to save into that file, so a damaged or
// foreign file is never written over with near-empty lists.
#pragma once

#include <array>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "data/DataCatalogue.h"
#include "data/DataGroup.h"
#include "data/DataGroupFile.h"
#include "data/DataListDesc.h"
#include "data/TCompoundDoc.h"

class InfoManager;

class DataManager {
 public:
  static constexpr int kInfoCacheEntries = 14;

  DataManager(InfoManager& store, DataFileKind file);
  DataManager(const DataManager&) = delete;
  DataManager& operator=(const DataManager&) = delete;
  virtual ~DataManager();

  virtual int SaveGroup(int groupId, BOOL bKeepOpen);
  virtual int LoadGroup(int groupId, BOOL bKeepOpen);
  virtual int CheckActivityListsValid(int groupId);
  virtual void SortAll();
  virtual void ClearAll();
  virtual int SaveActivitiesAdditional(const std::vector<int>* groups);

  // The given groups, or the own groups when null. 1 when every group was saved (and the
  // file written); stops at the first failing group.
  int SaveAll(const std::vector<int>* groups = nullptr);
  // Saves the given groups as they are (no sort, no additional step) in one write of the
  // file; 1 when every group was saved and the file written.
  int SaveGroups(const std::vector<int>& groups);
  // Clears the groups, then loads them in order; stops at the first failure. Without a
  // list the Info cache is refreshed even after a failure.
  int LoadAll(const std::vector<int>* groups = nullptr);
  void ClearGroup(int groupId);
  void ClearGroups(const std::vector<int>* groups = nullptr);
  // 0 when the group does not exist; else 1 with its lists, each named by the group's name
  // (bListNames 0) or by its own name.
  int GetGroupLists(int groupId, BOOL bListNames, std::vector<GroupListRef>& out);
  // The two texts of each Info record with one of the numbers; numbers 0 to 13 except 2
  // come from the cache when bUseCache is set.
  void GetInfoTexts(const std::vector<int>& numbers, std::vector<std::wstring>& out, BOOL bUseCache);
  // Refills the Info cache from the Info group's list; a descriptor other than that list
  // is ignored.
  void RefreshInfo(DataListDesc* pDesc);
  // Makes the descriptor the Info group's list (the old one is deleted), then refreshes.
  void SetInfoList(std::unique_ptr<DataListDesc> pDesc);

  // The recogniser grammar name of the open chapter for group 25 (vocabulary, "...VCBN")
  // or 27 (how-do-you-say, "...HSBN"): the course language code of Info number 0 ("ES"
  // written "EE") and the number that follows "chapter" in the chapter file's name. Empty
  // for any other group and whenever the name cannot be built.
  void GetGrammarName(std::wstring& name, int groupId);

  // A new descriptor of a file's Info list: CDATAInfo records in an object list, with
  // the Info signature.
  static std::unique_ptr<DataListDesc> CreateInfoListDesc();

  // Sorts the named lists in turn, seeding the random generator before each.
  void SortLists(std::initializer_list<const wchar_t*> listNames);

  // The list by its list name ("Info" for group 1's list); null when there is none.
  DataListDesc* FindList(const std::wstring& listName);
  // The list's container when the list exists and is of that kind; null otherwise.
  OwningRecordList* GetObjectList(const std::wstring& listName);
  DataMap* GetIdMap(const std::wstring& listName);

  // True while saves are refused because the last LoadAll failed on an existing file.
  bool LoadFailed() const { return m_bLoadFailed; }

  const std::vector<int>& OwnGroups() const { return m_ownGroups; }
  const std::vector<std::unique_ptr<DataListDesc>>& Lists() const { return m_lists; }
  // Entry k of the Info cache: its two texts.
  const std::array<std::wstring, 2>& InfoCacheEntry(int k) const { return m_infoCache[k]; }
  InfoManager& Store() const { return m_store; }

 protected:
  // The path of the manager's file, kept by the store.
  virtual const std::wstring& FilePath() const = 0;
  // The store's log category of the manager's own messages.
  virtual int LogCategory() const = 0;
  // Called once a save has ended; bWritten says the file holds the groups that were
  // written (false when the file itself could not be written).
  virtual void OnSaveFinished(bool bWritten);

  int SaveGroupToFile(int groupId, BOOL bKeepOpen);
  int LoadGroupFromFile(int groupId, BOOL bKeepOpen);
  void Log(const std::wstring& text) const;

 private:
  void WriteLog(const std::vector<std::wstring>& entries) const;
  DataListDesc* InfoList();

  InfoManager& m_store;
  std::array<std::array<std::wstring, 2>, kInfoCacheEntries> m_infoCache;
  TCompoundDoc m_doc;
  std::map<int, DataGroup> m_groups;
  std::vector<int> m_ownGroups;
  std::vector<std::unique_ptr<DataListDesc>> m_lists;
  std::unique_ptr<DataListDesc> m_pInfo;
  bool m_bLoadFailed = false;
};
