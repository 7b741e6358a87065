// CKVSpeechServer: construction, the two phases of Initialize, the settings file, the
// recogniser parameters, error reports and the release at destruction.
#include <exception>
#include <mutex>

#include "framework/base/Trace.h"
#include "framework/base/WinApp.h"
#include "platform/core/MessageBox.h"
#include "platform/core/PathMap.h"
#include "platform/core/PrivateProfile.h"
#include "platform/core/SpecialFolders.h"
#include "platform/core/StringOps.h"
#include "platform/core/Text.h"
#include "platform/speech/AsrApi.h"
#include "platform/window/MessageApi.h"
#include "speech/CKVSpeechClient.h"
#include "speech/CKVSpeechServer.h"
#include "speech/KVError.h"
#include "speech/SRWindow.h"

namespace {

// The server constructed last; the destructor clears it only if it still points to the object
// being destroyed.
CKVSpeechServer* g_pServer = nullptr;
// How far Initialize has come, kept outside the object and guarded by InitLock.
int g_nInitStatus = KVE_NothingDone;

// A local static is built on first use, so the lock is ready whatever the order in which globals
// are constructed.
std::mutex& InitLock() {
  static std::mutex lock;
  return lock;
}

std::string Ansi(const std::wstring& text) {
  std::string out = plat::ToAnsi(text);
  if (out.size() > 255) out.resize(255);
  return out;
}

// Pairs a database language with the syntax name that ServerInitialize stores for temporary
// contexts.
struct SyntaxEntry {
  const char* language;
  const wchar_t* syntax;
};
// Language names in Windows-1252, as the database gives them.
const SyntaxEntry kSyntaxNames[] = {
    {"American English", L"Isolated Words"},
    {"Fran\xe7" "ais", L"Mots Isol\u00e9s"},
    {"Espa\xf1ol Mejicano", L"Palabras aisladas"},
    {"Deutsch", L"Isolierte W\u00f6rter"},
    {"Italiano", L"Riconoscimento Di Parole Isolate"},
};

}  // namespace

// Opens nothing yet: it makes the object reachable through Instance and fixes the settings path,
// which Phase1 reads later.
CKVSpeechServer::CKVSpeechServer(HINSTANCE instance) : m_hInstance(instance) {
  g_pServer = this;
  m_strSettingsFile = SettingsFileName(plat::GetProgramFilePath());
  Trace(L"KVSS: SpeechServer Instantiated\n");
}

CKVSpeechServer* CKVSpeechServer::Instance() { return g_pServer; }

int CKVSpeechServer::InitStatus() {
  const std::lock_guard lock(InitLock());
  return g_nInitStatus;
}

// Replaces a three-letter extension and otherwise appends one: "C:\App\Game.exe" gives
// "C:\App\Game.INI", "tool.so" gives "tool.so.INI". A dot before the last slash belongs to a
// folder, so "C:\App.dir\Game" gives "C:\App.dir\Game.INI".
std::wstring CKVSpeechServer::SettingsFileName(const std::wstring& modulePath) {
  const auto slash = modulePath.find_last_of(L"\\/");
  const auto dot = modulePath.find_last_of(L'.');
  const bool threeLetters = dot != std::wstring::npos && (slash == std::wstring::npos || dot > slash) &&
                            modulePath.size() - dot - 1 == 3;
  if (threeLetters) return modulePath.substr(0, modulePath.size() - 3) + L"INI";
  return modulePath + L".INI";
}

