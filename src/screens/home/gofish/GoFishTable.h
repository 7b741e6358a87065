// What the card game's rules ask of the table around them: Rusty's movie and the sounds, the
// labels and the prompt field, the card slots, the recogniser's microphone and the screen's own
// message queue. The game screen answers them with its windows; tests answer them with a
// stand-in, so that the rules run without windows.
#pragma once

#include <string>

#include "screens/home/gofish/GoFishWord.h"

class IGoFishTable {
 public:
  // How a sound request ended up.
  enum class SoundStart { kNotCreated, kPlaying, kStopped };

  virtual ~IGoFishTable() = default;

  // A text of the settings store.
  virtual std::wstring Text(const wchar_t* variable) = 0;
  // WM_APP + 53 (the next step) and WM_APP + 54 (Rusty is bored) to the screen's own window.
  virtual void PostAdvance() = 0;
  virtual void PostIdle() = 0;

  // Starts a segment; false when it cannot play (no string, no time code, no movie). The end of a
  // segment that played reaches CGoFishEngine::MovieSegmentDone.
  virtual bool StartSegment(int segmentId) = 0;
  virtual void StopMovie() = 0;
  // Mutes the movie (its volume saved and made negative) or restores the saved volume.
  virtual void MuteMovie(bool mute) = 0;
  // Stops sounds (1), movies (2) or both (3), and the microphone.
  virtual void StopAll(int what) = 0;
  // Plays a sound; with notify the sound's stop reaches CGoFishEngine::SoundDone, unless the
  // answer is not kPlaying.
  virtual SoundStart StartSound(const std::wstring& name, bool notify) = 0;

  virtual void SetMessage(const std::wstring& text) = 0;
  virtual void SetPrompt(const std::wstring& text) = 0;
  // Typing mode's ask: the whole prompt selected, the caret scrolled into view, the focus given.
  virtual void FocusPrompt(bool selectAll) = 0;
  // A wrong typed answer: the characters [from, to) selected, then the hint's box.
  virtual void ShowAnswerHint(const std::wstring& text, int from, int to) = 0;
  virtual void SetScore(int who, int score) = 0;
  virtual void SetDeckCounter(int pairsLeft, int cardsLeft) = 0;

  virtual void LockUpdates(bool lock) = 0;
  virtual void ClearSlots() = 0;
  virtual void LoadSlot(int slot, const GoFishWord& word) = 0;
  virtual void HighlightSlot(int slot, bool on) = 0;
  virtual void FlashSlot(int slot) = 0;
  virtual void ShowArrows(bool show) = 0;
  virtual void PlayEyes() = 0;

  // The recogniser: false when it has no vocabulary; MicOn's 0 means listening.
  virtual bool HasRecogniser() = 0;
  virtual int MicOn() = 0;
  virtual void MicOff() = 0;
  // The microphone icon's frame (0 off, 1 and 2 not understood, 3 and 4 listening); blinking
  // starts the 250 ms timer whose ticks reach CGoFishEngine::OnBlinkTick.
  virtual void ShowMicrophone(int state, bool blinking) = 0;

  // The step that needs windows: the movie set up, and the pending messages run.
  virtual void SetupMovie() = 0;
  virtual void PumpMessages() = 0;
  // The special-character bar shown in typing mode and hidden in speech mode.
  virtual void ShowCharBar(bool show) = 0;
  virtual void StartIdleTimer() = 0;
};
