// The basic words screen's drill: it walks the topic's word list by itself. For each word row it
// plays the word, records the learner when the word has ended, judges the score (above 50 correct),
// plays the feedback sound and goes on to the next row 1000 ms after that sound has ended.
//
// The drill holds the drill flag, its position, the next-row timer's id and a drill number; the
// screen supplies everything it touches through CBasicVocDrillHost. Sound listeners and the timer
// callback run on other threads: they only post to the screen (the word sound's end, the feedback
// sound's end, the next row with the drill's number); every member here is touched on the UI
// thread only, apart from Running(), which a sound listener may read.
#pragma once

#include <atomic>
#include <string_view>

class CBasicVocDrillHost {
 public:
  virtual ~CBasicVocDrillHost() = default;
  virtual int RowCount() = 0;
  virtual int RowItemId(int row) = 0;
  // Selects the row and shows its word; with play the word sound starts (delayed start) and the
  // record control's text is left empty.
  virtual void SelectRow(int row, bool play) = 0;
  // The Drill button's label from a variable; windowText also sets the button's window text.
  virtual void SetDrillLabel(std::wstring_view variable, bool windowText) = 0;
  virtual void EnableRecordControl(bool enable) = 0;
  virtual void LockList(bool lock) = 0;
  // Gives the record control the current record's phrase, when there is a current record.
  virtual void SetPhraseOfCurrentWord() = 0;
  virtual void StopRecording() = 0;
  virtual void StopAllSounds() = 0;
  // Handles every pending message; false when the program ends.
  virtual bool PumpPendingMessages() = 0;
  virtual bool HasRecordControl() = 0;
  virtual void StartRecording() = 0;
  // Releases the previous feedback sound and plays the named one once; its end comes back as
  // CBasicVocDrill::OnFeedbackSoundEnded.
  virtual void PlayFeedback(std::wstring_view soundName) = 0;
  virtual void ReleaseFeedback() = 0;
  // Starts the one-shot next-row timer; on expiry it posts the next-row message with the drill
  // number. Returns its id, 0 on failure.
  virtual unsigned StartOneShotTimer(unsigned delayMs, unsigned drillNumber) = 0;
  // Kills the timer; waits for a callback that is running.
  virtual void KillTimer(unsigned id) = 0;
};

class CBasicVocDrill {
 public:
  static constexpr unsigned kNextRowDelayMs = 1000;
  static constexpr int kCorrectAbove = 50;

  enum StopKind { kStopButtonOrEnd = 0, kStopNavigation = 1 };

  explicit CBasicVocDrill(CBasicVocDrillHost& host) : m_host(host) {}
  CBasicVocDrill(const CBasicVocDrill&) = delete;
  CBasicVocDrill& operator=(const CBasicVocDrill&) = delete;

  bool Running() const { return m_running.load(); }
  int Position() const { return m_position; }
  unsigned TimerId() const { return m_timerId; }
  // The number the current (or last) drill's next-row messages carry.
  unsigned Number() const { return m_number; }

  // Starts the drill when none runs, else stops it.
  void Toggle(StopKind kind);
  // Navigation and leaving: stops a running drill (navigation kind).
  void StopForNavigation();
  void SelectFirstWord();
  void NextItem();
  // The word sound's status from its listener (any thread): true when the word's end is to be
  // posted (status 6 while the drill runs).
  bool ShouldPostWordEnd(int status) const { return status == 6 && Running(); }
  // UI thread, the posted word end: records the learner. Returns 0.
  int OnWordSoundDone();
  // UI thread, the posted score: plays the feedback. Returns 1.
  int OnScore(int score);
  // UI thread, the posted end of the feedback sound: starts the next-row timer.
  void OnFeedbackSoundEnded();
  // UI thread, the posted next row: ignored unless the drill with that number runs.
  void OnNext(unsigned drillNumber);
  // The record control asks to play the model: a pending next-row timer is killed.
  void OnPlayModel();
  // Leaving or destroying the screen: stops a running drill, kills the timer, releases feedback.
  void Leave();

  static std::wstring_view FeedbackSoundFor(int score) {
    return score > kCorrectAbove ? L"SND_EX_CORRECT" : L"SND_EX_WRONG";
  }

 private:
  void KillNextTimer();

  CBasicVocDrillHost& m_host;
  std::atomic<bool> m_running{false};
  int m_position = 0;
  unsigned m_timerId = 0;
  unsigned m_number = 0;
};
