// The entry page of the workshops section (canvas 520): an owner-drawn list of the workshops
// (rows from the WORKSHOP_LISTBOX_nn variables) beside the chosen row's title, description and
// picture. Go or a double click on a row opens that workshop's screen; the activity-options menu
// sits under the picture.
#pragma once

#include <memory>
#include <string>

#include "screens/lessons/CanvasBase.h"

class WorkshopListBox;
struct WorkshopItem;

class CCanvasWorkshopHome : public CCanvasBase {
  DECLARE_DYNCREATE(CCanvasWorkshopHome)

 public:
  static constexpr UINT kListId = 2348;

  CCanvasWorkshopHome();
  ~CCanvasWorkshopHome() override;

  std::wstring GetSectionIconName() override { return L"ANI_ICONS_SECTIONS_SECTIONWORKSHOPS"; }
  BOOL GetMainPaneRect(RECT& rc) override;
  BOOL GetSidePanelRect(RECT& rc) override;
  BOOL GetSidePanelWindowRect(RECT&) override { return FALSE; }
  void ConstructObjects() override;
  void OnCanvasSetActive() override;

  // The picture of the row at this position of the list (hidden rows not counted).
  static std::wstring PictureForRow(int row);

  WorkshopListBox* GetList() const { return m_pList.get(); }
  TButtonText* GetRowTitle() const { return m_pRowTitle.get(); }
  TButtonText* GetRowDescription() const { return m_pRowDescription.get(); }
  TButtonPush* GetGoButton() const { return m_pGoButton.get(); }
  TPicture* GetPicture() const { return m_pPicture.get(); }

 protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  bool OnMessage(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

 private:
  void CreateControls();
  void CreatePicture();
  void PlaceActivityMenu();
  // The title, description, picture and go target of the selected row; with no row the labels
  // are empty and go is disabled.
  void ShowSelection();
  void OpenSelection();
  const WorkshopItem* SelectedItem() const;

  std::unique_ptr<WorkshopListBox> m_pList;
  std::unique_ptr<TButtonText> m_pRowTitle;
  std::unique_ptr<TButtonText> m_pRowDescription;
  std::unique_ptr<TButtonPush> m_pGoButton;
  std::unique_ptr<TPicture> m_pPicture;
};
