// A sound device: it makes the primary buffer and one secondary buffer per sound, all played
// through the process's one mix. Releasing the device loses only its own buffers.
#pragma once

#include "platform/sound/DirectSoundBuffer.h"
#include "platform/sound/SoundTypes.h"

#include <functional>
#include <memory>
#include <string>

namespace plat {

class SoundMixer;

class DirectSound {
 public:
  explicit DirectSound(std::shared_ptr<SoundMixer> mixer);
  ~DirectSound();
  DirectSound(const DirectSound&) = delete;
  DirectSound& operator=(const DirectSound&) = delete;

  // The window the device cooperates with must exist (non-null); priority allows setting
  // the primary buffer's format.
  HRESULT SetCooperativeLevel(HWND window, DWORD level);
  HRESULT CreateSoundBuffer(const DSBUFFERDESC* desc, std::unique_ptr<DirectSoundBuffer>* buffer);

 private:
  std::shared_ptr<SoundMixer> m_pMixer;
  int m_nDevice = 0;
  DWORD m_dwLevel = 0;
};

// A device on the process's mix, opening the default output (44100 Hz, 16-bit stereo until a
// primary format is set) when no other device has it open.
HRESULT DirectSoundCreate(std::unique_ptr<DirectSound>* device);

// Calls back with the description and module of each output device, the default one first
// ("Primary Sound Driver"), until the callback returns FALSE. No device: no call.
using DSEnumCallback = std::function<BOOL(const std::wstring& description, const std::wstring& module)>;
HRESULT DirectSoundEnumerateW(const DSEnumCallback& callback);

}  // namespace plat