// Each call takes one step, so the caller repeats it while it gets 10. From a fresh start the
// statuses are 10 (database and settings), 10 (window made) and 0 (recogniser ready). After 0 or a
// final error a call does nothing but return the status. The lock is held throughout and is not
// recursive, so code run from inside must not call Initialize or InitStatus on the same thread.
int CKVSpeechServer::Initialize(const std::wstring& databaseName, const std::wstring& contextDatabaseName, int mode) {
  const std::lock_guard lock(InitLock());
  try {
    if (g_nInitStatus == KVE_NothingDone) {
      Phase1(databaseName, contextDatabaseName);
      g_nInitStatus = KVE_WindowCreated;
      Trace(L"SRServer Initialize: General Initialization Completed\n");
    } else if (g_nInitStatus == KVE_WindowCreated) {
      ServerInitialize(mode);
      g_nInitStatus = KVE_Ready;
      m_bInitialized = true;
    }
  } catch (KVError error) {
    // Also the way out for KVE_WindowCreated, which leaves the status at 10 and so lets the next
    // call go on.
    g_nInitStatus = error;
  } catch (const std::exception&) {
    g_nInitStatus = KVE_Unexpected;
  }
  Trace(L"SRServer Initialize: Result: %d\n", g_nInitStatus);
  return g_nInitStatus;
}

void CKVSpeechServer::Phase1(const std::wstring& databaseName, const std::wstring& contextDatabaseName) {
  // The folders are set before the database is opened, so that the opening can use them; an empty
  // path leaves its folder as it was. A database already open is kept and only the settings are
  // read.
  if (m_hDb == 0) {
    m_strDatabaseName = databaseName;
    m_strContextDatabaseName = contextDatabaseName;
    const std::wstring dataPath = GetDataPath();
    if (!dataPath.empty()) plat::AsrSetDatabaseFolder(plat::ToHostPath(dataPath + L"\\Speech"));
    // The course build writes the chapters' grammars beside the global data file.
    const std::wstring sharedPath = GetSharedDataPath();
    if (!sharedPath.empty()) plat::AsrSetContextFolder(plat::ToHostPath(sharedPath + L"\\Generated"));
    const plat::HASR handle = OpenDatabase(databaseName, true);
    if (handle < plat::kAsrFirstHandle) {
      m_hDb = 0;
      throw KVE_Database;
    }
  }
  ReadSettings();
}

void CKVSpeechServer::ReadSettings() {
  const std::wstring& file = m_strSettingsFile;
  Trace(L"KVSS: INI Name: %s\n", file);
  static const wchar_t* const kKeys[6] = {L"Accuracy", L"Acceptance", L"Rejection", L"Garbage", L"TimeOut", L"Reaction"};
  static const int kDefaults[6] = {300, 0, 150, 75, 5, 500};
  for (int i = 0; i < 6; ++i)
    m_settings[i] = static_cast<std::int32_t>(plat::GetPrivateProfileInt(L"Init", kKeys[i], kDefaults[i], file));
  std::wstring agc = plat::GetPrivateProfileText(L"Init", L"AGCSupport", L"None", file);
  if (agc.size() > 79) agc.resize(79);
  // After the first run the file holds "No", so this branch is not taken again. Only "Yes" turns
  // the control on.
  if (agc == L"None") {
    // No auxiliary audio device here has an automatic gain control to look for.
    plat::WritePrivateProfileString(L"Init", L"AGCSupport", L"No", file);
    agc = plat::GetPrivateProfileText(L"Init", L"AGCSupport", L"None", file);
  }
  m_nAgc = agc == L"Yes" ? 1 : 0;
}

// Returns a handle, or an error code below kAsrFirstHandle. Unless forced, a request for the
// database already open gives its handle back. The name is stored in the spelling that opened,
// which may be the upper-cased one.
plat::HASR CKVSpeechServer::OpenDatabase(const std::wstring& name, bool force) {
  std::string narrow = Ansi(name);
  if (!force && name == m_strDatabaseName && m_hDb != 0) return m_hDb;
  std::wstring opened = name;
  plat::HASR handle = plat::asrDbOpen(narrow.c_str());
  if (handle < plat::kAsrFirstHandle) {
    const plat::HASR first = handle;
    plat::MakeUpper(opened);
    narrow = Ansi(opened);
    handle = plat::asrDbOpen(narrow.c_str());
    if (handle < plat::kAsrFirstHandle) {
      // The name as given is the one to report; the upper-cased one was only a second chance.
      handle = first;
      ReportError(handle, L"OpenDatabase", name);
      m_hDb = 0;
      return handle;
    }
  }
  m_hDb = handle;
  m_strDatabaseName = opened;
  m_strContextDatabaseName = opened;
  Trace(L"KVSS: Database %s opened\n", opened);
  return handle;
}

