/*
 * Runs the drill as a loop of posted events: NextItem plays a row, OnWordSoundDone records,
 * OnScore plays feedback, OnFeedbackSoundEnded starts the timer and OnNext returns to NextItem.
 * These steps test Running() first, so messages arriving after a stop start nothing.
 */
#include "screens/essentials/BasicVocDrill.h"

#include "framework/base/Trace.h"

void CBasicVocDrill::Toggle(StopKind kind) {
  if (!Running()) {
    // The new number makes a next-row message left over from an earlier drill fail the test in
    // OnNext.
    ++m_number;
    m_host.SetDrillLabel(L"BUTTON_STOP", false);
    // Set before NextItem, which returns at once when no drill runs.
    m_running = true;
    m_host.EnableRecordControl(false);
    m_host.LockList(true);
    SelectFirstWord();
    NextItem();
    return;
  }
  m_host.ReleaseFeedback();
  m_host.SetDrillLabel(L"BUTTON_DRILL", kind == kStopNavigation);
  KillNextTimer();
  m_running = false;
  m_host.StopRecording();
  m_host.EnableRecordControl(true);
  m_host.LockList(false);
  if (kind == kStopButtonOrEnd) SelectFirstWord();
}

void CBasicVocDrill::StopForNavigation() {
  if (Running()) Toggle(kStopNavigation);
}

void CBasicVocDrill::SelectFirstWord() {
  m_host.SelectRow(0, false);
  m_position = 0;
  m_host.PumpPendingMessages();
}

void CBasicVocDrill::NextItem() {
  if (!Running()) return;
  const int count = m_host.RowCount();
  int row = -1;
  while (m_position < count) {
    // Moves on before the row is used, so the next call starts behind it. Rows with a nonzero item
    // id are passed over.
    const int candidate = m_position++;
    if (m_host.RowItemId(candidate) == 0) {
      row = candidate;
      break;
    }
  }
  if (row < 0) {
    Toggle(kStopButtonOrEnd);
    return;
  }
  m_host.EnableRecordControl(false);
  m_host.SelectRow(row, true);
}

int CBasicVocDrill::OnWordSoundDone() {
  if (!Running()) return 0;
  m_host.SetPhraseOfCurrentWord();
  m_host.StopRecording();
  m_host.StopAllSounds();
  if (!m_host.PumpPendingMessages()) return 0;
  // The messages just handled may have stopped the drill, so it is tested again.
  if (Running() && m_host.HasRecordControl()) m_host.StartRecording();
  return 0;
}

int CBasicVocDrill::OnScore(int score) {
  if (!Running()) return 1;
  m_host.PlayFeedback(FeedbackSoundFor(score));
  return 1;
}

void CBasicVocDrill::OnFeedbackSoundEnded() {
  if (!Running()) return;
  KillNextTimer();
  m_timerId = m_host.StartOneShotTimer(kNextRowDelayMs, m_number);
  if (m_timerId == 0) TraceError(L"timeSetEvent FAILED!!");
}

void CBasicVocDrill::OnNext(unsigned drillNumber) {
  if (!Running() || drillNumber != m_number) return;
  m_timerId = 0;  // a one-shot timer that has fired
  NextItem();
}

void CBasicVocDrill::OnPlayModel() { KillNextTimer(); }

void CBasicVocDrill::Leave() {
  if (Running()) Toggle(kStopNavigation);
  KillNextTimer();
  m_host.ReleaseFeedback();
}

void CBasicVocDrill::KillNextTimer() {
  if (m_timerId == 0) return;
  m_host.KillTimer(m_timerId);
  m_timerId = 0;
}
