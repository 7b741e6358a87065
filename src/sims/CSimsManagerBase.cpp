/*
 * Holds the part of a simulation that does not depend on the variant: it selects the course
 * records of one state and turns them into a background, animated objects, a hint and a movie
 * stretch. The state engine drives it, calling FindSimsData, then InitForState, while it changes
 * state; InitForState fills m_stAllStruct first because the Set operations read it. The engine's
 * verdicts come back through ContinueOrEnd and FinishSegment, which either let the queue go on or
 * end the simulation. TakeCourseData has to supply the lists and the engine before that, and the
 * operations guarded by m_bInitialized throw until it is set.
 */
#include "sims/CSimsManagerBase.h"

#include <cstdlib>

#include "data/InfoManager.h"
#include "data/OwningRecordList.h"
#include "framework/controls/CAnimation.h"
#include "platform/window/CWinApp.h"
#include "sims/CSimsDebugPanel.h"
#include "sims/SimRecordFields.h"
#include "sims/SimsLog.h"
#include "sims/SimsQueueRecords.h"

namespace {

// The records of one class in a list, in list order (a missing list is empty), until the visit
// returns false.
template <class R, class Visit>
void ForEach(const OwningRecordList* list, Visit&& visit) {
  if (!list) return;
  for (const auto& record : list->Records())
    if (const R* r = dynamic_cast<const R*>(record.get())) {
      // A false from the visitor ends the whole walk, which is how the searches below stop at
      // their first match; records of other classes are skipped without a visit.
      if (!visit(*r)) return;
    }
}

// One of the count entries: rand() modulo the count from two on, else the first.
std::size_t ChooseIndex(std::size_t count) { return count >= 2 ? static_cast<std::size_t>(std::rand()) % count : 0; }

}  // namespace

CSimsManagerBase::CSimsManagerBase(SimsVariant variant) : m_variant(variant) {}

CSimsManagerBase::~CSimsManagerBase() = default;

// Gives 0 while no state is loaded, the same number the engine takes as the end of the simulation,
// so a 0 in a log line means no current state.
int CSimsManagerBase::CurrentStateId() const {
  const CDATACSimSTATE* state = m_stAllStruct.State();
  return state ? simrec::StateId(*state) : 0;
}

SimsSRCode CSimsManagerBase::TakeSROutput(const SimsSROutput* output) const {
  if (!output) ThrowSims(E_POINTER, L"HandleSROutputInternal: NULL pointer is passed for structure");
  if (!m_piStateEngine) ThrowSims(SIMS_E_NOTINIT, L"HandleSROutputInternal: StateEngine pointer is NULL");
  SimsSRCode code;
  code.code = output->source;
  // A missing result stands for a timeout: only the code is filled in then, and text and score
  // stay as SimsSRCode sets them up.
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
  return code;
}

// The lists remain the chapter's property and are kept as plain pointers, so the chapter data must
// outlive their use here. A second call takes the lists again but keeps an existing engine and
// panel, and then returns S_OK.
HRESULT CSimsManagerBase::TakeCourseData(InfoManager* info) {
  ChapterDataManager& chapter = info->GetChapterDataManager();
  m_pAOActions = chapter.GetObjectList(L"SimAOAct");
  m_pAOSources = chapter.GetObjectList(L"SimAOSrc");
  m_pStates = chapter.GetObjectList(L"State");
  m_pTransitions = chapter.GetObjectList(L"Trans");
  m_pUtterances = chapter.GetObjectList(L"Utter");
  if (!m_pAOActions || !m_pAOSources || !m_pStates || !m_pTransitions || !m_pUtterances)
    ThrowSims(E_INVALIDARG, L"InitSimsManager: NULL data list pointer");
  HRESULT result = S_OK;
  if (!m_piStateEngine) result = CreateStateEngine(&m_piStateEngine, this, m_variant);
  // Tests the pointer rather than the result, since CreateStateEngine leaves it empty when it
  // fails.
  if (!m_piStateEngine) ThrowSims(SIMS_E_NOTINIT, L"InitSimsManager: StateEngine pointer is NULL");
  // The command line can only switch the flag on; a flag set earlier by the owner stays set
  // without it.
  if (const plat::CWinApp* app = plat::AfxGetApp(); app && app->m_strCmdLine.find(L"/SimsDebug") != std::wstring::npos)
    m_bSimsDebug = true;
  // Mode 2 is the value DoDebug asks for before it waits at the panel; the panel itself is created
  // once and kept.
  m_iDebugMode = m_bSimsDebug ? 2 : 0;
  if (m_bSimsDebug && !m_pDebugPanel) m_pDebugPanel = std::make_unique<CSimsDebugPanel>(*this);
  return result;
}

