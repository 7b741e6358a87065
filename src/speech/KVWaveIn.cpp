/*
 * Records from the default wave input into a set of buffers and writes what arrives to a WAV file
 * while the recogniser gets the same bytes. OpenWaveIn opens the device, queues the buffers,
 * writes a header with zero sizes and starts recording. From then on SendWaveToAlgo takes each
 * returned buffer, passes it on, saves it and queues it again. CloseWaveIn stops the device, frees
 * the buffers and writes the real sizes into the header. All of them work on the one WaveInState,
 * so only one recording can be open at a time.
 */
#include "speech/KVWaveIn.h"

#include "framework/base/Trace.h"
#include "platform/core/MessageBox.h"
#include "platform/core/Format.h"
#include "platform/core/PathMap.h"
#include "platform/core/Text.h"
#include "platform/sound/WaveIn.h"
#include "platform/speech/AsrApi.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <new>
#include <vector>

namespace {

constexpr DWORD kHeaderBytes = 44;

// The device is non-null only while a recording is open, and count is the number of headers
// allocated. The headers point into the data block, so both are freed together, after the device
// has given the buffers back.
struct WaveInState {
  HWAVEIN device = nullptr;
  std::FILE* file = nullptr;
  std::string fileName = "record.wav";
  std::unique_ptr<char[]> data;
  std::unique_ptr<WAVEHDR[]> headers;
  int count = 0;
  bool refusalTraced = false;
};

WaveInState& State() {
  static WaveInState state;
  return state;
}

std::string HostPath(const std::string& name) { return plat::ToHostPath(plat::FromAnsi(name)); }

// Writes the value lowest byte first, whatever the machine's own byte order: 44 in four bytes
// becomes 2C 00 00 00.
void PutWord(std::uint8_t* at, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) at[i] = static_cast<std::uint8_t>(value >> (8 * i));
}

// The 44-byte header; the sizes are 0 while recording.
void MakeHeader(std::uint8_t* out, const WAVEFORMATEX& format, std::uint32_t fileLength) {
  std::memcpy(out, "RIFF", 4);
  PutWord(out + 4, fileLength, 4);
  std::memcpy(out + 8, "WAVEfmt ", 8);
  PutWord(out + 16, 16, 4);
  PutWord(out + 20, format.wFormatTag, 2);
  PutWord(out + 22, format.nChannels, 2);
  PutWord(out + 24, format.nSamplesPerSec, 4);
  PutWord(out + 28, format.nAvgBytesPerSec, 4);
  PutWord(out + 32, format.nBlockAlign, 2);
  PutWord(out + 34, format.wBitsPerSample, 2);
  std::memcpy(out + 36, "data", 4);
  PutWord(out + 40, fileLength == 0 ? 0 : fileLength - kHeaderBytes, 4);
}

const wchar_t* OpenErrorName(MMRESULT code) {
  switch (code) {
    case MMSYSERR_BADDEVICEID: return L"MMSYSERR_BADDEVICEID";
    case MMSYSERR_ALLOCATED: return L"MMSYSERR_ALLOCATED";
    case MMSYSERR_NODRIVER: return L"MMSYSERR_NODRIVER";
    case MMSYSERR_NOMEM: return L"MMSYSERR_NOMEM";
    case WAVERR_BADFORMAT: return L"WAVERR_BADFORMAT";
    default: return nullptr;
  }
}

// Takes the device back: every buffer returned, unprepared and freed, the device closed.
void ReleaseDevice(HWAVEIN device) {
  WaveInState& state = State();
  // The reset comes first because a buffer still queued in the device cannot be unprepared, and
  // waveInClose fails while buffers are queued.
  plat::waveInReset(device);
  WaveFreeBuffers(device, state.count);
  plat::waveInClose(device);
}

// Compares addresses only and never reads through the pointer, so a late message that names a
// freed header does no harm here.
bool OwnHeader(const WAVEHDR* header) {
  const WaveInState& state = State();
  for (int i = 0; i < state.count; ++i) {
    if (&state.headers[i] == header) return true;
  }
  return false;
}

}  // namespace

// CloseWaveIn finds the file again by this name, so it must stay the same from OpenWaveIn until
// the recording is closed.
void SetWaveInFileName(const std::string& name) { State().fileName = name.substr(0, 255); }
const std::string& GetWaveInFileName() { return State().fileName; }
bool IsWaveInOpen() { return State().device != nullptr; }

