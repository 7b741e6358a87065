// The base of every exercise dialog. A host screen (IExerciseHost) constructs one dialog per
// chosen item, hands it three of its push buttons (ShowControls), creates it as a child in its
// exercise area and shows it: showing starts the exercise, hiding (also the hiding that comes
// before the window is destroyed) ends it. The base gives every exercise the skinned frame on
// EXERCISE_BACKGROUND, the feedback picture in the top right corner (right and wrong marks,
// praise pictures), the right, wrong and praise sounds on the main window's frame-sound channel,
// tooltips, pane borders around laid-out areas, the swallowing of Enter and Escape, the optional
// speech-record control, and the storing of the first attempt's result in the score store.
//
// The eleven virtual operations below, in this order, are the contract between hosts and
// exercises. The host's buttons carry command values 20000 + n; the host passes every command
// above 20000 to OnExerciseCommand as n. A host-driven dialog posts WM_APP+100 with 99 to its
// host when it has finished.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "exercises/ExerciseAttempts.h"
#include "framework/controls/TToolTip.h"
#include "framework/windows/TDialog.h"

class CAnimation;
class IExerciseHost;
class TButtonPush;
class TFrameWindow;
class TLayoutFocusItem;
class TSpeechRec;

inline constexpr UINT WM_EXERCISE_TOOLTIPS = WM_APP + 51;
inline constexpr UINT WM_EXERCISE_CLICK = WM_APP + 67;
inline constexpr UINT WM_EXERCISE_BUTTON = WM_APP + 100;
inline constexpr UINT WM_EXERCISE_RESULT_SOUND = WM_APP + 101;
inline constexpr UINT WM_EXERCISE_PRAISE = WM_APP + 102;

class CExerciseDlg : public TDialog {
  DECLARE_DYNAMIC(CExerciseDlg)

 public:
  static constexpr int kHostCommandBase = 20000;
  static constexpr WPARAM kFinished = 99;
  static constexpr int kTooltipsOn = 999;
  static constexpr UINT kLayoutString = 61236;
  static constexpr int kFeedbackPlaceholder = 1262;
  static constexpr int kContinueCommand = 1733;
  static constexpr int kContinueNotice = 1563;
  static constexpr int kDialogKind = 8;

  // An area framed by OnPaint: its rectangle in design coordinates, the number of one-pixel
  // frames and their colour.
  struct PaneBorderRecord {
    RECT m_rc{};
    int m_iWidth = 0;
    COLORREF m_crColor = 0;
  };

  CExerciseDlg(UINT templateId, IExerciseHost* host, int noScore, const std::wstring& title);
  ~CExerciseDlg() override;

  // 1. Called when the dialog is shown: activates the speech-record control; the attempt count restarts.
  virtual void StartExercise();
  // 2. Called when the dialog is hidden: deactivates the speech-record control, stops the frame
  //    sound; the attempt count restarts; the count it had.
  virtual int EndExercise();
  // 3. The host's three command buttons; the base shows them all.
  virtual void ShowControls(TButtonPush* first, TButtonPush* second, TButtonPush* third);
  // 4. The tip of the tool under the mouse.
  virtual std::wstring GetToolTipText() { return {}; }
  // 5. A command from a host button (n of 20000 + n) or a child control; non-zero when handled.
  virtual int OnExerciseCommand(int command, LPARAM argument);
  // 6 to 10. Pane borders.
  virtual void DrawPaneBorder(plat::CDC* dc, const RECT& rc, int width, COLORREF color);
  virtual void AddPaneBorder(const PaneBorderRecord& record, std::unique_ptr<TCtrlLayout> layout);
  virtual int GetPaneBorderThick() { return m_iPaneBorderThick; }
  virtual int GetPaneBorderThin() { return m_iPaneBorderThin; }
  virtual COLORREF GetPaneBorderColor() { return m_crPaneBorder; }
  // 11. Called by the host before it destroys the dialog: the recogniser stops listening.
  virtual void PauseExercise();

  // The number of the item within the host's list, set by the host before showing.
  void SetItemNumber(int item) { m_iItemNumber = item; }
  int GetItemNumber() const { return m_iItemNumber; }
  int GetScoreKind() const { return m_iScoreKind; }
  int GetExerciseType() const { return m_iExerciseType; }
  int GetNoScore() const { return m_iNoScore; }
  IExerciseHost* GetHost() const { return m_pHost; }
  CAnimation* GetFeedbackPicture() const { return m_pFeedback.get(); }
  TSpeechRec* GetSpeechRec() const { return m_pSpeechRec.get(); }
  const ExerciseAttempts& GetAttempts() const { return m_attempts; }
  POINT GetCharBarPoint() const { return m_ptCharBar; }
  // The name of the sound the dialog last asked the main window to play.
  const std::wstring& GetLastSound() const { return m_strLastSound; }

  BOOL OnInitDialog() override;
  BOOL PreTranslateMessage(plat::MSG* msg) override;

  // Records an attempt: only the first since the last show or hide can be stored, and only when
  // its percentage beats the stored one; filed under the frame's current chapter.
  void SaveScore(int correct, int item, int total);
  // A focus item that frames the child of that layout (-1: the thin width, the border colour).
  std::unique_ptr<TLayoutFocusItem> CreatePaneBorder(TCtrlLayout* layout, int width, int a, COLORREF color, int b);
  // 0, 1 the right and wrong marks; -1 hides; 3, 4, 5 one of the three praise pictures of a
  // group (frames 2-4, 5-7, 8-10); any other n shows frame n.
  void ShowFeedback(int n);
  void ShowResultMark(int correct) { ShowFeedback(correct == 1 ? 0 : 1); }
  void PlayResultSound(int correct) { SendMessage(WM_EXERCISE_RESULT_SOUND, static_cast<WPARAM>(correct), 0); }
  void PlayPraise() { SendMessage(WM_EXERCISE_PRAISE, 0, 0); }
  // The praise sound of a tick count (one of SND_EX_PRAISE1 to 4).
  static std::wstring PraiseSoundName(DWORD ticks);
  // The feedback frame ShowFeedback shows for n at a tick count (-1: hidden).
  static int FeedbackFrame(int n, DWORD ticks);

 protected:
  bool OnMessage(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  void OnShowWindow(BOOL show, UINT status) override;
  void OnWindowPosChanged(plat::WINDOWPOS* pos) override;
  void OnPaint() override;
  void OnDestroy() override;

  // The main window, which plays the exercise sounds; null without one.
  TFrameWindow* GetFrame() const;
  // Plays a sound on the main window's frame-sound channel (async: without waiting).
  void PlaySound(const std::wstring& name, int tag, BOOL async);
  // The chapter under which results are looked up and stored: the frame's current chapter.
  static std::wstring ScoreChapter();
  void SetSpeechRec(std::unique_ptr<TSpeechRec> control);

  int m_iItemNumber = 0;
  std::unique_ptr<TSpeechRec> m_pSpeechRec;
  POINT m_ptCharBar{0, 0};
  int m_iScoreKind = 0;
  int m_iExerciseType = 0;
  TToolTip m_toolTip{32, 20};
  ExerciseAttempts m_attempts;
  std::unique_ptr<CAnimation> m_pFeedback;
  std::vector<PaneBorderRecord> m_arrPaneBorders;
  std::vector<std::unique_ptr<TCtrlLayout>> m_arrPaneLayouts;
  int m_iPaneBorderThick = 0;
  int m_iPaneBorderThin = 0;
  COLORREF m_crPaneBorder = 0;
  int m_iNoScore = 0;
  IExerciseHost* m_pHost = nullptr;
  std::wstring m_strLastSound;
};
