/*
 * Runs the simulation as a state machine: it decides which state comes next and asks the manager
 * to find, prepare and play it. Answers enter through ProcessRec and finished segments through
 * SegmentDone; both work out a target and pass it to ChangeState, which loads the state and
 * executes it, looping while states only lead on to others. The loop counter, the ten keys and the
 * current and previous states are shared by these steps and wiped by InitStateEngine. The state
 * pointers refer to records owned by the course lists. Failures inside are thrown and turned into
 * an HRESULT at the outer operations.
 */
#include "sims/CStateEngine.h"

#include <cwctype>
#include <string>

#include "platform/core/NumberParse.h"
#include "sims/SimRecordFields.h"
#include "sims/SimsLog.h"
#include "sims/SimsManager.h"

namespace {

// Bit n of a key set by a key value n; a negative value counts modulo 32 as the processor does.
std::int32_t KeyBit(std::int32_t value) { return static_cast<std::int32_t>(1u << (static_cast<unsigned>(value) & 31u)); }

// The decimal at the start of the text (leading blanks and a sign allowed); -1 without one.
std::int32_t NumberOrMinusOne(std::wstring_view text) {
  // The count of characters read tells a real 0 from a text without a number, which a returned 0
  // alone could not.
  std::size_t used = 0;
  const LONG value = plat::WcsToL(text, 10, &used);
  return used ? static_cast<std::int32_t>(value) : -1;
}

// One level of nested ChangeState calls, for as long as it runs.
class ChangeDepth {
 public:
  explicit ChangeDepth(int& depth) : m_depth(depth) { ++m_depth; }
  // Runs on an exception too, so a failed change cannot leave the depth raised.
  ~ChangeDepth() { --m_depth; }
  ChangeDepth(const ChangeDepth&) = delete;
  ChangeDepth& operator=(const ChangeDepth&) = delete;

 private:
  int& m_depth;
};

}  // namespace

HRESULT CreateStateEngine(std::unique_ptr<StateEngine>* out, SimsManager* manager, SimsVariant variant) {
  if (!out) return E_POINTER;
  // Any earlier engine is released first, so a null manager leaves the caller with an empty
  // pointer along with E_FAIL.
  out->reset();
  auto engine = std::make_unique<CStateEngine>(manager, variant);
  if (!manager) return E_FAIL;
  *out = std::move(engine);
  return S_OK;
}

CStateEngine::CStateEngine(SimsManager* manager, SimsVariant variant) : m_piSimsManager(manager), m_eVariant(variant) {}

void CStateEngine::TraceEntry(std::wstring_view name) const {
  Trace(L"%s%s\n", Basic() ? L"CBSIMS: " : L"CONV: ", name);
}

// Command 0 only wipes the engine; command 1 wipes it and then enters state 1, returning after
// that state has been executed.
HRESULT CStateEngine::InitStateEngine(const SimsInitEngine* init, int gender, int age) {
  if (!Basic()) TraceEntry(L"InitStateEngine");
  try {
    if (!init || (init->command != 0 && init->command != 1))
      ThrowSims(E_INVALIDARG, L"InitStateEngine: Wrong command");
    m_pCurrentState = nullptr;
    m_pPrevState = nullptr;
    m_iLoopCounter = 0;
    m_iKeys.fill(0);
    if (Basic()) {
      // Key n is stored at index n - 1, so the gender is key 1 and the age is key 10. Both are
      // written after the fill, which would otherwise clear them.
      m_iKeys[0] = gender;
      m_iKeys[9] = age;
    }
    m_stChangeState = {};
    if (init->command == 0) return S_OK;
    const SimsChangeState start{1, SIMCS_NEWSTATE};
    return CheckCall(ChangeState(&start), L"ChangeState(&stChangeState)");
  } catch (const CSimsException& e) {
    return ReportSimsFailure(e);
  } catch (...) {
    return ReportSimsFailure(CSimsException(L"InitStateEngine: unexpected failure", E_FAIL));
  }
}

// Throws on failure, so it has to be called inside a try block, as SegmentDone does.
HRESULT CStateEngine::Listen() {
  if (!m_piSimsManager) ThrowSims(E_POINTER, L"SegmentDone: SimsManager pointer is NULL");
  SimsSR listen{1, 0, L""};
  return CheckCall(m_piSimsManager->HandleSR(&listen), L"m_piSimsManager->HandleSR(&stSR)");
}

