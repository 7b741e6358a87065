/*
 * Runs one listen at a time through the speech client and reports its outcome to the owner. Listen
 * prepares the context, starts the microphone and then the timer, whose ticks report progress and
 * end the listen at the limit. Meanwhile the client calls the static OnResult and OnState, which
 * find the listener through the user pointer given at creation. Verdicts travel as posted
 * messages, while progress and the end by time limit use the two callbacks.
 */
#include "exercises/SpokenAnswerListener.h"

#include "framework/base/TMemberCallback.h"
#include "framework/base/TTimer.h"
#include "framework/base/Trace.h"
#include "framework/base/WinApp.h"
#include "platform/core/StringOps.h"
#include "platform/window/CWnd.h"
#include "platform/window/MessageApi.h"
#include "speech/CKVSpeechClient.h"

namespace {

constexpr int kStopSoundsAndMovies = 3;
const wchar_t* const kContextName = L"tempo";
const wchar_t* const kWordClass = L"Word";

}  // namespace

SpokenAnswerListener::SpokenAnswerListener(plat::CWnd* owner, std::function<void(int)> progress,
                                           std::function<void()> ended, DWORD limitMs)
    : m_pOwner(owner), m_fnProgress(std::move(progress)), m_fnEnded(std::move(ended)), m_dwLimitMs(limitMs) {}

// Defined here because the header only declares the timer and client types, and destroying their
// unique_ptr members needs the full types.
SpokenAnswerListener::~SpokenAnswerListener() { Close(); }

int SpokenAnswerListener::Listen(const std::vector<std::wstring>& phrases) {
  // A client kept from an earlier listen is reused, but its microphone and context are closed
  // first so that the new context starts afresh.
  if (m_pClient) {
    Trace(L"SpokenAnswerListener ==> SRClose\n");
    Stop();
    m_pClient->CloseContext(0);
  } else {
    m_pClient = std::make_unique<CKVSpeechClient>(0, &SpokenAnswerListener::OnResult, &SpokenAnswerListener::OnState,
                                                  this);
  }
  const bool named = !m_strContext.empty();
  const int opened = named ? m_pClient->OpenContext(m_strContext, 0) : m_pClient->OpenTempContext(kContextName);
  Trace(L"SpeechRec OpenContext -- Err: %d\n", opened);
  if (opened != 0) {
    TraceError(L"Speech Rec Not Started -- Err: %d\n", opened);
    // Dropping the client makes the next Listen create a new one.
    m_pClient.reset();
    return opened;
  }
  m_arrPhrases = phrases;
  // A named context gets no words added, yet m_arrPhrases is still filled, since Judge matches
  // against it in both cases.
  for (const std::wstring& phrase : named ? std::vector<std::wstring>() : m_arrPhrases) {
    const int added = m_pClient->AddWord(kWordClass, phrase);
    Trace(L"SpokenAnswerListener::AddWord %s -- Err: %d\n", phrase, added);
    if (added != 0) break;  // the words added so far stay
  }
  m_pClient->SetActivate(1, 0);
  m_pClient->Launch();
  if (m_bListening) return 0;
  m_pTimer.reset();
  if (TWinApp* app = GetApp()) app->StopAll(kStopSoundsAndMovies);
  const int started = m_pClient->SetMicOn(0);
  m_bListening = started == 0;
  Trace(L"SpokenAnswerListener ==> SRStart  Error: %d\n", started);
  // The client and its context remain after a microphone failure; the next Listen or Close closes
  // them.
  if (!m_bListening) return started;
  m_pTimer = std::make_unique<TTimer>(kTickMs, TRUE);
  const TMemberCallback<SpokenAnswerListener, void> tick(this, &SpokenAnswerListener::TimerTick);
  m_pTimer->SetCallback(&tick);
  m_pTimer->StartTimer();
  m_dwStart = plat::MessageClockNow();
  if (m_fnProgress) m_fnProgress(0);
  return 0;
}

void SpokenAnswerListener::Stop() {
  if (!m_bListening || !m_pClient) return;
  // The timer goes first so that no tick reports progress for a listen that is ending.
  m_pTimer.reset();
  const int stopped = m_pClient->SetMicOff();
  Trace(L"SpokenAnswerListener ==> SRStop -- Error: %d\n", stopped);
  m_bListening = false;
}