void CKVSpeechServer::ServerInitialize(int mode) {
  // A window belongs to the thread that creates it, and its messages are dispatched there; hence
  // the check comes before the window is made.
  if (!plat::IsUiThread()) throw KVE_WrongThread;
  if (!m_hSpeechWnd) {
    // A window that cannot be made is final: one box, then status 1.
    m_hSpeechWnd = CreateSRWindow(m_hInstance);
    if (!m_hSpeechWnd) {
      plat::MessageBox(nullptr, L"Unable to create speech recognition window", L"KVSS: Initialize", MB_OK);
      throw KVE_Unexpected;
    }
    // Not a failure: the throw ends this step, and the next call finds the window and passes this
    // block.
    throw KVE_WindowCreated;
  }
  char buffer[150] = {};
  DWORD length = 150;
  if (plat::asrDbGetInfo(m_hDb, plat::kAsrInfoLanguage, buffer, &length) != 0) {
    // The handle is cleared along with the close, so that ServerRelease does not close it a second
    // time.
    plat::asrDbClose(m_hDb);
    m_hDb = 0;
    throw KVE_Database;
  }
  m_strLanguageName.assign(buffer, std::min<DWORD>(length, 149));
  Trace(L"KVSS: Language in database %S\n", m_strLanguageName);
  // The first answer shortened the length word: the second query gets the whole buffer again.
  length = 150;
  if (plat::asrDbGetInfo(m_hDb, plat::kAsrInfoEnvironment, buffer, &length) != 0) {
    plat::asrDbClose(m_hDb);
    m_hDb = 0;
    throw KVE_Database;
  }
  const std::string environment(buffer, std::min<DWORD>(length, 149));
  Trace(L"KVSS: Environment in database %S\n", environment);
  // The recogniser is opened for the environment named by the database and is given the speech
  // window, which is why both have to exist first.
  const plat::HASR rec = plat::asrRecOpen(m_hDb, environment.c_str(), m_hSpeechWnd, 0, 0);
  if (rec < plat::kAsrFirstHandle) {
    ReportError(rec, L"ServerInitialize", L"asrRecOpen");
    m_hRec = 0;
    throw KVE_Recognizer;
  }
  m_hRec = rec;
  Trace(L"KVSS: Recognizer activated\n");
  // A refused mode is reported but does not stop the initialisation.
  m_SetRecMode(mode);
  for (const SyntaxEntry& entry : kSyntaxNames) {
    // Both names are widened first and compared without regard to case. A language not in the
    // table leaves the syntax name unchanged.
    if (plat::CompareNoCase(plat::FromAnsi(entry.language), plat::FromAnsi(m_strLanguageName)) == 0) {
      m_strSyntaxName = entry.syntax;
      break;
    }
  }
  Trace(L"KVSS: Isolated Syntax Name %s\n", m_strSyntaxName);
  // The last two are crossed: TimeOut, setting 4, goes to parameter 5, and Reaction, setting 5, to
  // parameter 4. With the defaults parameter 5 gets 5 and parameter 4 gets 500.
  static const DWORD kIds[6] = {0, 1, 2, 3, 5, 4};
  static const int kSettingIndex[6] = {0, 1, 2, 3, 4, 5};
  // A refused parameter does not stop the others; m_nLastError ends up with the result of the one
  // set after the loop.
  for (int i = 0; i < 6; ++i) m_nLastError = SetParameter(kIds[i], m_settings[kSettingIndex[i]]);
  m_nLastError = SetParameter(6, 1600);
  Trace(L"SRServer Initialize: Primary thread's Initialization Completed\n");
}

// The value is passed by address with its size of 4 bytes, hence the fixed-width type.
DWORD CKVSpeechServer::SetParameter(DWORD id, std::int32_t value) {
  return plat::asrRecSetParameter(m_hRec, id, &value, 4);
}