HRESULT CStateEngine::SegmentDone(int notification, int playback) {
  TraceEntry(L"SegmentDone");
  try {
    // In the Basic variant the end of a sound goes straight to listening, and notifications other
    // than a finished movie are ignored. The other variant takes every notification as the end of
    // the segment.
    if (Basic() && notification == SIMNTF_SOUNDFINISHED) return Listen();
    if (Basic() && notification != SIMNTF_MOVIEFINISHED) return S_OK;
    if (!m_pCurrentState) ThrowSims(E_POINTER, L"SegmentDone: NULL pointer for current state");
    SimsChangeState change{simrec::NextState(*m_pCurrentState), SIMCS_NEWSTATE};
    switch (simrec::Type(*m_pCurrentState)) {
      // These states are detours that lead back to the state before them, so their own next state
      // is not used.
      case 1:
      case 2:
      case 10:
        if (!m_pPrevState) ThrowSims(E_POINTER, L"SegmentDone: NULL pointer for previous state");
        change.m_nState = simrec::StateId(*m_pPrevState);
        // SIMCS_RETURNSTATE leaves the loop counter alone, while the new-state command of types 1
        // and 10 sets it to 0. A detour through type 2 thus keeps the count of failed tries:
        // entered with count 1, the old state is resumed with count 1.
        if (simrec::Type(*m_pCurrentState) == 2) change.m_eCommand = SIMCS_RETURNSTATE;
        return CheckCall(ChangeState(&change), L"ChangeState(&stChangeState)");
      case 3:
      case 6:
        return CheckCall(ChangeState(&change), L"ChangeState(&stChangeState)");
      default:
        // In the Basic variant a playback makes the manager handle media command 2 instead of
        // listening.
        if (Basic() && playback) {
          const SimsMedia media{2, 0};
          return CheckCall(m_piSimsManager->HandleMedia(&media), L"m_piSimsManager->HandleMedia(&stMedia)");
        }
        return Listen();
    }
  } catch (const CSimsException& e) {
    return ReportSimsFailure(e);
  } catch (...) {
    return ReportSimsFailure(CSimsException(L"SegmentDone: unexpected failure", E_FAIL));
  }
}

HRESULT CStateEngine::ProcessRec(const SimsSRCode* answer, SimsStateRes* verdict) {
  TraceEntry(L"ProcessRec");
  try {
    if (!verdict) ThrowSims(E_POINTER, L"ProcessRec: NULL pointer for Result passed");
    const HRESULT r = CheckCall(GetNextState(answer, verdict), L"GetNextState(pSRCode,pSimsStateResult)");
    // The result of GetNextState selects the command, and the command decides what ChangeState
    // does to the loop counter: a loop adds 1, a repeat keeps it, and anything else resets it.
    SimsChangeState change{verdict->nextState, SIMCS_NEWSTATE};
    if (r == SIMS_S_LOOP) change.m_eCommand = SIMCS_LOOPSTATE;
    if (r == SIMS_S_REPEAT) change.m_eCommand = SIMCS_REPEATSTATE;
    return CheckCall(ChangeState(&change), L"ChangeState(&stChangeState)");
  } catch (const CSimsException& e) {
    return ReportSimsFailure(e);
  } catch (...) {
    return ReportSimsFailure(CSimsException(L"ProcessRec: unexpected failure", E_FAIL));
  }
}

// Code 0 is a spoken answer or a timeout and code 1 a command. Failures are already turned into an
// HRESULT here, so ProcessRec sees them as a result.
HRESULT CStateEngine::GetNextState(const SimsSRCode* answer, SimsStateRes* verdict) {
  TraceEntry(L"GetNextState");
  try {
    if (!answer || !verdict) ThrowSims(E_POINTER, L"GetNextState: NULL pointer(s) passed");
    if (answer->code == 0) return ProcessUtterance(*answer, *verdict);
    if (answer->code == 1) return ProcessCommand(*answer, *verdict);
    ThrowSims(E_INVALIDARG, L"GetNextState: wrong SR Code");
  } catch (const CSimsException& e) {
    return ReportSimsFailure(e);
  } catch (...) {
    return ReportSimsFailure(CSimsException(L"GetNextState: unexpected failure", E_FAIL));
  }
}

