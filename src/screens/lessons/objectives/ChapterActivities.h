// The scored activities of the open chapter, as the objectives page reads them: the chapter's
// grammar exercise records in order, each made an entry when its activity is in the chapter's
// activity map, with its number among the chapter's activities of the same exercise type.
// An objective's score reference names one of them (activity id and item) or an activity kind.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "exercises/CExerciseMenuItem.h"

class ChapterActivities {
 public:
  static constexpr int kPositions = 100;     // positions 2 to 99 can be numbered
  static constexpr int kFirstPosition = 2;
  static constexpr int kUnknownTypeMessage = 40011;

  // Builds the list from the chapter data loaded now. An activity of an exercise type the
  // page does not know shows message 40011 (once for each such activity) and gets no number.
  void Build();

  const std::vector<std::unique_ptr<CExerciseMenuItem>>& Items() const { return m_arrItems; }
  // The activity's number within its type at that position; -1 for none.
  int NumberAt(int position) const;
  // How often the unknown-type message was shown by the last Build.
  int UnknownTypeCount() const { return m_iUnknownTypes; }

  // The score of an objective of the lesson: a reference above 255 names an activity (bits 8
  // and up) and the kind under which its result is stored (bits 0 to 7); 1 to 255 is an activity
  // kind; 0 is no score. -1 for no score.
  int ObjectiveScore(const std::wstring& lesson, int reference) const;

 private:
  std::vector<std::unique_ptr<CExerciseMenuItem>> m_arrItems;
  std::array<int, kPositions> m_arrNumbers{};
  int m_iUnknownTypes = 0;
};
