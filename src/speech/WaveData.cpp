/*
 * Loads a WAV file into memory, finds the stretch that holds speech, draws the waveform and
 * replays a selection. Loading goes from LoadWave through LoadWaveBytes to FindSpeech, which
 * leaves the block averages and the peak that Paint relies on; m_nLoaded becomes 1 only after that
 * and guards drawing, saving and playing. Replay writes the selection to a temporary file of this
 * object's own and plays it from there, so playback has to stop before that file is rewritten or
 * removed.
 */
#include "speech/WaveData.h"

#include "platform/core/Format.h"
#include "platform/core/PathMap.h"
#include "platform/core/Text.h"
#include "platform/draw/Gdi.h"
#include "platform/draw/GdiObject.h"
#include "platform/window/MessageApi.h"
#include "platform/window/WindowApi.h"
#include "framework/base/TMemberCallback.h"
#include "framework/base/WinApp.h"
#include "resources/SoundEvent.h"
#include "resources/TResourceSound.h"
#include "resources/TSound.h"
#include "resources/TStreamFile.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

constexpr std::size_t kHeadBytes = 36;
constexpr long kWindowBlocks = 32;

std::uint32_t Read32(const std::uint8_t* at) {
  return at[0] | at[1] << 8 | at[2] << 16 | static_cast<std::uint32_t>(at[3]) << 24;
}
WORD Read16(const std::uint8_t* at) { return static_cast<WORD>(at[0] | at[1] << 8); }

// Low byte first, as WAV wants it: 44100 in 4 bytes becomes 44 AC 00 00.
void Put(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

// Numbers the temporary files, so that two waveforms alive at once do not overwrite each other's
// replay.
std::atomic<int>& TempCounter() {
  static std::atomic<int> counter{1};
  return counter;
}

}  // namespace

WaveData::WaveData() : m_strTempFile(plat::Format(L"temp%d.wav", TempCounter()++)) {}

WaveData::~WaveData() { Clear(); }

void WaveData::Release() {
  m_vecSamples.clear();
  m_vecAverages.clear();
  m_nPeak = m_nThreshold = 0;
  m_nSpeechStart = m_nSpeechEnd = m_nSpeechDuration = m_nViewStart = 0;
  m_nSelectionStart = m_nSelectionEnd = 0;
  m_nBlockSize = 16;
}

void WaveData::Clear() {
  StopPlayback();
  Release();
  std::error_code ignored;
  std::filesystem::remove(plat::ToHostPath(m_strTempFile), ignored);
  m_nLoaded = 0;
}

void WaveData::LoadWave(const std::wstring& path) {
  StopPlayback();
  Release();
  m_nLoaded = 0;
  if (path.empty()) return;
  std::ifstream in(plat::ToHostPath(path), std::ios::binary);
  if (!in) {
    m_nLoaded = -1;
    return;
  }
  const std::vector<std::uint8_t> file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  LoadWaveBytes(file.data(), file.size());
}

