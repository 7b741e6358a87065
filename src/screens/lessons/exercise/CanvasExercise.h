// The exercise screen (canvases 509 vocabulary practice, 511 dialog exercises, 512 reading
// exercises): the current lesson's exercises of the screen's mode under group headings, as a
// column of radio buttons and as a sub-menu under the lesson's activity menu; a chosen exercise
// opens its dialog (the player) in the exercise area with the area's action buttons and its
// sequence number as its item number; a chosen heading or grammar topic opens the shared browser
// there instead. Commands above 20000 go to the player as the command less 20000. The screen is
// the players' host (IExerciseHost): its option word is their mode flags.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "exercises/IExerciseHost.h"
#include "screens/lessons/CanvasLessonBase.h"
#include "screens/lessons/exercise/ExerciseMenu.h"

class CAOMenu;
class CExerciseDlg;
class CExerciseMenuItem;
class ORVActivityMenuPanel;
class TButtonPush;
class TButtonText;
class TWebBrowser;

class CCanvasExercise : public CCanvasLessonBase, public IExerciseHost {
  DECLARE_DYNCREATE(CCanvasExercise)

 public:
  static constexpr int kVocabularyMode = 0x01;
  static constexpr int kDialogMode = 0x02;
  static constexpr int kReadingMode = 0x04;
  static constexpr int kFixedTypingMode = 0x10;
  static constexpr int kAllGroupsMode = 0x80;
  static constexpr int kAllGroupsNoNameMode = 0x200;
  static constexpr int kSubMenuBase = 11000;
  static constexpr int kCategoryBase = 11200;
  static constexpr int kCategoryLast = 11599;
  static constexpr int kNotSelected = 99;
  static constexpr int kActionButtons = 4;
  static constexpr RECT kPlayerRect{20, 122, 577, 515};
  static constexpr RECT kHeaderRect{20, 72, 577, 122};

  explicit CCanvasExercise(int constructionValue = 0);
  ~CCanvasExercise() override;

  // TCanvas, CCanvasBase and CCanvasLessonBase operations.
  void OnSelect(UINT canvasId, UINT param) override;
  void InitCanvas() override;
  std::wstring GetLibraryName() override { return L"global.trl"; }
  void ConstructObjects() override;
  void OnCanvasKillActive() override;
  void OnCanvasSetActive() override;
  std::wstring GetSubtitleText() override;
  BOOL GetSidePanelRect(RECT&) override { return FALSE; }
  std::wstring GetActivityItemName() override;
  CAOMenu* GetOptionMenu() override { return m_pOptionsMenu.get(); }
  BOOL HasSubMenu() override { return TRUE; }
  ORVActivityMenuPanel* GetSubMenu() override { return m_pSubMenu.get(); }
  LRESULT OnORVButtonUp(WPARAM id, LPARAM data) override;

  // IExerciseHost.
  plat::CWnd* GetHostWindow() override { return this; }
  int GetExerciseFlags() override { return m_iOptionWord; }
  int GetRequestedQuestionCount() override { return m_iRequestedQuestions; }
  void AddToRunningTotal(int correct) override { m_iRunningTotal += correct; }
  int GetRunningTotal() override { return m_iRunningTotal; }
  void SelectHostLibrary(int kind) override { SelectLibrary(kind); }
  void ShowCharBar(BOOL show, POINT at) override;

  // The screen's own operations.
  virtual void OnExerciseCommand99() {}
  virtual void SetSpeechHint(int) {}
  virtual RECT GetExerciseAreaRect() { return m_rcExerciseArea; }
  virtual void ShowCategoryPage(int) {}
  virtual void ShowContentPanel(const RECT& rc);
  virtual void CloseContentPanel();
  virtual void BuildSubMenuPanel();
  virtual BOOL GetSubMenuRect(RECT& rc);
  virtual BOOL GetSubMenuLayoutRect(RECT& rc);
  virtual void BuildExerciseList();
  virtual void BuildExerciseButtons();
  virtual void UpdateExerciseButtons(int index);
  virtual void SelectSubMenuEntry(int id);
  virtual void ShowCategory(int param);
  virtual void ShowGrammarCategory(int param);
  virtual BOOL GetHeaderRect(RECT& rc);
  virtual BOOL GetNameRect(RECT& rc);
  virtual BOOL GetPlayerRect(RECT& rc);
  virtual BOOL GetOptionsMenuRect(RECT& rc);
  virtual BOOL GetOptionsMenuLayoutRect(RECT& rc);
  virtual void SetExerciseTitle(const std::wstring& text) { m_strExerciseTitle = text; }
  virtual CAOMenu* CreateOptionsMenu(const std::wstring& header, const std::wstring& prefix, int menuLeft,
                                     int menuTop, int optionsTop);

