/*
 * Plays caller-owned WAVEHDR buffers through an output stream of the audio backend. waveOutOpen
 * creates a WaveOutDevice, ties the stream's fill and loss callbacks to it and registers it under
 * a new id, by which the other calls find it. waveOutWrite appends a prepared header to the
 * device's queue, and the audio thread drains the queue in Fill, marking each used-up header done
 * and reporting it. Those done reports run under the device's mutex, so a callback must not call
 * back into waveOut functions that take a handle.
 */
#include "platform/sound/WaveOut.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/sound/AudioBackend.h"

namespace plat {

namespace {

// One open output. Its mutex guards the queue and is held while the callback runs, so that
// once a call returns no report of a buffer it took back is still on its way.
class WaveOutDevice {
 public:
  WaveOutDevice(HWAVEOUT handle, const WAVEFORMATEX& format, WaveOutProc callback, DWORD_PTR instance)
      : m_handle(handle), m_format(format), m_callback(callback), m_instance(instance) {}

  // Does not lock by itself: Finish calls it with m_mutex held, while the open and close reports
  // come without it. A device opened with CALLBACK_NULL has no callback and reports nothing.
  void Report(UINT message, DWORD_PTR param) {
    if (m_callback) m_callback(m_handle, message, m_instance, param, 0);
  }

  // The audio thread: copies queued buffers in order; silence while paused or starved.
  void Fill(std::uint8_t* data, std::size_t bytes) {
    std::lock_guard lock(m_mutex);
    // Unsigned 8-bit samples rest at 0x80, signed 16-bit ones at zero.
    const std::uint8_t silence = m_format.wBitsPerSample == 8 ? 0x80 : 0x00;
    std::size_t written = 0;
    // A request for 1000 bytes with 300 and 500 queued finishes both headers and leaves 200 bytes
    // for the silence below.
    while (!m_bPaused && written < bytes && !m_queue.empty()) {
      WAVEHDR* header = m_queue.front();
      const std::size_t left = header->dwBufferLength - m_nOffset;
      const std::size_t take = std::min(left, bytes - written);
      // A header of length zero may have a null data pointer, so nothing is copied for it; it is
      // finished at once by the test below.
      if (take > 0) std::memcpy(data + written, header->lpData + m_nOffset, take);
      written += take;
      m_nOffset += take;
      if (m_nOffset >= header->dwBufferLength) {
        m_queue.pop_front();
        // The offset belongs to the front header alone, so it returns to zero whenever that header
        // leaves the queue.
        m_nOffset = 0;
        Finish(header);
      }
    }
    std::memset(data + written, silence, bytes - written);
  }

  // Every queued buffer back as done (a reset, or the device went away).
  void ReturnAll() {
    std::lock_guard lock(m_mutex);
    while (!m_queue.empty()) {
      WAVEHDR* header = m_queue.front();
      m_queue.pop_front();
      Finish(header);
    }
    // The front header may have been partly played; without this the next one written would start
    // in its middle.
    m_nOffset = 0;
  }

  MMRESULT Write(WAVEHDR* header) {
    std::lock_guard lock(m_mutex);
    if (!(header->dwFlags & WHDR_PREPARED)) return WAVERR_UNPREPARED;
    if (header->dwFlags & WHDR_INQUEUE) return WAVERR_STILLPLAYING;
    header->dwFlags = (header->dwFlags & ~WHDR_DONE) | WHDR_INQUEUE;
    // No fill will drain the queue after a loss, so the header is given back as done at once and a
    // caller waiting for it does not hang.
    if (m_bLost) {
      Finish(header);
      return MMSYSERR_NOERROR;
    }
    m_queue.push_back(header);
    return MMSYSERR_NOERROR;
  }

  // Flags of a header the device may be finishing are changed under its lock.
  MMRESULT SetPrepared(WAVEHDR* header, bool prepared) {
    std::lock_guard lock(m_mutex);
    if (header->dwFlags & WHDR_INQUEUE) return WAVERR_STILLPLAYING;
    header->dwFlags = prepared ? (header->dwFlags | WHDR_PREPARED) : (header->dwFlags & ~WHDR_PREPARED);
    return MMSYSERR_NOERROR;
  }

  // Pausing keeps the queue and the offset, so playback resumes at the byte where it stopped.
  void SetPaused(bool paused) {
    std::lock_guard lock(m_mutex);
    m_bPaused = paused;
  }

  void Lose() {
    {
      std::lock_guard lock(m_mutex);
      // Set before the queue is emptied: a concurrent Write either lands in the queue in time for
      // ReturnAll or sees the flag and finishes its header itself. The lock is released in between
      // because ReturnAll takes it again and the mutex is not recursive.
      m_bLost = true;
    }
    ReturnAll();
  }

  bool Busy() {
    std::lock_guard lock(m_mutex);
    return !m_queue.empty();
  }

  std::unique_ptr<AudioOutput> m_pOutput;