HRESULT CStateEngine::ProcessCommand(const SimsSRCode& answer, SimsStateRes& verdict) {
  TraceEntry(L"ProcessCommand");
  if (answer.code != 1 || !m_pCurrentState)
    ThrowSims(E_INVALIDARG, L"ProcessCommand: Either NULL pointer or wrong SR code passed");
  // A command repeats the current state with a score of -1; the repeat result keeps the loop
  // counter and the previous state untouched.
  verdict = {simrec::StateId(*m_pCurrentState), -1};
  SimsLog(L"StateEngine, ProcessCommand: Repeating state %d", verdict.nextState);
  return SIMS_S_REPEAT;
}

// Sorts an answer into three outcomes: a timeout, no match (the result is "###"), or a match whose
// action names the next state. The first two return SIMS_S_LOOP until the state's loop limit is
// reached, then fall through to its next state.
HRESULT CStateEngine::ProcessUtterance(const SimsSRCode& answer, SimsStateRes& verdict) {
  TraceEntry(L"ProcessUtterance");
  if (answer.code != 0 || !m_pCurrentState)
    ThrowSims(E_INVALIDARG, L"Process Utterance: Either NULL pointer or wrong SR code passed");
  const CDATACSimSTATE& state = *m_pCurrentState;
  verdict.score = 0;
  const std::wstring_view result(answer.Result);
  const std::wstring_view action(answer.Action);
  const bool noMatch = result == L"###";
  if (action.empty() && !noMatch) {
    SimsLog(L"StateEngine: *** Timed Out ***");
    // With a limit of 2, the counts 0 and 1 go to the no-response state, and a timeout at count 2
    // falls through. A limit of 0 falls through at the first timeout.
    if (m_iLoopCounter < simrec::MaxLoops(state)) {
      verdict.nextState = simrec::NoResponseState(state);
      SimsLog(L"StateEngine: Going To No Response State %d", verdict.nextState);
      return SIMS_S_LOOP;
    }
    verdict.nextState = simrec::NextState(state);
    SimsLog(L"StateEngine: Max Retry Exceed .. Falling Through to State %d", verdict.nextState);
    return S_OK;
  }
  std::int32_t target = 0;
  // The action is read even when there was no match: its target is then ignored, but its key
  // settings still take effect.
  if (!action.empty())
    target = ReadAction(action);
  else
    SimsLog(L"StateEngine, ProcessUtterance: Bad Action received, Result: %s", result);
  if (noMatch) {
    SimsLog(L"StateEngine: No Transition Match");
    if (m_iLoopCounter >= simrec::MaxLoops(state)) {
      verdict.nextState = simrec::NextState(state);
      SimsLog(L"StateEngine: Max Retry Exceed .. Falling Through");
      return S_OK;
    }
    // The first miss goes to the wrong-response state, the second plays the same state again, and
    // later ones go to the wrong-response state. This needs the counter to survive the detour,
    // which a type 2 response state ensures.
    if (m_iLoopCounter == 0) {
      verdict.nextState = simrec::WrongResponseState(state);
      SimsLog(L"StateEngine: Jump Wrong Response: %d", verdict.nextState);
    } else if (m_iLoopCounter == 1) {
      verdict.nextState = simrec::StateId(state);
      SimsLog(L"StateEngine: Jump Rephrase: %d", verdict.nextState);
    } else {
      verdict.nextState = simrec::WrongResponseState(state);
      SimsLog(L"StateEngine: *** More than 2 Loops *** Jump Wrong Response: %d", verdict.nextState);
    }
    return SIMS_S_LOOP;
  }
  verdict.score = answer.score;
  // A matched action whose number reads as 0 gives state 0, which ChangeState takes as the end of
  // the simulation.
  verdict.nextState = target;
  SimsLog(L"StateEngine: BNF Transition...Moving: %d", target);
  return S_OK;
}

