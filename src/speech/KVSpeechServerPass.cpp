// CKVSpeechServer: the live pass through the program's own wave input, pause and resume.
#include "framework/base/Trace.h"
#include "platform/window/MessageApi.h"
#include "platform/core/Text.h"
#include "platform/speech/AsrApi.h"
#include "speech/CKVSpeechServer.h"
#include "speech/KVWaveIn.h"

// Runs the live pass, in which the program's own wave input feeds the recogniser while a file is
// recorded. ServerSetMicOnPass first ends a running microphone mode, then reads the database's
// wave formats, opens the device with the first one that works, and opens and starts the
// recogniser's acquisition; a failure closes what it had opened and returns 1. ServerSetMicOffPass
// breaks the recogniser, closes the device and then the acquisition. They share m_nMicStatus,
// whose paused values 2, 3 and 6 tell ResumeMic what to restore.
int CKVSpeechServer::ServerSetMicOnPass(const std::wstring& fileName) {
  switch (m_nMicStatus) {
    case 1: ServerSetMicOff(); break;
    case 4: ServerSetMicOffWave(); break;
    case 2:
    case 3: m_nMicStatus = 6; return 0;
    case 5: return 0;
    default: break;
  }
  const std::string ansiName = plat::ToAnsi(fileName).substr(0, 255);
  SetWaveInFileName(ansiName);
  Trace(L"KVSS: ServerSetMicOnPass - '%S'\n", ansiName);
  m_strRecordFile = fileName;

  DWORD count = 0;
  plat::asrDbGetInfo(m_hDb, plat::kAsrInfoWaveFormatCount, &count, nullptr);
  DWORD size = 0;
  DWORD result = plat::asrDbGetInfo(m_hDb, plat::kAsrInfoWaveFormats, nullptr, &size);
  if (result != 0) {
    ReportError(result, L"ServerSetMicOnPass", L"asrDbGetInfo 1");
    return 1;
  }
  // The size is in bytes, so it is divided down to whole entries. With no formats the second query
  // is skipped, the loop below opens nothing and the method returns 1.
  m_vecWaveFormats.assign(size / sizeof(plat::AsrWaveFormat), plat::AsrWaveFormat{});
  DWORD length = static_cast<DWORD>(m_vecWaveFormats.size() * sizeof(plat::AsrWaveFormat));
  result = m_vecWaveFormats.empty() ? 0 : plat::asrDbGetInfo(m_hDb, plat::kAsrInfoWaveFormats, m_vecWaveFormats.data(), &length);
  if (result != 0) {
    m_vecWaveFormats.clear();
    ReportError(result, L"ServerSetMicOnPass", L"asrDbGetInfo 2");
    return 1;
  }

  const plat::AsrWaveFormat* opened = nullptr;
  for (plat::AsrWaveFormat& format : m_vecWaveFormats) {
    // Two bytes per sample frame are forced on each format: 16000 samples a second make 32000
    // bytes a second.
    format.nBlockAlign = 2;
    format.nAvgBytesPerSec = 2 * format.nSamplesPerSec;
    const int attempt = OpenWaveIn(format, m_hSpeechWnd);
    // This points into m_vecWaveFormats, so the vector must stay unchanged until asrRecAcqOpen has
    // had it.
    if (attempt == 0) opened = &format;
    // Only -2 moves on to the next format; success or another error ends the search.
    if (attempt != -2) break;
  }
  if (!opened) {
    m_vecWaveFormats.clear();
    return 1;
  }
  result = plat::asrRecAcqOpen(m_hRec, opened, plat::kAsrAcqLivePass);
  if (result != 0) {
    ReportError(result, L"ServerSetMicOnPass", L"asrRecAcqOpen");
    CloseWaveIn();  // the device is not left held by a pass that never ran
    return 1;
  }
  result = plat::asrRecStart(m_hRec, m_hSpeechWnd, 0);
  if (result != 0) {
    ReportError(result, L"ServerSetMicOnPass", L"asrRecStart");
    CloseWaveIn();
    plat::asrRecAcqClose(m_hRec);
    return 1;
  }
  m_nMicStatus = 5;
  return 0;
}

int CKVSpeechServer::ServerSetMicOffPass(int force) {
  TraceError(L">> ServerSetMicOffPass\n");
  if (force && m_nMicStatus != 5) {
    // Nothing of the live pass runs: whatever does run ends its own way, and a wave input left
    // open by an earlier pass closes; the recogniser is not waited for.
    TraceError(L"Forcing ServerSetMicOffPass\n");
    if (m_nMicStatus == 1 || m_nMicStatus == 4) ServerSetMicOff();
    m_nMicStatus = 0;
    return IsWaveInOpen() && CloseWaveIn() != 0 ? 1 : 0;
  }
  if (force) {
    TraceError(L"Forcing ServerSetMicOffPass\n");
  } else if (m_nMicStatus == 5) {
    TraceError(L"KVMic_PassLive\n");
  } else if (m_nMicStatus == 6) {
    TraceError(L"KVMic_PausedWasLiveOn\n");
    // A paused pass has no device to close. With 3, ResumeMic just goes back to 0 and the pass is
    // not restarted.
    m_nMicStatus = 3;
    return 0;
  } else {
    TraceError(L"default\n");
    return 0;
  }
  Trace(L"KVSS: ServerSetMicOffPass\n");
  m_nMicStatus = 0;
  WaitWhileState(plat::kAsrStateRecover);
  ReportError(plat::asrRecBreak(m_hRec), L"ServerSetMicOffPass", L"asrRecBreak");
  if (CloseWaveIn() != 0) {
    ReportError(static_cast<DWORD>(-1), L"ServerSetMicOffPass", L"CloseWaveIn");
    return 1;
  }
  WaitForState2(plat::kAsrStateIdle, plat::kAsrStateEmptyIdle);
  const DWORD closed = plat::asrRecAcqClose(m_hRec);
  if (closed != 0) {
    ReportError(closed, L"ServerSetMicOffPass", L"asrRecAcqClose");
    return 1;
  }
  const DWORD start = plat::MessageClockNow();
  WaitForState2(plat::kAsrStateBoot, plat::kAsrStateMute);
  TraceError(L"KVSS:ServerSetMicOff BOOT or MUTE %d\n", static_cast<int>(plat::MessageClockNow() - start));
  return 0;
}

int CKVSpeechServer::ServerPauseMic() {
  Trace(L"KVSS: ServerPauseMic\n");
  switch (m_nMicStatus) {
    case 0: m_nMicStatus = 3; break;
    case 1:
      ServerSetMicOff();
      m_nMicStatus = 2;
      break;
    case 5:
      ServerSetMicOffPass(0);
      // Set after the call, because ServerSetMicOffPass leaves the status at 0.
      m_nMicStatus = 6;
      break;
    default: break;
  }
  return 0;
}

int CKVSpeechServer::ResumeMic() {
  Trace(L"KVSS: ResumeMic\n");
  switch (m_nMicStatus) {
    case 2:
      m_nMicStatus = 0;
      ServerSetMicOn(0);
      break;
    case 3: m_nMicStatus = 0; break;
    // The status is still 6 here, which ServerSetMicOnPass lets through to its opening steps. It
    // becomes 5 on success and stays 6 if opening fails, so resuming can be tried again.
    case 6: ServerSetMicOnPass(m_strRecordFile); break;
    default: break;
  }
  return 0;
}
