// The program's single connection to the recogniser: start-up in two phases (database and
// settings off the UI thread, then the speech window and the recogniser on it), the clients and
// their contexts, activation, the recognition mode, the microphone modes and wave buffers, the
// bounded waits for recogniser states, and the dispatch of states and results that arrive
// through the hidden "SRWin" window. One per process, reached through Instance().
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/WinTypes.h"
#include "platform/speech/AsrTypes.h"
#include "platform/storage/Map.h"
#include "resources/TSoundSpeechServer.h"
#include "speech/KVClientEntry.h"

class CKVSpeechClient;

class CKVSpeechServer : public TSoundSpeechServer {
 public:
  explicit CKVSpeechServer(HINSTANCE instance);
  ~CKVSpeechServer() override;
  CKVSpeechServer(const CKVSpeechServer&) = delete;
  CKVSpeechServer& operator=(const CKVSpeechServer&) = delete;

  // The process's server; null before construction and after destruction.
  static CKVSpeechServer* Instance();

  // The initialisation status after this call: phase 1 from status 11, phase 2 from 10.
  int Initialize(const std::wstring& databaseName, const std::wstring& contextDatabaseName, int mode);
  // The status now, without doing anything.
  static int InitStatus();
  plat::HASR OpenDatabase(const std::wstring& name, bool force);
  DWORD SetParameter(DWORD id, std::int32_t value);
  void ReportError(DWORD code, const std::wstring& caption, const std::wstring& detail);
  bool IsInitialized() const { return m_bInitialized; }

  // Clients and contexts; results 0, 5 no such client, 6 context not opened.
  WORD ClientRegister(CKVSpeechClient* client);
  int ClientUnregister(WORD instance);
  int ClientSetActivate(WORD instance, int activate, int launchNow);
  int ClientOpenContext(WORD instance, const std::wstring& name, DWORD option);
  int ClientOpenTempContext(WORD instance, const std::wstring& name);
  int ClientCloseContext(WORD instance, DWORD option);
  int ClientAddWord(WORD instance, const std::wstring& wordClass, const std::wstring& word);
  DWORD m_Launch();
  DWORD m_DeactivateContexts();
  DWORD m_SetRecMode(int mode);
  DWORD GetActiveWords(plat::HASR ctx, std::wstring& words);
  void SetDefaultClient(CKVSpeechClient* client) { m_pDefaultClient = client; }
  CKVSpeechClient* GetDefaultClient() const { return m_pDefaultClient; }
  const KVClientEntry* GetEntry(WORD instance) const;
  // Forgets a client that is going away (its entry stays until it unregisters).
  void ForgetClient(CKVSpeechClient* client);

  // The waits for recogniser states, each bounded by kStateWaitMs of the message clock.
  void WaitForState3(WORD a, WORD b, WORD c);
  void WaitForState2(WORD a, WORD b);
  void WaitWhileState(WORD state);
  static constexpr DWORD kStateWaitMs = 10000;

  // From the speech window.
  void OnState(WORD state, WORD extra);
  void OnNotify(const plat::AsrNBest* record);
  void OnAsyncError(WPARAM wParam, LPARAM lParam);

  // Microphone: 0 off, 1 own acquisition, 2 paused (was 1), 3 paused (was off), 4 wave buffers,
  // 5 live pass (the program's own wave input, recording to a file), 6 paused (was 5).
  // Results 0 done, 1 failed.
  int ServerSetMicOn(int force);
  int ServerSetMicOff();
  int ServerSetMicOnWave();
  int ServerSetMicOffWave();
  int ServerPassWaveBuffer(const void* data, DWORD size);
  int ServerSetMicOnPass(const std::wstring& fileName);
  int ServerSetMicOffPass(int force) override;
  int ServerPauseMic();
  int ResumeMic();
  const std::wstring& GetRecordFileName() const { return m_strRecordFile; }
  int GetMicStatus() const { return m_nMicStatus; }

  plat::HASR GetRecognizer() const { return m_hRec; }
  plat::HASR GetDatabase() const { return m_hDb; }
  HWND GetSpeechWindow() const { return m_hSpeechWnd; }
  WORD GetRecState() const { return m_wRecState; }
  int GetMode() const { return m_nMode; }
  const std::wstring& GetSyntaxName() const { return m_strSyntaxName; }
  const std::string& GetLanguageName() const { return m_strLanguageName; }
  const std::wstring& GetDatabaseName() const { return m_strDatabaseName; }
  // The settings in the order Accuracy, Acceptance, Rejection, Garbage, TimeOut, Reaction.
  const std::int32_t* GetSettings() const { return m_settings; }
  int GetAgcFlag() const { return m_nAgc; }
  // The settings file: the program's path with "INI" for a three-letter extension, else + ".INI".
  static std::wstring SettingsFileName(const std::wstring& modulePath);
  // Another settings file (a Windows path) in place of the program's.
  void SetSettingsFile(std::wstring path) { m_strSettingsFile = std::move(path); }

 private:
  void Phase1(const std::wstring& databaseName, const std::wstring& contextDatabaseName);
  void ReadSettings();
  void ServerInitialize(int mode);
  void ServerRelease();
  KVClientEntry* FindEntry(WORD instance);
  // A client's context changes only while it is inactive: an active one is taken out of the recogniser
  // first. Gives the entry again, or null when the client went meanwhile.
  KVClientEntry* DeactivateForChange(WORD instance, KVClientEntry* entry);
  // Reads the recogniser's state now.
  WORD QueryState();
  void WaitFor(const std::vector<WORD>& states, bool whileEqual);
  DWORD AcqOpenAndStart(const plat::AsrWaveFormat* format, DWORD acquisition, const std::wstring& caption);

  HINSTANCE m_hInstance;
  plat::HASR m_hRec = 0;
  plat::HASR m_hDb = 0;
  HWND m_hSpeechWnd = nullptr;
  bool m_bInitialized = false;
  std::wstring m_strDatabaseName;
  std::wstring m_strContextDatabaseName;
  std::string m_strLanguageName;
  std::wstring m_strSyntaxName = L"Palabras aisladas";
  WORD m_wRecState = plat::kAsrStateBoot;
  DWORD m_nLastError = 0;
  int m_nMode = -1;
  std::int32_t m_settings[6] = {300, 0, 150, 75, 5, 500};
  int m_nAgc = 0;
  int m_nMicStatus = 0;
  std::vector<plat::AsrWaveFormat> m_vecWaveFormats;
  std::wstring m_strRecordFile;
  WORD m_wInstanceCounter = 0;
  plat::CMap<std::uint32_t, std::shared_ptr<KVClientEntry>> m_clients;
  std::vector<plat::AsrActivation> m_vecActivation;
  CKVSpeechClient* m_pDefaultClient = nullptr;
  bool m_bSuppressBoxes = false;
  std::wstring m_strSettingsFile;
};
