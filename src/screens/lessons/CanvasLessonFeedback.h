// The lesson feedback screen (canvas 654): the learner's scores of the current lesson for the
// five activity kinds, a message when one of them is below the learner's acceptance level, and
// buttons to go on to the next lesson or to repeat this one. The texts are filled on every
// activation, so a screen kept from an earlier lesson shows the current one.
#pragma once

#include <array>
#include <memory>
#include <string>

#include "screens/lessons/CanvasBase.h"

class TButtonPush;
class TButtonText;

class CCanvasLessonFeedback : public CCanvasBase {
  DECLARE_DYNCREATE(CCanvasLessonFeedback)

 public:
  static constexpr int kNextCommand = 1234;
  static constexpr int kRepeatCommand = 1235;
  static constexpr int kOverview = 507;
  static constexpr int kKinds = 5;
  static constexpr std::array<int, kKinds> kKindOrder{2, 8, 5, 7, 9};

  CCanvasLessonFeedback();
  ~CCanvasLessonFeedback() override;

  std::wstring GetLibraryName() override { return L"global.trl"; }
  void ConstructObjects() override;
  void OnCanvasSetActive() override;
  std::wstring GetSectionIconName() override { return L"ANI_ICONS_SECTIONS_SECTIONLESSONS"; }
  std::wstring GetTitleText() override;
  std::wstring GetTitleResName() override { return L"LESSON_FEEDBACK_TITLE"; }
  LRESULT OnORVButtonUp(WPARAM id, LPARAM data) override;

  // The clamped score of a kind (0 to 100) and whether one of the five is below the level.
  static int KindScore(const std::wstring& lesson, int kind);
  static bool BelowAcceptance(const std::wstring& lesson, int level);

  TButtonText* GetFeedbackSubtitle() const { return m_pSubtitleLabel.get(); }
  TButtonText* GetScoreLabel(int k) const { return m_arrScores[static_cast<std::size_t>(k)].get(); }
  TButtonText* GetMessageLabel() const { return m_pMessage.get(); }
  TButtonPush* GetNextLessonButton() const { return m_pNext.get(); }
  TButtonPush* GetRepeatButton() const { return m_pRepeat.get(); }

 private:
  void FillTexts();
  std::wstring ChapterTitle() const;

  std::unique_ptr<TButtonText> m_pSubtitleLabel;
  std::unique_ptr<TButtonText> m_pScoreHeading;
  std::array<std::unique_ptr<TButtonText>, kKinds> m_arrKindLabels;
  std::array<std::unique_ptr<TButtonText>, kKinds> m_arrScores;
  std::unique_ptr<TButtonText> m_pMessage;
  std::unique_ptr<TButtonPush> m_pNext;
  std::unique_ptr<TButtonPush> m_pRepeat;
};
