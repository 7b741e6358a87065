#include "sims/CConvSimsManager.h"

#include <cstdlib>

#include "data/InfoManager.h"
#include "data/OwningRecordList.h"
#include "framework/CAnimation.h"
#include "framework/TMemberCallback.h"
#include "platform/core/Clock.h"
#include "sims/IConvSimsHost.h"
#include "sims/SimRecordFields.h"
#include "sims/SimsLog.h"
#include "sims/SimsQueue.h"

namespace {

void TraceConv(std::wstring_view name) { Trace(L"CONV: %s\n", name); }

// The records of one class in a list, in list order (a missing list is empty).
template <class R, class Visit>
void ForEach(const OwningRecordList* list, Visit&& visit) {
  if (!list) return;
  for (const auto& record : list->Records())
    if (const R* r = dynamic_cast<const R*>(record.get())) {
      if (!visit(*r)) return;
    }
}

// One of the count entries: rand() modulo the count from two on, else the first.
std::size_t ChooseIndex(std::size_t count) { return count >= 2 ? static_cast<std::size_t>(std::rand()) % count : 0; }

std::wstring ReplaceAll(std::wstring text, std::wstring_view what, std::wstring_view with) {
  for (std::size_t at = text.find(what); at != std::wstring::npos; at = text.find(what, at + with.size()))
    text.replace(at, what.size(), with);
  return text;
}

}  // namespace

CConvSimsManager::CConvSimsManager(IConvSimsHost& host, SimsQueue& queue) : m_host(host), m_queue(queue) {}

CConvSimsManager::~CConvSimsManager() { ShutDown(); }

void CConvSimsManager::SetIndicator(int kind) {
  m_iIndicator = kind;
  m_host.SetStateButtons();
}

int CConvSimsManager::CurrentStateId() const {
  const CDATACSimSTATE* state = m_stAllStruct.State();
  return state ? simrec::StateId(*state) : 0;
}

HRESULT CConvSimsManager::InitSimsManager(const SimsInitManager* init) {
  TraceConv(L"InitSimsManager");
  return SimsGuard(L"InitSimsManager", [&]() -> HRESULT {
    if (!init) ThrowSims(E_POINTER, L"InitSimsManager: NULL pointer is passed for structure");
    if (m_bInitialized) ThrowSims(S_FALSE, L"InitSimsManager: Already initialized");
    if (m_bPaused) ThrowSims(SIMS_E_PAUSED, L"InitSimsManager: Sims Manager Paused");
    InfoManager* info = m_host.GetFrameInfoManager();
    if (!info) ThrowSims(SIMS_E_APP, L"InitSimsManager: NULL InfoManager pointer");
    SimsQueueHooks hooks;
    hooks.onStartSR = [this] { OnStartSR(); };
    hooks.onStartMovie = [this] { OnStartMovie(); };
    hooks.onRecogniserState = [this](int kind) { SetIndicator(kind); };
    m_queue.InitQueue(m_host.GetSimsWindow(), std::move(hooks));
    ChapterDataManager& chapter = info->GetChapterDataManager();
    m_pAOActions = chapter.GetObjectList(L"SimAOAct");
    m_pAOSources = chapter.GetObjectList(L"SimAOSrc");
    m_pStates = chapter.GetObjectList(L"State");
    m_pTransitions = chapter.GetObjectList(L"Trans");
    m_pUtterances = chapter.GetObjectList(L"Utter");
    if (!m_pAOActions || !m_pAOSources || !m_pStates || !m_pTransitions || !m_pUtterances)
      ThrowSims(E_INVALIDARG, L"InitSimsManager: NULL data list pointer");
    HRESULT result = S_OK;
    if (!m_piStateEngine) result = CreateStateEngine(&m_piStateEngine, this, SimsVariant::Conversation);
    if (!m_piStateEngine) ThrowSims(SIMS_E_NOTINIT, L"InitSimsManager: StateEngine pointer is NULL");
    ResetInternal();
    m_iDebugMode = 0;
    m_bInitialized = true;
    return result;
  });
}

