/*
 * Drives the turns of a simulation between the state engine, the media queue and the screen. The
 * usual path runs from HandleMedia, which queues the state's movie, through MovieSegmentDone and
 * HandleSR to HandleSROutputInternal, where the answer is matched and recorded before Process
 * gives it to the engine. Replayed and clicked answers join that path late: they wait in
 * m_pSubstitute while their sound plays, and SoundSegmentDone then passes them on as if they had
 * been heard. The display phase, prompt, match and last event are shared state that the screen
 * reads back, so they are set before SetStateButtons is called. InitSimsManager has to come first,
 * and ShutDown ends the work.
 */
#include "sims/CBasicSimsManager.h"

#include <cstdlib>

#include "data/InfoManager.h"
#include "data/OwningRecordList.h"
#include "framework/controls/CAnimation.h"
#include "platform/core/Clock.h"
#include "platform/core/FileSystem.h"
#include "platform/sound/MessageBeep.h"
#include "sims/SimRecordFields.h"
#include "sims/SimsLog.h"

namespace {

void TraceBasic(std::wstring_view text) { Trace(L"%s\n", text); }

// The entry traces of the operations the two managers share.
struct EntryTrace {
  std::wstring_view operation;
  std::wstring_view text;
};
constexpr EntryTrace kEntryTraces[] = {
    {L"HandleCommand", L"CBSIMS: HandleCommand"},
    {L"PauseClients", L"BSIMS : PauseClients"},
    {L"GetAvailableResponses", L"CBSIMS: GetAvailableResponses"},
    {L"DoDebug", L"CBSIMS: ORVSimsManager"},
    {L"FindSimsData", L"BSIMS : FindSimsData"},
    {L"InitForState", L"CBSIMS: InitForState"},
    {L"SetBackgroundForCurrentState", L"BSIMS : SetBackgroundForCurrentState"},
    {L"SetMovieForCurrentState", L"CBSIMS: SetMovieForCurrentState"},
};

// The substitute answer of a replayed turn.
std::unique_ptr<SimsSROutput> MakeSubstitute() {
  auto output = std::make_unique<SimsSROutput>();
  output->source = 0;
  output->result = std::make_unique<SimsSRResult>(SimsSRResult{L"Fake Result", L"Fake Action", 8000});
  return output;
}

}  // namespace

CBasicSimsManager::CBasicSimsManager(IBasicSimsHost& host, IBasicSimsQueue& queue, std::wstring recordingFolder)
    : CSimsManagerBase(SimsVariant::Basic),
      m_host(host), m_queue(queue), m_pSimsStateList(std::move(recordingFolder)) {}

// ShutDown still uses the queue, and the host too when a timer is running. Both are held by
// reference and must outlive the manager.
CBasicSimsManager::~CBasicSimsManager() { ShutDown(); }

// Gives null when there is no engine, the call fails or fewer than kSimsKeyCount keys are
// reported, so a caller has to test the result before indexing it.
std::int32_t* CBasicSimsManager::Keys() const {
  if (!m_piStateEngine) return nullptr;
  SimsEngineData data;
  if (FAILED(m_piStateEngine->GetCurrentData(2, &data)) || data.keyCount < kSimsKeyCount) return nullptr;
  return data.keys;
}

std::wstring CBasicSimsManager::GetResID(int kind, int number, std::wstring_view suffix) {
  // The leading :: picks the free function; without it the name would resolve to this member,
  // which takes three arguments.
  return ::GetResID(kind, number, suffix, m_host.GetLanguagePrefix());
}

void CBasicSimsManager::TraceEntry(std::wstring_view operation) {
  // An operation that is not in the table leaves no trace.
  for (const EntryTrace& entry : kEntryTraces)
    if (entry.operation == operation) TraceBasic(entry.text);
}

void CBasicSimsManager::TracePosition(int position) { SimsPositionTrace(position); }

void CBasicSimsManager::QueueSetPaused(int paused) { m_queue.SetPaused(paused); }

void CBasicSimsManager::QueueSetReady() { m_queue.SetReady(); }

std::wstring_view CBasicSimsManager::EngineStartCall() const {
  return L"pThis->m_piStateEngine->InitStateEngine(&stInitEngine, pThis->m_eGender, pThis->m_iAge)";
}

