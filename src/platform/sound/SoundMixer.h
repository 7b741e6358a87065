// The process's one sound output: combines every playing buffer of every sound device into the
// output format. The output is opened with the first device and closed with the last; a device
// that goes loses only its own buffers.
//
// The output pulls through Render, on its own thread (SDL) or on the thread that advances
// a test clock. Lock order: the mixer's mutex, then a buffer's mutex. The output is never
// closed while the mixer's mutex is held, because closing waits for a pull in progress.
#pragma once

#include "platform/sound/AudioBackend.h"
#include "platform/sound/SoundTypes.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

namespace plat {

class DirectSoundBuffer;

class SoundMixer {
 public:
  explicit SoundMixer(std::shared_ptr<AudioBackend> backend);
  ~SoundMixer();
  SoundMixer(const SoundMixer&) = delete;
  SoundMixer& operator=(const SoundMixer&) = delete;

  // Opens the output in the given format (16-bit PCM, 1 or 2 channels).
  HRESULT Open(const WAVEFORMATEX& format);
  // Reopens the output in another format; the buffers keep playing.
  HRESULT SetOutputFormat(const WAVEFORMATEX& format);
  // Closes the output; every buffer stops and is lost.
  void Close();
  // Marks every buffer lost, as when another program takes the device.
  void LoseBuffers();
  bool IsOpen() const;

  WAVEFORMATEX OutputFormat() const;
  int OutputChannels() const;
  DWORD CooperativeLevel() const;
  void SetCooperativeLevel(DWORD level);

  // Mixes the next frames into out (interleaved native 16-bit samples of the output format).
  void Render(std::int16_t* out, std::size_t frames);

  void Attach(DirectSoundBuffer* buffer);
  void Detach(DirectSoundBuffer* buffer);

  // A device begins to use the mix: its number, which its buffers carry.
  int AddDevice();
  // The device's buffers stop and are lost; the output closes when no device is left.
  void RemoveDevice(int device);
  int DeviceCount() const;
  const std::shared_ptr<AudioBackend>& Backend() const { return m_pBackend; }

 private:
  static bool IsOutputFormat(const WAVEFORMATEX& format);

  std::shared_ptr<AudioBackend> m_pBackend;
  std::unique_ptr<AudioOutput> m_pOutput;
  mutable std::mutex m_mutex;
  WAVEFORMATEX m_format{};
  DWORD m_dwLevel = 0;
  bool m_bOpen = false;
  std::vector<DirectSoundBuffer*> m_buffers;
  std::vector<int> m_devices;
  int m_nNextDevice = 1;
  std::vector<float> m_mix;
};

}  // namespace plat
