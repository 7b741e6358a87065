// The course program's main window and the host of every screen: it registers the program's
// screens by canvas id (a row only when its screen class exists in this build), carries out
// the navigation requests (WM_APP + 64), paints the band and the language header above the
// screens, opens chapters and their libraries, and at close stores the window placement and
// the signed-in user's data. The same class serves as an embedded frame inside a screen, which
// registers only the card game's and the small conversation's rows.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "app/CharBarDlg.h"
#include "app/InfoManagerRef.h"
#include "framework/windows/TFrameWindow.h"

class CLoginDlg;
class MainMenuBar;
class ORVActivityMenuPanel;
class TCanvas;
class TResourceBackDrop;

inline constexpr UINT WM_NAVIGATE = WM_APP + 64;
inline constexpr UINT WM_EMBEDDED_FRAME_CLOSED = WM_APP + 3001;

class CMainFrame : public TFrameWindow {
  DECLARE_DYNAMIC(CMainFrame)

 public:
  static constexpr UINT kMenuFirst = 61940;
  static constexpr UINT kMenuLast = 62439;
  static constexpr UINT kMenuBase = 61440;
  static constexpr int kBandBottom = 20;
  static constexpr int kBandInvalidateBottom = 70;
  static constexpr COLORREF kBandColour = 0x028D6B63;
  static constexpr int kHelpContext = 15;
  static constexpr int kHelpTopic = 0;

  CMainFrame(CMainFrame* parent, int embedded, UINT firstCanvasId);
  ~CMainFrame() override;

  // Creates the window, then sets the frame up as its creation message would (the frame's
  // window class is not the class library's, so WM_CREATE reaches the object only here).
  BOOL Create(UINT helpId) override;
  void GetCreateParams(CreateParams& params) override;
  HICON GetFrameIcon() override;
  void CloseSpeechDatabase() override;
  void GoToTarget(NavTarget* target) override;
  void OnCanvasActivating(TCanvas* canvas) override;

  // The navigation request: 1 when a screen was shown (or was already current), else 0.
  int ActivateCanvasDef(UINT id, UINT data);
  void OnMenuCommand(UINT commandId);
  void ShowContextHelp();
  void ShowHelpContents();
  // The About dialog, modal.
  virtual void ShowAboutBox();

  // 1 opened (or already open), 0 not opened.
  int OpenChapter(const std::wstring& chapter, BOOL withResources);
  // 1 library made current, 0 not found or not made current, -1 no course disk given.
  int FindChapterLibrary(const std::wstring& number);

  void SetCurrentUser(const std::wstring& name);
  // Whether the user who signed in last is new (the home screen chooses its options by it).
  void SetNewUser(BOOL isNew) { m_bNewUser = isNew; }
  BOOL IsNewUser() const { return m_bNewUser; }
  const std::wstring& GetCurrentUser() const { return m_strUserName; }
  void SetMoviePalette(int number);
  const std::wstring& GetMoviePalette() const { return m_strMoviePalette; }
  int GetMovieNumber() const { return m_iMovieNumber; }
  // The number of the current activity (0 for none); the orientation tour shows the table of
  // contents' entry of that number.
  void SetCurrentActivity(int number) { m_iCurrentActivity = number; }
  int GetCurrentActivity() const { return m_iCurrentActivity; }
  // An embedded frame has no lesson of its own: it answers its parent's.
  std::wstring GetCurrentChapter() const {
    return m_pParentFrame ? m_pParentFrame->GetCurrentChapter() : m_strContentKey;
  }
  const std::wstring& GetCurrentChapterNumber() const { return m_strChapterNumber; }
  const std::wstring& GetPreviousChapterNumber() const { return m_strPrevChapterNumber; }
  UINT GetCurrentCanvasId() const { return m_nCurrentCanvasId; }
  TCanvas* GetHomeCanvas() const { return m_pHomeCanvas; }
  MainMenuBar* GetMenuBar() const { return m_pMenuBar.get(); }
  // The activity menu a lesson screen leaves here for the next one, of either kind: the frame
  // owns it (null until a lesson screen leaves one), the lesson screen showing it only borrows it.
  // The frame deletes the kept menus before its screens, so a screen's destructor never touches
  // the menu it borrowed.
  std::unique_ptr<ORVActivityMenuPanel>& GetActivityMenuSlot(BOOL comprehensive) {
    return comprehensive ? m_pCompActivityMenu : m_pBasicActivityMenu;
  }
  // The basic words screen's topic menu, kept for the whole run in the same way.
  std::unique_ptr<ORVActivityMenuPanel>& GetEssentialWordsMenuSlot() { return m_pEssentialWordsMenu; }
  // Shows or hides this frame's special-character bar (see CharBarHost::Show).
  POINT ShowCharBar(BOOL show, const POINT* position);
  const CharBarHost& GetCharBar() const { return m_charBar; }
  InfoManagerRef& GetInfoManagerRef();
  BOOL IsEmbeddedFrame() const { return m_iEmbedded != 0; }
  // The screen that opens an embedded frame marks it here; its closing clears the mark.
  void SetEmbeddedFrame(HWND frame) {
    m_bEmbeddedOpen = frame != nullptr;
    m_hEmbeddedFrame = frame;
  }
  // The embedded frame marked open, null when none.
  HWND GetEmbeddedFrame() const { return m_bEmbeddedOpen ? m_hEmbeddedFrame : nullptr; }
  // A frame made with new (the embedded one) that belongs to its window from here: it is deleted
  // when its window goes. A frame owned elsewhere never calls it.
  void DeleteWithWindow() { m_bDeleteWithWindow = true; }
  // After an embedded frame was made: this frame takes no input until that frame is gone
  // (WM_EMBEDDED_FRAME_CLOSED ends the state).
  void BeginModalState();
  BOOL IsInModalState() const { return m_bModalState; }
  // Forgets the process-wide one-shot states (the thread's start, the store reference), as in a
  // new process (tests).
  static void ForgetProcessState();
  // Saves the signed-in user's unsaved data (results, statistics, track marks).
  void SaveUserData();

