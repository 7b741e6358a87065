// The manager of the signed-in user's file: exercise results (Progress), session entries
// (Statistics), preferences and the lesson-plan marks (Track).
//
// The four operations below are the only ways the user file changes. Each counts its
// changes and saves the file when its count reaches its limit (3, 50, 10) or when the
// caller asks. A group's save-needed flag is cleared only once the file holds the group;
// a failed save keeps the flag, so the next save writes the records after all.
#pragma once

#include <memory>
#include <string>

#include "data/DataManager.h"

class CDATAUsrPreferences;

class UserDataManager : public DataManager {
 public:
  static constexpr int kProgressGroup = 40;
  static constexpr int kStatisticsGroup = 41;
  static constexpr int kPreferencesGroup = 42;
  static constexpr int kTrackGroup = 43;

  static constexpr int kProgressSaveCount = 3;
  static constexpr int kStatisticsSaveCount = 50;
  static constexpr int kTrackSaveCount = 10;

  explicit UserDataManager(InfoManager& store);
  ~UserDataManager() override = default;

  // Progress and Statistics are written only while their flags are set; Preferences and
  // Track on every save.
  int SaveGroup(int groupId, BOOL bKeepOpen) override;
  int CheckActivityListsValid(int groupId) override;
  // Saves the current file first when it has unsaved changes; then empties the lists and
  // clears every flag and counter.
  void ClearAll() override;

  void AddProgress(const std::wstring& strChapter, int iKeyExtra, int iExerciseType, int iActivityID, int iScore,
                   const std::wstring& strDateTime, int iItem, BOOL bSaveNow, int iValueExtra);
  void AddStatistics(const std::wstring& strSessionText, int iSessionValue, int iValue1, int iValue2,
                     const std::wstring& strDate, const std::wstring& strComment, int iValue3, BOOL bSaveNow);
  // Appends the record (the caller removed the previous one) and saves; the save's result.
  int StorePreferences(std::unique_ptr<CDATAUsrPreferences> pPreferences);
  void MarkTrack(int kind, DWORD activityID, int flagBits, const std::wstring& text, BOOL bSaveNow);

  bool HasUnsavedChanges() const { return m_bProgressNeedsSave || m_bStatisticsNeedsSave || m_bTrackNeedsSave; }
  // Drops the save-needed flags and counters (the changes belong to a file no longer open).
  void ForgetChanges();

  bool m_bProgressNeedsSave = false;
  bool m_bStatisticsNeedsSave = false;
  bool m_bTrackNeedsSave = false;
  int m_iProgressCount = 0;
  int m_iStatisticsCount = 0;
  int m_iTrackCount = 0;

 protected:
  const std::wstring& FilePath() const override;
  int LogCategory() const override;
  void OnSaveFinished(bool bWritten) override;

 private:
  // The groups written by the save under way, whose flags go once the file holds them.
  bool m_bProgressWritten = false;
  bool m_bStatisticsWritten = false;
  bool m_bTrackWritten = false;
};
