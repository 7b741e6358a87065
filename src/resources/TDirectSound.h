// The application's sound device: opens the output for the main window, sets the primary
// buffer to 44100 Hz 16-bit stereo and holds the device every sound makes its buffer from.
#pragma once

#include "platform/sound/DirectSound.h"
#include "resources/TSoundSpeechServer.h"

#include <functional>
#include <memory>

class TDirectSound {
 public:
  // Gives the speech server when the device must free the microphone; may give null.
  using SpeechServerSource = std::function<TSoundSpeechServer*()>;

  TDirectSound() = default;
  ~TDirectSound();
  TDirectSound(const TDirectSound&) = delete;
  TDirectSound& operator=(const TDirectSound&) = delete;

  // 1 when the device is ready. A null window keeps the stored one.
  int Create(HWND mainWindow);
  void Release();

  plat::DirectSound* Device() const { return m_pDirectSound.get(); }
  void SetSpeechServerSource(SpeechServerSource source) { m_speechServerSource = std::move(source); }

 private:
  int NoSoundCard();

  HRESULT m_hrLast = DS_OK;
  std::unique_ptr<plat::DirectSoundBuffer> m_pPrimary;
  TSoundSpeechServer* m_pSpeechServer = nullptr;
  std::unique_ptr<plat::DirectSound> m_pDirectSound;
  HWND m_hMainWindow = nullptr;
  SpeechServerSource m_speechServerSource;
};