std::wstring_view CBasicSimsManager::EngineResetCall() const {
  return L"m_piStateEngine->InitStateEngine(&stInitEngine, m_eGender, m_iAge)";
}

plat::CWnd* CBasicSimsManager::GetSimsWindow() { return m_host.GetSimsWindow(); }

int CBasicSimsManager::StateIdOfLabel(int id) const {
  // The id carries the label as a negative number: -12 looks for the label "12". Widening before
  // the negation keeps the smallest int from overflowing.
  const std::wstring label = std::to_wstring(-static_cast<long long>(id));
  const int sim = SimulationId();
  int found = 0;
  if (m_pStates)
    for (const auto& record : m_pStates->Records())
      if (const auto* s = dynamic_cast<const CDATACSimSTATE*>(record.get()))
        if (simrec::SimId(*s) == sim && simrec::Label(*s) == label) found = simrec::StateId(*s);
  return found;
}

void CBasicSimsManager::ShowBackground(int id) {
  m_host.SetMovieBackGround(GetResID(2, id, L""));
  // HandleMedia reads this flag to decide whether the video window must be shown again before the
  // next movie.
  m_bBackgroundChanged = true;
}

void CBasicSimsManager::LoadAnimation(CAnimation& window, const std::wstring& name) { window.LoadAnimation(name, 0, 0); }

HRESULT CBasicSimsManager::InitSimsManager(const SimsInitManager* init) {
  TraceBasic(L"CBSIMS: InitSimsManager");
  return SimsGuard(L"InitSimsManager", [&]() -> HRESULT {
    if (!init) ThrowSims(E_POINTER, L"InitSimsManager: NULL pointer is passed for structure");
    if (m_bInitialized) ThrowSims(S_FALSE, L"InitSimsManager: Already initialized");
    if (m_bPaused) ThrowSims(SIMS_E_PAUSED, L"InitSimsManager: Sims Manager Paused");
    InfoManager* info = m_host.GetFrameInfoManager();
    if (!info) ThrowSims(SIMS_E_APP, L"InitSimsManager: NULL InfoManager pointer");
    BasicQueueHandlers handlers;
    // The handlers capture this, so the queue must not call them once the manager is gone.
    handlers.onStartSR = [this] { OnStartSR(); };
    handlers.onStartMovie = [this] { OnStartMovie(); };
    handlers.onStartSound = [this] { OnStartSound(); };
    handlers.onRecogniserState = [this](int phase) { OnRecogniserState(phase); };
    handlers.host = &m_host;
    m_queue.InitQueue(m_host.GetSimsWindow(), std::move(handlers));
    // The flag is set after the course data is taken, so an exception from that step leaves the
    // manager uninitialised.
    const HRESULT result = TakeCourseData(info);
    m_bInitialized = true;
    return result;
  });
}

void CBasicSimsManager::SetHintForCurrentState() {
  TraceBasic(L"BSIMS : SetHelpForCurrentState");
  TracePosition(100);
  // Clearing comes before the checks, so a throw or a state without utterances leaves no text or
  // response of the previous state behind.
  m_strHint.clear();
  m_strTranslation.clear();
  m_responses = {};
  if (!m_bInitialized) ThrowSims(SIMS_E_NOTINIT, L"SetHintForCurrentState: Not initialized");
  if (m_bPaused) ThrowSims(SIMS_E_PAUSED, L"SetHintForCurrentState: Sims Manager Paused");
  const CDATACSimSTATE* state = m_stAllStruct.State();
  if (!state) ThrowSims(E_POINTER, L"SetHintForCurrentState: NULL pointer for current state");
  if (m_stAllStruct.utterances.empty()) return;
  const CDATACSimUTTER& u = *m_stAllStruct.utterances.front();
  m_strHint = simrec::Line(u);
  m_strTranslation = simrec::Translation(u);
  std::wstring candidates[6];
  for (int i = 0; i < 6; ++i) candidates[i] = simrec::Response(u, i);
  std::int32_t* keys = Keys();
  // The ninth key holds the mask of given answers. Without engine keys the mask starts at 0 and is
  // not kept.
  std::int32_t key9 = keys ? keys[8] : 0;
  m_responses = BuildResponses(candidates, key9, simrec::Label(*state), m_iSimNumber, m_host.GetLanguagePrefix());
  for (int i = 0; i < m_responses.ownSounds; ++i) TracePosition(101);
  // BuildResponses may have set bits for empty fields, so the mask is written back after it.
  if (keys) keys[8] = key9;
}

