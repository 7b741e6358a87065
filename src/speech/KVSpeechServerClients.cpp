// CKVSpeechServer: the client table, contexts and words, activation, the recognition mode, the
// bounded state waits and the dispatch of states and results.
#include <algorithm>

#include "framework/base/Trace.h"
#include "platform/core/Clock.h"
#include "platform/core/Text.h"
#include "platform/speech/AsrApi.h"
#include "platform/window/MessageApi.h"
#include "speech/CKVSpeechClient.h"
#include "speech/CKVSpeechServer.h"
#include "speech/KVStateNames.h"

namespace {

// Narrows to ANSI and keeps at most 255 bytes; a longer name is cut without an error.
std::string Ansi(const std::wstring& text) {
  std::string out = plat::ToAnsi(text);
  if (out.size() > 255) out.resize(255);
  return out;
}

// Indexed by the mode number, 0 to 4; m_SetRecMode checks that range before it looks here.
const wchar_t* const kModeNames[] = {L"Push To Talk", L"Automatic Stop", L"Open Microphone", L"Continuous",
                                     L"Training"};

}  // namespace

KVClientEntry* CKVSpeechServer::FindEntry(WORD instance) {
  const auto* entry = m_clients.Find(instance);
  return entry ? entry->get() : nullptr;
}

// Takes an active context out of the recogniser before its words or its handle change. m_Launch
// dispatches window messages while it waits, so the client may be unregistered meanwhile: the
// entry is looked up again, and callers must go on with the returned pointer, null when it is
// gone. The activation mark stays cleared.
KVClientEntry* CKVSpeechServer::DeactivateForChange(WORD instance, KVClientEntry* entry) {
  if (!entry->bActive) return entry;
  entry->bActivate = 0;
  Trace(L"KVSS: Activate Status Set to %d On Client: %d\n", 0, static_cast<int>(instance));
  m_Launch();
  return FindEntry(instance);
}

const KVClientEntry* CKVSpeechServer::GetEntry(WORD instance) const {
  const auto* entry = m_clients.Find(instance);
  return entry ? entry->get() : nullptr;
}

// The number returned is the key by which the other Client methods find this entry. It starts with
// no context and unmarked.
WORD CKVSpeechServer::ClientRegister(CKVSpeechClient* client) {
  ++m_wInstanceCounter;
  auto entry = std::make_shared<KVClientEntry>();
  entry->pClient = client;
  entry->wInstance = m_wInstanceCounter;
  m_clients.SetAt(entry->wInstance, entry);
  Trace(L"KVSS: Assigned Client Instance: %d\n", static_cast<int>(entry->wInstance));
  Trace(L"KVSS: Client Address: %x\n", static_cast<unsigned>(reinterpret_cast<std::uintptr_t>(client)));
  return entry->wInstance;
}

int CKVSpeechServer::ClientUnregister(WORD instance) {
  m_nLastError = 0;
  // This switches off the contexts of all clients, not just this one's; the others keep their
  // bActivate mark, from which the next m_Launch brings them back.
  if (m_hRec) m_DeactivateContexts();
  // Looked up only after the wait above, which dispatches messages that may change the table.
  KVClientEntry* entry = FindEntry(instance);
  if (!entry) return 5;
  entry->bActivate = 0;
  Trace(L"KVSS: Activate Status Set to %d On Client: %d\n", 0, static_cast<int>(instance));
  m_clients.RemoveKey(instance);
  return 0;
}

// The entries stay in the table with a null client, which OnState and OnNotify skip, so a deleted
// client is not called.
void CKVSpeechServer::ForgetClient(CKVSpeechClient* client) {
  for (const auto& item : m_clients)
    if (item.second->pClient == client) item.second->pClient = nullptr;
  if (m_pDefaultClient == client) m_pDefaultClient = nullptr;
}

