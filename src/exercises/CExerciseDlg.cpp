/*
 * Provides the common frame for exercise dialogs: feedback picture, tooltip, pane borders, sounds,
 * recording control and score saving. OnInitDialog builds the shared controls; after that, showing
 * the window starts the exercise and hiding it ends it. Button messages reach the virtual
 * OnExerciseCommand through OnMessage, so a derived class handles its own commands and passes the
 * rest down. SaveScore sends a result through m_attempts, which decides whether anything reaches
 * the score store. Derived classes that override the start, end or destroy steps need to call
 * these versions too.
 */
#include "exercises/CExerciseDlg.h"

#include "app/MainFrame.h"
#include "app/lessons/scores/ScoreStore.h"
#include "exercises/IExerciseHost.h"
#include "framework/base/AppVariables.h"
#include "framework/base/WinApp.h"
#include "framework/controls/CAnimation.h"
#include "framework/controls/TButtonPush.h"
#include "framework/windows/LayoutString.h"
#include "framework/windows/TCtrlDescription.h"
#include "framework/windows/TCtrlLayout.h"
#include "framework/windows/TFrameWindow.h"
#include "framework/windows/TLayoutFocusItem.h"
#include "platform/controls/ToolTipControlMessages.h"
#include "platform/core/Clock.h"
#include "platform/draw/Gdi.h"
#include "platform/draw/RectFunctions.h"
#include "platform/window/InputApi.h"
#include "platform/window/PaintApi.h"
#include "platform/window/WindowApi.h"
#include "speech/TSpeechRec.h"

IMPLEMENT_DYNAMIC(CExerciseDlg, TDialog)

namespace {

constexpr int kStopSoundsAndMovies = 3;
constexpr int kFeedbackRight = 10;  // the picture's right edge from the client's right edge
constexpr int kFeedbackTop = 5;
constexpr POINT kCharBarPoint{261, 498};
constexpr RECT kFeedbackRect{400, 10, 444, 56};
constexpr UINT kSetMaxTipWidth = WM_USER + 24;  // the tooltip's widest line

// Runs while the base class is being constructed, so it takes the host as an argument; without a
// host the dialog gets no parent.
plat::CWnd* HostWindow(IExerciseHost* host) { return host ? host->GetHostWindow() : nullptr; }

}  // namespace

CExerciseDlg::CExerciseDlg(UINT templateId, IExerciseHost* host, int noScore, const std::wstring& title)
    : TDialog(templateId, HostWindow(host), L"", title, 0, 0),
      m_iPaneBorderThick(GetAppInt(L"PANE_BORDER_THICK")),
      m_iPaneBorderThin(GetAppInt(L"PANE_BORDER_THIN")),
      m_crPaneBorder(GetAppColor(L"PANE_BORDER_COLOR")),
      m_iNoScore(noScore),
      m_pHost(host) {}

CExerciseDlg::~CExerciseDlg() {
  m_pSpeechRec.reset();
  if (m_toolTip.m_hWnd) m_toolTip.DestroyWindow();
}

// Null when the main frame is missing or of another type, so callers test the result.
TFrameWindow* CExerciseDlg::GetFrame() const { return dynamic_cast<TFrameWindow*>(GetMainFrame()); }

std::wstring CExerciseDlg::ScoreChapter() {
  const auto* frame = dynamic_cast<const CMainFrame*>(GetMainFrame());
  return frame ? frame->GetCurrentChapterNumber() : std::wstring();
}

void CExerciseDlg::SetSpeechRec(std::unique_ptr<TSpeechRec> control) { m_pSpeechRec = std::move(control); }

// Sounds and movies are stopped before the recognizer starts listening, which keeps them out of
// the recording.
void CExerciseDlg::StartExercise() {
  if (m_pSpeechRec) {
    if (TWinApp* app = GetApp()) app->StopAll(kStopSoundsAndMovies);
    m_pSpeechRec->Activate();
  }
  m_attempts.Restart();
}

int CExerciseDlg::EndExercise() {
  if (m_pSpeechRec) m_pSpeechRec->Deactivate();
  if (TFrameWindow* frame = GetFrame()) frame->StopFrameSound();
  return m_attempts.Restart();
}

// Leaves the attempts and any playing sound alone, unlike EndExercise.
void CExerciseDlg::PauseExercise() {
  if (m_pSpeechRec) m_pSpeechRec->Deactivate();
}

