#include "sims/CBasicSimsManager.h"

#include <cstdlib>

#include "data/InfoManager.h"
#include "data/OwningRecordList.h"
#include "framework/CAnimation.h"
#include "platform/core/Clock.h"
#include "platform/core/FileSystem.h"
#include "sims/SimRecordFields.h"
#include "sims/SimsLog.h"

namespace {

void TraceBasic(std::wstring_view text) { Trace(L"%s\n", text); }
void TracePos(int position, int state) { Trace(L"BSIMS: Pos %d : %d\n", position, state); }

template <class R, class Visit>
void ForEach(const OwningRecordList* list, Visit&& visit) {
  if (!list) return;
  for (const auto& record : list->Records())
    if (const R* r = dynamic_cast<const R*>(record.get())) visit(*r);
}

std::size_t ChooseIndex(std::size_t count) { return count >= 2 ? static_cast<std::size_t>(std::rand()) % count : 0; }

// The substitute answer of a replayed turn.
std::unique_ptr<SimsSROutput> MakeSubstitute() {
  auto output = std::make_unique<SimsSROutput>();
  output->source = 0;
  output->result = std::make_unique<SimsSRResult>(SimsSRResult{L"Fake Result", L"Fake Action", 8000});
  return output;
}

}  // namespace

CBasicSimsManager::CBasicSimsManager(IBasicSimsHost& host, IBasicSimsQueue& queue, std::wstring recordingFolder)
    : m_host(host), m_queue(queue), m_pSimsStateList(std::move(recordingFolder)) {}

CBasicSimsManager::~CBasicSimsManager() { ShutDown(); }

int CBasicSimsManager::CurrentStateId() const {
  const CDATACSimSTATE* state = m_stAllStruct.State();
  return state ? simrec::StateId(*state) : 0;
}

std::int32_t* CBasicSimsManager::Keys() const {
  if (!m_piStateEngine) return nullptr;
  SimsEngineData data;
  if (FAILED(m_piStateEngine->GetCurrentData(2, &data)) || data.keyCount < kSimsKeyCount) return nullptr;
  return data.keys;
}

std::wstring CBasicSimsManager::GetResID(int kind, int number, std::wstring_view suffix) {
  return ::GetResID(kind, number, suffix, m_host.GetLanguagePrefix());
}

HRESULT CBasicSimsManager::InitSimsManager(const SimsInitManager* init) {
  TraceBasic(L"CBSIMS: InitSimsManager");
  return SimsGuard(L"InitSimsManager", [&]() -> HRESULT {
    if (!init) ThrowSims(E_POINTER, L"InitSimsManager: NULL pointer is passed for structure");
    if (m_bInitialized) ThrowSims(S_FALSE, L"InitSimsManager: Already initialized");
    if (m_bPaused) ThrowSims(SIMS_E_PAUSED, L"InitSimsManager: Sims Manager Paused");
    InfoManager* info = m_host.GetFrameInfoManager();
    if (!info) ThrowSims(SIMS_E_APP, L"InitSimsManager: NULL InfoManager pointer");
    BasicQueueHandlers handlers;
    handlers.onStartSR = [this] { OnStartSR(); };
    handlers.onStartMovie = [this] { OnStartMovie(); };
    handlers.onStartSound = [this] { OnStartSound(); };
    handlers.onRecogniserState = [this](int phase) { OnRecogniserState(phase); };
    m_queue.InitQueue(m_host.GetSimsWindow(), std::move(handlers));
    ChapterDataManager& chapter = info->GetChapterDataManager();
    m_pAOActions = chapter.GetObjectList(L"SimAOAct");
    m_pAOSources = chapter.GetObjectList(L"SimAOSrc");
    m_pStates = chapter.GetObjectList(L"State");
    m_pTransitions = chapter.GetObjectList(L"Trans");
    m_pUtterances = chapter.GetObjectList(L"Utter");
    if (!m_pAOActions || !m_pAOSources || !m_pStates || !m_pTransitions || !m_pUtterances)
      ThrowSims(E_INVALIDARG, L"InitSimsManager: NULL data list pointer");
    HRESULT result = S_OK;
    if (!m_piStateEngine) result = CreateStateEngine(&m_piStateEngine, this, SimsVariant::Basic);
    if (!m_piStateEngine) ThrowSims(SIMS_E_NOTINIT, L"InitSimsManager: StateEngine pointer is NULL");
    m_iDebugMode = m_bSimsDebug ? 2 : 0;
    m_bInitialized = true;
    return result;
  });
}

