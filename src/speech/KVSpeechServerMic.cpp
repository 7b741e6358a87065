// CKVSpeechServer: the recogniser's own microphone and the wave-buffer mode.
#include "framework/base/Trace.h"
#include "framework/base/WinApp.h"
#include "platform/core/Clock.h"
#include "platform/speech/AsrApi.h"
#include "platform/window/CWnd.h"
#include "platform/window/MessageApi.h"
#include "speech/CKVSpeechServer.h"

namespace {

// The largest piece that ServerPassWaveBuffer hands over in one call.
constexpr DWORD kWaveChunk = 16280;

// All sounds and movies stop before the recogniser takes the sound.
void StopMediaForRecognizer() {
  // SendMessage returns only after the frame has handled the message, so the request is dealt with
  // before the acquisition opens. Without a main frame nothing is sent.
  if (plat::CWnd* frame = GetMainFrame()) plat::SendMessageW(frame->GetSafeHwnd(), WM_APP + 6, 0, 0);
}

}  // namespace

// Gain control, acquisition and start have to succeed in this order; the first error is reported
// under the caller's caption and returned. The format is null for the recogniser's own microphone.
DWORD CKVSpeechServer::AcqOpenAndStart(const plat::AsrWaveFormat* format, DWORD acquisition,
                                       const std::wstring& caption) {
  DWORD result = SetParameter(plat::kAsrParamAgc, m_nAgc);
  if (result != 0) {
    ReportError(result, caption, L"asrRecSetParameter");
    return result;
  }
  result = plat::asrRecAcqOpen(m_hRec, format, acquisition);
  if (result != 0) {
    ReportError(result, caption, L"asrRecAcqOpen");
    return result;
  }
  result = plat::asrRecStart(m_hRec, m_hSpeechWnd, 0);
  if (result != 0) ReportError(result, caption, L"asrRecStart");
  return result;
}

// Returns 0 when the microphone is on or the call had nothing to start, 1 on failure. In status 3
// it only changes to 2, and ServerSetMicOff changes 2 back to 3: the wish is noted and the
// recogniser is left alone. With force the old status is forgotten and the start is made
// regardless.
int CKVSpeechServer::ServerSetMicOn(int force) {
  if (force) {
    m_nMicStatus = 0;
  } else if (m_nMicStatus != 0) {
    if (m_nMicStatus == 3) m_nMicStatus = 2;
    return 0;
  }
  StopMediaForRecognizer();
  Trace(L"KVSS: ServerSetMicOn\n");
  m_nMicStatus = 1;
  if (AcqOpenAndStart(nullptr, plat::kAsrAcqOwnMicrophone, L"ServerSetMicOn") == 0) return 0;
  // A microphone that did not come on is off: switching it off later waits for nothing.
  plat::asrRecAcqClose(m_hRec);
  m_nMicStatus = 0;
  return 1;
}

int CKVSpeechServer::ServerSetMicOff() {
  TraceError(L">> ServerSetMicOff\n");
  TraceError(L"MicStatus: %d\n", m_nMicStatus);
  switch (m_nMicStatus) {
    case 1: {
      TraceError(L"KVMic_On\n");
      Trace(L"KVSS: ServerSetMicOff\n");
      // Cleared before the waits, which dispatch messages: a nested ServerSetMicOff then finds 0
      // and returns at once instead of breaking twice.
      m_nMicStatus = 0;
      WaitWhileState(plat::kAsrStateRecover);
      ReportError(plat::asrRecBreak(m_hRec), L"ServerSetMicOff", L"asrRecBreak");
      // The acquisition is closed only once the recogniser has come to rest after the break, or
      // the wait has run out.
      WaitForState2(plat::kAsrStateIdle, plat::kAsrStateEmptyIdle);
      const DWORD closed = plat::asrRecAcqClose(m_hRec);
      if (closed != 0) {
        ReportError(closed, L"ServerSetMicOff", L"asrRecAcqClose");
        return 1;
      }
      const DWORD start = plat::MessageClockNow();
      WaitForState2(plat::kAsrStateBoot, plat::kAsrStateMute);
      TraceError(L"KVSS:ServerSetMicOff BOOT or MUTE %d\n", static_cast<int>(plat::MessageClockNow() - start));
      return 0;
    }
    case 2:
      TraceError(L"KVMic_PausedWasOn\n");
      m_nMicStatus = 3;
      return 0;
    case 4:
      TraceError(L"Calling ServerSetMicOffWave\n");
      return ServerSetMicOffWave();
    case 5:
      TraceError(L"Calling ServerSetMicOffPass\n");
      return ServerSetMicOffPass(0);
    default:
      TraceError(L"default\n");
      return 0;
  }
}

