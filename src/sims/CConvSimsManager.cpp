/*
 * Runs one conversation simulation between a screen, a request queue and a state engine.
 * InitSimsManager has to run first: it hooks the queue's start notices, takes the course data and
 * resets, and until then HandleSR and HandleMedia refuse to work. Those two put a recognition or a
 * movie into the queue, the queue reports the start through OnStartSR or OnStartMovie, and the
 * result comes back to HandleSROutputInternal or MovieSegmentDone, which pass it to the engine.
 * The short overrides give the base class this variant's queue, host and resource names.
 */
#include "sims/CConvSimsManager.h"


#include "data/InfoManager.h"
#include "framework/controls/CAnimation.h"
#include "framework/base/TMemberCallback.h"
#include "platform/core/Clock.h"
#include "sims/IConvSimsHost.h"
#include "sims/SimRecordFields.h"
#include "sims/SimsLog.h"
#include "sims/SimsQueue.h"

namespace {

void TraceConv(std::wstring_view name) { Trace(L"CONV: %s\n", name); }

// The search resumes behind the inserted text, so a replacement that contains the searched text is
// not replaced again. In "Yes OR: No" the match at 4 becomes "-", the search goes on at 5 and the
// result is "Yes - No". The searched text must not be empty.
std::wstring ReplaceAll(std::wstring text, std::wstring_view what, std::wstring_view with) {
  for (std::size_t at = text.find(what); at != std::wstring::npos; at = text.find(what, at + with.size()))
    text.replace(at, what.size(), with);
  return text;
}

}  // namespace

CConvSimsManager::CConvSimsManager(IConvSimsHost& host, SimsQueue& queue)
    : CSimsManagerBase(SimsVariant::Conversation), m_host(host), m_queue(queue) {}

// ShutDown works through the queue reference, so the queue must outlive this manager.
CConvSimsManager::~CConvSimsManager() { ShutDown(); }

// Stores the kind before telling the host, so a host that reads GetIndicator from SetStateButtons
// gets the new value.
void CConvSimsManager::SetIndicator(int kind) {
  m_iIndicator = kind;
  m_host.SetStateButtons();
}

// The checks throw inside SimsGuard, which turns the throw into the returned code. A second call
// ends with S_FALSE and leaves the first set-up as it is.
HRESULT CConvSimsManager::InitSimsManager(const SimsInitManager* init) {
  TraceConv(L"InitSimsManager");
  return SimsGuard(L"InitSimsManager", [&]() -> HRESULT {
    if (!init) ThrowSims(E_POINTER, L"InitSimsManager: NULL pointer is passed for structure");
    if (m_bInitialized) ThrowSims(S_FALSE, L"InitSimsManager: Already initialized");
    if (m_bPaused) ThrowSims(SIMS_E_PAUSED, L"InitSimsManager: Sims Manager Paused");
    InfoManager* info = m_host.GetFrameInfoManager();
    if (!info) ThrowSims(SIMS_E_APP, L"InitSimsManager: NULL InfoManager pointer");
    SimsQueueHooks hooks;
    // The hooks capture a bare this, so they may run only while this manager exists.
    hooks.onStartSR = [this] { OnStartSR(); };
    hooks.onStartMovie = [this] { OnStartMovie(); };
    hooks.onRecogniserState = [this](int kind) { SetIndicator(kind); };
    m_queue.InitQueue(m_host.GetSimsWindow(), std::move(hooks));
    const HRESULT result = TakeCourseData(info);
    // Runs while m_bInitialized is still false, so this reset skips InitForState(1) and no state
    // is entered during initialisation.
    ResetInternal();
    m_bInitialized = true;
    return result;
  });
}

