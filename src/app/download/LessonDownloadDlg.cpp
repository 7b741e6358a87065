/*
 * Binds a LessonDownloadFlow to a dialog window. OnInitDialog prepares the controls and builds the
 * flow from settings and hooks; from then on WindowProc hands the flow its posted messages, and
 * the flow calls back to change the state, send reports or show a failure. Progress from the
 * worker takes another path: its hooks append to m_updates under m_mutex, and TakeUpdates shows
 * the batch on the UI thread. Before OnInitDialog there is no flow, so StartDownload does nothing.
 */
#include "app/download/LessonDownloadDlg.h"

#include <cstdint>
#include <utility>

#include "app/UserPreferences.h"
#include "app/download/StatusReport.h"
#include "app/download/TInternetManager.h"
#include "data/CDATAUsrPreferences.h"
#include "data/GetInfoManager.h"
#include "data/InfoManager.h"
#include "framework/base/AppVariables.h"
#include "framework/controls/CAnimation.h"
#include "framework/text/TTextStyle.h"
#include "framework/base/WinApp.h"
#include "platform/controls/OwnerDraw.h"
#include "platform/controls/ResourceSource.h"
#include "platform/controls/ProgressControl.h"
#include "platform/core/MessageBox.h"
#include "platform/core/PathMap.h"
#include "platform/core/Text.h"
#include "platform/draw/Gdi.h"
#include "platform/sound/MessageBeep.h"
#include "platform/window/IconMessages.h"
#include "platform/window/MessageApi.h"
#include "platform/window/PaintApi.h"
#include "platform/window/WindowApi.h"

namespace {

constexpr const char* kDefaultPassword = "orvalis@";

// The download folder: the profile's Path\Temp; empty: the platform's temporary folder.
std::string DownloadFolder() {
  TWinApp* app = GetApp();
  const std::wstring configured = app ? app->ReadProfileString(L"Path", L"Temp") : std::wstring();
  return configured.empty() ? std::string() : plat::ToHostPath(configured);
}

}  // namespace

// An empty TuvoraGet string selects FTP mode; with any text the flow takes the installer from the
// download folder instead. Both members are set here because OnInitDialog copies them into the
// flow's configuration.
CLessonDownloadDlg::CLessonDownloadDlg(plat::CWnd* parent)
    : CExpandDialog(kTemplate, parent, kDivider, kDetails, GetAppString(L"MORE_DETAILS"), GetAppString(L"LESS_DETAILS"),
                    TRUE),
      m_strLocalFolder(DownloadFolder()),
      m_bFtpMode(GetAppString(L"TuvoraGet").empty()) {}

CLessonDownloadDlg::~CLessonDownloadDlg() {
  // The flow goes first, while the window, the queue and the mutex still exist, because its hooks
  // hold this and may be called until its worker has ended.
  m_pFlow.reset();
  if (m_hWnd) DestroyWindow();
}

CAnimation* CLessonDownloadDlg::GetAnimation(int state) const {
  // States 1 to 3 map to indexes 0 to 2. Any other state, such as 0 before the start or 4 at the
  // end, gives null, which StartAnimation and StopAnimation accept.
  return state >= 1 && state <= 3 ? m_pAnimations[state - 1].get() : nullptr;
}

void CLessonDownloadDlg::SetItemText(int id, const std::wstring& text) const {
  if (const HWND item = plat::GetDlgItem(m_hWnd, id)) plat::SetWindowTextW(item, text.c_str());
}

void CLessonDownloadDlg::ShowItem(int id, bool show) const {
  if (const HWND item = plat::GetDlgItem(m_hWnd, id)) plat::ShowWindow(item, show ? SW_SHOW : SW_HIDE);
}