HRESULT CBasicSimsManager::HandleCommand(const int* command) {
  TraceBasic(L"CBSIMS: HandleCommand");
  return SimsGuard(L"HandleCommand", [&]() -> HRESULT {
    if (!m_bInitialized) ThrowSims(SIMS_E_NOTINIT, L"HandleCommand: Not initialized");
    if (!command) ThrowSims(E_POINTER, L"HandleCommand: NULL pointer is passed for structure");
    if (!m_piStateEngine) ThrowSims(SIMS_E_NOTINIT, L"HandleCommand: StateEngine pointer is NULL");
    const auto start = [this] {
      const SimsInitEngine init{1};
      const HRESULT r = CheckCall(m_piStateEngine->InitStateEngine(&init, m_eGender, m_iAge),
                                  L"pThis->m_piStateEngine->InitStateEngine(&stInitEngine, pThis->m_eGender, pThis->m_iAge)");
      m_queue.SetReady();
      return r;
    };
    switch (*command) {
      case 0:
        ResetInternal();
        return start();
      case 1:
        PauseClients(0);
        return start();
      case 2:
        ResetInternal();
        return S_OK;
      case 3:
        PauseClients(1);
        return S_OK;
      case 4:
        PauseClients(0);
        return S_OK;
      default:
        ThrowSims(SIMS_E_COMMAND, L"HandleCommand: Unknown command passed");
    }
  });
}

void CBasicSimsManager::PauseClients(int paused) {
  TraceBasic(L"BSIMS : PauseClients");
  if ((paused != 0) == m_bPaused) return;
  m_bPaused = paused != 0;
  m_queue.SetPaused(paused);
}

HRESULT CBasicSimsManager::GetAvailableResponses(void*) {
  TraceBasic(L"CBSIMS: GetAvailableResponses");
  return SimsGuard(L"GetAvailableResponses", [&]() -> HRESULT {
    if (!m_bInitialized) ThrowSims(SIMS_E_NOTINIT, L"GetAvailableResponses: Not initialized");
    return S_OK;
  });
}

HRESULT CBasicSimsManager::DoDebug() {
  TraceBasic(L"CBSIMS: ORVSimsManager");
  return S_OK;
}