// A code of 0 does nothing, so callers can wrap a call directly. While boxes are suppressed the
// error still goes to the trace. The box is modal and holds up the caller until it is closed.
void CKVSpeechServer::ReportError(DWORD code, const std::wstring& caption, const std::wstring& detail) {
  if (code == 0) return;
  char buffer[256] = {};
  DWORD length = 254;
  plat::asrGetErrorText(m_hRec, 0, code, buffer, &length);
  const std::wstring text = plat::FromAnsi(std::string(buffer, std::min<DWORD>(length, 254)));
  const std::wstring message = plat::Format(L"%s %s Error Code: %d", text, detail, static_cast<int>(code));
  if (!m_bSuppressBoxes) plat::MessageBox(nullptr, message, caption.c_str(), MB_OK | MB_ICONWARNING);
  TraceError(L"KVSS: Error (%d)\n", static_cast<int>(code));
}

CKVSpeechServer::~CKVSpeechServer() {
  // Set before the release, so that errors during shutdown go to the trace and open no boxes.
  m_bSuppressBoxes = true;
  m_bInitialized = false;
  m_vecWaveFormats.clear();
  Trace(L"KVSS: ~CKVSpeechServer\n");
  // The release comes before the window is destroyed, because the recogniser was opened with that
  // window.
  ServerRelease();
  DestroySRWindow(m_hSpeechWnd);
  m_hSpeechWnd = nullptr;
  if (g_pServer == this) g_pServer = nullptr;
  {
    // The status belongs to the server: a later one (a test's) starts from the beginning.
    const std::lock_guard lock(InitLock());
    g_nInitStatus = KVE_NothingDone;
  }
  Trace(L"KVSS: SpeechServer Destroyed\n");
}

// Releases in the reverse order of opening: contexts, microphone, recogniser and last the database
// they depend on. Each handle is zeroed, so a second call finds nothing left to close.
void CKVSpeechServer::ServerRelease() {
  if (m_hRec) m_DeactivateContexts();
  // Screens own their clients: each still registered loses its context and its entry here, and
  // is told that the server is gone; its owner deletes it.
  std::vector<std::shared_ptr<KVClientEntry>> entries;
  // A client told that the server is gone may unregister itself, which would upset a loop over the
  // table itself.
  for (const auto& item : m_clients) entries.push_back(item.second);
  for (const auto& entry : entries) {
    Trace(L"KVSS: Having to release client %d <%s>\n", static_cast<int>(entry->wInstance), entry->strContext);
    TraceError(L"KVSS: Having to release client %d <%s>\n", static_cast<int>(entry->wInstance), entry->strContext);
    if (entry->hCtx) plat::asrCtxClose(entry->hCtx, 0);
    entry->hCtx = 0;
    if (entry->pClient) entry->pClient->OnServerGone();
  }
  m_clients.RemoveAll();
  m_pDefaultClient = nullptr;
  bool released = false;
  if (m_hRec) {
    ServerSetMicOff();
    const DWORD closed = plat::asrRecAcqClose(m_hRec);
    // ServerSetMicOff may have closed the acquisition already, or left it alone when paused, so a
    // missing one is no error here.
    if (closed != 0 && closed != plat::kAsrErrNoAcquisition) ReportError(closed, L"ServerRelease", L"asrRecAcqClose");
    const DWORD result = plat::asrRecClose(m_hRec);
    if (result != 0) {
      ReportError(result, L"ServerRelease", L"asrRecClose");
    } else {
      Trace(L"KVSS: Recognizer deactivated\n");
    }
    m_hRec = 0;
    released = true;
  }
  if (m_hDb) {
    ReportError(plat::asrDbClose(m_hDb), L"CloseDatabase", L"");
    Trace(L"KVSS: Database Closed\n");
    m_hDb = 0;
    released = true;
  }
  if (released) Trace(L"KVSS: Released Database %s\n", m_strDatabaseName);
}