void CExerciseDlg::ShowControls(TButtonPush* first, TButtonPush* second, TButtonPush* third) {
  for (TButtonPush* button : {first, second, third}) {
    if (button && button->m_hWnd) button->ShowWindow(SW_SHOW);
  }
}

// Returns 1 only for the continue command. The notice is posted, not sent, so the parent acts on
// it after this call has returned.
int CExerciseDlg::OnExerciseCommand(int command, LPARAM) {
  if (command != kContinueCommand) return 0;
  if (plat::CWnd* parent = GetParent()) parent->PostMessage(WM_SHAPED_BUTTON_CLICKED, kContinueNotice, 0);
  return 1;
}

// Draws one-pixel rings that grow outwards. Width 3 around 10, 10, 50, 50 ends with a ring at 8,
// 8, 52, 52, so the space around rc must be free.
void CExerciseDlg::DrawPaneBorder(plat::CDC* dc, const RECT& rc, int width, COLORREF color) {
  if (!dc || width <= 0) return;
  HBRUSH brush = plat::CreateSolidBrush(color);
  RECT ring = rc;
  for (int i = 0; i < width; ++i) {
    plat::FrameRect(*dc, &ring, brush);
    plat::InflateRect(&ring, 1, 1);
  }
  plat::DeleteObject(brush);
}

// The two vectors are parallel: OnPaint pairs them by index, so both must grow together. A null
// layout is allowed and means a fixed rectangle. The 10 is just reserved space, not a limit.
void CExerciseDlg::AddPaneBorder(const PaneBorderRecord& record, std::unique_ptr<TCtrlLayout> layout) {
  if (m_arrPaneBorders.empty()) {
    m_arrPaneBorders.reserve(10);
    m_arrPaneLayouts.reserve(10);
  }
  m_arrPaneBorders.push_back(record);
  m_arrPaneLayouts.push_back(std::move(layout));
}

// A width or colour of -1 selects the default; as a COLORREF that is 0xFFFFFFFF, which no RGB
// value produces.
std::unique_ptr<TLayoutFocusItem> CExerciseDlg::CreatePaneBorder(TCtrlLayout* layout, int width, int a,
                                                                 COLORREF color, int b) {
  auto item = std::make_unique<TLayoutFocusItem>(layout);
  item->m_iRingCount = width == -1 ? GetPaneBorderThin() : width;
  item->m_crColor = color == static_cast<COLORREF>(-1) ? GetPaneBorderColor() : color;
  item->m_iMargin = a;
  item->m_iAlwaysVisible = b;
  return item;
}

BOOL CExerciseDlg::OnInitDialog() {
  TDialog::OnInitDialog();
  SetBackColor(GetAppColor(L"EXERCISE_BACKGROUND"));
  TCtrlDescription description;
  description.m_byKind = TCtrlDescription::kWantLayout | TCtrlDescription::kWantText;
  description.m_nStringId = kLayoutString;
  RECT place = kFeedbackRect;
  std::wstring art = L"ANI_EXERCISE_ITEMS_SCORE";
  // The layout string can move the picture and change its art; an empty text keeps the default
  // art.
  if (LoadCtrlString(description)) {
    place = description.m_stRect;
    if (!description.m_strText.empty()) art = description.m_strText;
  }
  m_pFeedback = std::make_unique<CAnimation>(0, CAnimation::kDrawStretch);
  m_pFeedback->SetVisibleOnCreate(0);
  m_pFeedback->LoadAnimation(art, 0, 0);
  // The placeholder is a plain static of the template, with no window object of its own.
  if (const HWND placeholder = plat::GetDlgItem(m_hWnd, kFeedbackPlaceholder)) {
    // The placeholder must still exist here, because the picture is created in its place; it is
    // destroyed afterwards.
    m_pFeedback->CreateInPlaceOf(this, kFeedbackPlaceholder, &place, 0, 0);
    plat::DestroyWindow(placeholder);
  } else {
    m_pFeedback->CreateInPlaceOf(this, 0, &place, 0, 0);
  }
  m_pFeedback->SetBackColor(GetAppColor(L"BLACK"));
  m_pFeedback->SetStretchDib(1);
  if (m_pFeedback->m_hWnd) m_pFeedback->ShowWindow(SW_HIDE);
  m_ptCharBar = kCharBarPoint;
  if (m_toolTip.Create(this)) {
    m_toolTip.Activate(FALSE);
    // Setting a maximum width is what lets a tooltip show line breaks. The 32767 for autopop is in
    // milliseconds, so a tip stays for about 32 seconds.
    m_toolTip.SendMessage(kSetMaxTipWidth, 0, 32767);
    m_toolTip.SetDelayTime(plat::TTDT_AUTOPOP, 32767);
    m_toolTip.SetDelayTime(plat::TTDT_INITIAL, 10);
    m_toolTip.SetDelayTime(plat::TTDT_RESHOW, 10);
  }
  return TRUE;
}

