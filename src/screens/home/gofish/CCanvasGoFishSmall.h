// The card game's entry screen (canvas 644) on a display too low for the table: a lesson chooser
// of the lessons that offer the game and the button that opens the game in a frame of its own
// (OpenGoFishFrame) once the chosen lesson's chapter is open.
#pragma once

#include <memory>

#include "screens/lessons/CanvasBase.h"

class CMainFrame;
class CORVLessonComboBox;
class TButtonPush;
class TEdit;
class TTextStyle;

class CCanvasGoFishSmall : public CCanvasBase {
  DECLARE_DYNCREATE(CCanvasGoFishSmall)

 public:
  static constexpr UINT kChooserId = 2000;
  static constexpr int kOpenCommand = 2001;

  CCanvasGoFishSmall();
  ~CCanvasGoFishSmall() override;

  std::wstring GetSectionIconName() override { return L"ANI_ICONS_SECTIONS_SECTIONGAMES"; }
  BOOL GetMainPaneRect(RECT& rc) override;
  BOOL GetSubtitleRect(RECT&) override { return FALSE; }
  void ConstructObjects() override;
  void OnCanvasSetActive() override;
  LRESULT OnORVButtonUp(WPARAM id, LPARAM data) override;

  CORVLessonComboBox* GetChooser() const { return m_pChooser.get(); }
  TButtonPush* GetOpenButton() const { return m_pOpen.get(); }
  bool IsChapterOpen() const { return m_bChapterOpen; }
  CMainFrame* GetGameFrame() const { return m_pGameFrame; }
  // Opens the selected lesson's chapter, then the game's frame; FALSE when either fails.
  BOOL OpenGameFrame();

 protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

 private:
  bool OpenSelectedChapter();

  std::unique_ptr<TTextStyle> m_pFont;
  std::unique_ptr<TEdit> m_pInstruction;
  std::unique_ptr<TEdit> m_pLessonLabel;
  std::unique_ptr<CORVLessonComboBox> m_pChooser;
  std::unique_ptr<TButtonPush> m_pOpen;
  CMainFrame* m_pGameFrame = nullptr;  // the window system's
  bool m_bChapterOpen = false;
};