int CKVSpeechServer::ServerSetMicOnWave() {
  // The own microphone has to be off before wave buffers can take its place. Status 4 means that
  // this mode is already running, so nothing is opened twice.
  if (m_nMicStatus == 1) ServerSetMicOff();
  if (m_nMicStatus == 4) return 0;
  if (m_nMicStatus == 5) ServerSetMicOffPass(0);
  StopMediaForRecognizer();
  Trace(L"KVSS: ServerSetMicOnWave\n");
  // Used when no format is listed: mono with 2 bytes a sample, so 11025 * 2 = 22050 bytes a
  // second.
  const plat::AsrWaveFormat fallback{plat::kWaveFormatPcm, 1, 11025, 22050, 2};
  const plat::AsrWaveFormat* format = m_vecWaveFormats.empty() ? &fallback : &m_vecWaveFormats.front();
  if (AcqOpenAndStart(format, plat::kAsrAcqWaveBuffers, L"ServerSetMicOnWave") != 0) return 1;
  m_nMicStatus = 4;
  return 0;
}

int CKVSpeechServer::ServerSetMicOffWave() {
  TraceError(L">> ServerSetMicOffWave\n");
  if (m_nMicStatus != 4) return 0;
  Trace(L"KVSS: ServerSetMicOffWave\n");
  // As in ServerSetMicOff, cleared before the waits, so that a nested call returns at the check
  // above.
  m_nMicStatus = 0;
  WaitWhileState(plat::kAsrStateRecover);
  DWORD mode = 0;
  const DWORD got = plat::asrRecGetMode(m_hRec, &mode);
  if (got != 0) ReportError(got, L"m_GetRecMode", L"asrRecGetMode");
  // Continuous mode is ended with a break, the other modes with a stop; a mode that can't be read
  // is treated like the latter.
  if (got == 0 && mode == plat::kAsrModeContinuous) {
    ReportError(plat::asrRecBreak(m_hRec), L"ServerSetMicOffWave", L"asrRecBreak");
  } else {
    ReportError(plat::asrRecStop(m_hRec), L"ServerSetMicOffWave", L"asrRecStop");
  }
  WaitForState2(plat::kAsrStateIdle, plat::kAsrStateEmptyIdle);
  const DWORD closed = plat::asrRecAcqClose(m_hRec);
  if (closed != 0) {
    ReportError(closed, L"ServerSetMicOffWave", L"asrRecAcqClose");
    return 1;
  }
  return 0;
}

// Feeds the sound in pieces of at most kWaveChunk bytes: 40000 bytes make 2 chunks of 16280 and a
// rest of 7440. The data must hold size bytes. The first refusal ends the call with 1, and the
// pieces before it have already been handed over.
int CKVSpeechServer::ServerPassWaveBuffer(const void* data, DWORD size) {
  const DWORD chunks = size / kWaveChunk;
  const DWORD remainder = size % kWaveChunk;
  Trace(L"KVSS: ServerPassWaveBuffer - Started\n");
  Trace(L"KVSS: ServerPassWaveBuffer - %d chunks, %d bytes left\n", static_cast<int>(chunks), static_cast<int>(remainder));
  const auto* bytes = static_cast<const std::uint8_t*>(data);
  if (size >= kWaveChunk) {
    for (DWORD i = 0; i < chunks; ++i) {
      const DWORD result = plat::asrRecAcqWaveBuffer(m_hRec, bytes + static_cast<std::size_t>(i) * kWaveChunk, kWaveChunk);
      if (result != 0) {
        ReportError(result, L"ServerPassWaveBuffer", plat::Format(L"asrRecAcqWaveBuffer(%d)", static_cast<int>(i)));
        return 1;
      }
    }
    // An exact multiple still makes this call, with 0 bytes: 32560 gives 2 chunks and no rest.
    const DWORD result =
        plat::asrRecAcqWaveBuffer(m_hRec, bytes + static_cast<std::size_t>(chunks) * kWaveChunk, remainder);
    if (result != 0) {
      ReportError(result, L"ServerPassWaveBuffer", L"asrRecAcqWaveBuffer(!)");
      return 1;
    }
  } else {
    const DWORD result = plat::asrRecAcqWaveBuffer(m_hRec, bytes, size);
    if (result != 0) {
      ReportError(result, L"ServerPassWaveBuffer", L"asrRecAcqWaveBuffer");
      return 1;
    }
  }
  Trace(L"KVSS: ServerPassWaveBuffer - Passed\n");
  return 0;
}
