/*
 * Plays sound through SDL2 in two ways. Open connects a SoundMixer, which Pull asks for frames on
 * SDL's audio thread; OpenStream connects a caller's fill function and adds a thread that watches
 * for a lost device. Each output owns a reference to SDL's audio subsystem and closes its device
 * before giving that reference up. The mixer or the stream's callbacks must stay usable until the
 * output is destroyed.
 */
#include "platform/sound/SdlAudioBackend.h"

#include "platform/core/Text.h"
#include "platform/sound/SoundMixer.h"

#include <SDL.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace plat {

namespace {

// Keeps SDL's audio subsystem initialised for as long as it lives.
class SdlAudioSubsystem {
 public:
  // SDL counts initialisations of a subsystem, so several of these objects can coexist, and one
  // that failed to initialise must not release a reference.
  SdlAudioSubsystem() : m_bOk(SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {}
  ~SdlAudioSubsystem() {
    if (m_bOk) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  SdlAudioSubsystem(const SdlAudioSubsystem&) = delete;
  SdlAudioSubsystem& operator=(const SdlAudioSubsystem&) = delete;
  bool Ok() const { return m_bOk; }

 private:
  bool m_bOk = false;
};

class SdlAudioOutput : public AudioOutput {
 public:
  SdlAudioOutput(std::unique_ptr<SdlAudioSubsystem> subsystem, SDL_AudioDeviceID device)
      : m_pSubsystem(std::move(subsystem)), m_device(device) {}
  // The body runs before the members are destroyed, so the device closes while the subsystem is
  // still up.
  ~SdlAudioOutput() override { SDL_CloseAudioDevice(m_device); }

 private:
  std::unique_ptr<SdlAudioSubsystem> m_pSubsystem;
  SDL_AudioDeviceID m_device = 0;
};

// A raw stream: its fill function lives as long as the device that calls it. SDL stops calling a
// device that went away (unplugged, its server gone), so a watcher asks for its status now and then
// and reports the loss once.
class SdlStreamOutput : public AudioOutput {
 public:
  SdlStreamOutput(std::unique_ptr<SdlAudioSubsystem> subsystem, AudioBackend::Stream stream)
      : m_pSubsystem(std::move(subsystem)), m_stream(std::move(stream)) {}
  // The watcher is joined before the device closes because it queries m_device. An output that was
  // never started has no thread and no device, and both steps are skipped.
  ~SdlStreamOutput() override {
    {
      std::lock_guard lock(m_watchMutex);
      m_bStopping = true;
    }
    m_watchCv.notify_all();
    if (m_watcher.joinable()) m_watcher.join();
    if (m_device) SDL_CloseAudioDevice(m_device);
  }

  // The device id is stored before the thread starts, so Watch can read it without a lock.
  void Start(SDL_AudioDeviceID device) {
    m_device = device;
    SDL_PauseAudioDevice(device, 0);
    m_watcher = std::thread([this] { Watch(); });
  }

  static void Fill(void* user, Uint8* data, int length) {
    auto* self = static_cast<SdlStreamOutput*>(user);
    self->m_stream.fill(data, static_cast<std::size_t>(length));
  }

 private:
  void Watch() {
    std::unique_lock lock(m_watchMutex);
    while (!m_bStopping) {
      // A timeout, a notification or a spurious wake-up all lead to the same checks, so none needs
      // telling apart. The destructor's notification cuts the 200 ms wait short.
      m_watchCv.wait_for(lock, std::chrono::milliseconds(200));
      if (m_bStopping || SDL_GetAudioDeviceStatus(m_device) != SDL_AUDIO_STOPPED) continue;
      // The callback runs without the mutex, so a destructor on another thread can set its flag
      // and then wait in join. The callback itself must not destroy this output, since that would
      // make the watcher join itself.
      lock.unlock();
      if (m_stream.lost) m_stream.lost();
      return;
    }
  }

  std::unique_ptr<SdlAudioSubsystem> m_pSubsystem;
  AudioBackend::Stream m_stream;
  SDL_AudioDeviceID m_device = 0;
  std::mutex m_watchMutex;
  std::condition_variable m_watchCv;
  bool m_bStopping = false;
  std::thread m_watcher;
};

void Pull(void* user, Uint8* stream, int length) {
  auto* mixer = static_cast<SoundMixer*>(user);
  // A frame is one 16-bit sample per channel: in stereo, 4096 bytes are 1024 frames.
  // SetOutputFormat closes the output before it changes the format, so the channel count read here
  // still holds in Render.
  const int frameBytes = 2 * mixer->OutputChannels();
  mixer->Render(reinterpret_cast<std::int16_t*>(stream), static_cast<std::size_t>(length / frameBytes));
}

}  // namespace

HRESULT SdlAudioBackend::Open(const WAVEFORMATEX& format, SoundMixer& mixer, std::unique_ptr<AudioOutput>* output) {
  auto subsystem = std::make_unique<SdlAudioSubsystem>();
  if (!subsystem->Ok()) return DSERR_NODRIVER;
  SDL_AudioSpec want{};
  want.freq = static_cast<int>(format.nSamplesPerSec);
  want.format = AUDIO_S16SYS;
  want.channels = static_cast<Uint8>(format.nChannels);
  want.samples = 1024;
  want.callback = Pull;
  want.userdata = &mixer;
  SDL_AudioSpec have{};
  // With no allowed changes SDL converts to the device's own format, so the values in have need no
  // check.
  const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  // A failed open while devices are listed is reported as a device in use; a count of zero or -1
  // becomes a missing driver.
  if (device == 0) return SDL_GetNumAudioDevices(0) > 0 ? DSERR_ALLOCATED : DSERR_NODRIVER;
  *output = std::make_unique<SdlAudioOutput>(std::move(subsystem), device);
  // SDL opens devices paused, so Pull is not called before this point.
  SDL_PauseAudioDevice(device, 0);
  return DS_OK;
}

HRESULT SdlAudioBackend::OpenStream(const WAVEFORMATEX& format, Stream stream,
                                    std::unique_ptr<AudioOutput>* output) {
  auto subsystem = std::make_unique<SdlAudioSubsystem>();
  if (!subsystem->Ok()) return DSERR_NODRIVER;
  // Created before the device because SDL needs its address as user data. Moving the unique_ptr
  // later leaves that address unchanged.
  auto opened = std::make_unique<SdlStreamOutput>(std::move(subsystem), std::move(stream));
  SDL_AudioSpec want{};
  want.freq = static_cast<int>(format.nSamplesPerSec);
  want.format = format.wBitsPerSample == 8 ? AUDIO_U8 : AUDIO_S16SYS;
  want.channels = static_cast<Uint8>(format.nChannels);
  want.samples = 512;
  want.callback = &SdlStreamOutput::Fill;
  want.userdata = opened.get();
  // No allowed changes: SDL converts between this format and the device's.
  const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
  if (device == 0) return SDL_GetNumAudioDevices(0) > 0 ? DSERR_ALLOCATED : DSERR_NODRIVER;
  opened->Start(device);
  *output = std::move(opened);
  return DS_OK;
}

std::vector<std::wstring> SdlAudioBackend::Devices() {
  SdlAudioSubsystem subsystem;
  std::vector<std::wstring> names;
  if (!subsystem.Ok()) return names;
  const int count = SDL_GetNumAudioDevices(0);
  for (int i = 0; i < count; ++i) {
    const char* name = SDL_GetAudioDeviceName(i, 0);
    // A missing name still adds an entry, which keeps list positions equal to SDL's device
    // indexes.
    names.push_back(FromUtf8(name ? name : ""));
  }
  // Drivers such as "disk" and "dummy" cannot list devices but open a default one.
  if (count <= 0) names.push_back(FromUtf8(SDL_GetCurrentAudioDriver()));
  return names;
}

}  // namespace plat