void CBasicSimsManager::ShowResponseLabels() {
  // Labels beyond the response count are set to empty text, which removes what an earlier state
  // left there.
  for (int i = 0; i < kBasicResponseMax; ++i) m_host.SetAnswerLabel(i, i < m_responses.count ? m_responses.texts[i] : L"");
}

HRESULT CBasicSimsManager::HandleMedia(const SimsMedia* media) {
  TraceBasic(L"BSIMS : HandleMedia");
  return SimsGuard(L"HandleMedia", [&]() -> HRESULT {
    if (!m_bInitialized) ThrowSims(SIMS_E_NOTINIT, L"HandleMedia: Not initialized");
    if (m_bPaused) ThrowSims(SIMS_E_PAUSED, L"HandleMedia: Sims Manager Paused");
    if (!media) ThrowSims(E_POINTER, L"HandleMedia: NULL pointer is passed for structure");
    if (media->command < 0 || media->command > 3)
      ThrowSims(SIMS_E_COMMAND, L"HandleMedia: Wrong type of command argument %d", media->command);
    if (media->command == 2) return PlayBackTurn();
    // Command 0 plays the movie and 2 replays a turn; 1 and 3 are accepted and do nothing.
    if (media->command != 0) return S_OK;
    if (m_strMovie.empty()) ThrowSims(E_INVALIDARG, L"HandleMedia: Movie not set for state %d", CurrentStateId());
    // The window is shown again when the background changed and there is a movie to play, or as
    // long as no movie has been shown.
    if ((m_bBackgroundChanged && m_iMovieDuration != 0) || !m_bMovieShown) {
      m_host.ShowVideoWindow();
      m_host.RepaintNow();
      m_bBackgroundChanged = false;
    }
    // A state without movie time queues nothing and reports its movie as finished at once, so the
    // engine still moves on.
    if (m_iMovieDuration == 0) return MovieSegmentDone(std::make_unique<SimsMovieDone>());
    m_bMovieShown = true;
    const std::wstring prefix = m_host.GetLanguagePrefix();
    // Just the first character of the language prefix is used: prefix "G_" and movie "003" give
    // "G51003".
    const std::wstring name = (prefix.empty() ? std::wstring() : prefix.substr(0, 1)) + L"51" + m_strMovie;
    const int layout = m_host.GetLayout();
    // The movie's x position picks the layout: at 149 layout 501 changes to 500, at 150 layout 500
    // changes to 501. Other layouts stay as they are. The layout is read once, so the second test
    // does not react to the first switch.
    if (layout == 501 && m_iMovieX < 150) m_host.SetPossibleAnswers(500, 1);
    if (layout == 500 && m_iMovieX >= 150) m_host.SetPossibleAnswers(501, 1);
    SetBackgroundForCurrentState();
    m_queue.ExternalStart(name, m_iMovieStart, m_iMovieDuration, m_iMovieX, m_iMovieY);
    return S_OK;
  });
}

// Replays the answer of the current list position. The pending count is raised and the substitute
// stored before a sound is requested, because SoundSegmentDone lowers the count and takes the
// substitute back.
HRESULT CBasicSimsManager::PlayBackTurn() {
  const int position = m_pSimsStateList.m_sPosition;
  ++m_iPendingSounds;
  m_pSubstitute = MakeSubstitute();
  if (m_pSimsStateList.GetAnswerMode() == kAnswerSpoken) {
    const std::wstring path = m_pSimsStateList.RecordingPathAt(position);
    if (plat::FileExists(path)) {
      m_queue.ExternalStartSound(path, L"", kSoundFromFile, kReplayedAnswer);
      return S_OK;
    }
    // Without a recording there is no sound to wait for, so its end is reported directly and the
    // turn still goes through the normal answer path.
    return SoundSegmentDone(std::make_unique<SimsSoundDone>(SimsSoundDone{kReplayedAnswer, 0, {}}));
  }
  const int index = m_pSimsStateList.GetAnswerIndex();
  // A stored index outside the responses now offered gives an empty sound name instead of reading
  // past them.
  const std::wstring sound = index >= 0 && index < m_responses.count ? m_responses.sounds[index] : std::wstring();
  m_queue.ExternalStartSound(sound, L"", kSoundFromResource, kReplayedAnswer);
  return S_OK;
}

