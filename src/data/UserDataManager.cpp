/*
 * Collects changes to the user's records in memory and decides when they go to disk. The Progress,
 * Statistics and Track methods put a record into its list or map, raise that group's flag, count
 * the change and may then call SaveAll. SaveGroup notes which groups it wrote, and OnSaveFinished
 * turns those notes into cleared flags once the file is known to be written. A new way of changing
 * Progress or Statistics has to raise the flag too, or SaveGroup skips the group.
 */
#include "data/UserDataManager.h"

#include <utility>
#include <vector>

#include "data/CDATAUsrPreferences.h"
#include "data/CDATAUsrProgress.h"
#include "data/CDATAUsrStatistics.h"
#include "data/CDATAUsrTrack.h"
#include "data/InfoManager.h"
#include "platform/core/Format.h"

namespace {

// Offsets that keep the marks of two kinds apart in the one Track map: activity 42 is stored under
// 1000042 for '!', under 2000042 for the double quote and under 42 for other kinds.
constexpr DWORD kBangOffset = 1000000;   // kind '!'
constexpr DWORD kQuoteOffset = 2000000;  // kind '"'

}  // namespace

UserDataManager::UserDataManager(InfoManager& store) : DataManager(store, DataFileKind::User) {}

int UserDataManager::SaveGroup(int groupId, BOOL bKeepOpen) {
  // A group saved on its own is saved once the file's commit succeeded, as in SaveAll.
  if (!bKeepOpen) {
    const std::vector<int> group{groupId};
    return SaveAll(&group);
  }
  // A result of 1 also covers a group with nothing to write and an unknown group id, so a skipped
  // group reports success.
  switch (groupId) {
    case kProgressGroup:
      if (!m_bProgressNeedsSave) return 1;
      // Only a note is set here, not the flag cleared: the commit of the file can still fail after
      // this group was written.
      return m_bProgressWritten = SaveGroupToFile(groupId, bKeepOpen) != 0;
    case kStatisticsGroup:
      if (!m_bStatisticsNeedsSave) return 1;
      return m_bStatisticsWritten = SaveGroupToFile(groupId, bKeepOpen) != 0;
    case kPreferencesGroup:
      return SaveGroupToFile(groupId, bKeepOpen);
    case kTrackGroup:
      return m_bTrackWritten = SaveGroupToFile(groupId, bKeepOpen) != 0;
    default:
      return 1;
  }
}

void UserDataManager::OnSaveFinished(bool bWritten) {
  // Groups written before a failing one are committed with the file all the same.
  if (bWritten && m_bProgressWritten) m_bProgressNeedsSave = false, m_iProgressCount = 0;
  if (bWritten && m_bStatisticsWritten) m_bStatisticsNeedsSave = false, m_iStatisticsCount = 0;
  if (bWritten && m_bTrackWritten) m_bTrackNeedsSave = false, m_iTrackCount = 0;
  // The notes are dropped after a failed save as well, so that a later save cannot clear a flag
  // because of an earlier attempt.
  m_bProgressWritten = m_bStatisticsWritten = m_bTrackWritten = false;
}

int UserDataManager::CheckActivityListsValid(int) { return 0; }

void UserDataManager::ClearAll() {
  if (HasUnsavedChanges() && !FilePath().empty() && !LoadFailed() && !SaveAll())
    Log(plat::Format(L"%s - changes not saved before the lists were emptied", FilePath()));
  // Emptying has to follow the save, which still needs the records. The flags go afterwards
  // whether or not the save succeeded, since the records they stood for are gone.
  DataManager::ClearAll();
  ForgetChanges();
}

void UserDataManager::ForgetChanges() {
  m_bProgressNeedsSave = m_bStatisticsNeedsSave = m_bTrackNeedsSave = false;
  m_iProgressCount = m_iStatisticsCount = m_iTrackCount = 0;
}