// Takes the first number in the text as the target state and the rest as key settings. "Go 12
// K3=4" is cut to "12 K3=4", which gives target 12 and sets key 3 to 4. A minus sign counts as a
// start only in the Basic variant; elsewhere "-3" reads as 3.
std::int32_t CStateEngine::ReadAction(std::wstring_view action) {
  std::size_t start = 0;
  while (start < action.size() && !std::iswdigit(action[start]) && !(Basic() && action[start] == L'-')) ++start;
  const std::wstring_view rest = action.substr(start);
  std::size_t used = 0;
  const std::int32_t target = static_cast<std::int32_t>(plat::WcsToL(rest, 10, &used));
  // The settings are read from the number onwards, so any written before the target are not seen.
  ApplyKeySettings(std::wstring(rest));
  return target;
}

void CStateEngine::ApplyKeySettings(std::wstring text) {
  if (Basic())
    for (wchar_t& c : text)
      if (c == L'k') c = L'K';
  std::size_t k = text.find(L'K');
  if (k == std::wstring::npos) return;
  SimsLog(L"Setting Keys: %s", std::wstring_view(text).substr(k));
  // Each turn reads one K<key>=<value> pair. "K9=3 K2=5" sets bit 3 in key 9, adding 8 to an empty
  // set, and then stores 5 in key 2. Keys outside 1 to 10 are ignored, and a K with no equals sign
  // after it ends the reading.
  while (k != std::wstring::npos) {
    const std::size_t equals = text.find(L'=', k);
    if (equals == std::wstring::npos) break;
    const std::int32_t key = NumberOrMinusOne(std::wstring_view(text).substr(k + 1, equals - k - 1));
    const std::int32_t value = NumberOrMinusOne(std::wstring_view(text).substr(equals + 1));
    // Key 9 is a set that collects bits, so earlier values stay; the other keys hold one value
    // that is replaced. A value without a number is stored as -1.
    if (key == 9)
      m_iKeys[8] |= KeyBit(value);
    else if (key >= 1 && key <= 10)
      m_iKeys[static_cast<std::size_t>(key - 1)] = value;
    // The search resumes at the equals sign, so it cannot find the same K again.
    k = text.find(L'K', equals);
  }
}

// Tries the transition's keys from 1 to 10 and returns the target of the first one that holds; the
// keys are alternatives, not joint conditions. A return of 0 means none led anywhere.
int CStateEngine::CheckKeys(const CDATACSimTRANS& transition) {
  TraceEntry(L"CheckKeys");
  LogKeys();
  for (int n = 1; n <= 10; ++n) {
    const std::int32_t value = simrec::KeyValue(transition, n);
    // A value of 0 means the transition does not test this key, so a transition cannot ask for a
    // key to be 0.
    if (value == 0) continue;
    const std::int32_t key = m_iKeys[static_cast<std::size_t>(n - 1)];
    // Key 9 asks whether its bit is in the set, key 10 is an upper limit, and the rest must be
    // equal. A key 10 of 10 passes a limit of 12, and one of 15 does not.
    const bool holds = n == 9 ? (key & KeyBit(value)) != 0 : n == 10 ? key <= value : key == value;
    if (!holds) continue;
    const int target = simrec::KeyTarget(transition, n);
    SimsLog(L"StateEngine: Key%d Transition...Moving: %d", n, target);
    return target;
  }
  return 0;
}

void CStateEngine::SetKeysForCurrentState() {
  TraceEntry(L"SetKeysForCurrentState");
  if (!m_pCurrentState) ThrowSims(E_POINTER, L"SetKeys: NULL Current State pointer");
  const CDATACSimSTATE& state = *m_pCurrentState;
  if (simrec::Type(state) == 4) {
    SimsLog(L"StateEngine, SetKeys: Keys are not set for State %d, Type %d", simrec::StateId(state),
            simrec::Type(state));
    return;
  }
  // A state's 0 leaves the key as it is. Keys 1 and 10 are not touched here, so the gender and age
  // stored by the Basic variant survive state changes.
  for (int n = 2; n <= 8; ++n)
    if (const int value = simrec::Key(state, n)) m_iKeys[static_cast<std::size_t>(n - 1)] = value;
  if (const int bit = simrec::Key(state, 9)) m_iKeys[8] |= KeyBit(bit);
  LogKeys();
}

void CStateEngine::LogKeys() const {
  SimsLog(L"StateEngine: Key1-5 : %d, %d, %d, %d, %d", m_iKeys[0], m_iKeys[1], m_iKeys[2], m_iKeys[3], m_iKeys[4]);
  SimsLog(L"StateEngine: Key6-10: %d, %d, %d, %d, %d", m_iKeys[5], m_iKeys[6], m_iKeys[7], m_iKeys[8], m_iKeys[9]);
}

