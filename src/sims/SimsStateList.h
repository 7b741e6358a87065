// The Basic simulation's remembered run: one entry per answered turn (the answer, the
// decision the engine took, the keys and totals at that moment and the line that followed),
// the recording file of each spoken answer, and the position that playback walks.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "sims/SimsTypes.h"

inline constexpr std::int32_t kSimsKeyCount = 10;

struct SimsStateEntry {
  std::int32_t answerIndex = 0;
  std::int32_t answerMode = 0;
  std::int32_t keys[kSimsKeyCount] = {};
  SimsSRCode code;
  std::int32_t answerCount = 0;
  std::uint32_t score = 0;
  std::wstring texts[3];
};

class SimsStateList {
 public:
  // folder: where the recordings live (Windows form, with or without the closing
  // backslash); empty for the user data folder.
  explicit SimsStateList(std::wstring folder = {});
  ~SimsStateList();
  SimsStateList(const SimsStateList&) = delete;
  SimsStateList& operator=(const SimsStateList&) = delete;

  std::int32_t m_iSimNumber = 0;
  std::int32_t m_iPlayBack = 0;
  std::int16_t m_sPosition = 0;

  // Starts a new run: the recordings and entries go, one "restart" entry is recorded.
  void Restart();
  // The playback flag, cleared first when the position has reached the end of the run.
  std::int32_t GetPlayBackMode();
  // In playback replaces code and answer index with the remembered ones; otherwise cuts the
  // run at the position and appends this turn.
  void Record(const std::int32_t* keys, SimsSRCode& code, std::int32_t answerMode, std::int32_t& answerIndex,
              std::int32_t answerCount, std::uint32_t score);
  void SetTexts(const std::wstring& line, const std::wstring& translation);
  std::int32_t GetAnswerMode() const;
  std::int32_t GetAnswerIndex() const;
  // Copies the entry at the position out and steps past it.
  void NextEntry(std::int32_t* keys, SimsSRCode& code, std::int32_t& answerCount, std::uint32_t& score);
  std::wstring RecordingPath() const;
  // 1 when the position's recording existed and was deleted, else 0.
  int DeleteRecording() const;
  // Deletes the recordings from the last entry's index down to n + 1.
  void DeleteRecordingsAbove(int n) const;

  // The recording file of turn i ("sim" and the number in three characters).
  std::wstring RecordingPathAt(int i) const;
  int EntryCount() const { return static_cast<int>(m_entries.size()); }
  // The entry at i; outside the list the platform's invalid-argument exception.
  const SimsStateEntry& EntryAt(int i) const;

 private:
  static constexpr std::size_t kGrowBy = 10;
  void Append(SimsStateEntry entry);

  std::wstring m_strFolder;
  std::vector<SimsStateEntry> m_entries;
};
