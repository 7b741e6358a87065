// The entry page of the language-essentials section (canvas 502): an owner-drawn list of the
// section's activities (rows from the LANG_ESSEN_LISTBOX_nn variables) beside a title, a
// description and a picture of the chosen row. Go or a double click on a row opens the row's
// screen with the row's button data; the activity-options menu sits under the picture.
#pragma once

#include <memory>
#include <string>

#include "screens/lessons/CanvasBase.h"

class EssentialHomeListBox;
struct EssentialsValue;

class CCanvasEssentialHome : public CCanvasBase {
  DECLARE_DYNCREATE(CCanvasEssentialHome)

 public:
  static constexpr UINT kListId = 2918;

  CCanvasEssentialHome();
  ~CCanvasEssentialHome() override;

  std::wstring GetSectionIconName() override { return L"ANI_ICONS_SECTIONS_SECTIONLESSONS"; }
  std::wstring GetLibraryName() override { return L"global.trl"; }
  BOOL GetMainPaneRect(RECT& rc) override;
  BOOL GetSidePanelRect(RECT& rc) override;
  void ConstructObjects() override;
  void OnCanvasSetActive() override;

  // The picture shown for a row of the list.
  static std::wstring PictureForRow(int row);

  EssentialHomeListBox* GetList() const { return m_pList.get(); }
  TButtonText* GetRowTitle() const { return m_pRowTitle.get(); }
  TButtonText* GetRowDescription() const { return m_pRowDescription.get(); }
  TButtonPush* GetGoButton() const { return m_pGoButton.get(); }
  TPicture* GetPicture() const { return m_pPicture.get(); }

 protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  bool OnMessage(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

 private:
  void CreateList();
  void CreateRowControls();
  // The title, description, picture and go button for the selected row.
  void ShowSelection();
  void OpenSelection();
  const EssentialsValue* SelectedItem() const;

  std::unique_ptr<EssentialHomeListBox> m_pList;
  std::unique_ptr<TButtonText> m_pRowTitle;
  std::unique_ptr<TButtonText> m_pRowDescription;
  std::unique_ptr<TButtonPush> m_pGoButton;
  std::unique_ptr<TPicture> m_pPicture;
};
