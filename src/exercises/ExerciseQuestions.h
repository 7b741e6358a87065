// The questions of the spoken and listening choice exercises: the chapter's dialog-manager lines
// of one activity (the first, in sorted order, of the exercise type and group asked for) grouped
// by question word and set. Each group keeps its question's word, sound and picture and its
// answers, each answer inserted at the head of its group when plat::rand() is odd, else at its
// tail. A line whose answer word (or whose question's word) is not in the vocabulary is skipped.
#pragma once

#include <deque>
#include <string>
#include <vector>

class CDATACDialogManager;
class CDATACVocabulary;
class DataMap;
class OwningRecordList;

struct AnswerEntry {
  const CDATACDialogManager* m_pRecord = nullptr;
  const CDATACVocabulary* m_pWord = nullptr;
  const CDATACVocabulary* m_pFurther = nullptr;  // null when the line names none

  bool IsCorrect() const;
  // The answer as shown and said: the word's article, a blank and the word (the word alone
  // without an article).
  std::wstring Phrase() const;
};

struct QuestionGroup {
  int m_iQuestionID = 0;
  int m_iSet = 0;
  std::wstring m_strWord;
  std::wstring m_strSound;
  std::wstring m_strPicture;
  std::wstring m_strThird;  // the question word's further text
  std::deque<AnswerEntry> m_arrAnswers;
};

class ExerciseQuestions {
 public:
  // The groups from the lists given (any may be null: no questions).
  void Build(const DataMap* activities, const OwningRecordList* dialog, const DataMap* vocabulary, int type,
             int group);
  // The same from the open chapter's lists.
  void BuildFromChapter(int type, int group);
  void Clear() { m_arrGroups.clear(); }

  int GetCount() const { return static_cast<int>(m_arrGroups.size()); }
  const QuestionGroup& GetGroup(int i) const { return m_arrGroups[static_cast<std::size_t>(i)]; }
  const std::vector<QuestionGroup>& Groups() const { return m_arrGroups; }
  int GetActivityID() const { return m_iActivityID; }
  // The recogniser's phrases of a group's first `count` answers, normalised; none for a group
  // that does not exist.
  std::vector<std::wstring> SpokenPhrases(int group, std::size_t count) const;

 private:
  std::vector<QuestionGroup> m_arrGroups;
  int m_iActivityID = 0;
};
