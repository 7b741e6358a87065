/*
 * Keeps a simulation run as a list of entries with a position in it, and names and deletes WAV
 * files by entry index. In a live turn Record cuts the run at the position, appends the turn and
 * leaves the position at the end, where SetTexts can still add to that entry. In playback Record
 * hands back the entry at the position and steps on. Call GetPlayBackMode before each playback
 * turn: it ends playback at the end of the run, where EntryAt would throw.
 */
#include "sims/SimsStateList.h"

#include <algorithm>
#include <cwchar>

#include "framework/base/WinApp.h"
#include "platform/core/Exceptions.h"
#include "platform/core/FileSystem.h"

SimsStateList::SimsStateList(std::wstring folder) : m_strFolder(std::move(folder)), m_entries(20) {}

// The turn in progress (index = entry count) may have written its recording already.
SimsStateList::~SimsStateList() {
  for (int i = EntryCount(); i >= 1; --i) plat::DeleteFile(RecordingPathAt(i));
}

const SimsStateEntry& SimsStateList::EntryAt(int i) const {
  if (i < 0 || i >= EntryCount()) throw plat::CInvalidArgException();
  return m_entries[static_cast<std::size_t>(i)];
}

void SimsStateList::Append(SimsStateEntry entry) {
  // Room is added ten entries at a time: a list full at 20 reserves 30.
  if (m_entries.size() == m_entries.capacity()) m_entries.reserve(m_entries.size() + kGrowBy);
  m_entries.push_back(std::move(entry));
}

std::wstring SimsStateList::RecordingPathAt(int i) const {
  std::wstring folder = m_strFolder.empty() ? UserDataFolder() : m_strFolder;
  if (!folder.empty() && folder.back() != L'\\') folder += L'\\';
  wchar_t name[32];
  // The number is padded with spaces, not zeros: turn 7 gives "sim  7.wav".
  std::swprintf(name, std::size(name), L"sim%3d.wav", i);
  return folder + name;
}

void SimsStateList::Restart() {
  // Must run before the entries are cleared, because the entry count bounds the loop.
  for (int i = 1; i <= EntryCount(); ++i) plat::DeleteFile(RecordingPathAt(i));
  m_entries.clear();
  m_iPlayBack = 0;
  m_sPosition = 0;
  SimsStateEntry first;
  SimsSRCode::SetText(first.code.Action, L"restart");
  Append(std::move(first));
  m_sPosition = 1;
}

std::int32_t SimsStateList::GetPlayBackMode() {
  if (m_sPosition == EntryCount()) m_iPlayBack = 0;
  return m_iPlayBack;
}

void SimsStateList::Record(const std::int32_t* keys, SimsSRCode& code, std::int32_t answerMode,
                           std::int32_t& answerIndex, std::int32_t answerCount, std::uint32_t score) {
  if (m_iPlayBack != 0) {
    const SimsStateEntry& entry = EntryAt(m_sPosition);
    code = entry.code;
    answerIndex = entry.answerIndex;
    ++m_sPosition;
    return;
  }
  // Runs before the resize, which lowers the count this deletion starts from. With 6 entries and
  // position 3, recordings 6, 5 and 4 go, entries 0 to 2 stay, and the new turn becomes entry 3,
  // whose recording is kept; the position ends at 4.
  DeleteRecordingsAbove(m_sPosition);
  const int keep = std::max<int>(m_sPosition, 0);
  if (EntryCount() > keep) m_entries.resize(static_cast<std::size_t>(keep));
  SimsStateEntry entry;
  entry.answerIndex = answerIndex;
  entry.answerMode = answerMode;
  if (keys) std::copy(keys, keys + kSimsKeyCount, entry.keys);
  entry.code = code;
  entry.answerCount = answerCount;
  entry.score = score;
  Append(std::move(entry));
  m_sPosition = static_cast<std::int16_t>(EntryCount());
}

void SimsStateList::SetTexts(const std::wstring& line, const std::wstring& translation) {
  // The texts belong to the turn just appended, so they are dropped in playback or when the
  // position is not at the end.
  if (m_iPlayBack != 0 || m_sPosition != EntryCount() || m_entries.empty()) return;
  m_entries.back().texts[0] = line;
  m_entries.back().texts[1] = translation;
}

std::int32_t SimsStateList::GetAnswerMode() const { return EntryAt(m_sPosition).answerMode; }

std::int32_t SimsStateList::GetAnswerIndex() const { return EntryAt(m_sPosition).answerIndex; }

void SimsStateList::NextEntry(std::int32_t* keys, SimsSRCode& code, std::int32_t& answerCount,
                              std::uint32_t& score) {
  const SimsStateEntry& entry = EntryAt(m_sPosition);
  if (keys) std::copy(entry.keys, entry.keys + kSimsKeyCount, keys);
  code = entry.code;
  answerCount = entry.answerCount;
  score = entry.score;
  ++m_sPosition;
}

std::wstring SimsStateList::RecordingPath() const { return RecordingPathAt(m_sPosition); }

int SimsStateList::DeleteRecording() const {
  const std::wstring path = RecordingPath();
  if (!plat::FileExists(path)) return 0;
  return plat::DeleteFile(path) ? 1 : 0;
}

void SimsStateList::DeleteRecordingsAbove(int n) const {
  for (int i = EntryCount(); i > n; --i) {
    const std::wstring path = RecordingPathAt(i);
    if (plat::FileExists(path)) plat::DeleteFile(path);
  }
}