// GetResID(0, 12) gives "ANI_CONV_AO_12" and GetResID(2, 3) gives "ANI_CONV_BCK_3".
std::wstring CConvSimsManager::GetResID(int kind, int number) {
  TraceConv(L"GetResID");
  if (kind == 0) return L"ANI_CONV_AO_" + std::to_wstring(number);
  if (kind == 2) return L"ANI_CONV_BCK_" + std::to_wstring(number);
  return {};
}

void CConvSimsManager::ShowBackground(int id) {
  m_queue.HideClients();
  m_host.SetMovieBackGround(GetResID(2, id));
}

POINT CConvSimsManager::MovieOrigin() { return m_host.GetMovieOrigin(); }

std::wstring CConvSimsManager::AnimationName(int id) { return GetResID(0, id); }

void CConvSimsManager::LoadAnimation(CAnimation& window, const std::wstring& name) {
  // Library 0 is selected just for this load; library 1 is selected afterwards, whatever was
  // selected before.
  m_host.SelectLibrary(0);
  window.LoadAnimation(name, 0, 0);
  m_host.SelectLibrary(1);
}

void CConvSimsManager::OnAORemoved() { m_host.RefreshMovieBackGround(); }

void CConvSimsManager::OnSimEnd() { m_host.OnSimEnd(); }

plat::CWnd* CConvSimsManager::GetSimsWindow() { return m_host.GetSimsWindow(); }

void CConvSimsManager::TraceEntry(std::wstring_view operation) { TraceConv(operation); }

void CConvSimsManager::QueueSetPaused(int paused) { m_queue.SetPaused(paused); }

void CConvSimsManager::QueueSetReady() { m_queue.SetReady(); }

std::wstring_view CConvSimsManager::EngineStartCall() const {
  return L"pThis->m_piStateEngine->InitStateEngine(&stInitEngine)";
}

std::wstring_view CConvSimsManager::EngineResetCall() const { return L"m_piStateEngine->InitStateEngine(&stInitEngine)"; }

// Throws without a SimsGuard of its own, so the caller has to catch.
void CConvSimsManager::SetHintForCurrentState() {
  TraceConv(L"SetHintForCurrentState");
  if (!m_bInitialized) ThrowSims(SIMS_E_NOTINIT, L"SetHintForCurrentState: Not initialized");
  if (m_bPaused) ThrowSims(SIMS_E_PAUSED, L"SetHintForCurrentState: Sims Manager Paused");
  if (!m_stAllStruct.State()) ThrowSims(E_POINTER, L"SetHintForCurrentState: NULL pointer for current state");
  // Cleared before the utterances are looked at, so a state without any does not keep the hint of
  // the previous state.
  m_strHintLine.clear();
  m_strHintTranslation.clear();
  m_strExpected.clear();
  if (m_stAllStruct.utterances.empty()) return;
  const CDATACSimUTTER& u = *ChooseUtterance();
  m_strHintLine = simrec::Line(u);
  m_strHintTranslation = simrec::Translation(u);
  m_strExpected = simrec::Response(u, 0);
  // The hint level moves on only when hints are already showing and there is a line to show;
  // otherwise the texts are just stored for later.
  if (m_host.IsHintShown() && !m_strHintLine.empty()) {
    m_host.NextHintLevel();
    m_host.ShowHint();
  }
}