// Sets the mark only; the recogniser learns of it at the next m_Launch. With launchNow 0 several
// clients can be marked and then launched together. A return of 0 means that the client was found,
// not that the recogniser accepted the set: that result is in m_nLastError.
int CKVSpeechServer::ClientSetActivate(WORD instance, int activate, int launchNow) {
  KVClientEntry* entry = FindEntry(instance);
  if (!entry) {
    Trace(L"KVSS: Can not find Client %d\n", static_cast<int>(instance));
    return 5;
  }
  entry->bActivate = activate;
  Trace(L"KVSS: Activate Status Set to %d On Client: %d\n", activate, static_cast<int>(instance));
  if (launchNow) m_Launch();
  return 0;
}

int CKVSpeechServer::ClientOpenContext(WORD instance, const std::wstring& name, DWORD option) {
  const std::string context = Ansi(name);
  const std::string database = Ansi(m_strContextDatabaseName);
  Trace(L"KVSS: ClientOpenContext - Context: '%S'\n", context);
  KVClientEntry* entry = FindEntry(instance);
  if (!entry) {
    Trace(L"KVSS: Can not find Client %d\n", static_cast<int>(instance));
    return 5;
  }
  const plat::HASR handle = plat::asrCtxOpen(m_hDb, database.c_str(), context.c_str(), option);
  // The call returns either a handle or an error code in one value; whatever lies below
  // kAsrFirstHandle is an error.
  if (handle < plat::kAsrFirstHandle) {
    ReportError(handle, L"ClientOpenContext", L"asrCtxOpen");
    entry->hCtx = 0;
    return 6;
  }
  entry->hCtx = handle;
  entry->strContext = name;
  // A newly opened context starts unmarked; ClientSetActivate has to bring it into the recogniser.
  entry->bActivate = 0;
  entry->bActive = 0;
  Trace(L"KVSS: Opened Context: <%S> HCTX: %d\n", context, static_cast<int>(handle));
  return 0;
}

// Opens a context that is built at run time rather than read by name. It needs the language and
// syntax names that ServerInitialize finds, so it has to come after it. The description filled by
// the query is handed back to complete the context.
int CKVSpeechServer::ClientOpenTempContext(WORD instance, const std::wstring& name) {
  const std::string database = Ansi(m_strContextDatabaseName);
  const std::string syntax = Ansi(m_strSyntaxName);
  Trace(L"KVSS: ClientOpenTempContext - Context: '%s'\n", name);
  char description[200] = {};
  DWORD length = 200;
  const DWORD query = plat::asrCtxTempQuery(m_hDb, m_strLanguageName.c_str(), 0, description, &length);
  // ReportError ignores 0, so just a real error code is shown; in either case the opening goes on.
  if (query < plat::kAsrFirstHandle) ReportError(query, L"ClientOpenContext", L"asrCtxOpenTemp");
  KVClientEntry* entry = FindEntry(instance);
  if (!entry) {
    Trace(L"KVSS: Can not find Client %d\n", static_cast<int>(instance));
    return 5;
  }
  const plat::HASR handle = plat::asrCtxOpenTemp(m_hDb, database.c_str(), m_strLanguageName.c_str(), syntax.c_str());
  if (handle < plat::kAsrFirstHandle) {
    ReportError(handle, L"ClientOpenContext", L"asrCtxOpenTemp");
    entry->hCtx = 0;
    return 6;
  }
  entry->hCtx = handle;
  entry->strContext = name;
  entry->bActivate = 0;
  entry->bActive = 0;
  length = 200;
  const DWORD completed = plat::asrCtxTempComplete(handle, 5, description, std::min<DWORD>(length, 200));
  if (completed < plat::kAsrFirstHandle) ReportError(completed, L"ClientOpenContext", L"asrCtxOpenTemp");
  return 0;
}

