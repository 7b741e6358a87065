// The base of the screens that show a generated lesson page (the objectives page, the
// completion report): a browser under the instruction text, the page's table and its three
// collections (built on each activation, deleted on leaving), the page written into the
// learner's folder and opened, and the page's lesson links followed.
#pragma once

#include <memory>
#include <string>

#include "screens/lessons/CanvasBase.h"
#include "screens/lessons/tables/LessonTable.h"

class TWebBrowser;

class CCanvasLessonPage : public CCanvasBase {
  DECLARE_DYNCREATE(CCanvasLessonPage)

 public:
  static constexpr int kTextStyle = 78;

  CCanvasLessonPage();
  ~CCanvasLessonPage() override;

  void ConstructObjects() override;
  void OnCanvasKillActive() override;
  std::wstring GetSectionIconName() override { return L"ANI_ICONS_SECTIONS_SECTIONPROGRESS"; }
  BOOL GetSubtitleRect(RECT&) override { return FALSE; }

  TWebBrowser* GetBrowser() const { return m_pBrowser.get(); }
  // The page's text as last built (empty once the screen is left).
  const std::wstring& GetPageText() const { return m_strPage; }

 protected:
  // The page's browser control id, its file name and its title-width flag.
  virtual UINT GetBrowserId() { return 0; }
  virtual std::wstring GetPageName() { return {}; }
  virtual int GetTitleWidthFlag() { return 0; }
  // Fills the heading row, the line titles and the data rows.
  virtual void FillTable(TableRowArray&, TableRowArray&, TableRow&) {}

  // Builds the table, writes the page and opens it in the browser.
  void ShowPage();
  bool OnMessage(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  void OnWindowPosChanged(plat::WINDOWPOS* pos) override;

 private:
  RECT BrowserRect(int left);
  // Writes the built table for the browser's current size and opens it.
  void WritePage();
  void DeleteTable();

  std::unique_ptr<TWebBrowser> m_pBrowser;
  RECT m_rcBrowser{};
  std::unique_ptr<TableRowArray> m_pDataRows;
  std::unique_ptr<TableRowArray> m_pHeadingRows;
  std::unique_ptr<TableRow> m_pLineTitles;
  std::unique_ptr<LessonTable> m_pTable;
  std::wstring m_strPage;
};