HRESULT CBasicSimsManager::HandleSR(SimsSR* request) {
  TraceBasic(L"CBSIMS: HandleSR");
  return SimsGuard(L"HandleSR", [&]() -> HRESULT {
    if (!m_bInitialized) ThrowSims(SIMS_E_NOTINIT, L"HandleSR: Not initialized");
    if (!request) ThrowSims(E_POINTER, L"HandleSR: NULL pointer is passed for structure");
    if (m_bPaused) ThrowSims(SIMS_E_PAUSED, L"HandleSR: Sims Manager Paused");
    if (request->command != 1)
      ThrowSims(SIMS_E_COMMAND, L"HandleSR: Wrong type of command argument %d", request->command);
    const CDATACSimSTATE* state = m_stAllStruct.State();
    if (!state) ThrowSims(E_POINTER, L"HandleSR: NULL pointer for current state");
    // Listening needs a state of type 0 with a context type other than 0; anything else is
    // refused.
    if (simrec::Type(*state) != 0 || simrec::ContextType(*state) == 0)
      ThrowSims(E_INVALIDARG, L"SimsManager, HandleSR: Wrong State type % d or Context type %d for state %d",
                simrec::Type(*state), simrec::ContextType(*state), simrec::StateId(*state));
    ShowResponseLabels();
    if (m_iAnswerMode == kAnswerSpoken) {
      m_queue.ExternalStartSR(simrec::Context(*state), m_pSimsStateList.RecordingPath(),
                              m_pSimsStateList.GetPlayBackMode());
    } else if (m_iAnswerMode == kAnswerClicked) {
      // Clicking needs no recogniser, so nothing is queued. The event and phase are set as in
      // OnStartSR, but no answer timer runs.
      m_iLastEvent = 600;
      m_iDisplayPhase = 2;
      SetStateButtons();
    }
    return S_OK;
  });
}

void CBasicSimsManager::OnStartMovie() {
  TraceBasic(L"BSIMS : OnStartMovie");
  m_iLastEvent = 602;
  m_host.SetSubtitle(m_host.GetSubtitleMode() == 302 ? m_strTranslation : m_strHint);
  m_pSimsStateList.SetTexts(m_strHint, m_strTranslation);
  // Phase 1 stands for a movie with a hint text, phase 3 for one without.
  m_iDisplayPhase = m_strHint.empty() ? 3 : 1;
  SetStateButtons();
}

// Opens the time for answering. Besides the queue, SoundSegmentDone calls it before handing over a
// substitute, so replayed and clicked answers start from the same state as spoken ones.
void CBasicSimsManager::OnStartSR() {
  TraceBasic(L"BSIMS : OnStartSR");
  m_iLastEvent = 600;
  m_iDisplayPhase = 2;
  SetStateButtons();
  m_bSpeechHeard = false;
  // An earlier timer is stopped first, so a tick left from the last turn cannot count against this
  // one. A new one starts only in playback mode 0.
  KillAnswerTimer();
  if (m_pSimsStateList.GetPlayBackMode() == 0) {
    plat::CWnd* window = m_host.GetSimsWindow();
    if (window && window->GetSafeHwnd()) m_nAnswerTimer = window->SetTimer(kAnswerTimerId, kAnswerTimeMs, nullptr);
  }
}

void CBasicSimsManager::OnStartSound() {
  TraceBasic(L"BSIMS : OnStartSound");
  m_iLastEvent = 601;
  m_iDisplayPhase = 0;
  SetStateButtons();
}

void CBasicSimsManager::KillAnswerTimer() {
  if (m_nAnswerTimer == 0) return;
  plat::CWnd* window = m_host.GetSimsWindow();
  if (window && window->GetSafeHwnd()) window->KillTimer(m_nAnswerTimer);
  // The id is forgotten even when the window is already gone, which makes a repeated call return
  // at once.
  m_nAnswerTimer = 0;
}

void CBasicSimsManager::OnRecogniserState(int phase) {
  if (phase == 4) {
    m_iDisplayPhase = 4;
    // Speech takes back a "no speech" prompt, and m_bSpeechHeard keeps a later timer tick from
    // raising it again.
    m_iPrompt = kPromptNormal;
    m_bSpeechHeard = true;
  } else if (phase == 2) {
    m_iDisplayPhase = 2;
  } else {
    return;
  }
  SetStateButtons();
}

