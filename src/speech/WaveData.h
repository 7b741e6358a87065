// The wave data behind one waveform window: a 16-bit mono WAV file reduced to block averages,
// the span that holds the speech, the drawing of the waveform with its selection, and the
// selection written as a WAV file of its own.
#pragma once

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/draw/GdiTypes.h"
#include "platform/window/WinUser.h"

class TSound;
struct SoundEvent;

// Posted to the window's parent when a replayed selection ends (wParam the wave data, lParam the window).
inline constexpr UINT WM_WAVE_PLAYED = WM_APP + 24;

class WaveData {
 public:
  WaveData();
  ~WaveData();
  WaveData(const WaveData&) = delete;
  WaveData& operator=(const WaveData&) = delete;

  // Reads the file (never creating it); an empty path leaves nothing loaded (0), a file that
  // is not 16-bit mono PCM RIFF/WAVE a failed load (-1).
  void LoadWave(const std::wstring& path);
  // The same from the bytes of a whole file.
  void LoadWaveBytes(const std::uint8_t* bytes, std::size_t size);
  // Writes samples first to last (clamped to the sound) at the rate, taking every step-th
  // sample when the rate divides the file's; false when nothing was written.
  bool SaveWaveSelection(const std::wstring& path, long first, long last, DWORD rate);
  void Paint(HDC dc, const RECT& rect) const;
  // Writes the selection to the temporary file and plays it; the window's parent hears the end.
  void PlaySelection(HWND window);
  void StopPlayback();
  bool IsPlaying() const { return m_bPlaying.load(); }
  // Releases the data and deletes the temporary file; nothing is loaded afterwards.
  void Clear();
  // Rounds the speech start (and the view start) down to whole windows of 32 blocks.
  void RoundSpanToWindows();

  int m_nLoaded = 0;
  DWORD m_dwSamplesPerSec = 0;
  WORD m_wFormatTag = 0;
  WORD m_wChannels = 0;
  WORD m_wBlockAlign = 0;
  WORD m_wBitsPerSample = 0;
  std::vector<std::int16_t> m_vecSamples;
  long m_nBlockSize = 16;
  std::vector<std::int32_t> m_vecAverages;  // one per block, then a trailing 0
  std::int32_t m_nPeak = 0;
  std::int32_t m_nThreshold = 0;
  long m_nSpeechStart = 0;
  long m_nSpeechEnd = 0;
  long m_nSpeechDuration = 0;
  long m_nViewStart = 0;
  long m_nSamplesPerPixel = 16;
  long m_nSelectionStart = 0;
  long m_nSelectionEnd = 0;
  std::wstring m_strTempFile;
  COLORREF m_crBackground = RGB(192, 191, 222);
  COLORREF m_crGraph = RGB(27, 94, 165);
  COLORREF m_crSelection = RGB(0, 162, 255);
  COLORREF m_crShadow = RGB(11, 73, 134);
  TSound* m_pPlayback = nullptr;
  std::atomic<bool> m_bPlaying{false};
  HWND m_hNotify = nullptr;

 private:
  void OnSoundEvent(SoundEvent* event);
  void Release();
  void FindSpeech();
  long Samples() const { return static_cast<long>(m_vecSamples.size()); }
};