int WaveAddBuffers(HWAVEIN device, int count, DWORD length) {
  WaveInState& state = State();
  Trace(L"WaveAddBuffers - Start\n");
  // One block holds the data of all buffers. The nothrow form gives null instead of an exception,
  // so lack of memory ends in the return value 28.
  state.data.reset(new (std::nothrow) char[static_cast<std::size_t>(count) * length]);
  state.headers.reset(new (std::nothrow) WAVEHDR[static_cast<std::size_t>(count)]());
  if (!state.data || !state.headers) {
    state.data.reset();
    state.headers.reset();
    return 28;
  }
  // Set before the loop, since WaveFreeBuffers goes no further than this count when a buffer is
  // refused halfway.
  state.count = count;
  for (int i = 0; i < count; ++i) {
    WAVEHDR& header = state.headers[i];
    header.lpData = state.data.get() + static_cast<std::size_t>(i) * length;
    header.dwBufferLength = length;
    MMRESULT result = plat::waveInPrepareHeader(device, &header, sizeof(WAVEHDR));
    if (result == MMSYSERR_NOERROR) result = plat::waveInAddBuffer(device, &header, sizeof(WAVEHDR));
    if (result != MMSYSERR_NOERROR) {
      Trace(L"WaveAddBuffers - buffer %d refused: %d\n", i, static_cast<int>(result));
      // Buffers queued before the refused one must come back from the device before their memory
      // is freed.
      plat::waveInReset(device);
      WaveFreeBuffers(device, count);
      return -1;
    }
  }
  Trace(L"WaveAddBuffers - Done\n");
  return 0;
}

int WaveFreeBuffers(HWAVEIN device, int count) {
  WaveInState& state = State();
  Trace(L"WaveFreeBuffers %d\n", count);
  if (state.headers) {
    for (int i = 0; i < count && i < state.count; ++i) {
      // After a refusal the later headers were never prepared, so the flag decides which ones to
      // unprepare.
      if (state.headers[i].dwFlags & WHDR_PREPARED)
        plat::waveInUnprepareHeader(device, &state.headers[i], sizeof(WAVEHDR));
    }
  }
  state.headers.reset();
  state.data.reset();
  state.count = 0;
  return 0;
}

int OpenWaveIn(const plat::AsrWaveFormat& asked, HWND window) {
  WaveInState& state = State();
  Trace(L"OpenWaveIn = Start\n");
  if (state.device) CloseWaveIn();
  WAVEFORMATEX format;
  format.wFormatTag = asked.wFormatTag;
  format.nChannels = asked.nChannels;
  format.nSamplesPerSec = asked.nSamplesPerSec;
  format.nAvgBytesPerSec = asked.nAvgBytesPerSec;
  format.nBlockAlign = asked.nBlockAlign;
  // With the block align of 2 that the live pass sets, this gives 16 bits.
  format.wBitsPerSample = static_cast<WORD>(8 * asked.nBlockAlign);
  HWAVEIN device = nullptr;
  const MMRESULT opened =
      plat::waveInOpen(&device, WAVE_MAPPER, &format, reinterpret_cast<DWORD_PTR>(window), 0, CALLBACK_WINDOW);
  if (opened != MMSYSERR_NOERROR) {
    if (const wchar_t* name = OpenErrorName(opened)) {
      TraceError(L"waveInOpen Err :%s\n", name);
    } else {
      TraceError(L"waveInOpen Err :%d\n", static_cast<int>(opened));
    }
    return -2;
  }
  // Each buffer holds 2200 samples of one channel: 2 / 1 * 2200 = 4400 bytes for 16-bit mono, or
  // 0.1375 seconds at 16000 samples a second. The max keeps a channel count of 0 from dividing by
  // zero.
  const DWORD length = static_cast<DWORD>(format.nBlockAlign / std::max<WORD>(format.nChannels, 1)) * 2200;
  const int added = WaveAddBuffers(device, kWaveInBuffers, length);
  if (added != 0) {
    char text[256] = {};
    DWORD size = sizeof text - 1;
    plat::asrGetErrorText(0, 0, static_cast<DWORD>(added), text, &size);
    TraceError(L"proctest %S\n", std::string(text));
    plat::waveInClose(device);
    return added;
  }
  // Mode "wb" empties an existing file, so each opening starts the recording anew.
  state.file = std::fopen(HostPath(state.fileName).c_str(), "wb");
  if (!state.file) {
    TraceError(L"OpenWaveIn: cannot create '%S'\n", state.fileName);
    ReleaseDevice(device);
    return -2;
  }
  std::uint8_t header[kHeaderBytes];
  MakeHeader(header, format, 0);
  std::fwrite(header, 1, kHeaderBytes, state.file);
  state.refusalTraced = false;
  // Set before the start, because SendWaveToAlgo drops buffers as long as no device is stored.
  state.device = device;
  const MMRESULT started = plat::waveInStart(device);
  if (started != MMSYSERR_NOERROR) {
    TraceError(L"waveInStart Err :%d\n", static_cast<int>(started));
    // Cleared before the release, so that buffers returned by the reset are ignored.
    state.device = nullptr;
    ReleaseDevice(device);
    std::fclose(state.file);
    state.file = nullptr;
    return 44;
  }
  Trace(L"OpenWaveIn = Done\n");
  return 0;
}

