/*
 * Records from the audio backend's input into WAVEHDR buffers the caller owns, and reports
 * finished ones by window message or callback. waveInOpen enters a device in a table under a fresh
 * id, and later calls find it by that id; waveInStart connects the backend input to OnSamples and
 * OnLost. A buffer enters the device's queue through waveInAddBuffer, is filled once it reaches
 * the front, and leaves as done when full, or earlier on a stop, reset or loss. The device mutex
 * guards the queue, the state and the header flags, and is released before a notification goes
 * out.
 */
#include "platform/sound/WaveIn.h"

#include "platform/core/Text.h"
#include "platform/sound/AudioBackend.h"
#include "platform/sound/AuxVolume.h"
#include "platform/window/MessageApi.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <deque>
#include <map>
#include <mutex>
#include <vector>

namespace plat {

namespace {

constexpr DWORD kMonoFormats = WAVE_FORMAT_1M08 | WAVE_FORMAT_1M16 | WAVE_FORMAT_2M08 | WAVE_FORMAT_2M16 |
                               WAVE_FORMAT_4M08 | WAVE_FORMAT_4M16;
constexpr DWORD kLowestRate = 1000;
constexpr DWORD kHighestRate = 192000;

// The state of one open input. The mutex covers queue, started, lost and the flags of the headers
// handed in; the format and callback fields are set in waveInOpen before the device can be found
// and do not change afterwards.
struct WaveInDevice {
  std::mutex mutex;
  HWAVEIN handle = nullptr;
  WAVEFORMATEX format{};
  DWORD callbackType = CALLBACK_NULL;
  DWORD_PTR callback = 0;
  DWORD_PTR instance = 0;
  // Pointers to the caller's headers, not copies: a header and its data must stay valid until it
  // comes back as done.
  std::deque<WAVEHDR*> queue;
  bool started = false;
  // Set by OnLost and not cleared again, so a lost device must be closed and opened anew to
  // record.
  bool lost = false;
  // Declared last and so destroyed first: the callbacks given to the input hold a raw pointer to
  // this device and use the members above.
  std::unique_ptr<AudioInput> input;
};

// Maps handle ids to devices. Shared ownership keeps a device alive for a call already using it
// while another thread closes the handle. Ids start above zero, so a null handle matches no entry,
// and they only count up, so a stale handle does not reach a newer device.
struct Table {
  std::mutex mutex;
  std::map<UINT_PTR, std::shared_ptr<WaveInDevice>> devices;
  UINT_PTR nextId = 0x100;
};

Table& Devices() {
  static Table table;
  return table;
}

std::shared_ptr<WaveInDevice> Find(HWAVEIN handle) {
  Table& table = Devices();
  std::lock_guard lock(table.mutex);
  const auto it = table.devices.find(reinterpret_cast<UINT_PTR>(handle));
  return it == table.devices.end() ? nullptr : it->second;
}

// Must be called without the device mutex: a callback function runs right here and may call
// waveInAddBuffer, which takes that same non-recursive mutex. A window gets its message posted
// instead and handles it later on its own thread.
void Notify(const WaveInDevice& device, UINT message, WAVEHDR* header) {
  if (device.callbackType == CALLBACK_WINDOW) {
    PostMessageW(reinterpret_cast<HWND>(device.callback), message, reinterpret_cast<WPARAM>(device.handle),
                 reinterpret_cast<LPARAM>(header));
  } else if (device.callbackType == CALLBACK_FUNCTION && device.callback != 0) {
    reinterpret_cast<LPWAVEINPROC>(device.callback)(device.handle, message, device.instance,
                                                     reinterpret_cast<DWORD_PTR>(header), 0);
  }
}

void MarkDone(WAVEHDR* header) { header->dwFlags = (header->dwFlags & ~WHDR_INQUEUE) | WHDR_DONE; }

// Returns every queued buffer (or only a part-filled front one) as done; called under the lock.
std::vector<WAVEHDR*> ReturnQueued(WaveInDevice& device, bool onlyPartFilled) {
  std::vector<WAVEHDR*> done;
  if (onlyPartFilled) {
    // Buffers fill strictly in order, so only the front one can be part-filled. Empty ones stay
    // queued for the next start.
    if (!device.queue.empty() && device.queue.front()->dwBytesRecorded > 0) {
      done.push_back(device.queue.front());
      device.queue.pop_front();
    }
  } else {
    done.assign(device.queue.begin(), device.queue.end());
    device.queue.clear();
  }
  for (WAVEHDR* header : done) MarkDone(header);
  return done;
}

void NotifyDone(const WaveInDevice& device, const std::vector<WAVEHDR*>& done) {
  for (WAVEHDR* header : done) Notify(device, MM_WIM_DATA, header);
}

// The microphone volume applied to a copy of the recorded samples.
std::vector<std::uint8_t> Scaled(const WAVEFORMATEX& format, const void* data, std::size_t bytes, WORD gain) {
  std::vector<std::uint8_t> out(static_cast<const std::uint8_t*>(data), static_cast<const std::uint8_t*>(data) + bytes);
  // Full gain gives 1.0; a gain of 32768 gives about 0.5.
  const double factor = gain / 65535.0;
  // 8-bit samples are unsigned around 128, so the distance from 128 is scaled: at half gain 200
  // becomes 128 + 36 = 164. 16-bit samples are signed around zero and scale directly.
  if (format.wBitsPerSample == 8) {
    for (std::uint8_t& sample : out)
      sample = static_cast<std::uint8_t>(128 + std::lround((static_cast<int>(sample) - 128) * factor));
  } else {
    for (std::size_t i = 0; i + 1 < out.size(); i += 2) {
      std::int16_t sample = 0;
      // Copied bytewise because the data carries no alignment guarantee for 16-bit access.
      std::memcpy(&sample, out.data() + i, 2);
      sample = static_cast<std::int16_t>(std::lround(sample * factor));
      std::memcpy(out.data() + i, &sample, 2);
    }
  }
  return out;
}

// On the input's thread: fills the queued buffers in order; bytes without a buffer are lost.
void OnSamples(WaveInDevice& device, const void* data, std::size_t bytes) {
  const WORD gain = MicrophoneGain();
  std::vector<std::uint8_t> scaled;
  const auto* source = static_cast<const std::uint8_t*>(data);
  // Full volume leaves samples unchanged, so the copy is skipped and the input's own data is read.
  if (gain != 0xFFFF) {
    scaled = Scaled(device.format, data, bytes, gain);
    source = scaled.data();
  }
  // Each full buffer is reported before the next is filled, so that a callback may queue it again.
  while (bytes > 0) {
    WAVEHDR* full = nullptr;
    {
      std::lock_guard lock(device.mutex);
      // Checked anew for each buffer, because the lock is dropped around the notification and the
      // queue or state may have changed meanwhile.
      if (!device.started || device.lost || device.queue.empty()) return;
      WAVEHDR* header = device.queue.front();
      // With 400 of 1000 bytes recorded and 900 arriving, 600 complete this buffer and the other
      // 300 go to the next one on the following round.
      const std::size_t take = std::min<std::size_t>(bytes, header->dwBufferLength - header->dwBytesRecorded);
      std::memcpy(header->lpData + header->dwBytesRecorded, source, take);
      header->dwBytesRecorded += static_cast<DWORD>(take);
      source += take;
      bytes -= take;
      if (header->dwBytesRecorded == header->dwBufferLength) {
        // Marked done and taken off the queue before the notification, otherwise waveInAddBuffer
        // would refuse the header from inside the callback as still queued.
        MarkDone(header);
        device.queue.pop_front();
        full = header;
      }
    }
    if (full != nullptr) Notify(device, MM_WIM_DATA, full);
  }
}

void OnLost(WaveInDevice& device) {
  std::vector<WAVEHDR*> done;
  {
    std::lock_guard lock(device.mutex);
    // Set under the same lock that empties the queue, so OnSamples cannot fill a buffer queued
    // after the loss.
    device.lost = true;
    done = ReturnQueued(device, false);
  }
  NotifyDone(device, done);
}

// Block alignment must agree with the sample size: 1 for 8-bit mono, 2 for 16-bit mono.
bool FormatSupported(const WAVEFORMATEX& format) {
  return format.wFormatTag == WAVE_FORMAT_PCM && format.nChannels == 1 &&
         (format.wBitsPerSample == 8 || format.wBitsPerSample == 16) &&
         format.nBlockAlign == format.wBitsPerSample / 8 && format.nSamplesPerSec >= kLowestRate &&
         format.nSamplesPerSec <= kHighestRate;
}

MMRESULT CheckHeader(const WAVEHDR* header, UINT headerSize) {
  if (header == nullptr || headerSize < sizeof(WAVEHDR) || header->lpData == nullptr) return MMSYSERR_INVALPARAM;
  return MMSYSERR_NOERROR;
}

// Major version in the high byte, minor in the low one: 2.30 gives 0x021E.
MMVERSION SdlVersion() {
  SDL_version version{};
  SDL_GetVersion(&version);
  return static_cast<MMVERSION>((version.major << 8) | version.minor);
}

// Shared by the wide and ANSI variants, which differ only in the structure and in how copyName
// stores the name. WAVE_MAPPER reports the first listed device.
template <typename Caps>
MMRESULT FillCaps(UINT_PTR deviceId, Caps* caps, UINT capsSize, auto copyName) {
  if (caps == nullptr) return MMSYSERR_INVALPARAM;
  const std::vector<std::wstring> names = CurrentAudioBackend()->InputDevices();
  if (deviceId != WAVE_MAPPER && deviceId >= names.size()) return names.empty() ? MMSYSERR_NODRIVER : MMSYSERR_BADDEVICEID;
  if (names.empty()) return MMSYSERR_NODRIVER;
  Caps filled;
  filled.vDriverVersion = SdlVersion();
  copyName(filled.szPname, names[deviceId == WAVE_MAPPER ? 0 : deviceId]);
  filled.dwFormats = kMonoFormats;
  filled.wChannels = 1;
  // Copies no more than the caller's size, so a shorter structure receives just the leading
  // fields.
  std::memcpy(static_cast<void*>(caps), &filled, std::min<std::size_t>(capsSize, sizeof filled));
  return MMSYSERR_NOERROR;
}

}  // namespace

UINT waveInGetNumDevs() { return static_cast<UINT>(CurrentAudioBackend()->InputDevices().size()); }

MMRESULT waveInGetDevCapsW(UINT_PTR deviceId, WAVEINCAPSW* caps, UINT capsSize) {
  return FillCaps(deviceId, caps, capsSize, [](WCHAR* out, const std::wstring& name) {
    const std::size_t n = std::min<std::size_t>(name.size(), MAXPNAMELEN - 1);
    std::wmemcpy(out, name.data(), n);
    out[n] = 0;
  });
}

MMRESULT waveInGetDevCapsA(UINT_PTR deviceId, WAVEINCAPSA* caps, UINT capsSize) {
  return FillCaps(deviceId, caps, capsSize, [](char* out, const std::wstring& name) {
    const std::string text = ToAnsi(name);
    const std::size_t n = std::min<std::size_t>(text.size(), MAXPNAMELEN - 1);
    std::memcpy(out, text.data(), n);
    out[n] = 0;
  });
}

MMRESULT waveInOpen(HWAVEIN* handle, UINT deviceId, const WAVEFORMATEX* format, DWORD_PTR callback,
                    DWORD_PTR instance, DWORD flags) {
  if (format == nullptr) return MMSYSERR_INVALPARAM;
  const DWORD callbackType = flags & CALLBACK_TYPEMASK;
  if (callbackType != CALLBACK_NULL && callbackType != CALLBACK_WINDOW && callbackType != CALLBACK_FUNCTION)
    return MMSYSERR_INVALFLAG;
  const std::shared_ptr<AudioBackend> backend = CurrentAudioBackend();
  if (deviceId != WAVE_MAPPER) {
    const std::size_t count = backend->InputDevices().size();
    if (deviceId >= count) return count == 0 ? MMSYSERR_NODRIVER : MMSYSERR_BADDEVICEID;
  }
  if (!FormatSupported(*format)) return WAVERR_BADFORMAT;
  // A query ends here, before the handle pointer is checked, so it may pass a null one.
  if (flags & WAVE_FORMAT_QUERY) return MMSYSERR_NOERROR;
  if (handle == nullptr) return MMSYSERR_INVALPARAM;
  *handle = nullptr;

  auto device = std::make_shared<WaveInDevice>();
  device->format = *format;
  // Extra format bytes are not copied with the header, so the stored format must not announce any.
  device->format.cbSize = 0;
  device->callbackType = callbackType;
  device->callback = callback;
  device->instance = instance;
  // Opened before the device enters the table, so a failure leaves no handle behind.
  const MMRESULT opened = backend->OpenInput(device->format, &device->input);
  if (opened != MMSYSERR_NOERROR) return opened;
  {
    Table& table = Devices();
    std::lock_guard lock(table.mutex);
    const UINT_PTR id = table.nextId++;
    device->handle = reinterpret_cast<HWAVEIN>(id);
    table.devices.emplace(id, device);
  }
  *handle = device->handle;
  // Sent after the handle is stored and registered, so a callback can already use it.
  Notify(*device, MM_WIM_OPEN, nullptr);
  return MMSYSERR_NOERROR;
}

MMRESULT waveInClose(HWAVEIN handle) {
  std::shared_ptr<WaveInDevice> device = Find(handle);
  if (!device) return MMSYSERR_INVALHANDLE;
  {
    std::lock_guard lock(device->mutex);
    if (!device->queue.empty()) return WAVERR_STILLPLAYING;
  }
  {
    Table& table = Devices();
    std::lock_guard lock(table.mutex);
    // Two threads may both get past the lookup; the one that finds the entry already erased
    // reports an invalid handle, so the input is torn down once.
    if (table.devices.erase(reinterpret_cast<UINT_PTR>(handle)) == 0) return MMSYSERR_INVALHANDLE;
  }
  device->input.reset();  // stops the input and waits for its thread
  // The input is gone by now, so its thread can send no data notification after the close.
  Notify(*device, MM_WIM_CLOSE, nullptr);
  return MMSYSERR_NOERROR;
}

MMRESULT waveInPrepareHeader(HWAVEIN handle, WAVEHDR* header, UINT headerSize) {
  const std::shared_ptr<WaveInDevice> device = Find(handle);
  if (!device) return MMSYSERR_INVALHANDLE;
  if (const MMRESULT bad = CheckHeader(header, headerSize)) return bad;
  std::lock_guard lock(device->mutex);
  header->dwFlags |= WHDR_PREPARED;
  return MMSYSERR_NOERROR;
}

MMRESULT waveInUnprepareHeader(HWAVEIN handle, WAVEHDR* header, UINT headerSize) {
  const std::shared_ptr<WaveInDevice> device = Find(handle);
  if (!device) return MMSYSERR_INVALHANDLE;
  if (const MMRESULT bad = CheckHeader(header, headerSize)) return bad;
  std::lock_guard lock(device->mutex);
  if (header->dwFlags & WHDR_INQUEUE) return WAVERR_STILLPLAYING;
  header->dwFlags &= ~WHDR_PREPARED;
  return MMSYSERR_NOERROR;
}

MMRESULT waveInAddBuffer(HWAVEIN handle, WAVEHDR* header, UINT headerSize) {
  const std::shared_ptr<WaveInDevice> device = Find(handle);
  if (!device) return MMSYSERR_INVALHANDLE;
  if (const MMRESULT bad = CheckHeader(header, headerSize)) return bad;
  // An empty buffer would count as full without using up any bytes, so a callback that queued it
  // again would keep OnSamples looping.
  if (header->dwBufferLength == 0) return MMSYSERR_INVALPARAM;
  std::lock_guard lock(device->mutex);
  if (!(header->dwFlags & WHDR_PREPARED)) return WAVERR_UNPREPARED;
  if (header->dwFlags & WHDR_INQUEUE) return WAVERR_STILLPLAYING;
  // The in-queue flag blocks a second add and an unprepare until MarkDone clears it.
  header->dwFlags = (header->dwFlags & ~WHDR_DONE) | WHDR_INQUEUE;
  header->dwBytesRecorded = 0;
  header->lpNext = nullptr;
  device->queue.push_back(header);
  return MMSYSERR_NOERROR;
}

MMRESULT waveInStart(HWAVEIN handle) {
  const std::shared_ptr<WaveInDevice> device = Find(handle);
  if (!device) return MMSYSERR_INVALHANDLE;
  {
    std::lock_guard lock(device->mutex);
    if (device->started) return MMSYSERR_NOERROR;
    // Set before the input starts, since OnSamples drops whatever arrives while this is false.
    device->started = true;
  }
  WaveInDevice* raw = device.get();  // the input, and with it every call, ends before the device
  device->input->Start([raw](const void* data, std::size_t bytes) { OnSamples(*raw, data, bytes); },
                       [raw] { OnLost(*raw); });
  return MMSYSERR_NOERROR;
}

MMRESULT waveInStop(HWAVEIN handle) {
  const std::shared_ptr<WaveInDevice> device = Find(handle);
  if (!device) return MMSYSERR_INVALHANDLE;
  // Called without the device mutex, which OnSamples may be waiting for on the input's thread.
  device->input->Stop();
  std::vector<WAVEHDR*> done;
  {
    std::lock_guard lock(device->mutex);
    if (!device->started) return MMSYSERR_NOERROR;
    device->started = false;
    done = ReturnQueued(*device, true);
  }
  NotifyDone(*device, done);
  return MMSYSERR_NOERROR;
}

// Unlike waveInStop, takes back untouched buffers too, and does so even if recording never
// started. This empties the queue, which waveInClose requires.
MMRESULT waveInReset(HWAVEIN handle) {
  const std::shared_ptr<WaveInDevice> device = Find(handle);
  if (!device) return MMSYSERR_INVALHANDLE;
  device->input->Stop();
  std::vector<WAVEHDR*> done;
  {
    std::lock_guard lock(device->mutex);
    device->started = false;
    done = ReturnQueued(*device, false);
  }
  NotifyDone(*device, done);
  return MMSYSERR_NOERROR;
}

}  // namespace plat
