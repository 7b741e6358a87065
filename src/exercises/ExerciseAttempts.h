// The first-attempt rule of the exercise dialogs: of the results an exercise reports between
// one show or hide of its dialog and the next, only the first may be stored, filed under the
// larger of the reported and the host's item number (kind 7 in the host's grammar modes), and
// only when its rounded percentage beats the stored one (none stored: -1; a stored total of 0
// counts as none). A total of 0 stores nothing.
#pragma once

#include <functional>
#include <optional>

struct ExerciseResult {
  int m_iKind = 0;
  int m_iType = 0;
  int m_iCorrect = 0;
  int m_iItem = 0;
  int m_iTotal = 0;
};

class ExerciseAttempts {
 public:
  // The stored result of (kind, type, item): fills correct and total, false when none.
  using StoredLookup = std::function<bool(int kind, int type, int item, int* correct, int* total)>;

  // A new show or hide: the count restarts; the count it had (0 when none).
  int Restart();
  int GetCount() const { return m_iCount; }
  int GetLastCorrect() const { return m_iLastCorrect; }

  // Counts an attempt; the result to store, when this first attempt beats the stored one.
  std::optional<ExerciseResult> Record(ExerciseResult result, int hostItem, int hostFlags, const StoredLookup& lookup);

  // RoundFloat of correct / total × 100 in single precision; -1 for a total of 0.
  static int Percentage(int correct, int total);

 private:
  int m_iCount = 0;
  int m_iLastCorrect = -1;
};