 private:
  // Expects m_mutex to be held and the header to be off the queue already. The flags change before
  // the report, so the callback sees the header as done.
  void Finish(WAVEHDR* header) {
    header->dwFlags = (header->dwFlags & ~WHDR_INQUEUE) | WHDR_DONE;
    Report(MM_WOM_DONE, reinterpret_cast<DWORD_PTR>(header));
  }

  HWAVEOUT m_handle;
  WAVEFORMATEX m_format;
  WaveOutProc m_callback;
  DWORD_PTR m_instance;
  std::mutex m_mutex;
  // Headers stay the caller's property and must remain valid until they are reported done.
  std::deque<WAVEHDR*> m_queue;
  std::size_t m_nOffset = 0;
  bool m_bPaused = false;
  bool m_bLost = false;
};

// Open devices by handle value. Counting starts at 1, so a null handle is never found, and values
// are not handed out twice.
struct DeviceTable {
  std::mutex mutex;
  std::map<std::uintptr_t, std::shared_ptr<WaveOutDevice>> devices;
  std::uintptr_t next = 1;
};

DeviceTable& Table() {
  static DeviceTable table;
  return table;
}

// The returned pointer shares ownership, so the device outlives a close on another thread for as
// long as the calling function uses it.
std::shared_ptr<WaveOutDevice> Find(HWAVEOUT handle) {
  DeviceTable& table = Table();
  std::lock_guard lock(table.mutex);
  auto it = table.devices.find(reinterpret_cast<std::uintptr_t>(handle));
  return it == table.devices.end() ? nullptr : it->second;
}

bool FormatPlayable(const WAVEFORMATEX& f) {
  if (f.wFormatTag != WAVE_FORMAT_PCM) return false;
  if (f.nChannels < 1 || f.nChannels > 2) return false;
  if (f.wBitsPerSample != 8 && f.wBitsPerSample != 16) return false;
  if (f.nSamplesPerSec < 1000 || f.nSamplesPerSec > 192000) return false;
  // For 16-bit stereo this is 2 * 16 / 8 = 4 bytes per frame.
  return f.nBlockAlign == f.nChannels * f.wBitsPerSample / 8;
}

// A null data pointer is accepted only with a length of zero, which Fill finishes without reading.
bool HeaderUsable(const WAVEHDR* header, UINT size) {
  return header && size >= sizeof(WAVEHDR) && (header->lpData || header->dwBufferLength == 0);
}

}  // namespace

// Translates the backend's sound device results into wave results; failures without a counterpart
// here become MMSYSERR_ERROR.
MMRESULT WaveResultOfOpen(HRESULT hr) {
  if (SUCCEEDED(hr)) return MMSYSERR_NOERROR;
  if (hr == DSERR_ALLOCATED) return MMSYSERR_ALLOCATED;
  if (hr == DSERR_NODRIVER) return MMSYSERR_NODRIVER;
  if (hr == DSERR_OUTOFMEMORY) return MMSYSERR_NOMEM;
  if (hr == DSERR_BADFORMAT) return WAVERR_BADFORMAT;
  return MMSYSERR_ERROR;
}

UINT waveOutGetNumDevs() { return static_cast<UINT>(CurrentAudioBackend()->Devices().size()); }

MMRESULT waveOutGetDevCaps(UINT_PTR deviceId, WAVEOUTCAPSW* caps, UINT size) {
  if (!caps || size < sizeof(WAVEOUTCAPSW)) return MMSYSERR_INVALPARAM;
  const std::vector<std::wstring> names = CurrentAudioBackend()->Devices();
  if (names.empty()) return MMSYSERR_NODRIVER;
  // The mapper id may arrive as the 32-bit constant or as -1 widened to pointer size; on 64-bit
  // builds these are different values.
  const bool mapper = deviceId == WAVE_MAPPER || deviceId == static_cast<UINT_PTR>(-1);
  if (!mapper && deviceId >= names.size()) return MMSYSERR_BADDEVICEID;
  *caps = WAVEOUTCAPSW{};
  const std::wstring& name = names[mapper ? 0 : deviceId];
  // One character is held back for the terminator, which the cleared structure already supplies.
  const std::size_t length = std::min<std::size_t>(name.size(), MAXPNAMELEN - 1);
  std::copy_n(name.begin(), length, caps->szPname);
  SDL_version version;
  SDL_GetVersion(&version);
  caps->vDriverVersion = static_cast<MMVERSION>((version.major << 8) | version.minor);
  caps->dwFormats = 0x00000FFF;  // every standard format: the backend converts
  caps->wChannels = 1;
  return MMSYSERR_NOERROR;
}

MMRESULT waveOutOpen(HWAVEOUT* device, UINT deviceId, const WAVEFORMATEX* format, DWORD_PTR callback,
                     DWORD_PTR instance, DWORD flags) {
  if (!format) return MMSYSERR_INVALPARAM;
  const DWORD kind = flags & CALLBACK_TYPEMASK;
  // Window notification is not offered for output, so CALLBACK_WINDOW is refused here.
  if (kind != CALLBACK_NULL && kind != CALLBACK_FUNCTION) return MMSYSERR_INVALFLAG;
  if (kind == CALLBACK_FUNCTION && !callback) return MMSYSERR_INVALPARAM;
  const std::shared_ptr<AudioBackend> backend = CurrentAudioBackend();
  const std::size_t count = backend->Devices().size();
  if (count == 0) return MMSYSERR_NODRIVER;
  if (deviceId != WAVE_MAPPER && deviceId >= count) return MMSYSERR_BADDEVICEID;
  if (!FormatPlayable(*format)) return WAVERR_BADFORMAT;
  // A query stops after the checks, so it opens nothing and needs no place for a handle.
  if (flags & WAVE_FORMAT_QUERY) return MMSYSERR_NOERROR;
  if (!device) return MMSYSERR_INVALPARAM;
  *device = nullptr;

  DeviceTable& table = Table();
  std::uintptr_t id = 0;
  {
    std::lock_guard lock(table.mutex);
    // Reserved before the stream opens because the device needs its handle for reports. A failed
    // open just leaves the number unused.
    id = table.next++;
  }
  const auto handle = reinterpret_cast<HWAVEOUT>(id);
  const WaveOutProc proc = kind == CALLBACK_FUNCTION ? reinterpret_cast<WaveOutProc>(callback) : nullptr;
  auto opened = std::make_shared<WaveOutDevice>(handle, *format, proc, instance);
  WaveOutDevice* raw = opened.get();
  AudioBackend::Stream stream;
  // The stream refers to the device by raw pointer, since the device owns the stream and a shared
  // pointer would keep both alive for good. The stream must therefore end before the device does.
  stream.fill = [raw](std::uint8_t* data, std::size_t bytes) { raw->Fill(data, bytes); };
  stream.lost = [raw] { raw->Lose(); };
  const MMRESULT result = WaveResultOfOpen(backend->OpenStream(*format, std::move(stream), &opened->m_pOutput));
  if (result != MMSYSERR_NOERROR) return result;
  {
    std::lock_guard lock(table.mutex);
    table.devices[id] = opened;
  }
  *device = handle;
  // Reported once the handle is stored and registered.
  opened->Report(MM_WOM_OPEN, 0);
  return MMSYSERR_NOERROR;
}

MMRESULT waveOutPrepareHeader(HWAVEOUT device, WAVEHDR* header, UINT size) {
  const std::shared_ptr<WaveOutDevice> found = Find(device);
  if (!found) return MMSYSERR_INVALHANDLE;
  if (!HeaderUsable(header, size)) return MMSYSERR_INVALPARAM;
  return found->SetPrepared(header, true);
}

MMRESULT waveOutUnprepareHeader(HWAVEOUT device, WAVEHDR* header, UINT size) {
  const std::shared_ptr<WaveOutDevice> found = Find(device);
  if (!found) return MMSYSERR_INVALHANDLE;
  if (!HeaderUsable(header, size)) return MMSYSERR_INVALPARAM;
  return found->SetPrepared(header, false);
}

MMRESULT waveOutWrite(HWAVEOUT device, WAVEHDR* header, UINT size) {
  const std::shared_ptr<WaveOutDevice> found = Find(device);
  if (!found) return MMSYSERR_INVALHANDLE;
  if (!HeaderUsable(header, size)) return MMSYSERR_INVALPARAM;
  return found->Write(header);
}

MMRESULT waveOutPause(HWAVEOUT device) {
  const std::shared_ptr<WaveOutDevice> found = Find(device);
  if (!found) return MMSYSERR_INVALHANDLE;
  found->SetPaused(true);
  return MMSYSERR_NOERROR;
}

MMRESULT waveOutRestart(HWAVEOUT device) {
  const std::shared_ptr<WaveOutDevice> found = Find(device);
  if (!found) return MMSYSERR_INVALHANDLE;
  found->SetPaused(false);
  return MMSYSERR_NOERROR;
}

MMRESULT waveOutReset(HWAVEOUT device) {
  const std::shared_ptr<WaveOutDevice> found = Find(device);
  if (!found) return MMSYSERR_INVALHANDLE;
  // Each queued header is reported done before this returns, after which waveOutClose no longer
  // finds the device busy.
  found->ReturnAll();
  return MMSYSERR_NOERROR;
}

MMRESULT waveOutClose(HWAVEOUT device) {
  std::shared_ptr<WaveOutDevice> found;
  DeviceTable& table = Table();
  {
    std::lock_guard lock(table.mutex);
    auto it = table.devices.find(reinterpret_cast<std::uintptr_t>(device));
    if (it == table.devices.end()) return MMSYSERR_INVALHANDLE;
    // Takes the device's mutex while holding the table's. Code that needs both must keep this
    // order, or two threads can block each other.
    if (it->second->Busy()) return WAVERR_STILLPLAYING;
    found = it->second;
    table.devices.erase(it);
  }
  // Stops the device thread (waiting for a fill in progress) before the device goes.
  found->m_pOutput.reset();
  // Comes after the stream has ended, so no done report from the audio thread can follow it.
  found->Report(MM_WOM_CLOSE, 0);
  return MMSYSERR_NOERROR;
}

}  // namespace plat
