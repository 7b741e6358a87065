/*
 * Groups dialog records into questions. Load takes the records one by one: FindQuestion looks for
 * a question to extend, otherwise a new one gets its first answer from AddAnswer and goes to its
 * place through Insert. The questions and their order keys lie in two parallel vectors that must
 * change together. Answers keep pointers to records and words, so those must outlive the set or
 * its next Clear.
 */
#include "screens/essentials/BasicComQuestions.h"

#include <cstdlib>
#include <cwctype>

#include "data/CDATACDialogManager.h"
#include "data/CDATACVocabulary.h"
#include "data/NormalizePhrase.h"
#include "framework/base/Trace.h"

namespace {

// The dialog record's fields by their meaning (own fields in their stored order).
unsigned OrderKey(const CDATACDialogManager& d) { return static_cast<unsigned>(d.m_iID); }
int ActivityOf(const CDATACDialogManager& d) { return d.m_iSortKey1; }
int QuestionWord(const CDATACDialogManager& d) { return d.m_iSortKey2; }
int AnswerWord(const CDATACDialogManager& d) { return d.m_iSortKey3; }
int ReplyWord(const CDATACDialogManager& d) { return d.m_iValue; }
int Variant(const CDATACDialogManager& d) { return d.m_iValue3; }
const std::wstring& Picture(const CDATACDialogManager& d) { return d.m_strPictureName; }

bool EqualNoCase(std::wstring_view a, std::wstring_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (std::towlower(a[i]) != std::towlower(b[i])) return false;
  return true;
}

}  // namespace

CBasicComQuestions::CBasicComQuestions(std::function<int()> random)
    : m_random(random ? std::move(random) : std::function<int()>([] { return std::rand(); })) {}

void CBasicComQuestions::Clear() {
  m_arrQuestions.clear();
  m_arrOrderKeys.clear();
  m_strFirstPicture.clear();
}

BasicComQuestion* CBasicComQuestions::FindQuestion(const CDATACDialogManager& dialog) {
  for (BasicComQuestion& question : m_arrQuestions) {
    // The guard comes before front(), which must not be called on an empty vector.
    if (question.m_arrAnswers.empty()) continue;
    // The first answer's record stands for the whole question: its answers share question word and
    // variant, so rotating them does not change the match.
    const CDATACDialogManager& first = *question.m_arrAnswers.front().m_pDialog;
    if (QuestionWord(first) == QuestionWord(dialog) && Variant(first) == Variant(dialog)) return &question;
  }
  return nullptr;
}

void CBasicComQuestions::Insert(BasicComQuestion question, unsigned orderKey) {
  // Steps past equal keys, so questions with the same key keep their loading order: key 5 into 3,
  // 5, 7 goes to index 2.
  std::size_t at = 0;
  while (at < m_arrOrderKeys.size() && m_arrOrderKeys[at] <= orderKey) ++at;
  m_arrQuestions.insert(m_arrQuestions.begin() + static_cast<std::ptrdiff_t>(at), std::move(question));
  m_arrOrderKeys.insert(m_arrOrderKeys.begin() + static_cast<std::ptrdiff_t>(at), orderKey);
}

// Adds to what is already there; Clear comes first when a different set is wanted.
void CBasicComQuestions::Load(int activity, const std::vector<const CDATACDialogManager*>& dialogs,
                              const WordLookup& word, int lessonCategory) {
  for (const CDATACDialogManager* dialog : dialogs) {
    if (!dialog || ActivityOf(*dialog) != activity) continue;
    // An empty lookup gives null here and skips the record, so the unchecked calls of word further
    // down are not reached with it.
    const CDATACVocabulary* questionWord = word ? word(QuestionWord(*dialog)) : nullptr;
    if (!questionWord) {
      TraceError(L"Cannot find %d in voc map", QuestionWord(*dialog));
      continue;
    }
    if (BasicComQuestion* question = FindQuestion(*dialog)) {
      AddAnswer(*question, *dialog, word, *questionWord, lessonCategory);
      continue;
    }
    // Tested before the question is built, so that no question without an answer is inserted.
    if (!word(AnswerWord(*dialog))) {
      TraceError(L"Cannot find %d in voc map", AnswerWord(*dialog));
      continue;
    }
    BasicComQuestion question;
    question.m_strText = questionWord->m_strWord;
    question.m_strTip = questionWord->m_strText2;
    question.m_strSound = questionWord->m_strSoundName;
    Trace(L"q : %s\n", question.m_strText.c_str());
    AddAnswer(question, *dialog, word, *questionWord, lessonCategory);
    Insert(std::move(question), OrderKey(*dialog));
  }
}

void CBasicComQuestions::AddAnswer(BasicComQuestion& question, const CDATACDialogManager& dialog,
                                   const WordLookup& word, const CDATACVocabulary& questionWord, int lessonCategory) {
  // Load has tested the answer word for a new question only; a record that joins an existing
  // question is tested here.
  const CDATACVocabulary* answer = word(AnswerWord(dialog));
  if (!answer) {
    TraceError(L"Cannot find %d in voc map", AnswerWord(dialog));
    return;
  }
  if (question.m_arrAnswers.size() >= kMaxAnswers) {
    TraceError(L"CBasicCom: question %s keeps %d answers, answer %d left out", question.m_strText,
               static_cast<int>(kMaxAnswers), AnswerWord(dialog));
    return;
  }
  // The advanced category takes the picture of the question word, the others that of the dialog
  // record.
  const std::wstring& picture = lessonCategory == kAdvancedCategory ? questionWord.m_strPictureName : Picture(dialog);
  if (!picture.empty()) {
    // A later answer's picture replaces the question's, while the set's first picture stays until
    // Clear. Records left out above change neither.
    question.m_strPicture = picture;
    if (m_strFirstPicture.empty()) m_strFirstPicture = picture;
  }
  const BasicComAnswer entry{&dialog, answer, ReplyWord(dialog) != 0 ? word(ReplyWord(dialog)) : nullptr};
  if (m_random() % 2 == 0)
    question.m_arrAnswers.push_back(entry);
  else
    question.m_arrAnswers.insert(question.m_arrAnswers.begin(), entry);
}

void CBasicComQuestions::Rotate(std::size_t i) {
  if (i >= m_arrQuestions.size()) return;
  std::vector<BasicComAnswer>& answers = m_arrQuestions[i].m_arrAnswers;
  if (answers.size() < 2) return;
  // Copied before the erase, which would leave a reference pointing at another answer. A, B, C
  // becomes B, C, A.
  const BasicComAnswer first = answers.front();
  answers.erase(answers.begin());
  answers.push_back(first);
}

int CBasicComQuestions::Match(const BasicComQuestion& question, std::wstring_view result, int score) {
  for (std::size_t i = 0; i < question.m_arrAnswers.size(); ++i) {
    std::wstring answer = question.m_arrAnswers[i].m_pAnswer ? question.m_arrAnswers[i].m_pAnswer->m_strWord : L"";
    NormalizePhrase(answer);
    // The first equal answer decides, even when its score is too low. The division drops the rest:
    // 3100 gives 31 and selects, 3099 gives 30 and returns -1.
    if (EqualNoCase(answer, result)) return score / 100 > kMinScore ? static_cast<int>(i) : -1;
  }
  return -1;
}
