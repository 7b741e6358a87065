/*
 * Opens the output device, with one retry, and prepares its primary buffer. Create drops the old
 * device, asks the speech server to let go of the microphone if the first try fails, checks that
 * an output exists, sets the format and only then hands the device to the message beep. Release
 * detaches the beep before freeing the device it points to.
 */
#include "resources/TDirectSound.h"

#include "framework/base/Trace.h"
#include "platform/sound/MessageBeep.h"
#include "resources/SoundUserMessages.h"
#include "resources/TraceDSResult.h"

#include <atomic>

namespace {

const wchar_t kSource[] = L".\\DirectSound";

// Set once the enumeration has seen an output device; never cleared.
std::atomic<bool> g_bDeviceFound{false};

}  // namespace

TDirectSound::~TDirectSound() { Release(); }

int TDirectSound::NoSoundCard() {
  m_pPrimary.reset();
  m_pDirectSound.reset();
  SoundUserMessages::NoSoundCard(m_hMainWindow);
  TraceError(L"No Sound Card Installed");
  return 0;
}

int TDirectSound::Create(HWND mainWindow) {
  if (mainWindow != nullptr) m_hMainWindow = mainWindow;
  // One device at a time: a second creation replaces the first.
  if (m_pDirectSound) plat::SetMessageBeepDevice(nullptr);
  m_pPrimary.reset();
  m_pDirectSound.reset();
  int attempt = 0;
  Trace(L"Creating DirectSound");
  m_hrLast = plat::DirectSoundCreate(&m_pDirectSound);
  // At most two passes: attempt is 0 at first and 1 after the retry, and a second pass without a
  // device gives up with 0. A missing driver ends the loop at once.
  for (;;) {
    if (m_hrLast == DSERR_NODRIVER) return NoSoundCard();
    TraceDSResult(kSource, __LINE__, m_hrLast);
    if (m_pDirectSound) break;
    if (attempt == 1) {
      SoundUserMessages::ChannelInUse(m_hMainWindow);
      TraceError(L"DirectSound Uninitialized");
      return 0;
    }
    TraceError(L"[%d] DirectSoundCreate Failed First Try", attempt);
    attempt = 1;
    // The program's own microphone may hold the device: the speech server lets it go.
    m_pSpeechServer = m_speechServerSource ? m_speechServerSource() : nullptr;
    if (m_pSpeechServer) m_pSpeechServer->ServerSetMicOffPass(1);
    Trace(L"Creating DirectSound");
    m_hrLast = plat::DirectSoundCreate(&m_pDirectSound);
  }
  // The callback returns FALSE to stop at the first device found, and the flag spares later
  // creations the enumeration.
  if (!g_bDeviceFound) {
    plat::DirectSoundEnumerateW([](const std::wstring&, const std::wstring&) {
      g_bDeviceFound = true;
      return FALSE;
    });
    if (!g_bDeviceFound) return NoSoundCard();
  }
  TraceError(L"[%d] DirectSoundCreate Success", attempt);
  // SetFormat on the primary buffer needs the priority level; the level drops back to normal once
  // the format is set.
  TraceDSResult(kSource, __LINE__, m_pDirectSound->SetCooperativeLevel(m_hMainWindow, DSSCL_PRIORITY));
  DSBUFFERDESC desc;
  desc.dwSize = sizeof desc;
  desc.dwFlags = DSBCAPS_PRIMARYBUFFER;
  TraceDSResult(kSource, __LINE__, m_pDirectSound->CreateSoundBuffer(&desc, &m_pPrimary));
  if (m_pPrimary) {
    TraceDSResult(kSource, __LINE__, m_pPrimary->Play(0, 0, DSBPLAY_LOOPING));
    WAVEFORMATEX format;
    format.wFormatTag = WAVE_FORMAT_PCM;
    format.nChannels = 2;
    format.nSamplesPerSec = 44100;
    // 44100 frames of 4 bytes, each frame being 2 channels of 2 bytes.
    format.nAvgBytesPerSec = 176400;
    format.nBlockAlign = 4;
    format.wBitsPerSample = 16;
    TraceDSResult(kSource, __LINE__, m_pPrimary->SetFormat(&format));
  }
  TraceDSResult(kSource, __LINE__, m_pDirectSound->SetCooperativeLevel(m_hMainWindow, DSSCL_NORMAL));
  plat::SetMessageBeepDevice(m_pDirectSound.get());
  Trace(L"DirectSound Initialized");
  return 1;
}

void TDirectSound::Release() {
  Trace(L"DirectSound Release");
  if (m_pDirectSound) plat::SetMessageBeepDevice(nullptr);
  m_pPrimary.reset();
  m_pDirectSound.reset();
}