HRESULT CConvSimsManager::HandleCommand(const int* command) {
  TraceConv(L"HandleCommand");
  return SimsGuard(L"HandleCommand", [&]() -> HRESULT {
    if (!m_bInitialized) ThrowSims(SIMS_E_NOTINIT, L"HandleCommand: Not initialized");
    if (!command) ThrowSims(E_POINTER, L"HandleCommand: NULL pointer is passed for structure");
    if (!m_piStateEngine) ThrowSims(SIMS_E_NOTINIT, L"HandleCommand: StateEngine pointer is NULL");
    const auto start = [this] {
      const SimsInitEngine init{1};
      const HRESULT r = CheckCall(m_piStateEngine->InitStateEngine(&init, 0, 0),
                                  L"pThis->m_piStateEngine->InitStateEngine(&stInitEngine)");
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

void CConvSimsManager::PauseClients(int paused) {
  TraceConv(L"PauseClients");
  if ((paused != 0) == m_bPaused) return;
  m_bPaused = paused != 0;
  m_queue.SetPaused(paused);
}

HRESULT CConvSimsManager::GetAvailableResponses(void*) {
  TraceConv(L"GetAvailableResponses");
  return SimsGuard(L"GetAvailableResponses", [&]() -> HRESULT {
    if (!m_bInitialized) ThrowSims(SIMS_E_NOTINIT, L"GetAvailableResponses: Not initialized");
    return S_OK;
  });
}

HRESULT CConvSimsManager::DoDebug() {
  TraceConv(L"DoDebug");
  return S_OK;
}

HRESULT CConvSimsManager::FindSimsData(const SimsFindData* request, SimsAllData* data) {
  TraceConv(L"FindSimsData");
  return SimsGuard(L"FindSimsData", [&]() -> HRESULT {
    if (!m_bInitialized) ThrowSims(SIMS_E_NOTINIT, L"FindSimsData: Not initialized");
    if (!request) ThrowSims(E_POINTER, L"FindSimsData: NULL FindData pointer passed");
    if (!data) ThrowSims(E_POINTER, L"FindSimsData: NULL SimsAll pointer or one of embedded pointers passed");
    if (data != &m_stAllStruct) DeleteSimsStruct(*data);
    if (request->type < 0 || request->type > 5)
      ThrowSims(E_POINTER, L"FindSimsData: Unknown Data Type: %d", request->type);
    if (request->type == 0) CopySimsStruct(&m_stAllStruct, data);
    if (request->type == 1) {
      const int id = request->stateId;
      if (m_stAllStruct.State() && simrec::StateId(*m_stAllStruct.State()) == id) {
        if (data != &m_stAllStruct) CopySimsStruct(&m_stAllStruct, data);
      } else {
        DeleteSimsStruct(*data);
        const CDATACSimSTATE* state = nullptr;
        ForEach<CDATACSimSTATE>(m_pStates, [&](const CDATACSimSTATE& s) {
          if (simrec::StateId(s) == id) state = &s;
          return state == nullptr;
        });
        if (!state) ThrowSims(E_INVALIDARG, L"FindSimsData: State Not Found: %d", id);
        data->states.push_back(state);
        ForEach<CDATACSimTRANS>(m_pTransitions, [&](const CDATACSimTRANS& t) {
          if (simrec::OwnerState(t) == id) data->transitions.push_back(&t);
          return true;
        });
        ForEach<CDATACSimUTTER>(m_pUtterances, [&](const CDATACSimUTTER& u) {
          if (simrec::UtterGroup(u) == simrec::UtterId(*state)) data->utterances.push_back(&u);
          return true;
        });
        ForEach<CDATACSimAOACT>(m_pAOActions, [&](const CDATACSimAOACT& a) {
          if (simrec::ActState(a) != id) return true;
          const CDATACSimAOSRC* source = nullptr;
          ForEach<CDATACSimAOSRC>(m_pAOSources, [&](const CDATACSimAOSRC& s) {
            if (simrec::AoId(s) == simrec::AoId(a)) source = &s;
            return source == nullptr;
          });
          if (!source) ThrowSims(E_INVALIDARG, L"FindSimsData: AOSrc %d not found", simrec::AoId(a));
          data->aoActions.push_back(&a);
          data->aoSources.push_back(source);
          return true;
        });
      }
    }
    const CDATACSimSTATE* state = data->State();
    if (!state) return S_OK;
    const int type = simrec::Type(*state);
    const bool needsUtterance = type == 0 || type == 1 || type == 2 || type == 10;
    const bool needsTransition = type == 9;
    if (type == 6 || type < 0 || type > 10)
      ThrowSims(SIMS_E_STATE, L"FindSimsData - unknown state %d type", type);
    if ((needsUtterance && data->utterances.empty()) || (needsTransition && data->transitions.empty()))
      ThrowSims(E_INVALIDARG,
                L"SimsManager, FindSimsData: Not all data found for state %d, Type %d. Trans flag: %d, Utter flag: %d, %s",
                simrec::StateId(*state), type, data->transitions.empty() ? 0 : 1, data->utterances.empty() ? 0 : 1,
                needsTransition ? L"Trans required" : L"Utter required");
    return S_OK;
  });
}

HRESULT CConvSimsManager::InitForState(int stateId) {
  TraceConv(L"InitForState");
  return SimsGuard(L"InitForState", [&]() -> HRESULT {
    if (!m_bInitialized) ThrowSims(SIMS_E_NOTINIT, L"InitForState: Not initialized");
    if (m_bPaused) ThrowSims(SIMS_E_PAUSED, L"InitForState: Sims Manager Paused");
    const SimsFindData find{1, stateId, L""};
    const HRESULT result =
        CheckCall(FindSimsData(&find, &m_stAllStruct), L"FindSimsData(&stFindDataStruct,&pThis->m_stAllStruct)");
    SetBackgroundForCurrentState();
    SetAOForCurrentState();
    SetHintForCurrentState();
    SetMovieForCurrentState();
    return result;
  });
}

std::wstring CConvSimsManager::GetResID(int kind, int number) {
  TraceConv(L"GetResID");
  if (kind == 0) return L"ANI_CONV_AO_" + std::to_wstring(number);
  if (kind == 2) return L"ANI_CONV_BCK_" + std::to_wstring(number);
  return {};
}

void CConvSimsManager::SetBackgroundForCurrentState() {
  TraceConv(L"SetBackgroundForCurrentState");
  const CDATACSimSTATE* state = m_stAllStruct.State();
  if (!state) ThrowSims(E_POINTER, L"SetBackground: Current State pointer is NULL");
  const int type = simrec::Type(*state);
  if (simrec::StateId(*state) != 1 && (type == 4 || type == 7 || type == 8 || type == 9)) {
    SimsLog(L"SimsManager, SetBackground: Wrong Sim State type %d", type);
    return;
  }
  if (simrec::Background(*state) == m_iBackground) return;
  m_queue.HideClients();
  m_iBackground = simrec::Background(*state);
  m_host.SetMovieBackGround(GetResID(2, m_iBackground));
}

void CConvSimsManager::SetAOForCurrentState() {
  TraceConv(L"SetAOForCurrentState");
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
      const std::wstring name = GetResID(0, id);
      m_host.SelectLibrary(0);
      wnd->LoadAnimation(name, 0, 0);
      m_host.SelectLibrary(1);
      SimsLog(L"SimsManager, SetAOs: setting AO %s for state %d", name, CurrentStateId());
      const POINT origin = m_host.GetMovieOrigin();
      if (wnd->GetSafeHwnd()) {
        RECT rc{};
        wnd->GetWindowRect(&rc);
        wnd->MoveWindow(origin.x + simrec::AoX(*source), origin.y + simrec::AoY(*source), rc.right - rc.left,
                        rc.bottom - rc.top, TRUE);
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
        m_host.RefreshMovieBackGround();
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

void CConvSimsManager::SetHintForCurrentState() {
  TraceConv(L"SetHintForCurrentState");
  if (!m_bInitialized) ThrowSims(SIMS_E_NOTINIT, L"SetHintForCurrentState: Not initialized");
  if (m_bPaused) ThrowSims(SIMS_E_PAUSED, L"SetHintForCurrentState: Sims Manager Paused");
  if (!m_stAllStruct.State()) ThrowSims(E_POINTER, L"SetHintForCurrentState: NULL pointer for current state");
  m_strHintLine.clear();
  m_strHintTranslation.clear();
  m_strExpected.clear();
  if (m_stAllStruct.utterances.empty()) return;
  const CDATACSimUTTER& u = *m_stAllStruct.utterances[ChooseIndex(m_stAllStruct.utterances.size())];
  m_strHintLine = simrec::Line(u);
  m_strHintTranslation = simrec::Translation(u);
  m_strExpected = simrec::Response(u, 0);
  if (m_host.IsHintShown() && !m_strHintLine.empty()) {
    m_host.NextHintLevel();
    m_host.ShowHint();
  }
}

void CConvSimsManager::SetMovieForCurrentState() {
  TraceConv(L"SetMovieForCurrentState");
  if (!m_bInitialized) ThrowSims(SIMS_E_NOTINIT, L"SetMovieForState: Not initialized");
  if (m_bPaused) ThrowSims(SIMS_E_PAUSED, L"SetMovieForState: Sims Manager Paused");
  const CDATACSimSTATE* state = m_stAllStruct.State();
  if (!state) ThrowSims(E_POINTER, L"SetMovieForState: NULL pointer for current state");
  m_strMovie.clear();
  m_iMovieStart = 0;
  m_iMovieDuration = 0;
  if (m_stAllStruct.utterances.empty()) return;
  const CDATACSimUTTER& u = *m_stAllStruct.utterances[ChooseIndex(m_stAllStruct.utterances.size())];
  const POINT origin = m_host.GetMovieOrigin();
  m_strMovie = simrec::Movie(*state);
  m_iMovieStart = simrec::SegmentStart(u);
  m_iMovieDuration = simrec::SegmentDuration(u);
  m_iMovieX = simrec::SegmentX(u) + origin.x;
  m_iMovieY = simrec::SegmentY(u) + origin.y;
}

HRESULT CConvSimsManager::HandleSR(SimsSR* request) {
  TraceConv(L"HandleSR");
  return SimsGuard(L"HandleSR", [&]() -> HRESULT {
    if (!m_bInitialized) ThrowSims(SIMS_E_NOTINIT, L"HandleSR: Not initialized");
    if (!request) ThrowSims(E_POINTER, L"HandleSR: NULL pointer is passed for structure");
    if (m_bPaused) ThrowSims(SIMS_E_PAUSED, L"HandleSR: Sims Manager Paused");
    if (request->command == 0) {
      m_strExpected = ReplaceAll(m_strExpected, L"OR:", L"-");
      m_strHint = L"Screen character said:\n- " + m_strHintLine + L"\n\nYou might say:\n- " + m_strExpected;
      request->text = m_strHint.c_str();
      return S_OK;
    }
    if (request->command != 1)
      ThrowSims(SIMS_E_COMMAND, L"HandleSR: Wrong type of command argument %d", request->command);
    const CDATACSimSTATE* state = m_stAllStruct.State();
    if (!state) ThrowSims(E_POINTER, L"HandleSR: NULL pointer for current state");
    if (simrec::Type(*state) != 0 || simrec::ContextType(*state) == 0)
      ThrowSims(E_INVALIDARG, L"SimsManager, HandleSR: Wrong State type % d or Context type %d for state %d",
                simrec::Type(*state), simrec::ContextType(*state), simrec::StateId(*state));
    if (simrec::Context(*state).empty())
      ThrowSims(E_INVALIDARG, L"HandleSR: Context not set for state %d", simrec::StateId(*state));
    m_host.CheckPlayMode();
    m_queue.ExternalStartSR(simrec::Context(*state));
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
  StopSpeakingTimer();
  m_pSpeakingTimer = std::make_unique<TTimer>(kSpeakingTickMs, TRUE);
  const TMemberCallback<CConvSimsManager, TTimer::TickInfo> tick(this, &CConvSimsManager::OnSpeakingTick);
  m_pSpeakingTimer->SetCallback(&tick);
  m_pSpeakingTimer->StartTimer();
  m_dwRecognitionStart = plat::GetTickCount();
  SetIndicator(kIndicatorSpeak);
}

void CConvSimsManager::OnSpeakingTick(TTimer::TickInfo*) { m_host.SRTimerUpdate(); }

void CConvSimsManager::StopSpeakingTimer() {
  if (m_pSpeakingTimer) m_pSpeakingTimer->StopTimer();
  m_pSpeakingTimer.reset();
}

void CConvSimsManager::EndSimulation() {
  m_host.OnSimEnd();
  ResetInternal();
}

HRESULT CConvSimsManager::HandleSROutputInternal(std::unique_ptr<SimsSROutput> output) {
  TraceConv(L"HandleSROutputInternal");
  return SimsGuard(L"HandleSROutputInternal", [&]() -> HRESULT {
    StopSpeakingTimer();
    SetIndicator(kIndicatorWait);
    if (!output) ThrowSims(E_POINTER, L"HandleSROutputInternal: NULL pointer is passed for structure");
    if (!m_piStateEngine) ThrowSims(SIMS_E_NOTINIT, L"HandleSROutputInternal: StateEngine pointer is NULL");
    SimsSRCode answer;
    answer.code = output->source;
    if (output->result) {
      SimsSRCode::SetText(answer.Result, output->result->Result);
      SimsSRCode::SetText(answer.Action, output->result->Action);
      answer.score = output->result->score;
      SimsLog(L"SimsManager, HandleSROutputInternal: Starting SROutput processing, Result - %s, Action - %s, state - %d",
              answer.Result, answer.Action, CurrentStateId());
    } else {
      SimsLog(L"SimsManager, HandleSROutputInternal: Starting SROutput processing after timeout, state - %d",
              CurrentStateId());
    }
    SimsStateRes verdict;
    const HRESULT result = CheckCall(m_piStateEngine->ProcessRec(&answer, &verdict),
                                     L"m_piStateEngine->ProcessRec(&stSRCodeStruct,&stStateRes)");
    if (verdict.score != -1) {
      m_nScoreTotal += static_cast<std::uint32_t>(verdict.score);
      ++m_nAnswerCount;
      Trace(L"SIM:  TotalAnswers:  %d  Current Score:  %d\n", m_nAnswerCount, m_nScoreTotal);
    }
    if (result != SIMS_S_STOP && verdict.nextState != 0) {
      m_queue.SetReady();
    } else {
      SimsLog(L"SimsManager, QueueProcessSROutput: ProcessRec returned Stop and/or 0 state");
      EndSimulation();
    }
    return result;
  });
}

HRESULT CConvSimsManager::MovieSegmentDone(std::unique_ptr<SimsMovieDone>) {
  TraceConv(L"MovieSegmentDone");
  return SimsGuard(L"MovieSegmentDone", [&]() -> HRESULT {
    if (!m_piStateEngine) ThrowSims(SIMS_E_NOTINIT, L"MovieSegmentDone: StateEngine pointer is NULL");
    const HRESULT result = CheckCall(m_piStateEngine->SegmentDone(SIMNTF_MOVIEFINISHED, 0),
                                     L"m_piStateEngine->SegmentDone(SIMNTF_MOVIEFINISHED)");
    if (result == SIMS_S_STOP) {
      SimsLog(L"SimsManager, MovieSegmentDone: SegmentDone returned Stop");
      EndSimulation();
    } else {
      m_queue.SetReady();
    }
    return result;
  });
}

void CConvSimsManager::ClearAOWindows() {
  for (auto& [id, wnd] : m_mapAO) {
    wnd->Stop();
    if (wnd->GetSafeHwnd()) wnd->ShowWindow(SW_HIDE);
    m_spareAO.push_back(std::move(wnd));
  }
  m_mapAO.clear();
}

HRESULT CConvSimsManager::ResetInternal() {
  TraceConv(L"ResetInternal");
  return SimsGuard(L"ResetInternal", [&]() -> HRESULT {
    PauseClients(1);
    m_iIndicator = kIndicatorNone;
    StopSpeakingTimer();
    m_queue.ResetReady();
    m_queue.EmptyQueue();
    if (m_piStateEngine) {
      const SimsInitEngine reset{0};
      CheckCall(m_piStateEngine->InitStateEngine(&reset, 0, 0), L"m_piStateEngine->InitStateEngine(&stInitEngine)");
    }
    PauseClients(0);
    DeleteSimsStruct(m_stAllStruct);
    m_iMovieStart = m_iMovieDuration = m_iMovieX = m_iMovieY = 0;
    m_strMovie.clear();
    m_strHintLine.clear();
    m_strHintTranslation.clear();
    m_strExpected.clear();
    const bool hadAO = !m_mapAO.empty();
    ClearAOWindows();
    m_nAnswerCount = 0;
    m_nScoreTotal = 0;
    if (m_bInitialized) CheckCall(InitForState(1), L"m_xORVSimsManager.InitForState(1)");
    if (hadAO) m_host.RefreshMovieBackGround();
    m_host.SetStateButtons();
    return S_OK;
  });
}

void CConvSimsManager::ShutDown() {
  TraceConv(L"ShutDown");
  m_bInitialized = false;
  StopSpeakingTimer();
  m_queue.Shutdown();
  m_piStateEngine.reset();
  DeleteSimsStruct(m_stAllStruct);
  for (auto& [id, wnd] : m_mapAO)
    if (wnd->GetSafeHwnd()) wnd->DestroyWindow();
  for (auto& wnd : m_spareAO)
    if (wnd->GetSafeHwnd()) wnd->DestroyWindow();
  m_mapAO.clear();
  m_spareAO.clear();
}

void CConvSimsManager::DeleteSimsStruct(SimsAllData& data) {
  TraceConv(L"DeleteSimsStruct");
  data = {};
}

void CConvSimsManager::CopySimsStruct(const SimsAllData* source, SimsAllData* destination) {
  TraceConv(L"CopySimsStruct");
  if (!source || !destination || source == destination) return;
  *destination = *source;
}
