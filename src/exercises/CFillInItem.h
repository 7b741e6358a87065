// One laid-out element of a fill-in round: a text run (its label), a blank (its entry field and,
// for the choice types, its dropdown button) or a sentence's speaker button, with the question it
// belongs to and the sentence page it stands on. Destroying the item destroys its windows.
#pragma once

#include <memory>
#include <string>

#include "framework/controls/CORVListBox.h"
#include "framework/controls/TEdit.h"
#include "framework/controls/TPushButton.h"

class CDATACQuestions;

class CFillInItem {
 public:
  enum Kind { kText, kBlank, kSpeaker };

  CFillInItem(Kind kind, const CDATACQuestions* question, int page) : m_kind(kind), m_pQuestion(question), m_iPage(page) {}
  ~CFillInItem();
  CFillInItem(const CFillInItem&) = delete;
  CFillInItem& operator=(const CFillInItem&) = delete;

  // Shows or hides every window of the item.
  void Show(bool show);

  Kind m_kind;
  const CDATACQuestions* m_pQuestion;
  int m_iPage;
  RECT m_rc{};
  // The text run, the blank's bracket text (trimmed), or for a speaker the question sound, ":"
  // and the answer sound.
  std::wstring m_strText;
  // The learner's entry while the answers are shown.
  std::wstring m_strSaved;
  // A blank's entry when it was last checked (an unchanged entry is not checked again).
  std::wstring m_strChecked;
  std::unique_ptr<CORVListBox> m_pLabel;
  std::unique_ptr<TEdit> m_pBlank;
  std::unique_ptr<TPushButton> m_pButton;
};