// The context leaves the recogniser before its handle is closed. The entry itself stays registered
// and can open another context. A refused close is reported, but the handle is dropped all the
// same and 0 is returned.
int CKVSpeechServer::ClientCloseContext(WORD instance, DWORD option) {
  Trace(L"KVSS: ClientCloseContext(%d)\n", static_cast<int>(instance));
  KVClientEntry* entry = FindEntry(instance);
  if (!entry) {
    Trace(L"KVSS: Can not find Client %d\n", static_cast<int>(instance));
    return 5;
  }
  entry = DeactivateForChange(instance, entry);
  if (!entry) return 5;
  if (entry->hCtx) ReportError(plat::asrCtxClose(entry->hCtx, option), L"ClientCloseContext", L"asrCtxClose");
  entry->hCtx = 0;
  return 0;
}

int CKVSpeechServer::ClientAddWord(WORD instance, const std::wstring& wordClass, const std::wstring& word) {
  const std::string narrowClass = Ansi(wordClass);
  std::string narrowWord;
  // The word does not go through Ansi: each of the first 511 characters gives its low byte, so
  // U+00E9 becomes the byte E9.
  for (wchar_t c : word.substr(0, 511)) narrowWord += static_cast<char>(static_cast<unsigned char>(c & 0xFF));
  Trace(L"KVSS: ClientAddWord(%d) Class '%S' Word '%S'\n", static_cast<int>(instance), narrowClass, narrowWord);
  KVClientEntry* entry = FindEntry(instance);
  if (!entry) {
    Trace(L"KVSS: Can not find Client %d\n", static_cast<int>(instance));
    return 5;
  }
  // An active client comes out of this unmarked, so it has to be activated again once its words
  // are added.
  entry = DeactivateForChange(instance, entry);
  if (!entry) return 5;
  ReportError(plat::asrCtxAddWord(entry->hCtx, 0, narrowClass.c_str(), narrowWord.c_str(), 0, 0, 0, 0),
              L"ClientAddWord", L"asrCtxAddWord");
  return 0;
}

// An empty list switches off all contexts at once; the bounded wait then lets the recogniser
// settle. It needs an open recogniser, which its callers check first.
DWORD CKVSpeechServer::m_DeactivateContexts() {
  m_nLastError = plat::asrRecCtxActivate(m_hRec, nullptr, 0, 0);
  ReportError(m_nLastError, L"m_DeactivateContexts", L"asrRecCtxActivate");
  WaitForState3(plat::kAsrStateBoot, plat::kAsrStateEmptyIdle, plat::kAsrStateEmtpy);
  return m_nLastError;
}

// The recogniser takes the active contexts as one set, so a change to one client means dropping
// them all and activating again whatever is marked. Without a recogniser it returns 0 and the
// marks stay for a later launch.
DWORD CKVSpeechServer::m_Launch() {
  if (!m_hRec) return 0;
  m_DeactivateContexts();
  // As many entries as there are marked contexts: no fixed table.
  m_vecActivation.clear();
  // Shared copies keep the entries alive and the loops valid, since the waits dispatch messages
  // that can add or remove clients in m_clients.
  std::vector<std::shared_ptr<KVClientEntry>> entries;
  for (const auto& item : m_clients) entries.push_back(item.second);
  for (const auto& entry : entries) {
    if (!entry->bActivate) continue;
    plat::AsrActivation activation{};
    activation.hCtx = entry->hCtx;
    m_vecActivation.push_back(activation);
  }
  if (!m_vecActivation.empty()) {
    m_nLastError = plat::asrRecCtxActivate(m_hRec, m_vecActivation.data(), static_cast<DWORD>(m_vecActivation.size()), 0);
    ReportError(m_nLastError, L"asrRecCtxActivate", L"m_Launch");
    std::wstring words;
    // Serves the trace alone: the words of the first activated context are logged and then
    // dropped.
    GetActiveWords(m_vecActivation.front().hCtx, words);
    // A refused activation changes no state: nothing to wait for.
    if (m_nLastError == 0) WaitForState3(plat::kAsrStateMute, plat::kAsrStateIdle, plat::kAsrStateSleep);
  } else {
    m_nLastError = plat::asrRecCtxActivate(m_hRec, nullptr, 0, 0);
    ReportError(m_nLastError, L"asrRecCtxActivate", L"m_Launch");
  }
  const DWORD result = m_nLastError;
  // One result holds for the whole set: marks 1, 0, 1 give bActive 1, 0, 1 when it is 0, and 0, 0,
  // 0 after an error.
  for (const auto& entry : entries) entry->bActive = entry->bActivate && result == 0 ? 1 : 0;
  return result;
}

