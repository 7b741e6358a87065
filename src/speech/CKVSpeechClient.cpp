/*
 * Connects one owner to the speech server and tracks its context in m_nState: 0 closed, 1 open, 2
 * active. Requests go to the server under the instance number from ClientRegister, and are refused
 * or skipped once the server pointer is null. Results come back through OnResults, which keeps the
 * record, reads its first entry into m_current and calls the owner. GetFirstResult and
 * GetNextResult then walk the same record, so it must stay alive while they are used.
 */
#include "speech/CKVSpeechClient.h"

#include <cstdio>

#include "framework/base/Trace.h"
#include "platform/core/PathMap.h"
#include "platform/core/Text.h"
#include "speech/CKVSpeechServer.h"
#include "speech/KVStateNames.h"

// Registers at once, so a later Register answers 1 unless Unregister came between. Without a
// server the instance number stays 0.
CKVSpeechClient::CKVSpeechClient(int defaultClient, ResultCallback onResult, StateCallback onState, void* user)
    : m_pServer(CKVSpeechServer::Instance()), m_pOnResult(onResult), m_pOnState(onState), m_pUser(user) {
  if (m_pServer) {
    m_wInstance = m_pServer->ClientRegister(this);
    if (defaultClient) m_pServer->SetDefaultClient(this);
  }
  Trace(L"KVSC: Client %d created\n", static_cast<int>(m_wInstance));
}

CKVSpeechClient::~CKVSpeechClient() {
  Trace(L"KVSC: ~CKVSpeechClient\n");
  m_fileBuffer.clear();
  // The context is closed while the instance number is still registered, since the server finds
  // the client by it.
  CloseContext(0);
  if (m_pServer) {
    if (m_wInstance) m_pServer->ClientUnregister(m_wInstance);
    m_pServer->ForgetClient(this);
  }
  Trace(L"KVSC: Client %d destroyed\n", static_cast<int>(m_wInstance));
}

// Dropping the pointer keeps later calls, the destructor's included, away from the server.
// Dropping the record makes both result readers answer 1.
void CKVSpeechClient::OnServerGone() {
  m_pServer = nullptr;
  m_wInstance = 0;
  m_nState = 0;
  m_bResults = false;
  m_pRecord = nullptr;
}

int CKVSpeechClient::Register() {
  if (m_wInstance) return 1;
  if (!m_pServer) return 5;
  m_wInstance = m_pServer->ClientRegister(this);
  return 0;
}

int CKVSpeechClient::Unregister() {
  if (!m_wInstance) return 1;
  if (!m_pServer) return 5;
  const int result = m_pServer->ClientUnregister(m_wInstance);
  // With the state at 0, a later CloseContext sends nothing to the server for the instance given
  // up here.
  m_nState = 0;
  m_wInstance = 0;
  return result;
}

int CKVSpeechClient::OpenContext(const std::wstring& name, DWORD option) {
  // A client holds one context, so the previous one goes first. If opening then fails, the client
  // stays closed, while m_strContext still has the earlier name.
  CloseContext(0);
  if (!m_pServer) return 6;
  if (m_pServer->ClientOpenContext(m_wInstance, name, option) != 0) return 6;
  m_strContext = name;
  m_nState = 1;
  Trace(L"KVSC: OpenContext - '%s'\n", name);
  return 0;
}

int CKVSpeechClient::OpenTempContext(const std::wstring& name) {
  CloseContext(0);
  if (!m_pServer) return 6;
  if (m_pServer->ClientOpenTempContext(m_wInstance, name) != 0) return 6;
  m_strContext = name;
  m_nState = 1;
  Trace(L"KVSC: OpenTempContext - '%s'\n", name);
  return 0;
}

int CKVSpeechClient::CloseContext(DWORD option) {
  // The two steps run in sequence: an active context goes from 2 to 1 here and from 1 to 0 below.
  // A closed one passes both, so repeated calls do no harm.
  if (m_pServer && m_nState == 2) {
    m_pServer->ClientSetActivate(m_wInstance, 0, 0);
    m_nState = 1;
  }
  if (m_pServer && m_nState == 1) {
    m_pServer->ClientCloseContext(m_wInstance, option);
    m_nState = 0;
  }
  Trace(L"KVSC: CloseContext - '%s'\n", m_strContext);
  return 0;
}

