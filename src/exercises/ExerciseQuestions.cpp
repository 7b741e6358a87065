/*
 * Turns the chapter's flat dialog lines into question groups an exercise can show and listen for.
 * BuildFromChapter fetches the three lists from the open chapter and hands them to Build, which
 * finds the activity, looks up each line's word ids in the vocabulary and files the answer under
 * its question. SpokenPhrases then reads a built group. The answers keep plain pointers into the
 * dialog and vocabulary records, so the groups must be cleared or rebuilt before those records go
 * away.
 */
#include "exercises/ExerciseQuestions.h"

#include <algorithm>

#include "data/CDATACActivitiesManager.h"
#include "data/CDATACDialogManager.h"
#include "data/CDATACVocabulary.h"
#include "data/DataMap.h"
#include "data/GetInfoManager.h"
#include "data/InfoManager.h"
#include "data/NormalizePhrase.h"
#include "data/OwningRecordList.h"
#include "exercises/ExerciseRecordFields.h"
#include "framework/base/Trace.h"
#include "platform/core/Random.h"

namespace {

const CDATACVocabulary* Word(const DataMap* vocabulary, int id) {
  // Ids of zero or below stand for no word; a record of another type also gives null, so callers
  // need a single test.
  if (!vocabulary || id <= 0) return nullptr;
  return dynamic_cast<const CDATACVocabulary*>(vocabulary->Lookup(static_cast<DWORD>(id)));
}

// The id of the first activity, in sorted order, of that type and group; 0 when none.
int FindActivity(const DataMap* activities, int type, int group) {
  if (!activities || activities->IsEmpty()) return 0;
  DataMap::Position pos = activities->GetStartPosition();
  while (pos) {
    DWORD id = 0;
    CDATABase* record = nullptr;
    activities->GetNextSorted(pos, id, record);
    const auto* activity = dynamic_cast<const CDATACActivitiesManager*>(record);
    if (activity && exfields::ExerciseType(*activity) == type && exfields::ActivityGroup(*activity) == group)
      return exfields::ActivityNumber(*activity);
  }
  return 0;
}

}  // namespace

bool AnswerEntry::IsCorrect() const { return m_pRecord && exfields::DialogCorrect(*m_pRecord) != 0; }

std::wstring AnswerEntry::Phrase() const {
  if (!m_pWord) return {};
  return m_pWord->m_strArticle.empty() ? m_pWord->m_strWord : m_pWord->m_strArticle + L" " + m_pWord->m_strWord;
}

void ExerciseQuestions::Build(const DataMap* activities, const OwningRecordList* dialog, const DataMap* vocabulary,
                              int type, int group) {
  // Emptied before the early return, so a missing activity or dialog list leaves no groups instead
  // of the previous ones.
  m_arrGroups.clear();
  m_iActivityID = FindActivity(activities, type, group);
  if (m_iActivityID == 0 || !dialog) return;
  for (const auto& base : dialog->Records()) {
    const auto* line = dynamic_cast<const CDATACDialogManager*>(base.get());
    if (!line || exfields::DialogActivity(*line) != m_iActivityID) continue;
    const CDATACVocabulary* question = Word(vocabulary, exfields::DialogQuestion(*line));
    const CDATACVocabulary* answer = Word(vocabulary, exfields::DialogAnswer(*line));
    // Tested before the group is looked up, so a skipped line cannot leave a group without
    // answers. A missing further word does not skip the line.
    if (!question || !answer) {
      Trace(L"ExerciseQuestions: line %d names no word and is skipped\n", line->m_iID);
      continue;
    }
    const int questionId = exfields::DialogQuestion(*line);
    const int set = exfields::DialogSet(*line);
    // Word and set together are the key: word 12 in sets 1 and 2 makes two groups. A question's
    // lines need not be adjacent, and groups stand in the order of their first kept line.
    auto it = std::find_if(m_arrGroups.begin(), m_arrGroups.end(), [&](const QuestionGroup& g) {
      return g.m_iQuestionID == questionId && g.m_iSet == set;
    });
    if (it == m_arrGroups.end()) {
      QuestionGroup added;
      added.m_iQuestionID = questionId;
      added.m_iSet = set;
      added.m_strWord = question->m_strWord;
      added.m_strSound = question->m_strSoundName;
      added.m_strPicture = question->m_strPictureName;
      added.m_strThird = question->m_strText;
      m_arrGroups.push_back(std::move(added));
      // push_back may move the vector's storage, so the iterator is taken anew.
      it = m_arrGroups.end() - 1;
      Trace(L"q : %s\n", question->m_strWord.c_str());
    }
    AnswerEntry entry{line, answer, Word(vocabulary, exfields::DialogFurtherWord(*line))};
    // Draws of even, odd, odd for answers A, B, C give A, then B A, then C B A.
    if (plat::rand() % 2 == 1) {
      it->m_arrAnswers.push_front(entry);
    } else {
      it->m_arrAnswers.push_back(entry);
    }
    Trace(L"q: %d, a %d\n", questionId, exfields::DialogAnswer(*line));
  }
}

void ExerciseQuestions::BuildFromChapter(int type, int group) {
  InfoManager* store = GetInfoManager();
  if (!store) {
    m_arrGroups.clear();
    return;
  }
  ChapterDataManager& chapter = store->GetChapterDataManager();
  Build(chapter.GetIdMap(L"ChapterActivitiesManager"), chapter.GetObjectList(L"DialogManager"),
        chapter.GetIdMap(L"Vocabulary"), type, group);
}

std::vector<std::wstring> ExerciseQuestions::SpokenPhrases(int group, std::size_t count) const {
  std::vector<std::wstring> phrases;
  if (group < 0 || group >= GetCount()) return phrases;
  for (const AnswerEntry& entry : GetGroup(group).m_arrAnswers) {
    if (phrases.size() == count) break;
    std::wstring phrase = entry.Phrase();
    NormalizePhrase(phrase);
    // A phrase is kept even when normalising empties it, so phrase k belongs to answer k of the
    // group.
    phrases.push_back(std::move(phrase));
  }
  return phrases;
}