void SpokenAnswerListener::Close() {
  m_pTimer.reset();
  if (!m_pClient) return;
  Trace(L"SpokenAnswerListener ==> SRClose\n");
  // Stop needs the client, so it comes before the reset. The client holds a pointer to this object
  // and must be gone before the object is.
  Stop();
  m_pClient->CloseContext(0);
  m_pClient->Unregister();
  m_pClient.reset();
}

void SpokenAnswerListener::TimerTick(void*) { OnTick(); }

void SpokenAnswerListener::OnTick() {
  if (!m_bListening) return;
  const DWORD elapsed = plat::MessageClockNow() - m_dwStart;
  // 1250 ms of 5000 gives 25. A limit of zero takes the first branch and never divides.
  const int percent = elapsed >= m_dwLimitMs ? 100 : static_cast<int>(elapsed * 100 / m_dwLimitMs);
  if (m_fnProgress) m_fnProgress(percent);
  if (elapsed < m_dwLimitMs) return;
  // The listen is already over when the ended callback runs, so IsListening is false inside it.
  Stop();
  if (m_fnEnded) m_fnEnded();
}

std::optional<SpokenAnswerListener::Match> SpokenAnswerListener::FindMatch(const std::vector<std::wstring>& phrases,
                                                                           const KVResult& first,
                                                                           const std::vector<KVResult>& alternatives) {
  // Phrase order outranks result order: an earlier phrase found among the alternatives wins over a
  // later one equal to the first result.
  for (std::size_t k = 0; k < phrases.size(); ++k) {
    const std::wstring& phrase = phrases[k];
    if (plat::CompareNoCase(phrase, first.strText) == 0) return Match{static_cast<int>(k), first.wScore};
    for (const KVResult& alternative : alternatives) {
      Trace(L"SpokenAnswerListener ==> Walking Results : %s\n", alternative.strText);
      if (plat::CompareNoCase(phrase, alternative.strText) == 0)
        return Match{static_cast<int>(k), alternative.wScore};
    }
  }
  return std::nullopt;
}

int SpokenAnswerListener::OnResult(const KVResult* result, void* user) {
  if (auto* self = static_cast<SpokenAnswerListener*>(user)) self->Judge(result);
  return 1;
}

// Judging does not end the listen; the timer runs on until Stop, Close or the limit.
void SpokenAnswerListener::Judge(const KVResult* result) {
  if (!m_pOwner) return;
  if (!result || !m_pClient) {
    PostVerdict(-1);
    return;
  }
  Trace(L"SpokenAnswerListener::ProcessSRResult Got %s\n", result->strText);
  std::vector<KVResult> alternatives;
  KVResult entry;
  // The list's first entry is read but not kept, as the alternatives start with the second and the
  // result itself is passed separately.
  if (m_pClient->GetFirstResult(entry) == 0)
    while (m_pClient->GetNextResult(entry) == 0) alternatives.push_back(entry);
  const std::optional<Match> match = FindMatch(m_arrPhrases, *result, alternatives);
  // The division drops the remainder, so a score of 3099 counts as 30 and is refused while 3100 is
  // accepted.
  PostVerdict(match && IsAccepted(*match) ? match->m_iIndex : -1);
}

void SpokenAnswerListener::OnState(WORD state, WORD, void* user) {
  Trace(L"SpokenAnswerListener ==> SRState\n");
  if (state != kStopHitState) return;
  auto* self = static_cast<SpokenAnswerListener*>(user);
  if (!self || !self->m_pOwner) {
    TraceError(L"Could not get a valid view\n");
    return;
  }
  Trace(L"SpokenAnswerListener ==> State Recover\n");
  if (self->m_pClient) self->m_pClient->SetMicOff();
  Trace(L"SpokenAnswerListener::SRState: Stop Hit\n");
  self->PostVerdict(-1);
}

void SpokenAnswerListener::PostVerdict(int index) {
  // Posting lets the client's callback return before the owner reacts. An index of -1 arrives as a
  // huge WPARAM, so the receiver must cast it back to int.
  if (m_pOwner && m_pOwner->m_hWnd) m_pOwner->PostMessage(kVerdict, static_cast<WPARAM>(index), 0);
}