int CKVSpeechClient::AddWord(const std::wstring& wordClass, const std::wstring& word) {
  if (!m_pServer) return 5;
  Trace(L"KVSC: AddWord - Class: '%s', Word: '%s'\n", wordClass, word);
  return m_pServer->ClientAddWord(m_wInstance, wordClass, word);
}

int CKVSpeechClient::SetActivate(int active, int launchNow) {
  // Tested before the server pointer, so a closed client answers 0 even when there is no server.
  if (m_nState == 0) {
    Trace(L"SRClient, SetActivate: trying to activate/deactivate closed client, NewState: %d\n", active);
    return 0;
  }
  if (!m_pServer) return 5;
  const int result = m_pServer->ClientSetActivate(m_wInstance, active, launchNow);
  m_nState = active ? 2 : 1;
  return result;
}

int CKVSpeechClient::Launch() {
  if (!m_pServer) return 5;
  return m_pServer->m_Launch() != 0 ? 7 : 0;
}

int CKVSpeechClient::SetRecMode(int mode) { return m_pServer ? static_cast<int>(m_pServer->m_SetRecMode(mode)) : 5; }
int CKVSpeechClient::SetMicOn(int force) { return m_pServer ? m_pServer->ServerSetMicOn(force) : 5; }
int CKVSpeechClient::SetMicOff() { return m_pServer ? m_pServer->ServerSetMicOff() : 5; }
int CKVSpeechClient::SetMicOnWave() { return m_pServer ? m_pServer->ServerSetMicOnWave() : 5; }
int CKVSpeechClient::SetMicOffWave() { return m_pServer ? m_pServer->ServerSetMicOffWave() : 5; }
int CKVSpeechClient::SetMicOnPass(const std::wstring& fileName) {
  return m_pServer ? m_pServer->ServerSetMicOnPass(fileName) : 5;
}
int CKVSpeechClient::SetMicOffPass() { return m_pServer ? m_pServer->ServerSetMicOffPass(0) : 5; }
int CKVSpeechClient::PauseMic() { return m_pServer ? m_pServer->ServerPauseMic() : 5; }
int CKVSpeechClient::ResumeMic() { return m_pServer ? m_pServer->ResumeMic() : 5; }

int CKVSpeechClient::RecognizeFile(const std::wstring& path) {
  const std::string host = plat::ToHostPath(path);
  std::FILE* file = host.empty() ? nullptr : std::fopen(host.c_str(), "rb");
  if (!file) {
    Trace(L"KVSC: Wave file '%s' does not exist\n", path);
    return 8;
  }
  long size = -1;
  if (std::fseek(file, 0, SEEK_END) == 0) size = std::ftell(file);
  std::rewind(file);
  Trace(L"KVSC: File Recognize size: %ld\n", static_cast<long long>(size));
  // The sign is checked before the cast, as -1 marks a failed seek or tell. A file of exactly 16
  // MB is still accepted.
  if (size < 0 || static_cast<unsigned long>(size) > kMaxWaveFile) {
    Trace(L"KVSC: Buffer New Failed\n");
    std::fclose(file);
    return 9;
  }
  m_fileBuffer.assign(static_cast<std::size_t>(size), 0);
  const std::size_t got = std::fread(m_fileBuffer.data(), 1, m_fileBuffer.size(), file);
  std::fclose(file);
  if (!m_pServer) return 5;
  // Passes the bytes really read, which may be fewer than the measured size. The buffer is a
  // member, so it outlives this call, until the next file replaces it.
  return m_pServer->ServerPassWaveBuffer(m_fileBuffer.data(), static_cast<DWORD>(got));
}

void CKVSpeechClient::OnState(WORD state, WORD extra) {
  Trace(L"KVSC: Client(%d) Received State %s\n", static_cast<int>(m_wInstance), AsrStateName(state));
  if (m_pOnState) m_pOnState(state, extra, m_pUser);
}