HRESULT CBasicSimsManager::FindSimsData(const SimsFindData* request, SimsAllData* data) {
  TraceBasic(L"BSIMS : FindSimsData");
  return SimsGuard(L"FindSimsData", [&]() -> HRESULT {
    if (!m_bInitialized) ThrowSims(SIMS_E_NOTINIT, L"FindSimsData: Not initialized");
    if (!request) ThrowSims(E_POINTER, L"FindSimsData: NULL FindData pointer passed");
    if (!data) ThrowSims(E_POINTER, L"FindSimsData: NULL SimsAll pointer or one of embedded pointers passed");
    if (data != &m_stAllStruct) *data = {};
    if (request->type < 0 || request->type > 5)
      ThrowSims(E_POINTER, L"FindSimsData: Unknown Data Type: %d", request->type);
    if (request->type == 0 && data != &m_stAllStruct) *data = m_stAllStruct;
    if (request->type == 1) {
      int id = request->stateId;
      if (m_stAllStruct.State() && simrec::StateId(*m_stAllStruct.State()) == id) {
        if (data != &m_stAllStruct) *data = m_stAllStruct;
      } else {
        *data = {};
        const int sim = SimId();
        if (id < 0) {
          const std::wstring label = std::to_wstring(-static_cast<long long>(id));
          id = 0;
          ForEach<CDATACSimSTATE>(m_pStates, [&](const CDATACSimSTATE& s) {
            if (simrec::SimId(s) == sim && simrec::Label(s) == label) id = simrec::StateId(s);
          });
        }
        const CDATACSimSTATE* state = nullptr;
        ForEach<CDATACSimSTATE>(m_pStates, [&](const CDATACSimSTATE& s) {
          if (simrec::SimId(s) == sim && simrec::StateId(s) == id) state = &s;
        });
        if (!state) ThrowSims(E_INVALIDARG, L"FindSimsData: State Not Found: %d", id);
        data->states.push_back(state);
        ForEach<CDATACSimTRANS>(m_pTransitions, [&](const CDATACSimTRANS& t) {
          if (simrec::SimId(t) == sim && simrec::OwnerState(t) == id) data->transitions.push_back(&t);
        });
        ForEach<CDATACSimUTTER>(m_pUtterances, [&](const CDATACSimUTTER& u) {
          if (simrec::SimId(u) == sim && simrec::UtterGroup(u) == simrec::UtterId(*state))
            data->utterances.push_back(&u);
        });
        ForEach<CDATACSimAOACT>(m_pAOActions, [&](const CDATACSimAOACT& a) {
          if (simrec::SimId(a) != sim || simrec::ActState(a) != id) return;
          const CDATACSimAOSRC* source = nullptr;
          ForEach<CDATACSimAOSRC>(m_pAOSources, [&](const CDATACSimAOSRC& s) {
            if (!source && simrec::SimId(s) == sim && simrec::AoId(s) == simrec::AoId(a)) source = &s;
          });
          if (!source) ThrowSims(E_INVALIDARG, L"FindSimsData: AOSrc %d not found", simrec::AoId(a));
          data->aoActions.push_back(&a);
          data->aoSources.push_back(source);
        });
      }
    }
    const CDATACSimSTATE* state = data->State();
    if (!state) return S_OK;
    const int type = simrec::Type(*state);
    if (type == 6 || type < 0 || type > 10) ThrowSims(SIMS_E_STATE, L"FindSimsData - unknown state %d type", type);
    const bool needsUtterance = type == 0 || type == 1 || type == 2 || type == 10;
    const bool needsTransition = type == 9;
    if ((needsUtterance && data->utterances.empty()) || (needsTransition && data->transitions.empty()))
      ThrowSims(E_INVALIDARG,
                L"SimsManager, FindSimsData: Not all data found for state %d, Type %d. Trans flag: %d, Utter flag: %d, %s",
                simrec::StateId(*state), type, data->transitions.empty() ? 0 : 1, data->utterances.empty() ? 0 : 1,
                needsTransition ? L"Trans required" : L"Utter required");
    return S_OK;
  });
}

HRESULT CBasicSimsManager::InitForState(int stateId) {
  TraceBasic(L"CBSIMS: InitForState");
  return SimsGuard(L"InitForState", [&]() -> HRESULT {
    TracePos(60, stateId);
    if (!m_bInitialized) ThrowSims(SIMS_E_NOTINIT, L"InitForState: Not initialized");
    if (m_bPaused) ThrowSims(SIMS_E_PAUSED, L"InitForState: Sims Manager Paused");
    const SimsFindData find{1, stateId, L""};
    const HRESULT result =
        CheckCall(FindSimsData(&find, &m_stAllStruct), L"FindSimsData(&stFindDataStruct,&pThis->m_stAllStruct)");
    TracePos(61, stateId);
    SetBackgroundForCurrentState();
    TracePos(62, stateId);
    SetAOs();
    TracePos(63, stateId);
    SetHintForCurrentState();
    TracePos(64, stateId);
    SetMovieForCurrentState();
    TracePos(65, stateId);
    return result;
  });
}