BOOL CExerciseDlg::PreTranslateMessage(plat::MSG* msg) {
  if (msg->message == WM_KEYDOWN && (msg->wParam == VK_ESCAPE || msg->wParam == VK_RETURN)) {
    const HWND focus = plat::GetFocus();
    // Dialogs normally take Escape as cancel and Return as OK. Both are dropped here unless an
    // edit control has the focus, so a stray key cannot close the exercise.
    if (!focus || plat::GetClassNameW(focus) != L"Edit") return TRUE;
  }
  if (msg->message >= WM_MOUSEMOVE && msg->message <= WM_MBUTTONUP && msg->message != WM_LBUTTONDBLCLK &&
      msg->message != WM_RBUTTONDBLCLK && m_toolTip.m_hWnd)
    m_toolTip.RelayEvent(msg);
  return TDialog::PreTranslateMessage(msg);
}

bool CExerciseDlg::OnMessage(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  switch (msg) {
    case WM_SHAPED_BUTTON_CLICKED:
      *result = OnExerciseCommand(static_cast<int>(wParam), lParam);
      return true;
    case WM_EXERCISE_TOOLTIPS:
      if (wParam == kTooltipsOn) {
        m_toolTip.Reset();
      } else if (m_toolTip.m_hWnd) {
        m_toolTip.Activate(FALSE);
      }
      *result = 0;
      return true;
    case WM_EXERCISE_RESULT_SOUND:
      // Any wParam other than 1 plays the wrong-answer sound.
      PlaySound(wParam == 1 ? L"SND_EX_CORRECT" : L"SND_EX_WRONG", 0, FALSE);
      *result = 1;
      return true;
    case WM_EXERCISE_PRAISE:
      PlaySound(PraiseSoundName(plat::GetTickCount()), 0, FALSE);
      *result = 1;
      return true;
    case plat::WM_NOTIFY: {
      auto* info = reinterpret_cast<plat::NMTTDISPINFOW*>(lParam);
      if (info && info->hdr.code == plat::TTN_NEEDTEXTW && info->hdr.idFrom == 0) {
        // The tooltip reads this pointer after the handler has returned, so it comes from
        // m_toolTip and not from a local string.
        info->lpszText = m_toolTip.OnNeedText(GetToolTipText());
        *result = 1;
        return true;
      }
      break;
    }
    default:
      break;
  }
  return TDialog::OnMessage(msg, wParam, lParam, result);
}

// Each showing starts the exercise anew through the virtual call, so StartExercise must cope with
// being run repeatedly.
void CExerciseDlg::OnShowWindow(BOOL show, UINT status) {
  TDialog::OnShowWindow(show, status);
  if (show == 1) {
    StartExercise();
  } else {
    EndExercise();
  }
}

void CExerciseDlg::OnWindowPosChanged(plat::WINDOWPOS* pos) {
  TDialog::OnWindowPosChanged(pos);
  // The message can arrive before OnInitDialog has made the picture or after OnDestroy has
  // released it.
  if (!m_pFeedback || !m_pFeedback->m_hWnd) return;
  RECT client;
  GetClientRect(&client);
  RECT rc;
  m_pFeedback->GetWindowRect(&rc);
  const int width = rc.right - rc.left;
  const int height = rc.bottom - rc.top;
  // Keeps the picture in the top right corner: with a client width of 500 and a picture width of
  // 44, left is 446 and the right edge 490. The window rectangle is in screen coordinates and is
  // used for the size alone.
  const int left = client.right - kFeedbackRight - width;
  m_pFeedback->MoveWindow(RECT{left, client.top + kFeedbackTop, left + width, client.top + kFeedbackTop + height},
                          TRUE);
}