void WaveData::LoadWaveBytes(const std::uint8_t* bytes, std::size_t size) {
  Release();
  // Failure is assumed until the end, so each early return below leaves -1 and no samples.
  m_nLoaded = -1;
  if (size < kHeadBytes || std::memcmp(bytes, "RIFF", 4) != 0 || std::memcmp(bytes + 8, "WAVEfmt ", 8) != 0) return;
  // Our own recordings store the whole file length as the RIFF size; the standard form (sox,
  // `TSound::SaveWave`) stores the length less 8. So up to 8 bytes past the RIFF size are read,
  // never past the file; a size below a header gives way to the file's own size.
  const std::size_t riff = Read32(bytes + 4);
  const std::size_t end = riff < 44 ? size : std::min(riff + 8, size);
  const std::uint8_t* data = bytes + kHeadBytes;
  const std::size_t dataSize = end - kHeadBytes;
  // "data" where the format chunk ends, else after each NUL byte, only inside the bytes read.
  const std::uint32_t formatSize = Read32(bytes + 16);
  // The offset counts from byte 36, where a 16-byte format chunk ends; a chunk of 18 bytes moves
  // it to 2.
  std::size_t pos = formatSize >= 16 ? formatSize - 16 : 0;
  while (true) {
    if (pos + 8 > dataSize) return;
    if (std::memcmp(data + pos, "data", 4) == 0) break;
    const void* nul = std::memchr(data + pos, 0, dataSize - pos);
    if (!nul) return;
    pos = static_cast<std::size_t>(static_cast<const std::uint8_t*>(nul) - data) + 1;
  }
  m_wFormatTag = Read16(bytes + 20);
  m_wChannels = Read16(bytes + 22);
  m_dwSamplesPerSec = Read32(bytes + 24);
  m_wBlockAlign = Read16(bytes + 32);
  m_wBitsPerSample = Read16(bytes + 34);
  if (m_wFormatTag != 1 || m_wChannels != 1 || m_wBlockAlign != 2 || m_wBitsPerSample != 16 || m_dwSamplesPerSec == 0)
    return;
  // A data size larger than the bytes present is cut down to them, and an odd last byte is
  // dropped: 7 bytes give 3 samples.
  const std::size_t length = std::min<std::size_t>(Read32(data + pos + 4), dataSize - pos - 8);
  m_vecSamples.resize(length / 2);
  for (std::size_t i = 0; i < m_vecSamples.size(); ++i)
    m_vecSamples[i] = static_cast<std::int16_t>(Read16(data + pos + 8 + 2 * i));
  // A block lasts about 1.45 ms at 11025, 22050 and 44100 samples per second alike; other rates
  // take 16 samples, however long that is.
  m_nBlockSize = m_dwSamplesPerSec == 22050 ? 32 : m_dwSamplesPerSec == 44100 ? 64 : 16;
  FindSpeech();
  m_nLoaded = 1;
  m_nSamplesPerPixel = m_nBlockSize;
  m_nViewStart = m_nSpeechStart;
}

// Works on averages of whole blocks. The start is searched forwards in windows of 32 blocks, the
// end backwards block by block, each with a margin; a span under 100 ms is given up for the whole
// sound. The rate must not be zero, as the durations divide by it.
void WaveData::FindSpeech() {
  const long blocks = Samples() / m_nBlockSize;
  // The extra 0 serves the samples after the last whole block and keeps the vector from being
  // empty, which Paint needs for size() - 1.
  m_vecAverages.assign(static_cast<std::size_t>(blocks) + 1, 0);
  for (long b = 0; b < blocks; ++b) {
    std::int64_t sum = 0;
    for (long i = 0; i < m_nBlockSize; ++i) sum += m_vecSamples[static_cast<std::size_t>(b * m_nBlockSize + i)];
    m_vecAverages[static_cast<std::size_t>(b)] = static_cast<std::int32_t>((sum + m_nBlockSize / 2) / m_nBlockSize);
  }
  m_nPeak = 0;
  for (std::int32_t v : m_vecAverages) m_nPeak = std::max(m_nPeak, std::abs(v));
  m_nThreshold = m_nPeak / 7;

  long index = 0;
  std::int64_t sum = 0;
  for (; index < blocks; ++index) {
    sum += std::abs(m_vecAverages[static_cast<std::size_t>(index)]);
    if (index % kWindowBlocks == kWindowBlocks - 1) {
      // sum / 8 is four times the window's mean, so the mean must exceed about half the threshold:
      // a peak of 7000 gives a threshold of 1000, and the sum has to reach 16008.
      if (sum / 8 > 2 * static_cast<std::int64_t>(m_nThreshold)) break;
      sum = 0;
    }
  }
  // index is the last block of the loud window, so this is the block just before that window:
  // index 95 with blocks of 16 gives block 63, sample 1008. Without a loud window index equals
  // blocks.
  m_nSpeechStart = std::max(0L, m_nBlockSize * (index - kWindowBlocks));

  long last = blocks - 1;
  while (last > 0 && std::abs(m_vecAverages[static_cast<std::size_t>(last)]) < m_nThreshold) --last;
  m_nSpeechEnd = std::min((std::max(last, 0L) + kWindowBlocks) * m_nBlockSize, std::max(Samples() - 1, 0L));
  m_nSpeechDuration = static_cast<long>(static_cast<std::int64_t>(m_nSpeechEnd - m_nSpeechStart) * 1000 /
                                        static_cast<std::int64_t>(m_dwSamplesPerSec));
  if (m_nSpeechDuration < 100) {
    m_nSpeechStart = 0;
    m_nSpeechEnd = std::max(Samples() - 1, 0L);
    m_nSpeechDuration = static_cast<long>(static_cast<std::int64_t>(m_nSpeechEnd) * 1000 /
                                          static_cast<std::int64_t>(m_dwSamplesPerSec));
  }
}

