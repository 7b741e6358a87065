/*
 * Makes the controls of the feedback screen with empty labels and fills them at each activation
 * from the current lesson's scores, the course records and the learner's preferences.
 * ConstructObjects must have run for the texts to appear, since FillTexts skips controls that do
 * not exist yet. The lesson is asked of the main frame each time and not stored here, so texts and
 * button actions follow whatever chapter is open. Both buttons end in a posted navigation message,
 * apart from Next when no lesson follows or the next one does not open.
 */
#include "screens/lessons/CanvasLessonFeedback.h"

#include <algorithm>

#include "app/CourseItems.h"
#include "app/MainFrame.h"
#include "app/UserPreferences.h"
#include "app/lessons/TrackLessons.h"
#include "app/lessons/scores/ScoreStore.h"
#include "data/CDATAGCourseItems.h"
#include "data/CDATAUsrPreferences.h"
#include "framework/base/AppVariables.h"
#include "framework/base/FormatReordered.h"
#include "framework/base/WinApp.h"
#include "framework/controls/TButtonPush.h"
#include "framework/controls/TButtonText.h"

IMPLEMENT_DYNCREATE(CCanvasLessonFeedback, CCanvasBase)

namespace {

constexpr wchar_t kMissingResource[] = L"(missing resource data)";
constexpr wchar_t kMissingScore[] = L"(missing score data)";
constexpr int kLabelStyle = 82;
constexpr int kHeadingStyle = 92;
constexpr int kMessageFlags = 16;
constexpr int kButtonStyles[] = {89, 90, 90};
constexpr int kButtonSlices = 2;
// Runs parallel to kKindOrder: entry k labels the score of kind kKindOrder[k], so entry 1 stands
// beside kind 8. Reordering one array without the other puts scores beside the wrong labels.
constexpr const wchar_t* kKindLabels[] = {L"FEEDBACK_VOCABULARY_LABEL", L"FEEDBACK_DIALOG_LABEL",
                                          L"FEEDBACK_READING_LABEL", L"FEEDBACK_GRAMMAR_LABEL",
                                          L"FEEDBACK_CONVERSATION_LABEL"};

CMainFrame* MainFrame() { return dynamic_cast<CMainFrame*>(GetMainFrame()); }

// Without a main frame of the expected class the name is empty, and the lookups below run with
// that empty name.
std::wstring CurrentLesson() {
  const CMainFrame* frame = MainFrame();
  return frame ? frame->GetCurrentChapter() : std::wstring();
}

}  // namespace

CCanvasLessonFeedback::CCanvasLessonFeedback() = default;

CCanvasLessonFeedback::~CCanvasLessonFeedback() = default;

// Clamping keeps stray stored values out of both the display and the comparison: 130 counts as 100
// and -1 as 0.
int CCanvasLessonFeedback::KindScore(const std::wstring& lesson, int kind) {
  return std::clamp(GetChapterKindScore(lesson, kind), 0, 100);
}

// The comparison is strict: with level 80 a score of 80 passes and 79 does not. Level 0 can never
// give true, because KindScore does not go below 0.
bool CCanvasLessonFeedback::BelowAcceptance(const std::wstring& lesson, int level) {
  return std::any_of(kKindOrder.begin(), kKindOrder.end(), [&](int kind) { return KindScore(lesson, kind) < level; });
}

std::wstring CCanvasLessonFeedback::ChapterTitle() const {
  const CDATAGCourseItems* item = FindCourseItemByName(CurrentLesson());
  return item ? item->m_strTitle : std::wstring();
}

std::wstring CCanvasLessonFeedback::GetTitleText() {
  std::wstring title;
  if (!FormatReordered(title, GetTitleResName(), ChapterTitle())) return kMissingResource;
  return title;
}