void CBasicSimsManager::OnTimerMsg(UINT_PTR id) {
  TraceBasic(L"CBSIMS: OnTimerMsg");
  if (id != kAnswerTimerId) return;
  // A Windows timer keeps ticking until it is killed; stopping it here makes it fire once for each
  // start.
  KillAnswerTimer();
  if (!m_bSpeechHeard) {
    m_iPrompt = kPromptNoSpeech;
    SetStateButtons();
  }
}

HRESULT CBasicSimsManager::MovieSegmentDone(std::unique_ptr<SimsMovieDone>) {
  TraceBasic(L"BSIMS : MovieSegmentDone");
  return SimsGuard(L"MovieSegmentDone", [&]() -> HRESULT {
    m_iLastEvent = 603;
    // HandleSROutputInternal changes m_iMatched only when it finds a match. Without this reset,
    // the previous turn's match would make an unmatched answer pass as matched.
    m_iMatched = -1;
    m_iLabelsInUse = m_responses.count;
    SetStateButtons();
    ShowResponseLabels();
    if (!m_piStateEngine) ThrowSims(SIMS_E_NOTINIT, L"MovieSegmentDone: StateEngine pointer is NULL");
    return FinishSegment(SIMNTF_MOVIEFINISHED, m_pSimsStateList.GetPlayBackMode(),
                         L"m_piStateEngine->SegmentDone(SIMNTF_MOVIEFINISHED, m_pSimsStateList.GetPlayBackMode())",
                         L"SimsManager, MovieSegmentDone: SegmentDone returned Stop");
  });
}

HRESULT CBasicSimsManager::SoundSegmentDone(std::unique_ptr<SimsSoundDone> done) {
  TraceBasic(L"BSIMS : SoundSegmentDone");
  return SimsGuard(L"SoundSegmentDone", [&]() -> HRESULT {
    m_iLastEvent = 603;
    // Only the last outstanding sound is reported to the engine. With two pending, the first end
    // finds 2 and reports nothing; the second finds 1 and calls SegmentDone.
    const int before = m_iPendingSounds;
    --m_iPendingSounds;
    if (done && done->number == kReplayedAnswer) {
      // The substitute is moved out before the answer is handled, so the member is free for one
      // that a following turn stores.
      std::unique_ptr<SimsSROutput> substitute = std::move(m_pSubstitute);
      if (!substitute) substitute = MakeSubstitute();
      OnStartSR();
      return HandleSROutputInternal(std::move(substitute));
    }
    HRESULT result = S_OK;
    if (before == 1) {
      if (!m_piStateEngine) ThrowSims(SIMS_E_NOTINIT, L"SoundSegmentDone: StateEngine pointer is NULL");
      result = CheckCall(m_piStateEngine->SegmentDone(SIMNTF_SOUNDFINISHED, 0),
                         L"m_piStateEngine->SegmentDone(SIMNTF_SOUNDFINISHED)");
    }
    if (m_bPausePending) m_host.PauseSims();
    // After a stop the simulation ends and the queue is not released. Otherwise it is made ready
    // for its next entry, also while other sounds are pending.
    if (result == SIMS_S_STOP) {
      SimsLog(L"SimsManager, SoundSegmentDone: SegmentDone returned Stop");
      EndSimulation();
    } else {
      m_queue.SetReady();
    }
    return result;
  });
}