// Called through the worker's hooks. Only an update that finds the queue empty posts a message, so
// fifty quick positions may cost a single one. None is stranded: TakeUpdates empties the whole
// queue under the same lock, so a later update finds it empty and posts again.
void CLessonDownloadDlg::Leave(Update update) {
  bool first = false;
  {
    std::lock_guard lock(m_mutex);
    first = m_updates.empty();
    m_updates.push_back(std::move(update));
  }
  // A window that has gone drops the message; the queue lives as long as the worker.
  if (first) plat::PostMessageW(m_hWnd, kProgressChanged, 0, 0);
}

BOOL CLessonDownloadDlg::OnInitDialog() {
  plat::CDialog::OnInitDialog();
  SetItemText(kStatus, GetAppString(L"DOWNLOAD_DIALOG_LABEL1"));
  // The labels of states 2 and 3 wait for their states (the window system shows every control
  // of a template).
  ShowItem(kLabel2, false);
  ShowItem(kLabel3, false);

  LessonDownloadFlow::Config config;
  config.ftpMode = m_bFtpMode;
  config.downloadFolder = m_strLocalFolder;
  config.serverName = GetServerName();
  const std::string password = plat::ToUtf8(GetAppString(L"FTP_ANON_PASSWORD"));
  config.password = password.empty() ? kDefaultPassword : password;
  config.publisherKey = plat::ToUtf8(GetAppString(L"LESSON_PUBLISHER_KEY"));
  config.programFolder = plat::ToHostPath(GetAppPath());
  config.statusFormat = GetAppString(L"DOWNLOAD_DIALOG_DOWNLOAD");
  // The window handle becomes a plain number here: the installer gets it as a parameter and must
  // repeat it in each reply.
  config.hwnd = static_cast<long>(reinterpret_cast<std::uintptr_t>(m_hWnd));

  const HWND self = m_hWnd;
  LessonDownloadFlow::Hooks hooks;
  // Captures the handle by value and not this, since the worker and the installer's reader thread
  // post through it too.
  hooks.post = [self](unsigned message) { plat::PostMessageW(self, message, 0, 0); };
  hooks.setState = [this](int state) { SetState(state); };
  hooks.report = [this](int status) { SendStatusReport(status); };
  // No store and no lessons are different results: without a store the flow sends no report, while
  // a count of 0 is reported as status 3.
  hooks.importLessons = []() -> std::optional<int> {
    InfoManager* store = GetInfoManager();
    if (!store) return std::nullopt;
    return store->ImportLessons();
  };
  hooks.failed = [this](LessonDownloadFlow::Failure failure) { OnFailed(failure); };
  // The progress hooks run on the worker, so they only queue values and leave the controls to the
  // UI thread.
  hooks.progress.setRange = [this](long low, long high) { Leave({Update::Range, low, high, {}}); };
  hooks.progress.setPosition = [this](long position) { Leave({Update::Position, position, 0, {}}); };
  hooks.progress.setStatus = [this](const std::wstring& text) { Leave({Update::Status, 0, 0, text}); };
  // The text is fetched here and copied into the hook, so the worker need not look it up.
  const std::wstring connecting = GetAppString(L"DOWNLOAD_DIALOG_CONNECTING");
  hooks.connecting = [this, connecting] { Leave({Update::Status, 0, 0, connecting}); };
  hooks.folderFailed = [this](const std::string&) { Leave({Update::FolderFailed, 0, 0, {}}); };
  m_pFlow = std::make_unique<LessonDownloadFlow>(std::move(config), std::move(hooks));

  ModifyStyleEx(0, WS_EX_APPWINDOW);
  if (const HICON icon = plat::LoadResourceIcon(kIcon))
    plat::SendMessageW(m_hWnd, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icon));

  // Kept as a member because WM_SETFONT hands over only the font's handle, not its ownership; the
  // font must outlive its use by the labels.
  m_pLabelStyle = std::make_unique<TTextStyle>(12, L"Arial", 400, false, true, false, false, false, 0);
  for (const int label : {kLabel1, kLabel2, kLabel3}) {
    if (const HWND item = plat::GetDlgItem(m_hWnd, label))
      plat::SendMessageW(item, plat::WM_SETFONT, reinterpret_cast<WPARAM>(m_pLabelStyle->GetFont()->GetSafeHandle()),
                         TRUE);
  }
  // The three busy animations take the places of the template's controls, stopped; like the
  // transparent controls they stand for, an empty one shows the dialog's face.
  for (int i = 0; i < 3; ++i) {
    // Animation i belongs to state i + 1 and replaces control kFirstAnimation + i, so the ids are
    // 1861 to 1863.
    m_pAnimations[i] = std::make_unique<CAnimation>(1, CAnimation::kDrawDib);
    m_pAnimations[i]->SetBackColor(plat::GetSysColor(plat::COLOR_BTNFACE));
    m_pAnimations[i]->CreateInPlaceOf(this, kFirstAnimation + i, nullptr, 0, 0);
  }
  SetExpanded(FALSE);
  return TRUE;
}

