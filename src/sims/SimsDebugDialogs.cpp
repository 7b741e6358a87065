/*
 * Shows and edits the running engine's data in modal dialogs. Each constructor asks the manager's
 * engine for its current data and keeps pointers to what may be edited; the fields work on copies,
 * and OnOK writes changes back through those pointers, so the engine and the records must outlive
 * the dialog. Whether a state change is pending decides what is open to editing: without one, the
 * movie stretch and the next state can only be read.
 */
#include "sims/SimsDebugDialogs.h"

#include "platform/controls/ButtonControlTypes.h"
#include "platform/controls/DialogDataExchange.h"
#include "platform/core/Format.h"
#include "platform/core/MessageBox.h"
#include "platform/window/WindowApi.h"
#include "resources/TimeCode.h"
#include "sims/CSimsManagerBase.h"
#include "sims/SimRecordFields.h"

namespace {

// Segment starts and durations are counted in these units: a duration of 1500 is 2.5 seconds.
constexpr int kMovieUnitsPerSecond = 600;

// A change record can be present without a pending change; only a nonzero command makes it one.
bool IsPending(const SimsEngineData& data) { return data.changeState && data.changeState->m_eCommand != 0; }

// The controls are plain windows of the dialog (no CWnd objects): reached by handle.
HWND Item(const plat::CDialog& dialog, int id) { return plat::GetDlgItem(dialog.m_hWnd, id); }

void SetItemText(plat::CDialog& dialog, int id, const std::wstring& text) {
  plat::SetWindowTextW(Item(dialog, id), text.c_str());
}

void EnableItem(plat::CDialog& dialog, int id, bool enable) { plat::EnableWindow(Item(dialog, id), enable ? TRUE : FALSE); }

void ShowItem(plat::CDialog& dialog, int id, bool show) { plat::ShowWindow(Item(dialog, id), show ? SW_SHOW : SW_HIDE); }

std::wstring ItemText(const plat::CDialog& dialog, int id) { return plat::GetWindowTextW(Item(dialog, id)); }

// The records belong to the chapter's lists, which hold them as modifiable objects; the panel
// edits them in memory for the running simulation.
template <class R>
R* Editable(const R* record) {
  // The cast is well defined only as long as the record was not created as a const object.
  return const_cast<R*>(record);
}

}  // namespace

// The movie stretch.

CSimsDebugVideoDlg::CSimsDebugVideoDlg(CSimsManagerBase& manager, plat::CWnd* parent) : CDialog(283, parent) {
  SimsEngineData engine;
  if (StateEngine* e = manager.GetStateEngine()) e->GetCurrentData(1, &engine);
  m_bPending = IsPending(engine);
  // Without a pending change the search uses kind 0 and no id; with one it asks for the target
  // state by its id. A pending change to state 0 searches for nothing, so m_data stays empty and
  // no stretch can be edited.
  if (!m_bPending) {
    const SimsFindData find{0, 0, L""};
    manager.FindSimsData(&find, &m_data);
  } else if (engine.changeState->m_nState != 0) {
    const SimsFindData find{1, engine.changeState->m_nState, L""};
    manager.FindSimsData(&find, &m_data);
  }
  // Only the first utterance is shown and edited, even when the search returns several.
  if (!m_data.utterances.empty()) m_pUtterance = Editable(m_data.utterances.front());
}

BOOL CSimsDebugVideoDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  const CDATACSimSTATE* state = m_data.State();
  SetItemText(*this, kStateId, state ? std::to_wstring(simrec::StateId(*state)) : std::wstring());
  if (m_pUtterance) {
    std::wstring code;
    FormatTimeCode(simrec::SegmentStart(*m_pUtterance), code, kMovieUnitsPerSecond);
    SetItemText(*this, kStart, code);
    FormatTimeCode(simrec::SegmentDuration(*m_pUtterance), code, kMovieUnitsPerSecond);
    SetItemText(*this, kDuration, code);
  }
  const bool editable = m_bPending && m_pUtterance;
  EnableItem(*this, kStart, editable);
  EnableItem(*this, kDuration, editable);
  return TRUE;
}