// Gives the answer to the engine and books the outcome. With recordMove the state id is compared
// before and after, which shows whether the conversation moved; JumpToState passes false, so a
// jump is scored but not recorded here.
HRESULT CBasicSimsManager::Process(SimsSRCode& code, bool recordMove) {
  SimsStateRes verdict;
  const int before = CurrentStateId();
  const HRESULT result = CheckCall(m_piStateEngine->ProcessRec(&code, &verdict),
                                   L"m_piStateEngine->ProcessRec(&stSRCodeStruct,&stStateRes)");
  if (recordMove && CurrentStateId() != before) {
    // An empty action that still moved the conversation is a silent turn. It gets the engine's
    // decision as its action, so next state 12 is recorded as "J12". Turns with an action were
    // already recorded by HandleSROutputInternal.
    if (code.Action[0] == 0) {
      SimsSRCode::SetText(code.Action, plat::Format(L"J%d", verdict.nextState));
      code.score = static_cast<std::uint16_t>(verdict.score);
      m_pSimsStateList.Record(Keys(), code, m_iAnswerMode, m_iMatched, m_nAnswerCount, m_nScore);
    }
    m_iPrompt = kPromptNormal;
    m_host.SetSubtitle(L"");
  }
  if (recordMove) SetStateButtons();
  // A score of -1 means the turn does not count as an answer. A score of 0 does count: it raises
  // the number of answers but not the total. Records are made before this point, so they hold the
  // totals from before the turn.
  if (verdict.score != -1) {
    m_nScore += static_cast<std::uint32_t>(verdict.score);
    ++m_nAnswerCount;
    Trace(L"SIM:  TotalAnswers:  %d  Current Score:  %d\n", m_nAnswerCount, m_nScore);
  }
  return ContinueOrEnd(result, verdict.nextState);
}

// Sorts an answer into usable or unusable and passes both to the engine through Process. A usable
// one keeps its action and is recorded; an unusable one arrives there with an empty action.
HRESULT CBasicSimsManager::HandleSROutputInternal(std::unique_ptr<SimsSROutput> output) {
  TraceBasic(L"CBSIMS: HandleSROutputInternal");
  return SimsGuard(L"HandleSROutputInternal", [&]() -> HRESULT {
    m_iDisplayPhase = 3;
    SetStateButtons();
    KillAnswerTimer();
    TraceBasic(L"BSIMS : HandleSROutputInternal");
    m_iPrompt = kPromptNormal;
    m_iLastEvent = 603;
    SimsSRCode code = TakeSROutput(output.get());
    if (code.Action[0] != 0) {
      const int found = MatchResponse(m_responses.texts, m_responses.count, code.Result);
      if (found >= 0) m_iMatched = found;
      SetStateButtons();
      // In a live run an answer that fits no offered response loses its action and falls into the
      // unusable branch below. During playback it is recorded as it is, because the turn has to go
      // on as before.
      if (m_iMatched == -1 && m_pSimsStateList.GetPlayBackMode() == 0) {
        SimsSRCode::SetText(code.Result, L"Repeat. ");
        SimsSRCode::SetText(code.Action, L"");
      } else {
        m_pSimsStateList.Record(Keys(), code, m_iAnswerMode, m_iMatched, m_nAnswerCount, m_nScore);
      }
    }
    if (code.Action[0] == 0) {
      // The recording of an unusable turn is dropped. The pause that follows blocks the calling
      // thread for kUnusableWaitMs, 500 ms.
      m_pSimsStateList.DeleteRecording();
      plat::Sleep(kUnusableWaitMs);
      // Speech that could not be used brings a prompt and a beep. After silence the hint is shown
      // instead, but just when the engine's loop counter stands at 1.
      if (m_bSpeechHeard) {
        m_iPrompt = kPromptUnusable;
        plat::MessageBeep(0xFFFFFFFF);
        if (code.Result[0] == 0) SimsSRCode::SetText(code.Result, L"Repeat. ");
      } else {
        SimsEngineData data;
        if (SUCCEEDED(m_piStateEngine->GetCurrentData(1, &data)) && data.loopCounter && *data.loopCounter == 1)
          m_host.ShowHint();
      }
    }
    return Process(code, true);
  });
}

HRESULT CBasicSimsManager::JumpToState(const SimsSRCode& code) {
  TraceBasic(L"CBSIMS: JumpToState");
  return SimsGuard(L"JumpToState", [&]() -> HRESULT {
    if (std::wstring_view(code.Action) == L"restart") {
      // "restart" is a command to the manager, not a jump for the engine, so it is handled before
      // the engine is needed.
      m_host.RepaintNow();
      m_host.SetRunState(701);
      const int restart = 0;
      HandleCommand(&restart);
      // The totals are cleared after the command, so they start at zero whatever it did to them.
      m_nAnswerCount = 0;
      m_nScore = 0;
      SetStateButtons();
      return S_OK;
    }
    if (!m_piStateEngine) ThrowSims(SIMS_E_NOTINIT, L"HandleSROutputInternal: StateEngine pointer is NULL");
    // The caller's code is const, while Process and the engine take one they may change.
    SimsSRCode copy = code;
    return Process(copy, false);
  });
}