void CLessonDownloadDlg::StartAnimation(int state) {
  CAnimation* animation = GetAnimation(state);
  if (!animation || !animation->m_hWnd) return;
  // A failed load skips only the playing; the window is shown all the same.
  if (animation->LoadAnimation(kBusyAnimation, 0, 0)) animation->PlayAll(1);
  animation->ShowWindow(SW_SHOW);
}

void CLessonDownloadDlg::StopAnimation(int state) {
  CAnimation* animation = GetAnimation(state);
  if (!animation || !animation->m_hWnd) return;
  animation->Stop();
  animation->ShowWindow(SW_HIDE);
}

// Each state from 2 on stops only the animation of the state just before it, so the states are
// expected in the order 1, 2, 3, 4. Numbers outside that range change nothing.
void CLessonDownloadDlg::SetState(int state) {
  switch (state) {
    case 1:
      StartAnimation(1);
      SetWindowText(GetAppString(L"DOWNLOAD_DIALOG_LABEL1"));
      return;
    case 2:
      StopAnimation(1);
      StartAnimation(2);
      ShowItem(kLabel2, true);
      SetWindowText(GetAppString(L"DOWNLOAD_DIALOG_LABEL2"));
      return;
    case 3:
      StopAnimation(2);
      StartAnimation(3);
      ShowItem(kLabel3, true);
      SetWindowText(GetAppString(L"DOWNLOAD_DIALOG_LABEL3"));
      return;
    case 4:
      StopAnimation(3);
      // The first label now carries the closing text, so the other two are hidden.
      SetItemText(kLabel1, GetAppString(L"DOWNLOAD_DIALOG_DONELABEL"));
      ShowItem(kLabel2, false);
      ShowItem(kLabel3, false);
      SetWindowText(GetAppString(L"DOWNLOAD_DIALOG_DONE"));
      OnComplete();
      return;
    default:
      return;
  }
}

void CLessonDownloadDlg::OnComplete() {
  // Once the lessons are in there is nothing left to cancel, so the two buttons swap their enabled
  // states.
  if (const HWND close = plat::GetDlgItem(m_hWnd, IDOK)) plat::EnableWindow(close, TRUE);
  if (const HWND cancel = plat::GetDlgItem(m_hWnd, IDCANCEL)) plat::EnableWindow(cancel, FALSE);
  plat::MessageBeep(0xFFFFFFFF);
  // A minimised window is restored, so that the end of the download is seen.
  if (plat::IsIconic(m_hWnd)) plat::SendMessageW(m_hWnd, WM_SYSCOMMAND, SC_RESTORE, 0);
}

void CLessonDownloadDlg::OnFailed(LessonDownloadFlow::Failure failure) {
  if (failure == LessonDownloadFlow::Failure::Login)
    plat::MessageBox(m_hWnd, GetAppString(L"DOWNLOAD_DIALOG_ERROR1"), nullptr, MB_YESNO);
  // A refused login arrives in state 1, the other failures in state 2 or later, so all three are
  // stopped; for an idle one this only hides it.
  for (int state = 1; state <= 3; ++state) StopAnimation(state);
  SetItemText(kStatus, GetAppString(failure == LessonDownloadFlow::Failure::Untrusted ? L"DOWNLOAD_DIALOG_UNTRUSTED"
                                                                                      : L"DOWNLOAD_DIALOG_FAILED"));
  if (const HWND close = plat::GetDlgItem(m_hWnd, IDOK)) plat::EnableWindow(close, TRUE);
}