void CCanvasLessonFeedback::ConstructObjects() {
  CCanvasBase::ConstructObjects();
  // Keeps the control in out and hands the layout to AddChild. The raw layout pointer is taken
  // before the move, which empties the unique_ptr, and is returned so that later items can be
  // linked to it.
  const auto label = [this](std::unique_ptr<TButtonText>& out, int flags, int style,
                            std::unique_ptr<TCtrlLayout> layout, const RECT& rc) {
    out = std::make_unique<TButtonText>(flags);
    out->CreateLabel(style, L"", rc.left, rc.top, rc.right, rc.bottom, this);
    TCtrlLayout* placed = layout.get();
    AddChild(out.get(), std::move(layout));
    out->ShowWindow(SW_SHOW);
    return placed;
  };
  RECT rc{43, 70, 693, 120};
  label(m_pSubtitleLabel, 0, kLabelStyle, CreateItem(3, 1, rc), rc);
  rc = RECT{163, 140, 663, 170};
  label(m_pScoreHeading, 0, kHeadingStyle, CreateItem(3, 1, rc), rc);
  TCtrlLayout* previous = nullptr;
  for (std::size_t k = 0; k < kKinds; ++k) {
    rc = RECT{263, 190, 413, 210};
    // The first row is placed by its own rectangle and the later ones relative to the label above,
    // so the column has one anchor. Each score is linked to the label of its own row.
    auto layout = previous ? CreateLinkedItem(0, 1, previous, 0, 5, rc) : CreateItem(3, 0, rc);
    previous = label(m_arrKindLabels[k], 0, kLabelStyle, std::move(layout), rc);
    RECT score{0, 0, 100, 20};
    label(m_arrScores[k], 0, kLabelStyle, CreateLinkedItem(0, 0, previous, 30, 0, score), score);
  }
  rc = RECT{163, 360, 613, 420};
  label(m_pMessage, kMessageFlags, kHeadingStyle, CreateItem(3, 1, rc), rc);
  const auto button = [this](std::unique_ptr<TButtonPush>& out, const wchar_t* text, int command,
                             std::unique_ptr<TCtrlLayout> layout, RECT& rc) {
    out = std::make_unique<TButtonPush>();
    out->SetCommand(command);
    out->SetNotifyMode(0);
    out->CreateButtonInParent(GetAppString(text), this, &rc, kButtonStyles[0], kButtonStyles[1], kButtonStyles[2],
                              L"DEFAULT", kButtonSlices);
    TCtrlLayout* placed = layout.get();
    AddChild(out.get(), std::move(layout));
    out->ShowWindow(SW_SHOW);
    return placed;
  };
  rc = RECT{363, 460, 563, 482};
  TCtrlLayout* next = button(m_pNext, L"FEEDBACK_GOTO_NEXT_BTN", kNextCommand, CreateItem(3, 0, rc), rc);
  rc = RECT{363, 460, 563, 482};
  button(m_pRepeat, L"FEEDBACK_REPEAT_BTN", kRepeatCommand, CreateLinkedItem(0, 1, next, 0, 5, rc), rc);
  m_pNext->SetFocus();
}

void CCanvasLessonFeedback::OnCanvasSetActive() {
  CCanvasBase::OnCanvasSetActive();
  SetTitle(GetTitleText());
  FillTexts();
}

void CCanvasLessonFeedback::FillTexts() {
  const std::wstring lesson = CurrentLesson();
  const CMainFrame* frame = MainFrame();
  std::wstring subtitle;
  const std::wstring user = frame ? frame->GetCurrentUser() : std::wstring();
  if (!FormatReordered(subtitle, L"FEEDBACK_SUBTITLE", user, ChapterTitle())) subtitle = kMissingResource;
  if (m_pSubtitleLabel) m_pSubtitleLabel->SetText(subtitle);
  if (m_pScoreHeading) m_pScoreHeading->SetText(GetAppString(L"FEEDBACK_SCORE_LABEL"));
  for (std::size_t k = 0; k < kKinds; ++k) {
    if (m_arrKindLabels[k]) m_arrKindLabels[k]->SetText(GetAppString(kKindLabels[k]));
    std::wstring score;
    if (!FormatReordered(score, L"FEEDBACK_SCORE", KindScore(lesson, kKindOrder[k]))) score = kMissingScore;
    if (m_arrScores[k]) m_arrScores[k]->SetText(score + L"%");
  }
  CDATAUsrPreferences preferences;
  // Unreadable preferences give level 0, which no clamped score is below, so the message then
  // stays hidden.
  const int level = GetUserPreferences(&preferences) ? preferences.m_iAcceptanceLevel : 0;
  if (m_pMessage) {
    m_pMessage->SetText(GetAppString(L"FEEDBACK_MESSAGE_LABEL"));
    m_pMessage->ShowWindow(BelowAcceptance(lesson, level) ? SW_SHOW : SW_HIDE);
  }
  // A button disabled after the last lesson is ready again for a lesson with a next one.
  if (m_pNext) m_pNext->Enable(TRUE);
}

LRESULT CCanvasLessonFeedback::OnORVButtonUp(WPARAM id, LPARAM data) {
  CMainFrame* frame = MainFrame();
  if (id == kNextCommand) {
    // An empty name means that no lesson follows; the button is then disabled and the screen
    // stays.
    const std::wstring next = GetNextLessonName(CurrentLesson());
    if (next.empty()) {
      if (m_pNext) m_pNext->Enable(FALSE);
      return 0;
    }
    // The overview follows only a lesson that opened.
    if (frame && frame->OpenChapter(next, TRUE)) frame->PostMessage(WM_NAVIGATE, kOverview, 0);
    return 0;
  }
  if (id == kRepeatCommand) {
    // The lesson to repeat is the current chapter, so nothing is opened first. The message is
    // posted, so this handler returns before the navigation is handled.
    if (frame) frame->PostMessage(WM_NAVIGATE, kOverview, 0);
    return 0;
  }
  return CCanvasBase::OnORVButtonUp(id, data);
}