std::wstring CBasicSimsManager::ClickedAnswerKey(int index) const {
  if (index < 0 || index >= m_responses.count || m_stAllStruct.utterances.empty()) return {};
  // The offered position is not the field number, since given or empty fields are left out. If the
  // first field is skipped, offered answer 0 has slot 1, and the list "4,5,6" gives "J-5".
  return JumpKeyOfItem(simrec::AnswerKeys(*m_stAllStruct.utterances.front()), m_responses.slots[index]);
}

HRESULT CBasicSimsManager::PlayClickedAnswer(int index, const std::wstring& key) {
  TraceBasic(L"CBSIMS: PlayClickedAnswer");
  return SimsGuard(L"PlayClickedAnswer", [&]() -> HRESULT {
    if (!m_bInitialized) ThrowSims(SIMS_E_NOTINIT, L"PlayClickedAnswer: Not initialized");
    if (index < 0 || index >= m_responses.count)
      ThrowSims(E_INVALIDARG, L"PlayClickedAnswer: No answer %d of %d", index, m_responses.count);
    auto output = std::make_unique<SimsSROutput>();
    output->source = 0;
    output->result = std::make_unique<SimsSRResult>(SimsSRResult{m_responses.texts[index], key, 8000});
    // The answer is stored before its sound is queued. The number kReplayedAnswer makes
    // SoundSegmentDone treat the end of that sound as an answer and not as an ordinary finished
    // sound.
    m_pSubstitute = std::move(output);
    ++m_iPendingSounds;
    m_queue.ExternalStartSound(m_responses.sounds[index], L"", kSoundFromResource, kReplayedAnswer);
    return S_OK;
  });
}

HRESULT CBasicSimsManager::EndListening() {
  TraceBasic(L"CBSIMS: EndListening");
  return SimsGuard(L"EndListening", [&]() -> HRESULT {
    if (!m_piStateEngine) ThrowSims(SIMS_E_NOTINIT, L"EndListening: StateEngine pointer is NULL");
    // Tells the engine that a sound has finished although none was played; the queue and the
    // pending count are not touched here.
    return CheckCall(m_piStateEngine->SegmentDone(SIMNTF_SOUNDFINISHED, 0),
                     L"m_piStateEngine->SegmentDone(SIMNTF_SOUNDFINISHED, 0)");
  });
}

// Brings the simulation back to its first state. Clients are paused while the queue is emptied and
// the engine reset, then the texts and state data are cleared before InitForState(1) loads new
// ones.
HRESULT CBasicSimsManager::ResetInternal() {
  TraceBasic(L"BSIMS : ResetInternal");
  return SimsGuard(L"ResetInternal", [&]() -> HRESULT {
    TracePosition(6);
    PauseClients(1);
    m_queue.ResetReady();
    // A queue that cannot be emptied is logged, and the reset continues.
    if (!m_queue.EmptyQueue()) SimsLog(L"SimsManager, ResetInternal: Couldn't empty the queue");
    m_pSubstitute.reset();
    KillAnswerTimer();
    ResetEngine();
    PauseClients(0);
    m_iDisplayPhase = 0;
    m_strHint.clear();
    m_strTranslation.clear();
    m_responses = {};
    // Read before ClearStateData, since the repaint below depends on what was held until now.
    const bool hadAO = !m_mapAO.empty();
    ClearStateData();
    m_nScore = 0;
    // An uninitialised manager stops at the cleared data and loads no state.
    if (m_bInitialized) CheckCall(InitForState(1), L"m_xORVSimsManager.InitForState(1)");
    if (hadAO) m_host.RepaintNow();
    ResetDebugPanel();
    TracePosition(7);
    return S_OK;
  });
}

void CBasicSimsManager::ShutDown() {
  TraceBasic(L"CBSIMS: ShutDown");
  // Clearing the flag first makes HandleMedia, HandleSR and PlayClickedAnswer refuse further work.
  // The destructor runs this again after an explicit call, so each step has to bear being
  // repeated.
  m_bInitialized = false;
  KillAnswerTimer();
  m_queue.Shutdown();
  m_pSubstitute.reset();
  ShutDownCommon();
}