void CSimsDebugVideoDlg::OnOK() {
  if (m_pUtterance) {
    const int start = TimeCodeToMovieTime(ItemText(*this, kStart), kMovieUnitsPerSecond);
    const int duration = TimeCodeToMovieTime(ItemText(*this, kDuration), kMovieUnitsPerSecond);
    // Each value is written only when it differs from the record, and either write makes Result
    // return 2.
    if (start != simrec::SegmentStart(*m_pUtterance)) {
      simrec::SetSegmentStart(*m_pUtterance, start);
      m_iResult = 2;
    }
    if (duration != simrec::SegmentDuration(*m_pUtterance)) {
      simrec::SetSegmentDuration(*m_pUtterance, duration);
      m_iResult = 2;
    }
  }
  EndDialog(IDOK);
}

// The keys.

CSimsDebugKeysDlg::CSimsDebugKeysDlg(CSimsManagerBase& manager, plat::CWnd* parent) : CDialog(286, parent) {
  SimsEngineData engine;
  // The pointer is kept only when the array has exactly kSimsKeyCount entries, because the loops
  // below index it by that constant. In any other case m_pKeys stays null, no field is exchanged
  // and OK just closes the dialog.
  if (StateEngine* e = manager.GetStateEngine(); e && SUCCEEDED(e->GetCurrentData(2, &engine)) &&
                                                 engine.keys && engine.keyCount == kSimsKeyCount) {
    m_pKeys = engine.keys;
    // The copies are unsigned: a key of -1 is held as 4294967295, and the cast back in OnOK gives
    // -1 again.
    for (int i = 0; i < kSimsKeyCount; ++i) m_dwKeys[i] = static_cast<DWORD>(m_pKeys[i]);
  }
}

void CSimsDebugKeysDlg::DoDataExchange(plat::CDataExchange* dx) {
  if (!m_pKeys) return;
  for (int i = 0; i < kSimsKeyCount; ++i) plat::DDX_Text(dx, kKeyIds[i], m_dwKeys[i]);
}

void CSimsDebugKeysDlg::OnOK() {
  // UpdateData runs DoDataExchange. When it refuses a field the dialog stays open and no key has
  // been written yet.
  if (!UpdateData(TRUE)) return;
  if (m_pKeys)
    for (int i = 0; i < kSimsKeyCount; ++i) m_pKeys[i] = static_cast<std::int32_t>(m_dwKeys[i]);
  EndDialog(IDOK);
}

// The state.

std::wstring CSimsDebugStateDlg::TypeName(int type) {
  // The type number is the index, so the order is fixed: 4 gives GOODSCENE and 9 gives BRANCH. A
  // further type needs a name here and a higher bound in the test below.
  static const wchar_t* const kNames[] = {L"NORMAL",     L"PLAYRETURNPLAY", L"PLAYRETURN",  L"PLAYFALLTHROUGH",
                                          L"GOODSCENE",  L"BADSCENE",       L"SOUNDONLY",   L"SCENARIOEND",
                                          L"DATAONLY",   L"BRANCH",         L"PLAYRETURNNOPLAY"};
  return type >= 0 && type <= 10 ? kNames[type] : L"";
}

CSimsDebugStateDlg::CSimsDebugStateDlg(CSimsManagerBase& manager, plat::CWnd* parent)
    : CDialog(287, parent), m_manager(manager) {
  if (StateEngine* e = manager.GetStateEngine()) e->GetCurrentData(1, &m_engine);
  m_bPending = IsPending(m_engine);
  if (m_engine.loopCounter) m_iLoop = *m_engine.loopCounter;
  if (m_engine.changeState) {
    m_pTarget = LookUp(m_engine.changeState->m_nState);
    m_iNext = m_pTarget ? simrec::StateId(*m_pTarget) : 0;
    if (m_pTarget) m_iFallthrough = simrec::NextState(*m_pTarget);
  }
}

// An unknown id is set to 0 in the caller's own variable, so the caller must store or use that
// variable afterwards, not the number it started from. An id of 0 returns null without a message.
const CDATACSimSTATE* CSimsDebugStateDlg::LookUp(int& id) {
  if (id == 0) return nullptr;
  SimsAllData found;
  const SimsFindData find{1, id, L""};
  if (SUCCEEDED(m_manager.FindSimsData(&find, &found)) && found.State()) return found.State();
  plat::MessageBox(m_hWnd, plat::Format(L"State %d not found, set to 0", id), nullptr, MB_OK);
  id = 0;
  return nullptr;
}