void CBasicSimsManager::SetBackgroundForCurrentState() {
  TraceBasic(L"BSIMS : SetBackgroundForCurrentState");
  TracePos(70, CurrentStateId());
  const CDATACSimSTATE* state = m_stAllStruct.State();
  if (!state) ThrowSims(E_POINTER, L"SetBackground: Current State pointer is NULL");
  const int type = simrec::Type(*state);
  if (simrec::StateId(*state) != 1 && (type == 4 || type == 7 || type == 8 || type == 9)) {
    SimsLog(L"SimsManager, SetBackground: Wrong Sim State type %d", type);
    return;
  }
  if (simrec::Background(*state) != m_iBackground) {
    m_iBackground = simrec::Background(*state);
    m_host.SetMovieBackGround(GetResID(2, m_iBackground, L""));
    m_bBackgroundChanged = true;
  }
  TracePos(71, CurrentStateId());
}

void CBasicSimsManager::SetAOs() {
  for (std::size_t i = 0; i < m_stAllStruct.aoActions.size(); ++i) {
    const CDATACSimAOACT& action = *m_stAllStruct.aoActions[i];
    const int id = simrec::AoId(action);
    auto found = m_mapAO.find(id);
    if (found == m_mapAO.end()) {
      const CDATACSimAOSRC* source = i < m_stAllStruct.aoSources.size() ? m_stAllStruct.aoSources[i] : nullptr;
      if (!source) continue;
      std::unique_ptr<CAnimation> wnd;
      if (!m_spareAO.empty()) {
        wnd = std::move(m_spareAO.back());
        m_spareAO.pop_back();
      } else {
        wnd = std::make_unique<CAnimation>();
        const RECT rc{0, 0, 1, 1};
        wnd->CreateInPlaceOf(m_host.GetSimsWindow(), id, &rc, 0, 0);
      }
      const std::wstring name = GetResID(0, id, L"");
      SimsLog(L"SimsManager, SetAOs: setting AO %s for state %d", name, CurrentStateId());
      wnd->LoadAnimation(name, 0, 0);
      if (wnd->GetSafeHwnd()) {
        RECT rc{};
        wnd->GetWindowRect(&rc);
        wnd->MoveWindow(simrec::AoX(*source), simrec::AoY(*source), rc.right - rc.left, rc.bottom - rc.top, TRUE);
        wnd->ShowWindow(SW_SHOW);
      }
      found = m_mapAO.emplace(id, std::move(wnd)).first;
    }
    CAnimation& wnd = *found->second;
    switch (simrec::Action(action)) {
      case 1:
        wnd.Play(simrec::FirstFrame(action), simrec::LastFrame(action), 0);
        break;
      case 2:
        wnd.Stop();
        if (wnd.GetSafeHwnd()) wnd.ShowWindow(SW_HIDE);
        m_spareAO.push_back(std::move(found->second));
        m_mapAO.erase(found);
        m_host.InvalidateControls();
        break;
      case 3:
        wnd.PlayAll(0);
        break;
      case 4:
        wnd.Stop();
        break;
      default:
        break;
    }
  }
}

void CBasicSimsManager::SetHintForCurrentState() {
  TraceBasic(L"BSIMS : SetHelpForCurrentState");
  TracePos(100, CurrentStateId());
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
  std::int32_t key9 = keys ? keys[8] : 0;
  m_responses = BuildResponses(candidates, key9, simrec::Label(*state), m_iSimNumber, m_host.GetLanguagePrefix());
  if (keys) keys[8] = key9;
}

void CBasicSimsManager::SetMovieForCurrentState() {
  TraceBasic(L"CBSIMS: SetMovieForCurrentState");
  if (!m_bInitialized) ThrowSims(SIMS_E_NOTINIT, L"SetMovieForState: Not initialized");
  if (m_bPaused) ThrowSims(SIMS_E_PAUSED, L"SetMovieForState: Sims Manager Paused");
  const CDATACSimSTATE* state = m_stAllStruct.State();
  if (!state) ThrowSims(E_POINTER, L"SetMovieForState: NULL pointer for current state");
  m_strMovie.clear();
  m_iMovieStart = 0;
  m_iMovieDuration = 0;
  if (m_stAllStruct.utterances.empty()) return;
  const CDATACSimUTTER& u = *m_stAllStruct.utterances[ChooseIndex(m_stAllStruct.utterances.size())];
  m_strMovie = simrec::Movie(*state);
  m_iMovieStart = simrec::SegmentStart(u);
  m_iMovieDuration = simrec::SegmentDuration(u);
  m_iMovieX = simrec::SegmentX(u);
  m_iMovieY = simrec::SegmentY(u);
}

