// The questions of the basic communication screen, made from the open chapter's dialog records:
// the records of one activity that share a question word and a variant form one question, the
// questions ordered by their first record's order key; each answer holds its answer and reply
// words. A showing rotates a question's answers by one place, and a recognised text selects the
// answer whose word it equals.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

class CDATACDialogManager;
class CDATACVocabulary;

struct BasicComAnswer {
  const CDATACDialogManager* m_pDialog = nullptr;
  const CDATACVocabulary* m_pAnswer = nullptr;
  // Null when the record names no reply or the reply word is missing.
  const CDATACVocabulary* m_pReply = nullptr;
};

struct BasicComQuestion {
  std::wstring m_strText;
  std::wstring m_strTip;
  std::wstring m_strSound;
  std::wstring m_strPicture;
  // In display order.
  std::vector<BasicComAnswer> m_arrAnswers;
};

class CBasicComQuestions {
 public:
  // A question shows at most this many answers (the screen's answer rows).
  static constexpr std::size_t kMaxAnswers = 3;
  static constexpr int kAdvancedCategory = 5;
  // Lowest score (a result's score / 100) that selects an answer, exclusive.
  static constexpr int kMinScore = 30;

  using WordLookup = std::function<const CDATACVocabulary*(int id)>;

  // random: an odd number puts a new answer in front of its question's answers, an even one
  // behind them (rand() when none is given).
  explicit CBasicComQuestions(std::function<int()> random = {});

  // The questions of the dialog records of `activity` (in their reading order); words by id.
  void Load(int activity, const std::vector<const CDATACDialogManager*>& dialogs, const WordLookup& word,
            int lessonCategory);
  void Clear();
  const std::vector<BasicComQuestion>& Questions() const { return m_arrQuestions; }
  // The first picture name of the set, empty for none.
  const std::wstring& FirstPicture() const { return m_strFirstPicture; }
  // A showing of question i: its first answer moves to the end.
  void Rotate(std::size_t i);
  // The position of the answer a result selects, -1 for none: the answer whose word (normalised)
  // equals the result ignoring case, with a score / 100 above kMinScore.
  static int Match(const BasicComQuestion& question, std::wstring_view result, int score);

 private:
  BasicComQuestion* FindQuestion(const CDATACDialogManager& dialog);
  void Insert(BasicComQuestion question, unsigned orderKey);
  void AddAnswer(BasicComQuestion& question, const CDATACDialogManager& dialog, const WordLookup& word,
                 const CDATACVocabulary& questionWord, int lessonCategory);

  std::function<int()> m_random;
  std::vector<BasicComQuestion> m_arrQuestions;
  std::vector<unsigned> m_arrOrderKeys;
  std::wstring m_strFirstPicture;
};
