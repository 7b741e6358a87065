// The lesson download screen (canvas 326): the lesson server's catalogue page in a browser of the
// screen's own, an empty panel strip and a go-back button under it. The catalogue's download
// links ("...FTP=ftp://host/path") open the lesson download window, which fetches, checks and
// installs the lesson; such a link acts only on a page the lesson server itself served (after
// redirects), since the address it names is what is fetched. The main frame registers the
// screen only when TUVORAAVAILABLE is "TRUE".
#pragma once

#include <memory>
#include <string>

#include "framework/windows/TCanvas.h"

class CLessonDownloadDlg;
class TButtonFlex;
class TWebBrowser;

class CCanvasLessonsDownload : public TCanvas {
  DECLARE_DYNCREATE(CCanvasLessonsDownload)

 public:
  static constexpr UINT kBrowserId = 0xE900;
  static constexpr int kGoBackCommand = 100;
  static constexpr int kDesignWidth = 632;
  static constexpr int kDesignHeight = 426;

  CCanvasLessonsDownload();
  ~CCanvasLessonsDownload() override;

  void ConstructObjects() override;
  void OnCanvasSetActive() override;
  void OnCanvasKillActive() override;
  std::wstring GetPaletteName() override { return L"ANI_COMPONENTS_IPAL"; }
  std::wstring GetIntroSoundName() override;

  TWebBrowser* GetBrowser() const { return m_pBrowser.get(); }
  TButtonFlex* GetPanel() const { return m_pPanel.get(); }
  TButtonFlex* GetGoBackButton() const { return m_pGoBack.get(); }
  CLessonDownloadDlg* GetDownloadDialog() const { return m_pDownload.get(); }
  const std::wstring& GetCatalogueAddress() const { return m_strCatalogue; }
  const std::wstring& GetCurrentAddress() const { return m_strCurrent; }

 protected:
  bool OnMessage(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

 private:
  void CreateBrowser();
  void CreateButtons();
  void AddLaidOutChildren();
  std::wstring BuildAddress() const;
  void OnBeforeNavigate(const std::wstring& url, BOOL& cancel);
  void StartDownload(const std::wstring& link);
  bool DownloadWindowOpen() const;

  std::unique_ptr<CLessonDownloadDlg> m_pDownload;
  std::unique_ptr<TWebBrowser> m_pBrowser;
  std::unique_ptr<TButtonFlex> m_pPanel;
  std::unique_ptr<TButtonFlex> m_pGoBack;
  RECT m_rcBrowser{10, 10, 622, 380};
  RECT m_rcPanel{10, 380, 318, 402};
  RECT m_rcGoBack{318, 380, 625, 402};
  std::wstring m_strCatalogue;
  std::wstring m_strCurrent;
};