void UserDataManager::AddProgress(const std::wstring& strChapter, int iKeyExtra, int iExerciseType, int iActivityID,
                                  int iScore, const std::wstring& strDateTime, int iItem, BOOL bSaveNow,
                                  int iValueExtra) {
  ++m_iProgressCount;
  if (OwningRecordList* list = GetObjectList(L"Progress")) {
    CDATAUsrProgress* same = nullptr;
    for (const auto& record : list->Records()) {
      auto* result = dynamic_cast<CDATAUsrProgress*>(record.get());
      // These five fields together identify a result. A repeated attempt overwrites score, time
      // and extra value in place, so the list does not grow.
      if (result && result->m_iActivityID == iActivityID && result->m_iExerciseType == iExerciseType &&
          result->m_iItem == iItem && result->m_strChapter == strChapter && result->m_iKeyExtra == iKeyExtra) {
        same = result;
        break;
      }
    }
    if (same) {
      same->m_iScore = iScore;
      same->m_strDateTime = strDateTime;
      same->m_iValueExtra = iValueExtra;
    } else {
      auto result = std::make_unique<CDATAUsrProgress>();
      result->m_strChapter = strChapter;
      result->m_iKeyExtra = iKeyExtra;
      result->m_iExerciseType = iExerciseType;
      result->m_iActivityID = iActivityID;
      result->m_iScore = iScore;
      result->m_strDateTime = strDateTime;
      result->m_iItem = iItem;
      result->m_iValueExtra = iValueExtra;
      list->AddTail(std::move(result));
    }
  }
  m_bProgressNeedsSave = true;
  if (m_iProgressCount >= kProgressSaveCount || bSaveNow) {
    SaveAll();
    // This matters after a failed save, where OnSaveFinished leaves the count alone: the next
    // automatic try then waits for three more results.
    m_iProgressCount = 0;
  }
}

// Entries are not matched against earlier ones, so two identical calls leave two entries.
void UserDataManager::AddStatistics(const std::wstring& strSessionText, int iSessionValue, int iValue1, int iValue2,
                                    const std::wstring& strDate, const std::wstring& strComment, int iValue3,
                                    BOOL bSaveNow) {
  ++m_iStatisticsCount;
  if (OwningRecordList* list = GetObjectList(L"Statistics")) {
    auto entry = std::make_unique<CDATAUsrStatistics>();
    entry->m_strSessionText = strSessionText;
    entry->m_iSessionValue = iSessionValue;
    entry->m_iValue1 = iValue1;
    entry->m_iValue2 = iValue2;
    entry->m_strDate = strDate;
    entry->m_strComment = strComment;
    entry->m_iValue3 = iValue3;
    list->AddTail(std::move(entry));
  }
  m_bStatisticsNeedsSave = true;
  if (m_iStatisticsCount >= kStatisticsSaveCount || bSaveNow) {
    SaveAll();
    m_iStatisticsCount = 0;
  }
}

int UserDataManager::StorePreferences(std::unique_ptr<CDATAUsrPreferences> pPreferences) {
  if (OwningRecordList* list = GetObjectList(L"Preferences")) list->AddTail(std::move(pPreferences));
  // Preferences have no flag that HasUnsavedChanges could see, so the new record is saved at once.
  return SaveAll();
}

void UserDataManager::MarkTrack(int kind, DWORD activityID, int flagBits, const std::wstring& text, BOOL bSaveNow) {
  const std::tm now = Store().Clock().LocalNow();
  // Year, day of the year from 1, hour and minute, zero-padded so that stamps sort by time as
  // text: 5 February 2024, 14:07 gives 2024_036_14_07.
  const std::wstring stamp = plat::Format(L"%04d_%03d_%02d_%02d", now.tm_year + 1900, now.tm_yday + 1, now.tm_hour,
                                          now.tm_min);
  DWORD id = activityID;
  if (kind == '!' && id < kBangOffset) id += kBangOffset;
  if (kind == '"' && id < kQuoteOffset) id += kQuoteOffset;
  DataMap* map = GetIdMap(L"Track");
  if (!map) return;
  if (auto* mark = dynamic_cast<CDATAUsrTrack*>(map->Lookup(id))) {
    if (mark->m_iFlags == flagBits) return;
    // Bits are only ever added to an existing mark: flags 1 followed by a call with 2 give 3.
    mark->m_iFlags |= flagBits;
    mark->m_strLastTime = stamp;
    ++m_iTrackCount;
    m_bTrackNeedsSave = true;
    return;
  }
  ++m_iTrackCount;
  auto mark = std::make_unique<CDATAUsrTrack>();
  mark->m_iKind = kind;
  mark->m_iKey = static_cast<int>(id);
  mark->m_iFlags = flagBits;
  mark->m_strLastTime = stamp;
  mark->m_strFirstTime = text;
  map->Add(id, std::move(mark));
  m_bTrackNeedsSave = true;
  if (m_iTrackCount >= kTrackSaveCount || bSaveNow) {
    SaveAll();
    m_iTrackCount = 0;
  }
}

const std::wstring& UserDataManager::FilePath() const { return Store().GetUserFilePath(); }

int UserDataManager::LogCategory() const { return InfoManager::kLogStore; }