// m_nMode moves only on success, so after a refusal the same mode can be tried again, while a mode
// already set costs no call.
DWORD CKVSpeechServer::m_SetRecMode(int mode) {
  if (mode == m_nMode) {
    m_nLastError = 0;
    return 0;
  }
  const DWORD result = plat::asrRecSetMode(m_hRec, static_cast<DWORD>(mode));
  if (result != 0) {
    ReportError(result, L"m_SetRecMode", L"asrRecSetMode");
  } else {
    m_nMode = mode;
  }
  Trace(L"KVSS: ASRAPI Mode Set: <%s>\n", mode >= 0 && mode < 5 ? kModeNames[mode] : L"?");
  m_nLastError = result;
  return result;
}

// Asks twice: first without a buffer to learn the size, then with one of that size. On an error
// the caller's string is left untouched.
DWORD CKVSpeechServer::GetActiveWords(plat::HASR ctx, std::wstring& words) {
  DWORD size = 0;
  DWORD result = plat::asrRecGetActiveWords(m_hRec, ctx, 0, nullptr, &size);
  std::string buffer;
  if (result == 0) {
    buffer.assign(size, '\0');
    result = plat::asrRecGetActiveWords(m_hRec, ctx, 0, buffer.data(), &size);
  }
  if (result != 0) {
    char text[256] = {};
    DWORD length = 255;
    plat::asrGetErrorText(0, 0, result, text, &length);
    Trace(L"proctest %S\n", std::string(text));
    return result;
  }
  // The second call may change size; the smaller value keeps the resize from growing the buffer.
  buffer.resize(std::min<std::size_t>(size, buffer.size()));
  while (!buffer.empty() && buffer.back() == '\0') buffer.pop_back();
  // The words are separated by zero bytes, which would end the text early: "one\0two\0\0" first
  // loses its trailing zeros and then becomes "one$two".
  std::replace(buffer.begin(), buffer.end(), '\0', '$');
  words = plat::FromAnsi(buffer);
  Trace(L"KVSS: GetActiveWords: <%s>\n", words);
  return 0;
}

// The state begins as boot, so that is the answer if the call leaves it unset.
WORD CKVSpeechServer::QueryState() {
  DWORD state = plat::kAsrStateBoot;
  plat::asrRecGetState(m_hRec, &state);
  Trace(L"KVSS: ASRState: %s\n", AsrStateName(static_cast<WORD>(state)));
  return static_cast<WORD>(state);
}

// Polls the recogniser's state while keeping this thread's messages moving. With whileEqual it
// waits as long as the state is in the list, otherwise until it is. Nothing is returned, so a
// caller can't tell a reached state from a timeout or a quit. Any handler may run in here: callers
// must expect the client table and the microphone status to have changed.
void CKVSpeechServer::WaitFor(const std::vector<WORD>& states, bool whileEqual) {
  auto waiting = [&](WORD state) {
    const bool listed = std::find(states.begin(), states.end(), state) != states.end();
    return whileEqual ? listed : !listed;
  };
  const DWORD start = plat::MessageClockNow();
  WORD state = QueryState();
  while (waiting(state)) {
    // Unsigned subtraction stays right when the clock wraps: from 0xFFFFFFF0 to 0x10 gives 0x20,
    // that is 32 ms.
    const DWORD waited = plat::MessageClockNow() - start;
    if (waited >= kStateWaitMs) {
      TraceError(L"KVSS: Gave up waiting after %d ms in state %s\n", static_cast<int>(waited), AsrStateName(state));
      return;
    }
    plat::MSG msg{};
    if (plat::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      if (msg.message == WM_QUIT) {
        // The quit belongs to the loop outside: leave it pending.
        plat::PostQuitMessage(static_cast<int>(msg.wParam));
        return;
      }
      plat::TranslateMessage(&msg);
      plat::DispatchMessageW(&msg);
    } else {
      // With an empty queue it rests for up to 10 ms instead of spinning.
      plat::WaitMessageTimeout(10);
    }
    state = QueryState();
  }
}

