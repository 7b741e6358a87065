// A screen's, dialog's or control's way to the recogniser: it registers with the speech server,
// owns one context (named, or a temporary isolated-words one), adds words, activates it, switches
// the microphone or hands over a WAV file, and receives states and results through its two
// callbacks with the owner's data. Without a server (start-up failed) every call answers 5.
#pragma once

#include <string>
#include <vector>

#include "platform/core/WinTypes.h"
#include "platform/speech/AsrTypes.h"
#include "speech/KVResult.h"

class CKVSpeechServer;

class CKVSpeechClient {
 public:
  using ResultCallback = int (*)(const KVResult* result, void* user);
  using StateCallback = void (*)(WORD state, WORD extra, void* user);

  CKVSpeechClient(int defaultClient, ResultCallback onResult, StateCallback onState, void* user);
  ~CKVSpeechClient();
  CKVSpeechClient(const CKVSpeechClient&) = delete;
  CKVSpeechClient& operator=(const CKVSpeechClient&) = delete;

  int Register();
  int Unregister();
  int OpenContext(const std::wstring& name, DWORD option);
  int OpenTempContext(const std::wstring& name);
  int CloseContext(DWORD option);
  int AddWord(const std::wstring& wordClass, const std::wstring& word);
  int SetActivate(int active, int launchNow);
  bool IsActive() const { return m_nState == 2; }
  void SetScoreThreshold(WORD threshold) { m_wThreshold = threshold; }
  int Launch();
  int SetRecMode(int mode);
  int SetMicOn(int force);
  int SetMicOff();
  int SetMicOnWave();
  int SetMicOffWave();
  // The live pass: the program records to the file while the recogniser hears it.
  int SetMicOnPass(const std::wstring& fileName);
  int SetMicOffPass();
  int PauseMic();
  int ResumeMic();
  // Hands the whole file (header included) to the recogniser: 0, 1, 8 missing, 9 above 16 MB.
  int RecognizeFile(const std::wstring& path);
  int GetFirstResult(KVResult& result);
  int GetNextResult(KVResult& result);

  // From the server.
  void OnState(WORD state, WORD extra);
  int OnResults(const plat::AsrNBest* record);
  // The server is going away: its entry and context are gone.
  void OnServerGone();

  WORD GetInstance() const { return m_wInstance; }
  int GetActivationState() const { return m_nState; }
  const std::wstring& GetContextName() const { return m_strContext; }
  const KVResult& GetCurrentResult() const { return m_current; }

  static constexpr DWORD kMaxWaveFile = 16u * 1024 * 1024;

 private:
  void ClearCursor();
  void ReadEntry();

  int m_nState = 0;
  std::wstring m_strContext = L"<none>";
  WORD m_wInstance = 0;
  WORD m_wThreshold = 2000;
  std::vector<char> m_fileBuffer;
  KVResult m_current;
  const plat::AsrNBest* m_pRecord = nullptr;
  bool m_bResults = false;
  WORD m_wIndex = 0;
  const char* m_pText = nullptr;
  const WORD* m_pScore = nullptr;
  const DWORD* m_pContext = nullptr;
  CKVSpeechServer* m_pServer;
  ResultCallback m_pOnResult;
  StateCallback m_pOnState;
  void* m_pUser;
};
