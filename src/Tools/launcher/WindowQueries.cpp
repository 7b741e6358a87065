/*
 * Answers script queries about windows: tokens become platform window calls, and the answer goes
 * into result as text. Handles pass in and out as decimal numbers, with 0 for no window. The query
 * functions return 0 whatever happens, so a script learns of a failure from the text alone. The
 * findwindow queries share FindByClassAndTitle, and the waiting one sleeps and pumps messages
 * between tries. The wait box relies on one set of live dialogs, kept for the whole process, to
 * settle who deletes a dialog.
 */
#include "Tools/launcher/WindowQueries.h"

#include <optional>
#include <set>

#include "Tools/launcher/DesktopCover.h"
#include "Tools/launcher/LauncherTrace.h"
#include "Tools/launcher/ScriptInterpreter.h"
#include "Tools/launcher/ScriptText.h"
#include "Tools/launcher/WindowHandles.h"
#include "platform/controls/Dialog.h"
#include "platform/controls/ResourceSource.h"
#include "platform/controls/StaticControl.h"
#include "platform/core/MessageBox.h"
#include "platform/draw/Gdi.h"
#include "platform/window/PaintApi.h"
#include "platform/window/WindowApi.h"

namespace {

constexpr UINT kPleaseWaitDialog = 105;
constexpr int kWaitStepMs = 100;

constexpr const wchar_t* kResources =
    L"DIALOG 105 0 0 185 42\n"
    L"  CAPTION \"Please wait...\"\n"
    L"  STYLE DS_MODALFRAME | DS_CENTER | WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_SETFONT\n"
    L"  FONT 8 \"MS Sans Serif\"\n"
    L"  CONTROL \"Please wait...\" 65535 Static SS_LEFT 7 7 100 8\n"
    L"  CONTROL \"OK\" 1 Button BS_DEFPUSHBUTTON | WS_TABSTOP 128 7 50 14\n"
    L"  CONTROL \"Cancel\" 2 Button BS_PUSHBUTTON | WS_TABSTOP 128 21 50 14\n"
    L"END\n";

// The "Please wait..." box: modeless; when its window goes it closes its invisible owner
// and is deleted. The boxes alive are kept here, so each is deleted exactly once.
class CPleaseWaitDialog : public plat::CDialog {
 public:
  explicit CPleaseWaitDialog(HWND owner) : m_hwndOwner(owner) {}

  // MakePleaseWait and PostNcDestroy both go through this set: whichever erases the pointer
  // deletes the object, and the other then finds nothing to erase.
  static std::set<CPleaseWaitDialog*>& Alive() {
    static std::set<CPleaseWaitDialog*> s_alive;
    return s_alive;
  }

 protected:
  // Runs once the dialog's window is gone. The owner may already be destroyed, hence the IsWindow
  // check. No member may be touched after the delete.
  void PostNcDestroy() override {
    if (m_hwndOwner != nullptr && plat::IsWindow(m_hwndOwner)) plat::DestroyWindow(m_hwndOwner);
    if (Alive().erase(this) != 0) delete this;
  }