void CBasicSimsManager::ShowResponseLabels() {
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
    if (media->command != 0) return S_OK;
    if (m_strMovie.empty()) ThrowSims(E_INVALIDARG, L"HandleMedia: Movie not set for state %d", CurrentStateId());
    if ((m_bBackgroundChanged && m_iMovieDuration != 0) || !m_bMovieShown) {
      m_host.ShowVideoWindow();
      m_host.RepaintNow();
      m_bBackgroundChanged = false;
    }
    if (m_iMovieDuration == 0) return MovieSegmentDone(std::make_unique<SimsMovieDone>());
    m_bMovieShown = true;
    const std::wstring prefix = m_host.GetLanguagePrefix();
    const std::wstring name = (prefix.empty() ? std::wstring() : prefix.substr(0, 1)) + L"51" + m_strMovie;
    const int layout = m_host.GetLayout();
    if (layout == 501 && m_iMovieX < 150) m_host.SetPossibleAnswers(500, 1);
    if (layout == 500 && m_iMovieX >= 150) m_host.SetPossibleAnswers(501, 1);
    SetBackgroundForCurrentState();
    m_queue.ExternalStart(name, m_iMovieStart, m_iMovieDuration, m_iMovieX, m_iMovieY);
    return S_OK;
  });
}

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
    return SoundSegmentDone(std::make_unique<SimsSoundDone>(SimsSoundDone{kReplayedAnswer, 0, {}}));
  }
  const int index = m_pSimsStateList.GetAnswerIndex();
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
    if (simrec::Type(*state) != 0 || simrec::ContextType(*state) == 0)
      ThrowSims(E_INVALIDARG, L"SimsManager, HandleSR: Wrong State type % d or Context type %d for state %d",
                simrec::Type(*state), simrec::ContextType(*state), simrec::StateId(*state));
    ShowResponseLabels();
    if (m_iAnswerMode == kAnswerSpoken) {
      m_queue.ExternalStartSR(simrec::Context(*state), m_pSimsStateList.RecordingPath(),
                              m_pSimsStateList.GetPlayBackMode());
    } else if (m_iAnswerMode == kAnswerClicked) {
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
  m_iDisplayPhase = m_strHint.empty() ? 3 : 1;
  SetStateButtons();
}

void CBasicSimsManager::OnStartSR() {
  TraceBasic(L"BSIMS : OnStartSR");
  m_iLastEvent = 600;
  m_iDisplayPhase = 2;
  SetStateButtons();
  m_bSpeechHeard = false;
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
  m_nAnswerTimer = 0;
}