BOOL CSimsDebugStateDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  const CDATACSimSTATE* current = m_engine.currentState;
  const CDATACSimSTATE* previous = m_engine.previousState;
  SetItemText(*this, kCurrent, current ? std::to_wstring(simrec::StateId(*current)) : L"0");
  SetItemText(*this, kPrevious, previous ? std::to_wstring(simrec::StateId(*previous)) : L"0");
  SetItemText(*this, kCurrentType, current ? TypeName(simrec::Type(*current)) : L"");
  SetItemText(*this, kPreviousType, previous ? TypeName(simrec::Type(*previous)) : L"");
  // With a change pending, kNext edits the target state, and the fall-through field stays disabled
  // until its button is clicked.
  if (m_bPending) {
    EnableItem(*this, kFallthrough, false);
    SetItemText(*this, kNextType, m_pTarget ? TypeName(simrec::Type(*m_pTarget)) : L"");
    return TRUE;
  }
  ShowItem(*this, kFallthrough, false);
  ShowItem(*this, kChangeFallthrough, false);
  // Without a pending change the kNext field is reused under another label to show the current
  // state's fall-through, for reading only.
  if (current) {
    SetItemText(*this, kNextLabel, L"Fallthrough");
    SetItemText(*this, kNext, std::to_wstring(simrec::NextState(*current)));
    EnableItem(*this, kNext, false);
  } else {
    ShowItem(*this, kNextLabel, false);
    ShowItem(*this, kNext, false);
  }
  return TRUE;
}

void CSimsDebugStateDlg::DoDataExchange(plat::CDataExchange* dx) {
  plat::DDX_Text(dx, kLoop, m_iLoop);
  plat::DDV_MinMaxInt(dx, m_iLoop, 0, kMaximum);
  // Without a pending change kNext holds the fall-through text set in OnInitDialog, so reading it
  // here would mistake that number for a target state.
  if (!m_bPending) return;
  plat::DDX_Text(dx, kNext, m_iNext);
  plat::DDV_MinMaxInt(dx, m_iNext, 0, kMaximum);
  plat::DDX_Text(dx, kFallthrough, m_iFallthrough);
  plat::DDV_MinMaxInt(dx, m_iFallthrough, 0, kMaximum);
}

BOOL CSimsDebugStateDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  // The disabled button also serves as the flag that the fall-through is to be changed: OnOK tests
  // it, so disabling the button anywhere else would make OnOK apply the field.
  if (LOWORD(wParam) == kChangeFallthrough && HIWORD(wParam) == plat::BN_CLICKED) {
    EnableItem(*this, kFallthrough, true);
    EnableItem(*this, kChangeFallthrough, false);
    return TRUE;
  }
  return CDialog::OnCommand(wParam, lParam);
}

void CSimsDebugStateDlg::OnOK() {
  // Every value is checked before any is applied: a refused value changes nothing.
  if (!UpdateData(TRUE)) return;
  if (m_bPending) {
    const int targetId = m_pTarget ? simrec::StateId(*m_pTarget) : 0;
    // A missing target counts as id 0, so an untouched field causes no new search. After a change
    // m_pTarget is the new state, and the fall-through step below then writes to that one.
    if (m_iNext != targetId) {
      int id = m_iNext;
      m_pTarget = LookUp(id);
      // Stores the id as LookUp left it: if 77 was typed and no such state exists, the pending
      // change goes to 0.
      m_engine.changeState->m_nState = id;
      m_iResult = 1;
    }
    const HWND check = Item(*this, kChangeFallthrough);
    const bool changeFallthrough = check && !plat::IsWindowEnabled(check);
    if (changeFallthrough && m_pTarget && m_iFallthrough != simrec::NextState(*m_pTarget)) {
      simrec::SetNextState(*Editable(m_pTarget), m_iFallthrough);
      m_iResult = 1;
    }
  }
  // The loop counter can be edited with or without a pending change, so it is handled outside the
  // block above.
  if (m_engine.loopCounter && m_iLoop != *m_engine.loopCounter) {
    *m_engine.loopCounter = m_iLoop;
    m_iResult = 1;
  }
  EndDialog(IDOK);
}