 private:
  HWND m_hwndOwner;
};

// A missing token gives no value, which the search passes on as a null title meaning any title; a
// token that is present but empty stays an empty title.
std::optional<std::wstring> Optional(const ScriptTokens& tokens, int index) {
  if (!tokens.Has(index)) return std::nullopt;
  return ToWideText(tokens[index]);
}

// The system's window search: an empty class means any class; "#<number>" names a class
// atom, and this platform's classes have none, so only "#-1" (the text itself) can match.
HWND FindByClassAndTitle(std::string_view className, const std::optional<std::wstring>& title) {
  const wchar_t* titleText = title ? title->c_str() : nullptr;
  if (className.empty()) return plat::FindWindowW(nullptr, titleText);
  // For "#32770" the number read is 32770, so the search ends here without a window; "#-1" falls
  // through and is looked up as a literal class name.
  if (className[0] == '#' && ReadScriptLong(className.substr(1)) != -1) {
    LauncherTrace("findwindow: class atoms are not available here");
    return nullptr;
  }
  const std::wstring cls = ToWideText(className);
  return plat::FindWindowW(cls.c_str(), titleText);
}

// One wait step; the hidden main window keeps answering the end of the session. False
// when the launcher is asked to end.
bool SleepStep(const CScriptInterpreter& script) {
  script.Sleep(kWaitStepMs);
  script.Pump();
  return !script.EndRequested();
}

// The dialog template and the static class are registered first because the two windows made here
// need them. On success the dialog object belongs to its window and is deleted in PostNcDestroy.
HWND MakePleaseWait() {
  RegisterLauncherResources();
  plat::RegisterStaticControlClass();
  const HWND owner = plat::CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 100, 100, 100, 100, nullptr, nullptr,
                                           nullptr, nullptr);
  auto* dialog = new CPleaseWaitDialog(owner);
  CPleaseWaitDialog::Alive().insert(dialog);
  if (!dialog->Create(kPleaseWaitDialog, plat::CWnd::FromHandle(owner))) {
    // A failing Create may already have run PostNcDestroy, which deletes the dialog and closes the
    // owner. The erase count and the IsWindow check keep both from happening twice.
    if (CPleaseWaitDialog::Alive().erase(dialog) != 0) delete dialog;
    if (owner != nullptr && plat::IsWindow(owner)) plat::DestroyWindow(owner);
    return nullptr;
  }
  dialog->ShowWindow(SW_SHOW);
  return dialog->GetSafeHwnd();
}

}  // namespace

void RegisterLauncherResources() {
  static bool s_bDone = false;
  // A failed load leaves the flag false, so the next call tries again; the template is also loaded
  // again if it can no longer be found.
  if (s_bDone && plat::FindDialogTemplate(kPleaseWaitDialog) != nullptr) return;
  s_bDone = plat::LoadResourceSource(kResources);
}

// An unknown kind leaves result as the caller passed it in.
int QueryCreatewindow(CScriptInterpreter&, const ScriptTokens& tokens, std::string& result) {
  const std::string& kind = tokens[1];
  if (EqualsIgnoringCase(kind, "flag")) {
    plat::RegisterStaticControlClass();
    const std::wstring title = ToWideText(tokens[2]);
    // Without WS_VISIBLE the window is created hidden; it serves as a mark that a search by title
    // can find.
    result = HandleText(plat::CreateWindowExW(0, L"STATIC", title.c_str(), WS_CAPTION, 200, 100, 200, 100, nullptr,
                                              nullptr, nullptr, nullptr));
  } else if (EqualsIgnoringCase(kind, "hidedesktop")) {
    result = HandleText(CDesktopCover::Create());
  } else if (EqualsIgnoringCase(kind, "pleasewait")) {
    result = HandleText(MakePleaseWait());
  }
  return 0;
}

int QueryFindwindow(CScriptInterpreter&, const ScriptTokens& tokens, std::string& result) {
  result = HandleText(FindByClassAndTitle(tokens[1], Optional(tokens, 2)));
  return 0;
}

// The token count picks the kind of wait: four tokens give a time limit in milliseconds, five name
// a second window by class and title, and the wait lasts while that window exists.
int QueryFindwindowwhile(CScriptInterpreter& script, const ScriptTokens& tokens, std::string& result) {
  const auto title = Optional(tokens, 2);
  if (tokens.Count() == 4) {
    long remaining = ReadScriptLong(tokens[3]);
    for (;;) {
      if (const HWND found = FindByClassAndTitle(tokens[1], title)) {
        result = HandleText(found);
        return 0;
      }
      // The limit is checked after the search, so even a limit of 0 searches once. A limit of 250
      // searches at 250, 150 and 50 remaining, which makes three tries and 200 ms of sleep.
      if (remaining <= kWaitStepMs) break;
      if (!SleepStep(script)) break;
      remaining -= kWaitStepMs;
    }
  } else if (tokens.Count() == 5) {
    const auto title2 = Optional(tokens, 4);
    // The second window is tested before each try, so if it is already gone the answer is "0"
    // without a search for the first one.
    while (FindByClassAndTitle(tokens[3], title2) != nullptr) {
      if (const HWND found = FindByClassAndTitle(tokens[1], title)) {
        result = HandleText(found);
        return 0;
      }
      if (!SleepStep(script)) break;
    }
  } else {
    // No window can appear during a wait that handles no messages: one check.
    LauncherTrace("findwindowwhile without a limit checks once");
    result = HandleText(FindByClassAndTitle(tokens[1], title));
    return 0;
  }
  result = "0";
  return 0;
}