void CBasicSimsManager::OnRecogniserState(int phase) {
  if (phase == 4) {
    m_iDisplayPhase = 4;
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
  KillAnswerTimer();
  if (!m_bSpeechHeard) {
    m_iPrompt = kPromptNoSpeech;
    SetStateButtons();
  }
}

void CBasicSimsManager::EndSimulation() {
  m_host.OnSimEnd();
  ResetInternal();
}

HRESULT CBasicSimsManager::MovieSegmentDone(std::unique_ptr<SimsMovieDone>) {
  TraceBasic(L"BSIMS : MovieSegmentDone");
  return SimsGuard(L"MovieSegmentDone", [&]() -> HRESULT {
    m_iLastEvent = 603;
    m_iMatched = -1;
    m_iLabelsInUse = m_responses.count;
    SetStateButtons();
    ShowResponseLabels();
    if (!m_piStateEngine) ThrowSims(SIMS_E_NOTINIT, L"MovieSegmentDone: StateEngine pointer is NULL");
    const HRESULT result =
        CheckCall(m_piStateEngine->SegmentDone(SIMNTF_MOVIEFINISHED, m_pSimsStateList.GetPlayBackMode()),
                  L"m_piStateEngine->SegmentDone(SIMNTF_MOVIEFINISHED, m_pSimsStateList.GetPlayBackMode())");
    if (result == SIMS_S_STOP) {
      SimsLog(L"SimsManager, MovieSegmentDone: SegmentDone returned Stop");
      EndSimulation();
    } else {
      m_queue.SetReady();
    }
    return result;
  });
}

HRESULT CBasicSimsManager::SoundSegmentDone(std::unique_ptr<SimsSoundDone> done) {
  TraceBasic(L"BSIMS : SoundSegmentDone");
  return SimsGuard(L"SoundSegmentDone", [&]() -> HRESULT {
    m_iLastEvent = 603;
    const int before = m_iPendingSounds;
    --m_iPendingSounds;
    if (done && done->number == kReplayedAnswer) {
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
    if (result == SIMS_S_STOP) {
      SimsLog(L"SimsManager, SoundSegmentDone: SegmentDone returned Stop");
      EndSimulation();
    } else {
      m_queue.SetReady();
    }
    return result;
  });
}

HRESULT CBasicSimsManager::Process(SimsSRCode& code, bool recordMove) {
  SimsStateRes verdict;
  const int before = CurrentStateId();
  const HRESULT result = CheckCall(m_piStateEngine->ProcessRec(&code, &verdict),
                                   L"m_piStateEngine->ProcessRec(&stSRCodeStruct,&stStateRes)");
  if (recordMove && CurrentStateId() != before) {
    if (code.Action[0] == 0) {
      SimsSRCode::SetText(code.Action, plat::Format(L"J%d", verdict.nextState));
      code.score = static_cast<std::uint16_t>(verdict.score);
      m_pSimsStateList.Record(Keys(), code, m_iAnswerMode, m_iMatched, m_nAnswerCount, m_nScore);
    }
    m_iPrompt = kPromptNormal;
    m_host.SetSubtitle(L"");
  }
  if (recordMove) SetStateButtons();
  if (verdict.score != -1) {
    m_nScore = static_cast<std::uint16_t>(m_nScore + verdict.score);
    ++m_nAnswerCount;
    Trace(L"SIM:  TotalAnswers:  %d  Current Score:  %d\n", m_nAnswerCount, static_cast<int>(m_nScore));
  }
  if (result != SIMS_S_STOP && verdict.nextState != 0) {
    m_queue.SetReady();
  } else {
    SimsLog(L"SimsManager, QueueProcessSROutput: ProcessRec returned Stop and/or 0 state");
    EndSimulation();
  }
  return result;
}

HRESULT CBasicSimsManager::HandleSROutputInternal(std::unique_ptr<SimsSROutput> output) {
  TraceBasic(L"CBSIMS: HandleSROutputInternal");
  return SimsGuard(L"HandleSROutputInternal", [&]() -> HRESULT {
    m_iDisplayPhase = 3;
    SetStateButtons();
    KillAnswerTimer();
    TraceBasic(L"BSIMS : HandleSROutputInternal");
    m_iPrompt = kPromptNormal;
    m_iLastEvent = 603;
    if (!output) ThrowSims(E_POINTER, L"HandleSROutputInternal: NULL pointer is passed for structure");
    if (!m_piStateEngine) ThrowSims(SIMS_E_NOTINIT, L"HandleSROutputInternal: StateEngine pointer is NULL");
    SimsSRCode code;
    code.code = output->source;
    if (output->result) {
      SimsSRCode::SetText(code.Result, output->result->Result);
      SimsSRCode::SetText(code.Action, output->result->Action);
      code.score = output->result->score;
      SimsLog(L"SimsManager, HandleSROutputInternal: Starting SROutput processing, Result - %s, Action - %s, state - %d",
              code.Result, code.Action, CurrentStateId());
    } else {
      SimsLog(L"SimsManager, HandleSROutputInternal: Starting SROutput processing after timeout, state - %d",
              CurrentStateId());
    }
    if (code.Action[0] != 0) {
      const int found = MatchResponse(m_responses.texts, m_responses.count, code.Result);
      if (found >= 0) m_iMatched = found;
      SetStateButtons();
      if (m_iMatched == -1 && m_pSimsStateList.GetPlayBackMode() == 0) {
        SimsSRCode::SetText(code.Result, L"Repeat. ");
        SimsSRCode::SetText(code.Action, L"");
      } else {
        m_pSimsStateList.Record(Keys(), code, m_iAnswerMode, m_iMatched, m_nAnswerCount, m_nScore);
      }
    }
    if (code.Action[0] == 0) {
      m_pSimsStateList.DeleteRecording();
      plat::Sleep(kUnusableWaitMs);
      if (m_bSpeechHeard) {
        m_iPrompt = kPromptUnusable;
        m_host.Beep();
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
      m_host.RepaintNow();
      m_host.SetRunState(701);
      const int restart = 0;
      HandleCommand(&restart);
      m_nAnswerCount = 0;
      m_nScore = 0;
      SetStateButtons();
      return S_OK;
    }
    if (!m_piStateEngine) ThrowSims(SIMS_E_NOTINIT, L"HandleSROutputInternal: StateEngine pointer is NULL");
    SimsSRCode copy = code;
    return Process(copy, false);
  });
}

void CBasicSimsManager::ClearAOWindows() {
  for (auto& [id, wnd] : m_mapAO) {
    wnd->Stop();
    if (wnd->GetSafeHwnd()) wnd->ShowWindow(SW_HIDE);
    m_spareAO.push_back(std::move(wnd));
  }
  m_mapAO.clear();
}

HRESULT CBasicSimsManager::ResetInternal() {
  TraceBasic(L"BSIMS : ResetInternal");
  return SimsGuard(L"ResetInternal", [&]() -> HRESULT {
    TracePos(6, CurrentStateId());
    PauseClients(1);
    m_queue.ResetReady();
    if (!m_queue.EmptyQueue()) SimsLog(L"SimsManager, ResetInternal: Couldn't empty the queue");
    m_pSubstitute.reset();
    KillAnswerTimer();
    if (m_piStateEngine) {
      const SimsInitEngine reset{0};
      CheckCall(m_piStateEngine->InitStateEngine(&reset, m_eGender, m_iAge),
                L"m_piStateEngine->InitStateEngine(&stInitEngine, m_eGender, m_iAge)");
    }
    PauseClients(0);
    m_iDisplayPhase = 0;
    m_stAllStruct = {};
    m_iMovieStart = m_iMovieDuration = m_iMovieX = m_iMovieY = 0;
    m_strMovie.clear();
    m_strHint.clear();
    m_strTranslation.clear();
    m_responses = {};
    const bool hadAO = !m_mapAO.empty();
    ClearAOWindows();
    m_nAnswerCount = 0;
    m_nScore = 0;
    if (m_bInitialized) CheckCall(InitForState(1), L"m_xORVSimsManager.InitForState(1)");
    if (hadAO) m_host.RepaintNow();
    TracePos(7, CurrentStateId());
    return S_OK;
  });
}

void CBasicSimsManager::ShutDown() {
  TraceBasic(L"CBSIMS: ShutDown");
  m_bInitialized = false;
  KillAnswerTimer();
  m_queue.Shutdown();
  m_pSubstitute.reset();
  m_piStateEngine.reset();
  m_stAllStruct = {};
  for (auto& [id, wnd] : m_mapAO)
    if (wnd->GetSafeHwnd()) wnd->DestroyWindow();
  for (auto& wnd : m_spareAO)
    if (wnd->GetSafeHwnd()) wnd->DestroyWindow();
  m_mapAO.clear();
  m_spareAO.clear();
}