// Enters the target state and executes it, going round again while the executed state only names
// another. The manager calls made here can lead back into this method, which is why the depth is
// tracked.
HRESULT CStateEngine::ChangeState(const SimsChangeState* change) {
  TraceEntry(L"ChangeState");
  if (Basic()) SimsPositionTrace(40);
  HRESULT result = S_OK;
  // Only the outermost call resets the count, so nested calls share one limit. Two type 4 states
  // that point at each other are stopped by it with an error instead of looping forever.
  if (m_iChangeDepth == 0) m_iPasses = 0;
  const ChangeDepth depth(m_iChangeDepth);
  try {
    if (!m_piSimsManager) ThrowSims(E_POINTER, L"ChangeState: SimsManager pointer is NULL");
    if (!change) ThrowSims(E_POINTER, L"ChangeState: NULL pointer passed");
    m_stChangeState = *change;
    // The command is read once and holds for each pass, so under SIMCS_LOOPSTATE the counter also
    // rises for a state that is merely passed through.
    const std::int32_t command = m_stChangeState.m_eCommand;
    do {
      if (++m_iPasses > kMaxPasses)
        ThrowSims(SIMS_E_STATE, L"ChangeState: too many passes at state %d", m_stChangeState.m_nState);
      CheckCall(m_piSimsManager->DoDebug(), L"m_piSimsManager->DoDebug()");
      // Read after DoDebug, so a target altered in m_stChangeState during that call is the one
      // entered.
      const std::int32_t target = m_stChangeState.m_nState;
      if (target == 0) {
        SimsLog(L"StateEngine: *** STATE 0 ***, Shuting down");
        result = SIMS_S_STOP;
        break;
      }
      SimsAllData data;
      const SimsFindData find{1, target, L""};
      CheckCall(m_piSimsManager->FindSimsData(&find, &data), L"m_piSimsManager->FindSimsData(&stFindData,&stCurrentData)");
      // A repeat keeps both the counter and the previous state. The return command moves the
      // previous state on but leaves the counter as it is.
      if (command != SIMCS_REPEATSTATE) {
        if (command == SIMCS_NEWSTATE) m_iLoopCounter = 0;
        if (command == SIMCS_LOOPSTATE) ++m_iLoopCounter;
        SimsLog(L"StateEngine, ChangeState: Setting New Current State: %d", target);
        SimsLog(L"StateEngine, ChangeState: Loop: %d", m_iLoopCounter);
        if (m_pCurrentState)
          SimsLog(L"StateEngine, ChangeState: Setting Prev State: %d", simrec::StateId(*m_pCurrentState));
        m_pPrevState = m_pCurrentState;
      }
      // When the target is already current, its keys are not applied again and InitForState is not
      // called; only the execution below runs again.
      if (!m_pCurrentState || simrec::StateId(*m_pCurrentState) != target) {
        m_pCurrentState = data.State();
        if (!m_pCurrentState) {
          // The old state is put back before the throw, so the engine is not left without a
          // current state; the earlier previous state is lost.
          m_pCurrentState = m_pPrevState;
          m_pPrevState = nullptr;
          ThrowSims(SIMS_E_STATE, L"*** STATE NOT FOUND: %d ***", target);
        }
        SimsLog(L"StateEngine: New Current State: %d, Type: %d", simrec::StateId(*m_pCurrentState),
                simrec::Type(*m_pCurrentState));
        // The state's own keys are applied before it is executed, so a type 9 state can branch on
        // keys it sets itself.
        SetKeysForCurrentState();
        CheckCall(m_piSimsManager->InitForState(simrec::StateId(*m_pCurrentState)),
                  L"m_piSimsManager->InitForState(m_pCurrentState->m_iSTATE_ID)");
      }
      // The next target is written straight into m_stChangeState, where the next pass of the loop
      // picks it up.
      result = ExecuteCurrentState(data, m_stChangeState.m_nState, Basic() && command == SIMCS_REPEATSTATE);
    } while (result == SIMS_S_CONTINUE);
  } catch (const CSimsException& e) {
    result = ReportSimsFailure(e);
  } catch (...) {
    result = ReportSimsFailure(CSimsException(L"ChangeState: unexpected failure", E_FAIL));
  }
  // Cleared after success and failure alike, so no pending change is visible between calls.
  m_stChangeState = {};
  if (Basic()) SimsPositionTrace(41);
  return result;
}