// Command 0 builds the hint text at once, command 1 queues a recognition for the current state,
// and any other command is refused.
HRESULT CConvSimsManager::HandleSR(SimsSR* request) {
  TraceConv(L"HandleSR");
  return SimsGuard(L"HandleSR", [&]() -> HRESULT {
    if (!m_bInitialized) ThrowSims(SIMS_E_NOTINIT, L"HandleSR: Not initialized");
    if (!request) ThrowSims(E_POINTER, L"HandleSR: NULL pointer is passed for structure");
    if (m_bPaused) ThrowSims(SIMS_E_PAUSED, L"HandleSR: Sims Manager Paused");
    if (request->command == 0) {
      // Changes the stored answer itself, so GetExpectedAnswer returns the dashes from now on. A
      // repeated request finds no "OR:" left and changes nothing more.
      m_strExpected = ReplaceAll(m_strExpected, L"OR:", L"-");
      m_strHint = L"Screen character said:\n- " + m_strHintLine + L"\n\nYou might say:\n- " + m_strExpected;
      // The caller gets a pointer into m_strHint, not a copy; it is good only until the next
      // command 0 or the end of this manager.
      request->text = m_strHint.c_str();
      return S_OK;
    }
    if (request->command != 1)
      ThrowSims(SIMS_E_COMMAND, L"HandleSR: Wrong type of command argument %d", request->command);
    const CDATACSimSTATE* state = m_stAllStruct.State();
    if (!state) ThrowSims(E_POINTER, L"HandleSR: NULL pointer for current state");
    // Recognition needs a state of type 0 with a context type other than 0, and the check below
    // also asks for a context text, since that text is what goes into the queue.
    if (simrec::Type(*state) != 0 || simrec::ContextType(*state) == 0)
      ThrowSims(E_INVALIDARG, L"SimsManager, HandleSR: Wrong State type % d or Context type %d for state %d",
                simrec::Type(*state), simrec::ContextType(*state), simrec::StateId(*state));
    if (simrec::Context(*state).empty())
      ThrowSims(E_INVALIDARG, L"HandleSR: Context not set for state %d", simrec::StateId(*state));
    m_host.CheckPlayMode();
    m_queue.ExternalStartSR(simrec::Context(*state));
    // Success here means only that the request was handed over; the recognised answer arrives
    // later through HandleSROutputInternal.
    return S_OK;
  });
}

HRESULT CConvSimsManager::HandleMedia(const SimsMedia* media) {
  TraceConv(L"HandleMedia");
  return SimsGuard(L"HandleMedia", [&]() -> HRESULT {
    if (!m_bInitialized) ThrowSims(SIMS_E_NOTINIT, L"HandleMedia: Not initialized");
    if (m_bPaused) ThrowSims(SIMS_E_PAUSED, L"HandleMedia: Sims Manager Paused");
    if (!media) ThrowSims(E_POINTER, L"HandleMedia: NULL pointer is passed for structure");
    if (media->command < 0 || media->command > 3)
      ThrowSims(SIMS_E_COMMAND, L"HandleMedia: Wrong type of command argument %d", media->command);
    // Commands 1 to 3 are accepted without any effect: 2 returns S_OK and leaves the queue alone,
    // while 4 has already failed above.
    if (media->command != 0) return S_OK;
    if (m_strMovie.empty()) ThrowSims(E_INVALIDARG, L"HandleMedia: Movie not set for state %d", CurrentStateId());
    m_queue.ExternalStart(m_strMovie, m_iMovieStart, m_iMovieDuration, m_iMovieX, m_iMovieY);
    return S_OK;
  });
}

void CConvSimsManager::OnStartMovie() {
  TraceConv(L"OnStartMovie");
  SetIndicator(kIndicatorListen);
}

void CConvSimsManager::OnStartSR() {
  TraceConv(L"OnStartSR");
  // A start after a resume can find the earlier timer still there, so it is stopped before a new
  // one replaces it.
  StopSpeakingTimer();
  m_pSpeakingTimer = std::make_unique<TTimer>(kSpeakingTickMs, TRUE);
  const TMemberCallback<CConvSimsManager, TTimer::TickInfo> tick(this, &CConvSimsManager::OnSpeakingTick);
  m_pSpeakingTimer->SetCallback(&tick);
  m_pSpeakingTimer->StartTimer();
  // Taken anew at each start, so after a resume the time counts from the resume.
  m_dwRecognitionStart = plat::GetTickCount();
  SetIndicator(kIndicatorSpeak);
}

void CConvSimsManager::OnSpeakingTick(TTimer::TickInfo*) { m_host.SRTimerUpdate(); }