  void SetExerciseFlags(int optionWord) { m_iOptionWord = optionWord; }
  void ShowExerciseText(const std::wstring& text);
  int SetExerciseItem(int exerciseNumber);
  void SelectListExercise(const CExerciseMenuItem& item) { SetExerciseItem(item.m_iID); }
  void SetPanelTitle(const std::wstring& text);
  // Pauses, removes, destroys and deletes the running player.
  void CloseExercisePlayer();

  // The player an exercise type calls for (null for none), constructed, given the buttons and
  // created as a child of the screen.
  std::unique_ptr<CExerciseDlg> CreateExercisePlayer(const CExerciseMenuItem& item);
  // The players of the types that come with their own dialogs (ExerciseDialogFactory.h),
  // constructed, given the buttons and created; null for a type without one.
  std::unique_ptr<CExerciseDlg> CreateFurtherPlayer(const CExerciseMenuItem& item);

  // What the tests look at.
  CExerciseDlg* GetPlayer() const { return m_pPlayer.get(); }
  int GetOptionWord() const { return m_iOptionWord; }
  int GetSelectedId() const { return m_iSelectedId; }
  int GetCurrentItem() const { return m_iCurrentItem; }
  const std::vector<std::unique_ptr<CExerciseMenuItem>>& GetMenuItems() const { return m_menu.m_arrItems; }
  int GetSequenceNumber(int position) const { return m_menu.SequenceAt(position); }
  TButtonPush* GetActionButton(int i) const { return m_arrActionButtons[static_cast<std::size_t>(i)].get(); }
  TButtonText* GetNameLabel() const { return m_pNameLabel.get(); }
  const std::wstring& GetPanelTitle() const { return m_strPanelTitle; }
  const std::wstring& GetExerciseTitle() const { return m_strExerciseTitle; }
  TWebBrowser* GetContentPage() const { return m_pContentPage; }
  int GetCategoryFilter() const { return m_iCategoryFilter; }

 protected:
  bool OnMessage(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  void OnWindowPosChanged(plat::WINDOWPOS* pos) override;
  void OnDestroy() override;
  void CreateActionButtons(TCtrlLayout* area);
  void DeleteActionButtons();
  void DeleteMenu();
  void OpenItem(int index);

  exmenu::Menu m_menu;
  TWebBrowser* m_pContentPage = nullptr;
  RECT m_rcExerciseArea{};
  std::wstring m_strLessonKey = L"-1";
  std::unique_ptr<CExerciseDlg> m_pPlayer;
  int m_iOptionWord = kDialogMode;
  int m_iCurrentItem = 0;
  BOOL m_bButtonsBuilt = FALSE;
  std::array<std::unique_ptr<TButtonPush>, kActionButtons> m_arrActionButtons;
  std::unique_ptr<ORVActivityMenuPanel> m_pSubMenu;
  int m_iSelectedId = kNotSelected;
  int m_iExerciseType = 0;
  COLORREF m_crBackground = 0;
  std::unique_ptr<TButtonText> m_pNameLabel;
  std::wstring m_strNameText;
  void* m_pOutsideContext = nullptr;
  std::wstring m_strPanelTitle;
  std::wstring m_strExerciseTitle;
  RECT m_rcPlayer = kPlayerRect;
  int m_iCategoryFilter = 0;
  std::unique_ptr<CAOMenu> m_pOptionsMenu;
  int m_iConstructionValue = 0;
  BOOL m_bRelayout = FALSE;
  UINT m_nCanvasShown = 0;
  int m_iRequestedQuestions = 0;
  int m_iRunningTotal = 0;
};