void CExerciseDlg::OnPaint() {
  plat::PAINTSTRUCT ps;
  plat::CDC dc;
  dc.Attach(plat::BeginPaint(m_hWnd, &ps));
  RECT client;
  GetClientRect(&client);
  const RECT design = GetRect();
  for (std::size_t i = 0; i < m_arrPaneBorders.size() && i < m_arrPaneLayouts.size(); ++i) {
    // A copy, so the stored design rectangle stays intact and each paint computes from it afresh.
    RECT rc = m_arrPaneBorders[i].m_rc;
    if (TCtrlLayout* layout = m_arrPaneLayouts[i].get()) {
      layout->SetDesignRect(design, rc);
      layout->ComputeRect(rc);
    }
    DrawPaneBorder(&dc, rc, m_arrPaneBorders[i].m_iWidth, m_arrPaneBorders[i].m_crColor);
  }
  DrawFrames(&dc);
  plat::EndPaint(m_hWnd, &ps);
  // The handle belongs to BeginPaint and EndPaint, so dc must let go of it before it is destroyed.
  dc.Detach();
}

void CExerciseDlg::OnDestroy() {
  TDialog::OnDestroy();
  m_pSpeechRec.reset();
  m_pFeedback.reset();
  m_arrPaneBorders.clear();
  m_arrPaneLayouts.clear();
}

void CExerciseDlg::PlaySound(const std::wstring& name, int tag, BOOL async) {
  if (name.empty()) return;
  // Remembered even if there is no frame to play it.
  m_strLastSound = name;
  if (TFrameWindow* frame = GetFrame()) frame->PlayFrameSound(name, tag, async, TRUE);
}

std::wstring CExerciseDlg::PraiseSoundName(DWORD ticks) {
  static const wchar_t* const kNames[] = {L"SND_EX_PRAISE4", L"SND_EX_PRAISE3", L"SND_EX_PRAISE2", L"SND_EX_PRAISE1"};
  // Picks by the clock: 1230 ticks give 123, and 123 & 3 is 3, the last name in the table.
  return kNames[(ticks / 10) & 3];
}

// Kinds 3, 4 and 5 each have three pictures, at frames 2 to 4, 5 to 7 and 8 to 10. For n 4 and
// 1250 ticks, 125 % 3 is 2 and the frame is 7. Other values are frame numbers already, and -1
// means hide.
int CExerciseDlg::FeedbackFrame(int n, DWORD ticks) {
  if (n == -1) return -1;
  const int r = static_cast<int>((ticks / 10) % 3);
  switch (n) {
    case 3: return r + 2;
    case 4: return r + 5;
    case 5: return r + 8;
    default: return n;
  }
}

void CExerciseDlg::ShowFeedback(int n) {
  if (!m_pFeedback || !m_pFeedback->m_hWnd) return;
  const int frame = FeedbackFrame(n, plat::GetTickCount());
  if (frame < 0) {
    m_pFeedback->ShowWindow(SW_HIDE);
    return;
  }
  m_pFeedback->ShowWindow(SW_SHOW);
  m_pFeedback->GotoFrame(frame);
}

// Hands m_attempts a lookup into the stored scores of this chapter and writes only what it
// returns, which may differ from the arguments.
void CExerciseDlg::SaveScore(int correct, int item, int total) {
  const std::wstring chapter = ScoreChapter();
  const int flags = GetParent() && m_pHost ? m_pHost->GetExerciseFlags() : 0;
  const auto stored = m_attempts.Record(
      ExerciseResult{m_iScoreKind, m_iExerciseType, correct, item, total}, m_iItemNumber, flags,
      [&chapter](int kind, int type, int number, int* score, int* sum) {
        return GetExerciseScore(chapter, kind, type, number, score, sum) != 0;
      });
  if (!stored) return;
  // In either grammar mode the returned kind is kept, so the next save starts from it.
  if (flags & (IExerciseHost::kGrammarTopicsMode | IExerciseHost::kGrammarPracticeMode)) m_iScoreKind = stored->m_iKind;
  RecordExerciseScore(stored->m_iKind, stored->m_iType, stored->m_iCorrect, stored->m_iItem, stored->m_iTotal, 1,
                      chapter, 0);
}
