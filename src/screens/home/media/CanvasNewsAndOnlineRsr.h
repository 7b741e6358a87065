// The online resources screen (canvas 603): a drop-down of the course's resource categories, the
// resources of the chosen one, the chosen resource's title and page in the embedded browser, and
// a button that opens that page in the learner's own browser. Each fill of the list first checks,
// without waiting for it, whether the publisher's site answers.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/controls/ComboBox.h"
#include "screens/lessons/CanvasBase.h"

class NewsListBox;
class TButtonPush;
class TButtonText;
class TWebBrowser;

class CCanvasNewsAndOnlineRsr : public CCanvasBase {
  DECLARE_DYNCREATE(CCanvasNewsAndOnlineRsr)

 public:
  static constexpr int kOpenWebsite = 1235;
  static constexpr UINT kCategoryId = 2917;
  static constexpr UINT kResourceListId = 2918;
  static constexpr UINT kBrowserId = 0xE900;

  CCanvasNewsAndOnlineRsr();
  ~CCanvasNewsAndOnlineRsr() override;

  std::wstring GetPaletteName() override { return L"ANI_PICTURES_BASICMAIN_ORIENT"; }
  std::wstring GetSectionIconName() override { return L"ANI_ICONS_SECTIONS_SECTIONMEDIACENTER"; }
  BOOL GetMainPaneRect(RECT& rc) override;
  void ConstructObjects() override;
  // The screen keeps its layout on activation.
  void OnCanvasSetActive() override {}
  LRESULT OnORVButtonUp(WPARAM id, LPARAM data) override;

  void OnCategoryChange();
  void OnResourceChange();

  plat::CComboBox* GetCategories() const { return m_pCategories.get(); }
  NewsListBox* GetResources() const { return m_pResources.get(); }
  TButtonText* GetResourceTitle() const { return m_pResourceTitle.get(); }
  TButtonPush* GetOpenButton() const { return m_pOpenButton.get(); }
  TWebBrowser* GetBrowser() const { return m_pBrowser.get(); }
  const std::wstring& GetCurrentAddress() const { return m_strAddress; }

 protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

 private:
  struct CategoryEntry {
    int m_iID = 0;
    int m_iOrder = 0;
    std::wstring m_strName;
    std::wstring m_strText;
  };

  void CreateTitleAndButton();
  void CreateListControls();
  void CreateBrowser();
  void ProbeWebsite();
  void ShowRow(int row);

  std::vector<std::unique_ptr<CategoryEntry>> m_arrCategories;
  std::unique_ptr<plat::CComboBox> m_pCategories;
  std::unique_ptr<NewsListBox> m_pResources;
  std::unique_ptr<TButtonText> m_pResourceTitle;
  std::unique_ptr<TButtonPush> m_pOpenButton;
  std::unique_ptr<TWebBrowser> m_pBrowser;
  std::wstring m_strAddress;
  std::wstring m_strTitle;
};