// The divisions drop the remainder: 1008 with blocks of 16 gives 1008 / 32 / 16 = 1, and so 512.
void WaveData::RoundSpanToWindows() {
  m_nSpeechStart = (m_nSpeechStart / kWindowBlocks / m_nBlockSize) * m_nBlockSize * kWindowBlocks;
  m_nViewStart = m_nSpeechStart;
}

bool WaveData::SaveWaveSelection(const std::wstring& path, long first, long last, DWORD rate) {
  if (m_nLoaded != 1) return false;
  // Going from 22050 to 11025 gives step 2, and 1000 samples become 500. A rate of 0 or above the
  // file's gives 0 and falls back to the file's own.
  DWORD step = rate ? m_dwSamplesPerSec / rate : 0;
  if (step == 0) {
    step = 1;
    rate = m_dwSamplesPerSec;
  }
  first = std::clamp(first, 0L, Samples());
  last = std::clamp(last, first, Samples());
  const std::uint32_t bytes = static_cast<std::uint32_t>(last - first) * m_wBlockAlign / step;
  if (bytes == 0) return false;
  std::vector<std::uint8_t> out;
  out.reserve(44 + bytes);
  out.insert(out.end(), {'R', 'I', 'F', 'F'});
  Put(out, bytes + 44, 4);
  out.insert(out.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
  Put(out, 16, 4);
  Put(out, m_wFormatTag, 2);
  Put(out, m_wChannels, 2);
  Put(out, rate, 4);
  Put(out, rate * m_wBlockAlign, 4);
  Put(out, m_wBlockAlign, 2);
  Put(out, m_wBitsPerSample, 2);
  out.insert(out.end(), {'d', 'a', 't', 'a'});
  Put(out, bytes, 4);
  for (std::uint32_t k = 0; k < bytes / 2; ++k)
    Put(out, static_cast<std::uint16_t>(m_vecSamples[static_cast<std::size_t>(first + k * step)]), 2);
  std::FILE* file = std::fopen(plat::ToHostPath(plat::FromAnsi(plat::ToAnsi(path))).c_str(), "wb");
  if (!file) return false;
  // Buffered data may fail to reach the disk only at closing, so the result of fclose counts too.
  const bool written = std::fwrite(out.data(), 1, out.size(), file) == out.size();
  return std::fclose(file) == 0 && written;
}

void WaveData::Paint(HDC dc, const RECT& rect) const {
  const int saved = plat::SaveDC(dc);
  const HBRUSH background = plat::CreateSolidBrush(m_crBackground);
  plat::FillRect(dc, &rect, background);
  plat::DeleteObject(background);
  if (m_nLoaded != 1 || m_nSamplesPerPixel <= 0) {
    plat::RestoreDC(dc, saved);
    return;
  }
  const int half = (rect.bottom - rect.top) / 2;
  const int centre = rect.top + half;
  const long width = rect.right - rect.left;
  // Heights are relative to the loudest block: an average of -500 with a peak of 1000 and a half
  // of 50 gives -25. With a peak of 0 the line stays at the centre.
  const auto height = [&](long sample) {
    const std::size_t block = std::min<std::size_t>(static_cast<std::size_t>(sample / m_nBlockSize), m_vecAverages.size() - 1);
    return m_nPeak == 0 ? 0 : static_cast<int>(static_cast<std::int64_t>(m_vecAverages[block]) * half / m_nPeak);
  };
  const HPEN shadow = plat::CreatePen(plat::PS_SOLID, 1, m_crShadow);
  const HPEN graph = plat::CreatePen(plat::PS_SOLID, 1, m_crGraph);
  const HPEN selection = plat::CreatePen(plat::PS_SOLID, 1, m_crSelection);
  // The shadow: a line through the columns' heights. A column is complete at its last sample.
  plat::SelectObject(dc, shadow);
  plat::MoveToEx(dc, rect.left, centre, nullptr);
  long column = 0;
  for (long s = m_nViewStart; s < Samples() && column < width; ++s) {
    // Columns are cut at multiples of the scale counted from sample 0, not from the view start: at
    // 65 per pixel and a view from 512, the first is drawn at sample 519.
    if (s % m_nSamplesPerPixel != m_nSamplesPerPixel - 1) continue;
    plat::LineTo(dc, rect.left + static_cast<int>(column), centre - height(s));
    ++column;
  }
  // The bars, half as high, in the selection's colour inside it.
  plat::SelectObject(dc, graph);
  column = 0;
  for (long s = m_nViewStart; s < Samples() && column < width; ++s) {
    if (s % m_nSamplesPerPixel != m_nSamplesPerPixel - 1) continue;
    plat::SelectObject(dc, s >= m_nSelectionStart && s < m_nSelectionEnd ? selection : graph);
    const int h = std::abs(height(s)) / 2;
    const int x = rect.left + static_cast<int>(column);
    plat::MoveToEx(dc, x, centre + h, nullptr);
    // LineTo leaves out its end point, so the - 1 gives 2 * h + 1 pixels and a silent column still
    // shows one.
    plat::LineTo(dc, x, centre - h - 1);
    ++column;
  }
  // Restoring first takes the pens out of the context; a selected pen must not be deleted.
  plat::RestoreDC(dc, saved);
  for (HPEN pen : {shadow, graph, selection}) plat::DeleteObject(pen);
}

void WaveData::StopPlayback() {
  if (!m_pPlayback) return;
  // Removed before the stop, so that stopping does not post WM_WAVE_PLAYED for a replay cut short.
  m_pPlayback->RemoveListener(this);
  m_pPlayback->Stop(0);
  delete m_pPlayback;
  m_pPlayback = nullptr;
  m_bPlaying = false;
}

void WaveData::OnSoundEvent(SoundEvent* event) {
  if (!event || event->m_iCode != SoundEvent::Stopped) return;
  m_bPlaying = false;
  // Posted, not sent: a parent that stops or replays in answer deletes the sound, whose callback
  // is still running here.
  plat::PostMessageW(plat::GetParent(m_hNotify), WM_WAVE_PLAYED, reinterpret_cast<WPARAM>(this),
                     reinterpret_cast<LPARAM>(m_hNotify));
}

void WaveData::PlaySelection(HWND window) {
  if (m_nLoaded != 1) return;
  StopPlayback();
  if (!SaveWaveSelection(m_strTempFile, m_nSelectionStart, m_nSelectionEnd, m_dwSamplesPerSec)) return;
  auto stream = std::make_unique<TStreamFile>();
  if (!stream->Open(m_strTempFile, plat::CFile::modeRead)) return;
  auto* resource = new TResourceSound(stream.release(), nullptr, 2, 0);
  m_hNotify = window;
  m_pPlayback = new TSound(GetSoundManager(), resource, 1, 0);
  m_pPlayback->AddListener(TMemberCallback<WaveData, SoundEvent>(this, &WaveData::OnSoundEvent), this);
  // Set before Play, so that a sound that ends at once is not marked as playing afterwards.
  m_bPlaying = true;
  m_pPlayback->Play(1);
}