HRESULT CStateEngine::ExecuteCurrentState(const SimsAllData& data, std::int32_t& target, bool repeat) {
  TraceEntry(L"ExecuteCurrentState");
  // The pointers must be the same record, which ensures that the transitions in data belong to the
  // state being executed.
  if (!m_pCurrentState || m_pCurrentState != data.State())
    ThrowSims(E_INVALIDARG, L"ExecuteCurrentState: bad pointer for the current State pointer");
  const CDATACSimSTATE& state = *m_pCurrentState;
  SimsLog(L"StateEngine: Max Loop: %d", simrec::MaxLoops(state));
  // Only types 4, 8 and 9 set a target again, and they are also the ones that return
  // SIMS_S_CONTINUE.
  target = 0;
  const int type = simrec::Type(state);
  if (type < 0 || type > 10) ThrowSims(SIMS_E_STATE, L"ExecuteCurrentState - unknown state %d", type);
  const auto media = [this](std::int32_t command) {
    const SimsMedia request{command, 0};
    return CheckCall(m_piSimsManager->HandleMedia(&request), L"m_piSimsManager->HandleMedia(&stMedia)");
  };
  switch (type) {
    case 0: {
      const int previous = m_pPrevState ? simrec::Type(*m_pPrevState) : -1;
      // A type 0 state normally plays its media first. After a detour through type 2 or 10, or on
      // a repeat in the Basic variant, it listens at once instead of playing again.
      if (repeat || previous == 2 || previous == 10) {
        SimsSR listen{1, 0, L""};
        return CheckCall(m_piSimsManager->HandleSR(&listen), L"m_piSimsManager->HandleSR(&stSR)");
      }
      return media(0);
    }
    case 4:
    case 8:
      target = simrec::NextState(state);
      return SIMS_S_CONTINUE;
    case 5:
    case 7:
      // The simulation stops after this request whatever success value it returns, so its result
      // is not passed on.
      media(3);
      return SIMS_S_STOP;
    case 6:
      return media(2);
    case 9: {
      // Transitions are tried in list order and the first with a key that leads somewhere wins, so
      // their order in the course data matters. If none does, the state's next state is taken.
      for (const CDATACSimTRANS* transition : data.transitions) {
        if (!transition) ThrowSims(E_POINTER, L"ExecuteCurrentState: Null pointer for transitions list");
        if (simrec::OwnerState(*transition) != simrec::StateId(state)) continue;
        if (const int to = CheckKeys(*transition)) {
          SimsLog(L"StateEngine: Analyze Branch Key Transition...Moving");
          target = to;
          return SIMS_S_CONTINUE;
        }
        SimsLog(L"StateEngine: Branch Failed...Next Record");
      }
      SimsLog(L"StateEngine: Analyze Branch Failed...Falling Through");
      target = simrec::NextState(state);
      return SIMS_S_CONTINUE;
    }
    default:
      // Types 1, 2, 3 and 10 play their media here; the following state is chosen later, when
      // SegmentDone reports the end.
      return media(0);
  }
}

// Kind 1 gives the state part, kind 2 the keys, and kind 0 both; the part not asked for stays
// empty. The pointers lead to the engine's own members, not to copies, so they show later changes
// and are valid only while the engine exists.
HRESULT CStateEngine::GetCurrentData(int kind, SimsEngineData* data) {
  TraceEntry(L"GetCurrentData");
  try {
    if (!data) ThrowSims(E_POINTER, L"GetCurrentData: NULL pointer passed");
    if (kind < 0 || kind > 2) ThrowSims(E_INVALIDARG, L"GetCurrentData: Wrong data");
    *data = {};
    if (kind != 2) {
      data->changeState = &m_stChangeState;
      data->currentState = m_pCurrentState;
      data->previousState = m_pPrevState;
      data->loopCounter = &m_iLoopCounter;
    }
    if (kind != 1) {
      data->keys = m_iKeys.data();
      data->keyCount = static_cast<std::intptr_t>(m_iKeys.size());
    }
    return S_OK;
  } catch (const CSimsException& e) {
    return ReportSimsFailure(e);
  }
}