int QueryGetcaps(CScriptInterpreter&, const ScriptTokens& tokens, std::string& result) {
  const HDC screen = plat::GetDC(nullptr);
  result = std::to_string(plat::GetDeviceCaps(screen, static_cast<int>(ReadScriptLong(tokens[1]))));
  plat::ReleaseDC(nullptr, screen);
  return 0;
}

// The answer is the foreground window, not the control that has the keyboard focus.
int QueryGetfocus(CScriptInterpreter&, const ScriptTokens&, std::string& result) {
  result = HandleText(plat::GetForegroundWindow());
  return 0;
}

int QueryGetmenu(CScriptInterpreter&, const ScriptTokens&, std::string& result) {
  result = "0";
  return 0;
}

int QueryGetsubmenu(CScriptInterpreter&, const ScriptTokens&, std::string& result) {
  result = "0";
  return 0;
}

int QueryGetwindow(CScriptInterpreter&, const ScriptTokens& tokens, std::string& result) {
  static const struct {
    const char* name;
    UINT relation;
  } kRelations[] = {{"GW_CHILD", GW_CHILD},       {"GW_HWNDFIRST", GW_HWNDFIRST}, {"GW_HWNDLAST", GW_HWNDLAST},
                    {"GW_HWNDNEXT", GW_HWNDNEXT}, {"GW_HWNDPREV", GW_HWNDPREV},   {"GW_OWNER", GW_OWNER}};
  // A relation name not in the table counts as GW_CHILD.
  UINT relation = GW_CHILD;
  for (const auto& r : kRelations) {
    if (EqualsIgnoringCase(tokens[2], r.name)) relation = r.relation;
  }
  const HWND window = HandleFromText(tokens[1]);
  // The number comes from a script and may name a window that has since closed, so it is checked
  // before use; a dead handle gives "0".
  result = HandleText(plat::IsWindow(window) ? plat::GetWindow(window, relation) : nullptr);
  return 0;
}

int QueryFindwindowbytitle(CScriptInterpreter&, const ScriptTokens& tokens, std::string& result) {
  const bool exact = tokens.Has(2) && ReadScriptLong(tokens[2]) != 0;
  const std::string wanted = LowerAscii(tokens[1]);
  HWND last = nullptr;
  // The walk does not stop at a match, so among several matching windows the last in the order
  // wins. With no match result is left unchanged. An empty wanted text matches every window unless
  // exact is set.
  for (HWND h = plat::GetTopWindow(nullptr); h != nullptr; h = plat::GetWindow(h, GW_HWNDNEXT)) {
    // Titles are cut to 1023 characters before the comparison, so a longer wanted text cannot
    // match.
    const std::string title = LowerAscii(ToScriptText(plat::GetWindowTextW(h)).substr(0, 1023));
    if (exact ? title == wanted : title.find(wanted) != std::string::npos) last = h;
  }
  if (last != nullptr) result = HandleText(last);
  return 0;
}

int ShowScriptMessage(const ScriptTokens& tokens) {
  // The script gives title, text, style in that order, while the platform box takes the text
  // before the title.
  const UINT style = static_cast<UINT>(ReadScriptLong(tokens[3])) | MB_SETFOREGROUND;
  const std::wstring title = ToWideText(tokens[1]);
  return plat::MessageBox(nullptr, ToWideText(tokens[2]), title.c_str(), style);
}

int QueryMessage(CScriptInterpreter&, const ScriptTokens& tokens, std::string& result) {
  result = std::to_string(ShowScriptMessage(tokens));
  return 0;
}