int CKVSpeechClient::OnResults(const plat::AsrNBest* record) {
  m_pRecord = record;
  m_bResults = record != nullptr && record->nEntries > 0;
  // Leaves the cursor on the first entry, so the callback can go straight to GetNextResult for the
  // second.
  GetFirstResult(m_current);
  Trace(L"KVSR: Client(%d) <%S>\n", static_cast<int>(m_wInstance),
        std::string(m_bResults && record->pTexts ? record->pTexts : ""));
  // m_bResults comes first because m_current keeps the previous result when the record is empty. A
  // score below the threshold still passes for an entry with only a tag, or for the text "###": at
  // the default 2000, a plain word scoring 1500 is refused.
  const bool valid = m_bResults && (m_current.wScore >= m_wThreshold ||
                                    (!m_current.strTag.empty() && m_current.strText.empty()) ||
                                    m_current.strText == L"###");
  // The callback gets the address of m_current, which GetNextResult overwrites; copy the result
  // before reading further entries.
  if (valid && m_pOnResult) return m_pOnResult(&m_current, m_pUser);
  if (m_pOnResult) {
    Trace(L"KVSR: Results invalid %p\n", reinterpret_cast<const void*>(m_pOnResult));
    return m_pOnResult(nullptr, m_pUser);
  }
  Trace(L"KVSR: Results invalid\n");
  m_bResults = false;
  return 1;
}

void CKVSpeechClient::ClearCursor() {
  m_wIndex = 0;
  m_pText = nullptr;
  m_pScore = nullptr;
  m_pContext = nullptr;
}

// Splits the entry at the cursor into text and tag: "si<yes>" has '<' at 2 and '>' at 6, so the
// tag is 6 - 2 - 1 = 3 characters. Without '<' the tag is empty; without '>' it runs to the end.
void CKVSpeechClient::ReadEntry() {
  const std::string entry(m_pText);
  const auto open = entry.find('<');
  std::string text = entry.substr(0, open);
  if (text.size() > 255) text.resize(255);
  m_current.strText.clear();
  // Each byte becomes one character of the same value; the unsigned type keeps bytes from 128 up
  // from turning negative.
  for (unsigned char c : text) m_current.strText += static_cast<wchar_t>(c);
  m_current.strTag.clear();
  if (open != std::string::npos) {
    const auto close = entry.find('>', open + 1);
    std::string tag = entry.substr(open + 1, close == std::string::npos ? std::string::npos : close - open - 1);
    if (tag.size() > 39) tag.resize(39);
    m_current.strTag = plat::FromAnsi(tag);
  }
  m_current.wScore = *m_pScore;
}

int CKVSpeechClient::GetFirstResult(KVResult& result) {
  if (!m_bResults || !m_pRecord || !m_pRecord->pTexts || !m_pRecord->pScores || !m_pRecord->pContexts) {
    ClearCursor();
    return 1;
  }
  m_wIndex = 1;
  m_pText = m_pRecord->pTexts;
  m_pScore = m_pRecord->pScores;
  m_pContext = m_pRecord->pContexts;
  ReadEntry();
  result = m_current;
  Trace(L"KVSC: Get first after parse: %s, %s, %d\n", m_current.strText, m_current.strTag,
        static_cast<int>(m_current.wScore));
  return 0;
}

int CKVSpeechClient::GetNextResult(KVResult& result) {
  // m_wIndex counts the entries read, with 0 for no cursor. Of 3 entries, the calls at 1 and 2
  // succeed; the call at 3 clears the cursor, and GetFirstResult must start again.
  if (!m_bResults || !m_pRecord || m_wIndex == 0 || m_wIndex >= m_pRecord->nEntries) {
    ClearCursor();
    return 1;
  }
  while (*m_pText) ++m_pText;
  // The texts lie one after another, each closed by a null, so the next begins just past it.
  // Scores and contexts are parallel arrays and move along.
  ++m_pText;
  ++m_pScore;
  ++m_pContext;
  ++m_wIndex;
  ReadEntry();
  result = m_current;
  Trace(L"KVSC: Get next after parse: %s, %s, %d\n", m_current.strText, m_current.strTag,
        static_cast<int>(m_current.wScore));
  return 0;
}