// Does nothing without a timer, so callers need not check.
void CConvSimsManager::StopSpeakingTimer() {
  if (m_pSpeakingTimer) m_pSpeakingTimer->StopTimer();
  m_pSpeakingTimer.reset();
}

// Takes ownership of the record, which is freed when the call ends. The order is: stop the
// speaking display, turn the record into an answer code, let the engine judge it, then go on to
// the state the verdict names.
HRESULT CConvSimsManager::HandleSROutputInternal(std::unique_ptr<SimsSROutput> output) {
  TraceConv(L"HandleSROutputInternal");
  return SimsGuard(L"HandleSROutputInternal", [&]() -> HRESULT {
    StopSpeakingTimer();
    SetIndicator(kIndicatorWait);
    SimsSRCode answer = TakeSROutput(output.get());
    SimsStateRes verdict;
    const HRESULT result = CheckCall(m_piStateEngine->ProcessRec(&answer, &verdict),
                                     L"m_piStateEngine->ProcessRec(&stSRCodeStruct,&stStateRes)");
    // A score of -1 counts neither as an answer nor towards the total: 80, -1 and 60 add 2 answers
    // and 140 points.
    if (verdict.score != -1) {
      m_nScoreTotal += static_cast<std::uint32_t>(verdict.score);
      ++m_nAnswerCount;
      Trace(L"SIM:  TotalAnswers:  %d  Current Score:  %d\n", m_nAnswerCount, m_nScoreTotal);
    }
    return ContinueOrEnd(result, verdict.nextState);
  });
}

// The record's content is not used; its arrival alone tells the engine that the movie has
// finished.
HRESULT CConvSimsManager::MovieSegmentDone(std::unique_ptr<SimsMovieDone>) {
  TraceConv(L"MovieSegmentDone");
  return SimsGuard(L"MovieSegmentDone", [&]() -> HRESULT {
    if (!m_piStateEngine) ThrowSims(SIMS_E_NOTINIT, L"MovieSegmentDone: StateEngine pointer is NULL");
    return FinishSegment(SIMNTF_MOVIEFINISHED, 0, L"m_piStateEngine->SegmentDone(SIMNTF_MOVIEFINISHED)",
                         L"SimsManager, MovieSegmentDone: SegmentDone returned Stop");
  });
}

// Clients stay paused while the queue and the engine are reset. The queue is emptied first, so
// waiting requests of the old run are gone before the engine starts over.
HRESULT CConvSimsManager::ResetInternal() {
  TraceConv(L"ResetInternal");
  return SimsGuard(L"ResetInternal", [&]() -> HRESULT {
    PauseClients(1);
    // Set directly instead of through SetIndicator, because the host is told once, near the end,
    // when the other values have been reset too.
    m_iIndicator = kIndicatorNone;
    StopSpeakingTimer();
    m_queue.ResetReady();
    m_queue.EmptyQueue();
    ResetEngine();
    PauseClients(0);
    m_strHintLine.clear();
    m_strHintTranslation.clear();
    m_strExpected.clear();
    // Read before ClearStateData, because the refresh below depends on whether objects were
    // present before the reset.
    const bool hadAO = !m_mapAO.empty();
    ClearStateData();
    m_nScoreTotal = 0;
    // Skipped when called from InitSimsManager; a later reset goes back to state 1.
    if (m_bInitialized) CheckCall(InitForState(1), L"m_xORVSimsManager.InitForState(1)");
    if (hadAO) m_host.RefreshMovieBackGround();
    m_host.SetStateButtons();
    ResetDebugPanel();
    return S_OK;
  });
}

void CConvSimsManager::ShutDown() {
  TraceConv(L"ShutDown");
  // Cleared first, so a request that comes in while the queue shuts down is refused.
  m_bInitialized = false;
  StopSpeakingTimer();
  m_queue.Shutdown();
  ShutDownCommon();
}
