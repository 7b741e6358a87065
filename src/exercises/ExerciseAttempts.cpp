/*
 * Counts the attempts at an exercise and decides whether a result is worth storing. Record only
 * hands the result back, and saving it is left to the caller. Restart opens the next round by
 * clearing the count.
 */
#include "exercises/ExerciseAttempts.h"

#include <algorithm>

#include "exercises/IExerciseHost.h"
#include "framework/base/NumberText.h"

namespace {

constexpr int kGrammarKind = 7;

}  // namespace

int ExerciseAttempts::Restart() {
  const int count = m_iCount > 0 ? m_iCount : 0;
  m_iCount = 0;
  return count;
}

int ExerciseAttempts::Percentage(int correct, int total) {
  if (total == 0) return -1;
  return RoundFloat(static_cast<float>(correct) / static_cast<float>(total) * 100.0F);
}

std::optional<ExerciseResult> ExerciseAttempts::Record(ExerciseResult result, int hostItem, int hostFlags,
                                                       const StoredLookup& lookup) {
  ++m_iCount;
  m_iLastCorrect = result.m_iCorrect;
  // Later attempts have already updated the count and the last correct number by now.
  if (m_iCount != 1) return std::nullopt;
  result.m_iItem = std::max(result.m_iItem, hostItem);
  if (hostFlags & (IExerciseHost::kGrammarTopicsMode | IExerciseHost::kGrammarPracticeMode))
    result.m_iKind = kGrammarKind;
  int oldPercent = -1;
  int storedCorrect = 0;
  int storedTotal = 0;
  // The lookup needs the adjusted kind and item, the same ones the result is filed under.
  if (lookup && lookup(result.m_iKind, result.m_iType, result.m_iItem, &storedCorrect, &storedTotal) &&
      storedTotal != 0)
    oldPercent = Percentage(storedCorrect, storedTotal);
  if (result.m_iTotal == 0) return std::nullopt;
  // An equal percentage is not stored again, but a first result of 0 still beats -1.
  if (Percentage(result.m_iCorrect, result.m_iTotal) <= oldPercent) return std::nullopt;
  return result;
}