// The data is passed on and saved before the buffer is queued again, because the device may then
// overwrite it. An empty buffer skips both steps but is still queued, or the device would run out
// of buffers.
DWORD SendWaveToAlgo(plat::HASR recognizer, HWAVEIN device, WAVEHDR* header) {
  WaveInState& state = State();
  if (!state.device || device != state.device || !OwnHeader(header)) return 0;
  const DWORD bytes = header->dwBytesRecorded;
  const DWORD result = bytes > 0 ? plat::asrRecAcqWaveBuffer(recognizer, header->lpData, bytes) : 0;
  if (result != 0 && !state.refusalTraced) {
    state.refusalTraced = true;
    TraceError(L"KVWave: SendWaveToAlgo: the recognizer refused a buffer: %d\n", static_cast<int>(result));
  }
  // The recording keeps every buffer, whatever the recogniser made of it.
  if (state.file && bytes > 0) std::fwrite(header->lpData, 1, bytes, state.file);
  const MMRESULT queued = plat::waveInAddBuffer(state.device, header, sizeof(WAVEHDR));
  if (queued != MMSYSERR_NOERROR) {
    const std::wstring text =
        plat::Format(L"KVWave: SendWaveToAlgo: ghWaveIn: %d lpWaveInHeader: %d sizeof(*lpWaveInHeader) %d Error: %d",
                     static_cast<int>(reinterpret_cast<std::uintptr_t>(state.device)),
                     static_cast<int>(reinterpret_cast<std::uintptr_t>(header) & 0x7FFFFFFF),
                     static_cast<int>(sizeof(WAVEHDR)), static_cast<int>(queued));
    // A buffer that is still in the device's queue is only traced; another error also shows a box.
    if (queued != WAVERR_STILLPLAYING) plat::MessageBox(nullptr, text, L"KVWave", MB_OK);
    TraceError(L"%s\n", text);
  }
  return result;
}

int CloseWaveIn() {
  WaveInState& state = State();
  Trace(L"CloseWaveIn = Start\n");
  int result = 0;
  if (state.device) {
    const HWAVEIN device = state.device;
    state.device = nullptr;  // buffers that come back from here on are ignored
    if (plat::waveInReset(device) != MMSYSERR_NOERROR) {
      plat::waveInClose(device);
      result = -1;
    } else {
      WaveFreeBuffers(device, state.count);
      if (plat::waveInClose(device) != MMSYSERR_NOERROR) result = -1;
    }
  }
  // Runs even if closing the device failed, so the recording still gets its sizes.
  if (state.file) {
    std::fclose(state.file);
    state.file = nullptr;
    // The sizes: the whole file length in the RIFF field, the data after the header.
    const std::string path = HostPath(state.fileName);
    std::error_code error;
    const auto length = std::filesystem::file_size(path, error);
    std::FILE* file = error ? nullptr : std::fopen(path.c_str(), "r+b");
    std::uint8_t header[kHeaderBytes];
    // If the size query failed, file is null and length is not looked at. The size fields have 32
    // bits, so a longer file cannot be described.
    if (!file || length < kHeaderBytes || length > 0xFFFFFFFFu ||
        std::fread(header, 1, kHeaderBytes, file) != kHeaderBytes) {
      TraceError(L"CloseWaveIn: the header of '%S' cannot be completed\n", state.fileName);
      result = -1;
    } else {
      PutWord(header + 4, static_cast<std::uint32_t>(length), 4);
      // A file of 220044 bytes holds 220000 bytes of sound.
      PutWord(header + 40, static_cast<std::uint32_t>(length - kHeaderBytes), 4);
      // The seek returns to the start, and C also requires it between reading and writing the same
      // stream.
      if (std::fseek(file, 0, SEEK_SET) != 0 || std::fwrite(header, 1, kHeaderBytes, file) != kHeaderBytes) result = -1;
    }
    // Closing writes out what is still buffered, so its failure counts as well.
    if (file && std::fclose(file) != 0) result = -1;
  }
  Trace(L"CloseWaveIn = Done\n");
  return result;
}