void CLessonDownloadDlg::TakeUpdates() {
  std::vector<Update> updates;
  {
    std::lock_guard lock(m_mutex);
    // The swap keeps the lock short, so the worker is not held up by painting or by an open
    // message box. The batch is local, so a nested call from the box's message loop cannot change
    // the vector being walked.
    updates.swap(m_updates);
  }
  const HWND progress = plat::GetDlgItem(m_hWnd, kProgress);
  for (const Update& update : updates) {
    switch (update.kind) {
      case Update::Range:
        if (progress)
          plat::SendMessageW(progress, plat::PBM_SETRANGE32, static_cast<WPARAM>(update.first),
                             static_cast<LPARAM>(update.second));
        break;
      case Update::Position:
        // Each position is painted at once, so a full bar shows before the bar starts again.
        if (progress) {
          plat::SendMessageW(progress, plat::PBM_SETPOS, static_cast<WPARAM>(update.first), 0);
          plat::UpdateWindow(progress);
        }
        break;
      case Update::Status:
        SetItemText(kStatus, update.text);
        break;
      case Update::FolderFailed:
        plat::MessageBox(m_hWnd, GetAppString(L"DOWNLOAD_DIALOG_ERROR2"), nullptr, MB_YESNO);
        break;
    }
  }
}

void CLessonDownloadDlg::StartDownload(const std::wstring& address, int version, int installedVersion) {
  if (!m_pFlow) return;
  // Paints what is pending now, because in FTP mode the flow first makes its status report on this
  // thread, before control returns to the message loop.
  if (m_bFtpMode) UpdateWindow();
  m_pFlow->StartDownload(address, version, installedVersion);
}

void CLessonDownloadDlg::OnCancel() {
  if (plat::MessageBox(m_hWnd, GetAppString(L"DOWNLOAD_CONFIRM_CANCEL"), nullptr, MB_YESNO) != IDYES) return;
  // The flow is cancelled before the dialog ends, so a kDownloadDone message already in the queue
  // no longer starts the installer.
  if (m_pFlow) m_pFlow->Cancel();
  ShowWindow(SW_HIDE);
  EndDialog(IDCANCEL);
}

BOOL CLessonDownloadDlg::SendStatusReport(int status) {
  CDATAUsrPreferences preferences;
  const std::wstring signInName = GetUserPreferences(&preferences) ? preferences.m_strUserText : std::wstring();
  // The flow splits the address before it asks for its first report, so the path is already set
  // for status 1.
  const std::wstring lessonPath = m_pFlow ? m_pFlow->GetLessonPath() : std::wstring();
  const std::string path = BuildStatusReportPath(plat::ToUtf8(GetClientID()), plat::ToUtf8(signInName),
                                                 plat::ToUtf8(lessonPath), status);
  // The leading :: picks the free function; without it the name would find this method. The flow's
  // report hook ignores the result, so a failed report does not stop the download.
  return ::SendStatusReport(plat::ToUtf8(GetServerName()), path) ? TRUE : FALSE;
}

LRESULT CLessonDownloadDlg::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case LessonDownloadFlow::kStartDownload:
    case LessonDownloadFlow::kDownloadDone:
    case LessonDownloadFlow::kInstallDone:
    case LessonDownloadFlow::kComplete:
      if (m_pFlow) m_pFlow->OnMessage(msg);
      return 0;
    case kProgressChanged:
      TakeUpdates();
      return 0;
    default:
      return CExpandDialog::WindowProc(msg, wParam, lParam);
  }
}