void CKVSpeechServer::WaitForState3(WORD a, WORD b, WORD c) {
  Trace(L"KVSS: Waiting For: %s, %s or %s\n", AsrStateName(a), AsrStateName(b), AsrStateName(c));
  WaitFor({a, b, c}, false);
}

void CKVSpeechServer::WaitForState2(WORD a, WORD b) {
  Trace(L"KVSS: Waiting For: %s or %s\n", AsrStateName(a), AsrStateName(b));
  WaitFor({a, b}, false);
}

void CKVSpeechServer::WaitWhileState(WORD state) {
  Trace(L"KVSS: Anything But: %s\n", AsrStateName(state));
  WaitFor({state}, true);
}

void CKVSpeechServer::OnState(WORD state, WORD extra) {
  m_wRecState = state;
  Trace(L"KVSS: State is %d - %s\n", static_cast<int>(state), AsrStateName(state));
  // A client may register or unregister others while it handles the state, so the loop runs over
  // shared copies. Flags and client pointer are read at each turn, so a client forgotten midway is
  // skipped.
  std::vector<std::shared_ptr<KVClientEntry>> entries;
  for (const auto& item : m_clients) entries.push_back(item.second);
  for (const auto& entry : entries)
    if (entry->bActive && entry->pClient) entry->pClient->OnState(state, extra);
}

// Hands the record to a single client. A first text of "###", with or without a tag, goes to the
// default client if there is one; other results go to the client whose context handle equals the
// first one in the record. Without a match the record is dropped.
void CKVSpeechServer::OnNotify(const plat::AsrNBest* record) {
  if (!record || record->nEntries == 0 || !record->pTexts || !record->pContexts) return;
  const DWORD start = plat::GetTickCount();
  CKVSpeechClient* target = nullptr;
  // The words before an action tag: "###" whatever reject tag follows.
  const std::string first(record->pTexts);
  // "###<x>" is cut at the '<' to "###"; without a '<' the whole text is compared.
  if (first.substr(0, first.find('<')) == "###" && m_pDefaultClient) {
    target = m_pDefaultClient;
  } else {
    const plat::HASR ctx = record->pContexts[0];
    Trace(L"KVSS: Looking for HCTX: %d\n", static_cast<int>(ctx));
    for (const auto& item : m_clients)
      if (item.second->hCtx == ctx && item.second->pClient) target = item.second->pClient;
  }
  if (target) target->OnResults(record);
  Trace(L"Time %d\n", static_cast<int>(plat::GetTickCount() - start));
}

void CKVSpeechServer::OnAsyncError(WPARAM wParam, LPARAM lParam) {
  TraceError(L"SRWN: Got ASRM_ERROR\n");
  // The error code is in bits 16 to 31 of lParam: 0x00070002 gives 7.
  const DWORD code = static_cast<DWORD>((static_cast<DWORD_PTR>(lParam) >> 16) & 0xFFFF);
  char text[512] = {};
  DWORD length = 511;
  plat::asrGetErrorText(static_cast<plat::HASR>(wParam), static_cast<DWORD>(lParam), code, text, &length);
  TraceError(L"SRWN: Error: <%S>\n", std::string(text));
  ReportError(code, L"Async Error", L"ASRAPI");
}
