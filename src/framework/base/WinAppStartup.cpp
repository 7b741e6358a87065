// TWinApp's start-up: InitializeBramble, the screen and desktop measurements, the profile
// and the service hooks' defaults.
#include <algorithm>

#include "framework/base/AppVariables.h"
#include "framework/drawing/TBackDrop.h"
#include "framework/drawing/TBlitter.h"
#include "framework/text/TTextManager.h"
#include "framework/base/Trace.h"
#include "framework/base/WinApp.h"
#include "platform/core/Clock.h"
#include "platform/core/MessageBox.h"
#include "platform/core/StringOps.h"
#include "platform/window/ScreenApi.h"
#include "platform/window/WindowApi.h"

// The order matters: the screen depth decides the blitter and palette set-up, the loaded store
// supplies the names for the registry key, and the text manager must exist before its filter is
// initialised. A false from a hook ends start-up at that point, leaving the earlier steps in
// place.
bool TWinApp::InitializeBramble() {
  FindProgramFolder();
  Trace(L"Thread ID: %x\t", plat::GetCurrentThreadId());
  Trace(L"InitializeBramble");
  MeasureScreen();
  // Eight bits per pixel give 2^8 = 256 colours, the least the program accepts.
  if (m_nScreenDepth < 8) {
    plat::MessageBox(nullptr,
                     L"Orvalis requires 256 color mode to run.  Please adjust your display settings for 256 or more "
                     L"colors and re-start.",
                     nullptr, MB_OK);
    return false;
  }
  SelectBlitters(8, 0, UseMMX());
  CreateBlitter();
  // At exactly 8 bits colours go through a palette, so the identity table is built; deeper screens
  // need none.
  if (m_nScreenDepth == 8) {
    TBackDrop::SetPaletteMode(true);
    BuildIdentityTable();
  } else {
    TBackDrop::SetPaletteMode(false);
  }
  AppVariables* store = GetAppVariables();
  if (!store) return false;
  store->Load();
  // Replaces the name taken from the program file, and so must come before SetRegistryKey, which
  // uses it.
  SetAppName(store->GetText(L"ORV"));
  SetRegistryKey(store->GetText(L"CompanyName"), GetAppName());
  if (!OnSettingsLoaded()) return false;
  if (!CreateResourceManager(8192, 90)) return false;
  // Has to follow Load, because with the debug switch the sizes are read from the store.
  MeasureDesktop();
  m_pTextManager = std::make_unique<TTextManager>();
  if (!OpenInterfaceLibrary()) return false;
  Trace(L"TTextManager() initializing.\n");
  const DWORD start = plat::GetTickCount();
  // The base LoadFilterPicture answers null, so that is what is passed on unless a derived class
  // supplies a picture.
  m_pTextManager->InitializeFilter(LoadFilterPicture(L"BCK_MEDIA"));
  // Unsigned subtraction stays right when the tick count wraps: a start of 0xFFFFFFF0 and an end
  // of 0x10 give 32.
  Trace(L"+++TTextManager::Initialize: %d\n", static_cast<int>(plat::GetTickCount() - start));
  if (!CreateMediaManager()) return false;
  return OnFrameworkInitialized();
}

bool TWinApp::UseMMX() {
  // Read before the registry key is set, so this comes from the initialisation file.
  return GetProfileInt(L"Features", L"TestForMMX", 0) != 0 && ProcessorHasMMX();
}

void TWinApp::MeasureScreen() {
  // The clamp comes before the narrowing; without it a depth of 256 would turn into 0 and fail the
  // colour check.
  m_nScreenDepth = static_cast<BYTE>(std::clamp(plat::GetScreenBitsPerPixel(), 0, 255));
  m_iScreenWidth = plat::GetSystemMetrics(SM_CXSCREEN);
  m_iScreenHeight = plat::GetSystemMetrics(SM_CYSCREEN);
}

void TWinApp::MeasureDesktop() {
  // The switch matches anywhere in the command line and is case-sensitive. Without a store the
  // size becomes 0 x 0.
  if (m_strCmdLine.find(L"/640Debug") != std::wstring::npos) {
    const AppVariables* store = GetAppVariables();
    m_iDesktopWidth = store ? store->GetInt(L"MAIN_FRAME_MIN_WID") : 0;
    m_iDesktopHeight = store ? store->GetInt(L"MAIN_FRAME_MIN_HGT") : 0;
    return;
  }
  RECT rc{};
  plat::GetWindowRect(plat::GetDesktopWindow(), &rc);
  m_iDesktopWidth = rc.right - rc.left;
  m_iDesktopHeight = rc.bottom - rc.top;
}

std::wstring TWinApp::GetVolumeLabel(int) { return L"BRAMBLE"; }

int TWinApp::PromptForDisk(int disk) {
  return plat::MessageBox(nullptr, L"Please Insert Disk:  " + std::to_wstring(disk), nullptr, MB_OKCANCEL | MB_DEFBUTTON2);
}

bool TWinApp::OpenInterfaceLibrary() { return GetAppVariables() != nullptr; }

bool TWinApp::CreateResourceManager(int, int) { return true; }
bool TWinApp::CreateMediaManager() { return true; }
TFrameSource* TWinApp::LoadFilterPicture(const std::wstring&) { return nullptr; }
// Creates nothing itself and just reports whether a pointer is already set; a derived class does
// the making.
bool TWinApp::CreateSpeechServerObject() { return m_pSpeechServer != nullptr; }
bool TWinApp::CreateSoundObjects() { return true; }
bool TWinApp::CreateInternetManager() { return m_pInternetManager != nullptr; }

std::wstring TWinApp::GetHelpFolder() const {
  // "C:\App\Help.hlp" gives "C:\APP". Without a backslash, or with the last one in first position,
  // the whole upper-case path is returned.
  std::wstring path = m_strHelpFilePath;
  plat::MakeUpper(path);
  const auto cut = path.find_last_of(L'\\');
  if (cut != std::wstring::npos && cut != 0) path.resize(cut);
  return path;
}

std::wstring TWinApp::ReadProfileString(const std::wstring& section, const std::wstring& entry) {
  m_strProfileSection = section;
  return GetProfileString(section, entry);
}