 protected:
  void PreCreateWindow(plat::CREATESTRUCTW& cs) override;
  bool OnMessage(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  // The drop-down entries of the menu bar (61440 + a command) become navigation requests.
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  int OnCreate(plat::CREATESTRUCTW* cs) override;
  void OnPaint() override;
  void OnSize(UINT type, int cx, int cy) override;
  void OnActivate(UINT state, HWND other, BOOL minimized) override;
  void OnKeyUp(UINT vk, UINT repeat, UINT flags) override;
  // A click on the frame's own minimise or close button.
  void OnLButtonDown(UINT flags, POINT pt) override;
  void OnClose() override;
  // An embedded frame deletes itself once its window is gone.
  void PostNcDestroy() override;

  // Opens a text with the shell's "open" verb; the shell's result.
  virtual INT_PTR OpenText(const std::wstring& text);
  // Shows the sign-in dialog modally; its result.
  virtual INT_PTR RunSignIn(CLoginDlg& dialog);
  // Calls the help viewer with the help file, a command and its data.
  virtual void CallHelp(const std::wstring& file, int command, DWORD_PTR data);
  // Ends the run once the window is gone.
  virtual void EndRun();

 private:
  void RegisterScreens(bool embedded);
  void CreateMenuBar();
  int ScreenRequest(UINT id, UINT data);
  void SizeChoice(UINT id, UINT data);
  void OpenAddress(const wchar_t* variable);
  // After a sign-in: the home screen shows the learner, the window takes the learner's placement.
  void AfterSignIn();
  void ApplyUserPlacement();
  std::wstring HelpFile() const;
  // Closes the embedded frame this frame opened (the program ends while it is shown).
  void DestroyEmbeddedFrame();

  CMainFrame* m_pParentFrame = nullptr;
  int m_iEmbedded = 0;
  UINT m_nCurrentCanvasId = 0;
  std::wstring m_strChapterNumber;
  std::wstring m_strPrevChapterNumber;
  std::wstring m_strUserName;
  std::wstring m_strMoviePalette;
  int m_iMovieNumber = 0;
  int m_iCurrentActivity = 0;
  TCanvas* m_pHomeCanvas = nullptr;
  std::unique_ptr<TResourceBackDrop> m_pHeader;
  std::unique_ptr<MainMenuBar> m_pMenuBar;
  BOOL m_bEmbeddedOpen = FALSE;
  HWND m_hEmbeddedFrame = nullptr;
  BOOL m_bModalState = FALSE;
  bool m_bDeleteWithWindow = false;
  BOOL m_bBusy = FALSE;
  BOOL m_bFirstPaintTraced = FALSE;
  BOOL m_bCreated = FALSE;
  BOOL m_bNewUser = TRUE;
  InfoManagerRef m_infoManager;
  CharBarHost m_charBar;
  std::unique_ptr<ORVActivityMenuPanel> m_pCompActivityMenu;
  std::unique_ptr<ORVActivityMenuPanel> m_pBasicActivityMenu;
  std::unique_ptr<ORVActivityMenuPanel> m_pEssentialWordsMenu;
};

// The map from canvas id to the variable that completes the screen's intro sound.
class CanvasSoundMap {
 public:
  CanvasSoundMap();
  // 1 and the variable's name when the id is in the map, else 0.
  int Lookup(UINT canvasId, std::wstring& name) const;

 private:
  std::map<UINT, const wchar_t*> m_map;
};
CanvasSoundMap& GetCanvasSoundMap();
