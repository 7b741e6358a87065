// The lesson download window: it reports the start to the lesson server, fetches one lesson's
// installer by anonymous FTP on a worker (progress bar and status line), has it checked against
// the publisher's signature, starts it with "<hwnd>;32812" and imports the lessons when the
// installer answers. Four states, each with a busy animation, a label and a caption. What the
// worker reports is queued and shown by the UI thread; the window waits for its worker when it is
// deleted.
#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "app/download/CExpandDialog.h"
#include "app/download/LessonDownloadFlow.h"

class CAnimation;
class TTextStyle;

class CLessonDownloadDlg : public CExpandDialog {
 public:
  static constexpr UINT kTemplate = 324;
  static constexpr UINT kIcon = 343;
  enum : int {
    kProgress = 1303,
    kFirstAnimation = 1861,
    kLabel1 = 1864,
    kLabel2 = 1865,
    kLabel3 = 1869,
    kStatus = 1870,
    kDivider = 1000,
    kDetails = 1001
  };
  static constexpr const wchar_t* kBusyAnimation = L"ANI_DOWNLOAD_BUSY";
  // The worker has queued updates for the window.
  static constexpr UINT kProgressChanged = WM_APP + 46;

  explicit CLessonDownloadDlg(plat::CWnd* parent);
  ~CLessonDownloadDlg() override;

  // Called once, right after the window was created and shown.
  // version: the lesson's version asked for (0: any); installedVersion: the one installed (0:
  // none).
  void StartDownload(const std::wstring& address, int version = 0, int installedVersion = 0);
  BOOL SendStatusReport(int status);

  BOOL OnInitDialog() override;
  void OnCancel() override;

  int GetState() const { return m_pFlow ? m_pFlow->GetState() : 0; }
  LessonDownloadFlow* GetFlow() const { return m_pFlow.get(); }
  // The animation of state 1 to 3.
  CAnimation* GetAnimation(int state) const;
  const std::string& GetLocalFolder() const { return m_strLocalFolder; }
  bool IsFtpMode() const { return m_bFtpMode; }

 protected:
  LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

 private:
  // What the worker told, in order, for the UI thread to show.
  struct Update {
    enum Kind { Range, Position, Status, FolderFailed } kind;
    long first = 0;
    long second = 0;
    std::wstring text;
  };

  void SetState(int state);
  void StartAnimation(int state);
  void StopAnimation(int state);
  void OnFailed(LessonDownloadFlow::Failure failure);
  void OnComplete();
  void TakeUpdates();
  void Leave(Update update);
  void SetItemText(int id, const std::wstring& text) const;
  void ShowItem(int id, bool show) const;

  std::unique_ptr<TTextStyle> m_pLabelStyle;
  std::unique_ptr<CAnimation> m_pAnimations[3];
  std::string m_strLocalFolder;
  bool m_bFtpMode = true;
  std::mutex m_mutex;
  std::vector<Update> m_updates;
  // Last: it joins the worker and ends the installer's channel before the rest goes.
  std::unique_ptr<LessonDownloadFlow> m_pFlow;
};