HRESULT CSimsManagerBase::HandleCommand(const int* command) {
  TraceEntry(L"HandleCommand");
  return SimsGuard(L"HandleCommand", [&]() -> HRESULT {
    if (!m_bInitialized) ThrowSims(SIMS_E_NOTINIT, L"HandleCommand: Not initialized");
    if (!command) ThrowSims(E_POINTER, L"HandleCommand: NULL pointer is passed for structure");
    if (!m_piStateEngine) ThrowSims(SIMS_E_NOTINIT, L"HandleCommand: StateEngine pointer is NULL");
    // Command 1 makes the engine enter state 1 before it returns, which calls back into
    // FindSimsData and InitForState. The queue is released only afterwards, when that first state
    // has been prepared.
    const auto start = [this] {
      const SimsInitEngine init{1};
      const HRESULT r =
          CheckCall(m_piStateEngine->InitStateEngine(&init, EngineGender(), EngineAge()), EngineStartCall());
      QueueSetReady();
      return r;
    };
    switch (*command) {
      case 0:
        ResetInternal();
        return start();
      case 1:
        // The pause has to be lifted before the start, because InitForState and
        // SetMovieForCurrentState throw SIMS_E_PAUSED while m_bPaused is set.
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

void CSimsManagerBase::PauseClients(int paused) {
  TraceEntry(L"PauseClients");
  // The queue hears only of real changes, so pausing twice sends one notice; any nonzero value
  // counts as paused.
  if ((paused != 0) == m_bPaused) return;
  m_bPaused = paused != 0;
  QueueSetPaused(paused);
}

HRESULT CSimsManagerBase::GetAvailableResponses(void*) {
  TraceEntry(L"GetAvailableResponses");
  return SimsGuard(L"GetAvailableResponses", [&]() -> HRESULT {
    if (!m_bInitialized) ThrowSims(SIMS_E_NOTINIT, L"GetAvailableResponses: Not initialized");
    return S_OK;
  });
}

HRESULT CSimsManagerBase::DoDebug() {
  TraceEntry(L"DoDebug");
  return SimsGuard(L"DoDebug", [&]() -> HRESULT {
    if (m_iDebugMode != 2 || !m_pDebugPanel) return S_OK;
    // The answer is a set of bits: a changed movie gathers the stretch again, and any change at
    // all sets the animated objects again, so both bits may act in one step.
    const int changes = m_pDebugPanel->WaitForStep();
    // Before the first state there is nothing to prepare again.
    if (m_stAllStruct.State()) {
      if (changes & CSimsDebugPanel::kMovieChanged) SetMovieForCurrentState();
      if (changes != 0) SetAOs();
    }
    return (changes & CSimsDebugPanel::kStateChanged) ? SIMS_S_CONTINUE : S_OK;
  });
}

HRESULT CSimsManagerBase::FindSimsData(const SimsFindData* request, SimsAllData* data) {
  TraceEntry(L"FindSimsData");
  return SimsGuard(L"FindSimsData", [&]() -> HRESULT {
    if (!m_bInitialized) ThrowSims(SIMS_E_NOTINIT, L"FindSimsData: Not initialized");
    if (!request) ThrowSims(E_POINTER, L"FindSimsData: NULL FindData pointer passed");
    if (!data) ThrowSims(E_POINTER, L"FindSimsData: NULL SimsAll pointer or one of embedded pointers passed");
    // The caller's old records go before the request is checked further, so an unknown type leaves
    // its structure empty. The manager's own structure is spared here because the requests below
    // may copy from it.
    if (data != &m_stAllStruct) DeleteSimsStruct(*data);
    if (request->type < 0 || request->type > 5)
      ThrowSims(E_POINTER, L"FindSimsData: Unknown Data Type: %d", request->type);
    if (request->type == 0) CopySimsStruct(&m_stAllStruct, data);
    if (request->type == 1) {
      int id = request->stateId;
      // The state already loaded is copied without a search; when the target is m_stAllStruct
      // itself the copy does nothing and the records stay. The comparison uses the id as passed,
      // before a label is resolved.
      if (m_stAllStruct.State() && simrec::StateId(*m_stAllStruct.State()) == id) {
        CopySimsStruct(&m_stAllStruct, data);
      } else {
        // Needed when the target is m_stAllStruct, which was spared above and still holds the
        // records of another state; without it the new records would be appended to the old ones.
        DeleteSimsStruct(*data);
        const int sim = SimulationId();
        // With a simulation id the walk runs to the end and the last match stays in state; without
        // one it stops at the first. With two records for state 5, simulation 3 gets the second
        // and -1 gets the first.
        const bool lastWins = sim >= 0;
        const auto inSim = [sim](const auto& record) { return sim < 0 || simrec::SimId(record) == sim; };
        if (id < 0) id = StateIdOfLabel(id);
        const CDATACSimSTATE* state = nullptr;
        ForEach<CDATACSimSTATE>(m_pStates, [&](const CDATACSimSTATE& s) {
          if (inSim(s) && simrec::StateId(s) == id) state = &s;
          return lastWins || state == nullptr;
        });
        if (!state) ThrowSims(E_INVALIDARG, L"FindSimsData: State Not Found: %d", id);
        data->states.push_back(state);
        ForEach<CDATACSimTRANS>(m_pTransitions, [&](const CDATACSimTRANS& t) {
          if (inSim(t) && simrec::OwnerState(t) == id) data->transitions.push_back(&t);
          return true;
        });
        // Utterances are tied to the state by its utterance group, not by the state id, so several
        // states can share one group.
        ForEach<CDATACSimUTTER>(m_pUtterances, [&](const CDATACSimUTTER& u) {
          if (inSim(u) && simrec::UtterGroup(u) == simrec::UtterId(*state)) data->utterances.push_back(&u);
          return true;
        });
        // Each action is stored together with its source, so aoActions[i] and aoSources[i]
        // describe the same object; SetAOs relies on this pairing. Two actions on one object
        // therefore store its source twice, and an action without a source fails the request.
        ForEach<CDATACSimAOACT>(m_pAOActions, [&](const CDATACSimAOACT& a) {
          if (!inSim(a) || simrec::ActState(a) != id) return true;
          const CDATACSimAOSRC* source = nullptr;
          ForEach<CDATACSimAOSRC>(m_pAOSources, [&](const CDATACSimAOSRC& s) {
            if (inSim(s) && simrec::AoId(s) == simrec::AoId(a)) source = &s;
            return source == nullptr;
          });
          if (!source) ThrowSims(E_INVALIDARG, L"FindSimsData: AOSrc %d not found", simrec::AoId(a));
          data->aoActions.push_back(&a);
          data->aoSources.push_back(source);
          return true;
        });
      }
    }
    // Request types 2 to 5 load nothing and normally end here with an empty structure.
    const CDATACSimSTATE* state = data->State();
    if (!state) return S_OK;
    const int type = simrec::Type(*state);
    if (type == 6 || type < 0 || type > 10) ThrowSims(SIMS_E_STATE, L"FindSimsData - unknown state %d type", type);
    // The required records depend on the state's type: types 0, 1, 2 and 10 need an utterance for
    // their movie stretch, and type 9 needs transitions to branch on. A type 9 state without
    // transitions fails, while a type 4 state passes with neither.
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

HRESULT CSimsManagerBase::InitForState(int stateId) {
  TraceEntry(L"InitForState");
  return SimsGuard(L"InitForState", [&]() -> HRESULT {
    TracePosition(60);
    if (!m_bInitialized) ThrowSims(SIMS_E_NOTINIT, L"InitForState: Not initialized");
    if (m_bPaused) ThrowSims(SIMS_E_PAUSED, L"InitForState: Sims Manager Paused");
    // The records are loaded into m_stAllStruct before anything is shown, since the four steps
    // below take no arguments and read the state from there.
    const SimsFindData find{1, stateId, L""};
    const HRESULT result =
        CheckCall(FindSimsData(&find, &m_stAllStruct), L"FindSimsData(&stFindDataStruct,&pThis->m_stAllStruct)");
    TracePosition(61);
    SetBackgroundForCurrentState();
    TracePosition(62);
    SetAOs();
    TracePosition(63);
    SetHintForCurrentState();
    TracePosition(64);
    SetMovieForCurrentState();
    TracePosition(65);
    return result;
  });
}

void CSimsManagerBase::SetBackgroundForCurrentState() {
  TraceEntry(L"SetBackgroundForCurrentState");
  TracePosition(70);
  const CDATACSimSTATE* state = m_stAllStruct.State();
  if (!state) ThrowSims(E_POINTER, L"SetBackground: Current State pointer is NULL");
  const int type = simrec::Type(*state);
  // States of types 4, 7, 8 and 9 keep the background already shown. State 1 is exempt, so the
  // simulation's first state can set one whatever its type.
  if (simrec::StateId(*state) != 1 && (type == 4 || type == 7 || type == 8 || type == 9)) {
    SimsLog(L"SimsManager, SetBackground: Wrong Sim State type %d", type);
    return;
  }
  // The screen is touched only when the number differs from the one last shown. ClearStateData
  // does not reset that number, so a restart with the same background does not show it again.
  if (simrec::Background(*state) != m_iBackground) {
    m_iBackground = simrec::Background(*state);
    ShowBackground(m_iBackground);
  }
  TracePosition(71);
}

// Runs the state's actions in list order against the windows kept in m_mapAO. An object that has
// no window yet gets one first, whatever its action is, so even a stop or a removal finds a window
// to work on.
void CSimsManagerBase::SetAOs() {
  TraceEntry(L"SetAOs");
  for (std::size_t i = 0; i < m_stAllStruct.aoActions.size(); ++i) {
    const CDATACSimAOACT& action = *m_stAllStruct.aoActions[i];
    const int id = simrec::AoId(action);
    auto found = m_mapAO.find(id);
    if (found == m_mapAO.end()) {
      const CDATACSimAOSRC* source = i < m_stAllStruct.aoSources.size() ? m_stAllStruct.aoSources[i] : nullptr;
      if (!source) continue;
      std::unique_ptr<CAnimation> wnd;
      // Windows hidden earlier are used again before a new one is created. A new one starts as a 1
      // by 1 placeholder, and its real size is read back after the animation is loaded.
      if (!m_spareAO.empty()) {
        wnd = std::move(m_spareAO.back());
        m_spareAO.pop_back();
      } else {
        wnd = std::make_unique<CAnimation>();
        const RECT rc{0, 0, 1, 1};
        wnd->CreateInPlaceOf(GetSimsWindow(), id, &rc, 0, 0);
      }
      const std::wstring name = AnimationName(id);
      SimsLog(L"SimsManager, SetAOs: setting AO %s for state %d", name, CurrentStateId());
      LoadAnimation(*wnd, name);
      const POINT origin = MovieOrigin();
      if (wnd->GetSafeHwnd()) {
        RECT rc{};
        // GetWindowRect gives screen coordinates, so only the differences are used, as width and
        // height. With the origin at (40, 30) and a source at (10, 5), the window moves to (50,
        // 35) and keeps its size.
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
        // The window is moved to the spare list before the map entry is erased; the other order
        // would destroy it. The reference wnd stays valid because only the owning pointer moves.
        m_spareAO.push_back(std::move(found->second));
        m_mapAO.erase(found);
        OnAORemoved();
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

const CDATACSimUTTER* CSimsManagerBase::ChooseUtterance() const {
  if (m_stAllStruct.utterances.empty()) return nullptr;
  return m_stAllStruct.utterances[ChooseIndex(m_stAllStruct.utterances.size())];
}

// Each call chooses an utterance anew, so gathering the movie again for the same state can give a
// different stretch.
void CSimsManagerBase::SetMovieForCurrentState() {
  TraceEntry(L"SetMovieForCurrentState");
  if (!m_bInitialized) ThrowSims(SIMS_E_NOTINIT, L"SetMovieForState: Not initialized");
  if (m_bPaused) ThrowSims(SIMS_E_PAUSED, L"SetMovieForState: Sims Manager Paused");
  const CDATACSimSTATE* state = m_stAllStruct.State();
  if (!state) ThrowSims(E_POINTER, L"SetMovieForState: NULL pointer for current state");
  // The old stretch is cleared first, so a state without utterances ends with an empty name and
  // zero duration instead of the previous state's movie.
  m_strMovie.clear();
  m_iMovieStart = 0;
  m_iMovieDuration = 0;
  const CDATACSimUTTER* u = ChooseUtterance();
  if (!u) return;
  const POINT origin = MovieOrigin();
  m_strMovie = simrec::Movie(*state);
  m_iMovieStart = simrec::SegmentStart(*u);
  m_iMovieDuration = simrec::SegmentDuration(*u);
  // Segment positions are relative to the movie origin: a segment at (5, 7) with the origin at
  // (10, 20) is stored as (15, 27).
  m_iMovieX = simrec::SegmentX(*u) + origin.x;
  m_iMovieY = simrec::SegmentY(*u) + origin.y;
}

void CSimsManagerBase::EndSimulation() {
  // The hook runs before the reset, while the manager is still as the simulation left it.
  OnSimEnd();
  ResetInternal();
}

HRESULT CSimsManagerBase::ContinueOrEnd(HRESULT result, int nextState) {
  // State 0 ends the simulation even when the result itself is not a stop; the result is handed
  // back unchanged either way.
  if (result != SIMS_S_STOP && nextState != 0) {
    QueueSetReady();
  } else {
    SimsLog(L"SimsManager, QueueProcessSROutput: ProcessRec returned Stop and/or 0 state");
    EndSimulation();
  }
  return result;
}

HRESULT CSimsManagerBase::FinishSegment(int notification, int playback, std::wstring_view call,
                                        std::wstring_view stopLine) {
  // The engine must exist here, as the pointer is used without a test. SegmentDone may already
  // have entered the next state when it returns, so the queue is released after that.
  const HRESULT result = CheckCall(m_piStateEngine->SegmentDone(notification, playback), call);
  if (result == SIMS_S_STOP) {
    SimsLog(stopLine);
    EndSimulation();
  } else {
    QueueSetReady();
  }
  return result;
}

void CSimsManagerBase::ResetEngine() {
  if (!m_piStateEngine) return;
  const SimsInitEngine reset{0};
  CheckCall(m_piStateEngine->InitStateEngine(&reset, EngineGender(), EngineAge()), EngineResetCall());
}

// The background number, the pause flag and the course lists survive; only what belongs to the
// current state and the answer count goes.
void CSimsManagerBase::ClearStateData() {
  DeleteSimsStruct(m_stAllStruct);
  m_iMovieStart = m_iMovieDuration = m_iMovieX = m_iMovieY = 0;
  m_strMovie.clear();
  ClearAOWindows();
  m_nAnswerCount = 0;
}

void CSimsManagerBase::ClearAOWindows() {
  for (auto& [id, wnd] : m_mapAO) {
    wnd->Stop();
    if (wnd->GetSafeHwnd()) wnd->ShowWindow(SW_HIDE);
    // The map keeps empty pointers until the clear below; erasing entries inside this loop would
    // invalidate its iterator.
    m_spareAO.push_back(std::move(wnd));
  }
  m_mapAO.clear();
}

void CSimsManagerBase::ResetDebugPanel() {
  if (m_pDebugPanel) m_pDebugPanel->ResetPanel();
}

void CSimsManagerBase::ShutDownCommon() {
  m_pDebugPanel.reset();
  m_piStateEngine.reset();
  DeleteSimsStruct(m_stAllStruct);
  // Both the shown and the spare windows are destroyed before the objects that own them are
  // released.
  for (auto& [id, wnd] : m_mapAO)
    if (wnd->GetSafeHwnd()) wnd->DestroyWindow();
  for (auto& wnd : m_spareAO)
    if (wnd->GetSafeHwnd()) wnd->DestroyWindow();
  m_mapAO.clear();
  m_spareAO.clear();
}

// Only the pointers are dropped. The records belong to the course lists and stay there.
void CSimsManagerBase::DeleteSimsStruct(SimsAllData& data) { data = {}; }

// The copy shares the records with the source, so it is valid only as long as the course lists
// are. A null or identical pair leaves the destination as it was.
void CSimsManagerBase::CopySimsStruct(const SimsAllData* source, SimsAllData* destination) {
  if (!source || !destination || source == destination) return;
  *destination = *source;
}
