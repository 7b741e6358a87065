/*
 * Tests the microphone and speakers with one shared set of buffers: recording fills them and
 * playback writes the same ones out. The wave callbacks only post messages, so counting, metering
 * and progress happen in the window's message handling. The block that completes a run calls
 * OnRecord or OnPlay again; both are toggles, and the second call closes the device.
 * m_nBlockCounter serves both directions, while m_nRecordedBlocks keeps the recorded length for
 * playback. A null wave handle means a closed device, and buffers must be taken back from the
 * devices before they are freed.
 */
#include "utilities/tallo/CAudioTestDlg.h"

#include <cstdio>
#include <cstring>

#include "platform/controls/ProgressControl.h"
#include "platform/controls/ResourceSource.h"
#include "platform/controls/SystemMenu.h"
#include "platform/controls/TrackBar.h"
#include "platform/controls/WindowIcon.h"
#include "platform/core/MessageBox.h"
#include "platform/core/SpecialFolders.h"
#include "platform/shell/HtmlHelp.h"
#include "platform/sound/AuxVolume.h"
#include "platform/sound/WaveIn.h"
#include "platform/sound/WaveOut.h"
#include "platform/window/IconMessages.h"
#include "platform/window/MessageApi.h"
#include "platform/window/ScreenApi.h"
#include "platform/window/SingleInstance.h"
#include "platform/window/WindowApi.h"
#include "utilities/tallo/AudioTestArithmetic.h"
#include "utilities/tallo/CAboutDlg.h"

namespace {

// The wave callbacks: they only pass the news to the dialog the buffer names.
void WaveInCallback(HWAVEIN, UINT message, DWORD_PTR, DWORD_PTR param1, DWORD_PTR) {
  if (message != MM_WIM_DATA) return;
  const auto* header = reinterpret_cast<const WAVEHDR*>(param1);
  // AllocateRecordBuffers stored the dialog in dwUser, so the header alone leads back to it. The
  // block is posted, not handled here, because its handling may close the very device that is
  // making this callback.
  const auto* dialog = reinterpret_cast<const CAudioTestDlg*>(header->dwUser);
  plat::PostMessageW(dialog->PostTarget(), WM_TALLO_RECORDED, param1, 0);
}

void WaveOutCallback(HWAVEOUT, UINT message, DWORD_PTR, DWORD_PTR param1, DWORD_PTR) {
  if (message != MM_WOM_DONE) return;
  const auto* header = reinterpret_cast<const WAVEHDR*>(param1);
  const auto* dialog = reinterpret_cast<const CAudioTestDlg*>(header->dwUser);
  plat::PostMessageW(dialog->PostTarget(), WM_TALLO_PLAYED, param1, 0);
}

std::wstring VersionText(MMVERSION version) {
  wchar_t text[16];
  // The major number is in the second byte and the minor in the lowest: 0x040A becomes "4.10". The
  // longest result, "255.255", fits the buffer.
  std::swprintf(text, 16, L"%d.%d", static_cast<int>((version >> 8) & 0xFF), static_cast<int>(version & 0xFF));
  return text;
}

}  // namespace

CAudioTestDlg::CAudioTestDlg() : CDialog(IDD_TALLO_DIALOG, nullptr) {}

CAudioTestDlg::~CAudioTestDlg() {
  // Destroyed here, so that this class's end (the volumes put back) runs.
  if (m_hWnd) DestroyWindow();
  // After OnDestroy has already released the audio, this second pass finds null handles and no
  // buffers and changes nothing.
  ReleaseAudio();
}

WAVEFORMATEX CAudioTestDlg::Format(int channels) const {
  WAVEFORMATEX format;
  format.wFormatTag = WAVE_FORMAT_PCM;
  // A channel count below 1 is treated as mono. With 8-bit samples the block size equals the
  // channel count, so mono needs 11,025 bytes a second and stereo 22,050.
  format.nChannels = static_cast<WORD>(channels < 1 ? 1 : channels);
  format.nSamplesPerSec = tallo::kSamplesPerSecond;
  format.wBitsPerSample = tallo::kBitsPerSample;
  format.nBlockAlign = static_cast<WORD>(format.nChannels * tallo::kBitsPerSample / 8);
  format.nAvgBytesPerSec = format.nSamplesPerSec * format.nBlockAlign;
  return format;
}

void CAudioTestDlg::SetItemText(int id, UINT stringId) {
  plat::SetWindowTextW(plat::GetDlgItem(m_hWnd, id), tallo::TalloString(stringId).c_str());
}

void CAudioTestDlg::EnableItem(int id, bool enable) { plat::EnableWindow(plat::GetDlgItem(m_hWnd, id), enable); }

void CAudioTestDlg::Message(UINT id, UINT icon) {
  plat::MessageBox(m_hWnd, tallo::TalloString(id), kTalloTitle, MB_OK | icon);
}

BOOL CAudioTestDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  m_hwndPost = m_hWnd;
  FindAuxVolumeDevice();
  SetWindowText(tallo::TalloString(107));
  const std::pair<int, UINT> texts[] = {{IDOK, 135},  {IDC_RECORD, 125},         {IDC_PLAY, 130},
                                        {IDC_CHECK_HARDWARE, 133}, {IDC_RECORD_VOLUME, 132}, {IDC_HELP_BUTTON, 134},
                                        {1017, 103}, {1018, 105}, {1019, 106}, {1020, 104}, {1023, 108}};
  for (const auto& [id, text] : texts) SetItemText(id, text);
  // The Record Volume button exists but is never shown.
  plat::ShowWindow(plat::GetDlgItem(m_hWnd, IDC_RECORD_VOLUME), SW_HIDE);
  const std::wstring about = tallo::TalloString(101);
  if (HMENU menu = plat::GetSystemMenu(m_hWnd, FALSE); menu && !about.empty()) {
    plat::AppendMenuW(menu, plat::MF_SEPARATOR, 0, nullptr);
    plat::AppendMenuW(menu, plat::MF_STRING, IDM_TALLO_ABOUTBOX, about.c_str());
  }
  m_hIcon = plat::LoadResourceIcon(IDI_TALLO_ICON);
  plat::SetWindowIcons(m_hWnd, m_hIcon);
  if (m_meter.Create(this, IDC_METER)) m_meter.SetRange(0, 100);
  plat::SendMessageW(plat::GetDlgItem(m_hWnd, IDC_PROGRESS), plat::PBM_SETRANGE, 0, MAKELPARAM(0, 100));
  AllocateRecordBuffers(tallo::kRecordMilliseconds);
  m_pVolumeDlg = std::make_unique<CRecordVolumeDlg>(this);
  // FindAuxVolumeDevice must have run before this, as it supplies the volume. Only the low word,
  // one channel's 16-bit value, is passed on.
  m_pVolumeDlg->CreateFor(this, LOWORD(m_dwLastVolume));
  if (m_pInstance) m_pInstance->ListenForWindow(m_hWnd);
  return TRUE;
}

LRESULT CAudioTestDlg::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_SYSCOMMAND: OnSysCommand(wParam, lParam); return 0;
    case WM_QUERYDRAGICON: return reinterpret_cast<LRESULT>(m_hIcon);
    // The pointer may belong to buffers freed since the message was posted, so OnRecordedBlock
    // checks it before reading through it.
    case WM_TALLO_RECORDED: OnRecordedBlock(reinterpret_cast<WAVEHDR*>(wParam)); return 0;
    case WM_TALLO_PLAYED: OnPlayedBlock(); return 0;
    case plat::WM_HSCROLL: OnHScroll(LOWORD(wParam), HIWORD(wParam)); return 0;
    default: return CDialog::WindowProc(msg, wParam, lParam);
  }
}

BOOL CAudioTestDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  switch (LOWORD(wParam)) {
    case IDC_RECORD: OnRecord(); return TRUE;
    case IDC_PLAY: OnPlay(); return TRUE;
    case IDC_CHECK_HARDWARE: OnCheckHardware(); return TRUE;
    case IDC_RECORD_VOLUME: OnRecordVolume(); return TRUE;
    case IDC_HELP_BUTTON: OnHelpButton(); return TRUE;
    default: return CDialog::OnCommand(wParam, lParam);
  }
}

void CAudioTestDlg::OnSysCommand(WPARAM id, LPARAM lParam) {
  // The system uses the low four bits of the id, so they are dropped before the comparison; the
  // menu entry's own id must have them clear.
  if ((id & 0xFFF0) == IDM_TALLO_ABOUTBOX) {
    CAboutDlg about(this);
    about.DoModal();
    return;
  }
  CDialog::WindowProc(WM_SYSCOMMAND, id, lParam);
}

void CAudioTestDlg::OnPaint() {
  if (plat::IsIconic(m_hWnd)) {
    plat::PaintMinimizedIcon(m_hWnd, m_hIcon);
    return;
  }
  if (!m_bFirstPaintDone) {
    // Marked first: the boxes below run their own loop, which paints this window again.
    m_bFirstPaintDone = true;
    // The speaker comes first: its findings go silently into m_output, and the report that
    // CheckMicrophone can reach reads both results.
    CheckSpeaker();
    CheckMicrophone();
    m_bReportRequested = false;
  }
  CDialog::OnPaint();
}

void CAudioTestDlg::OnDestroy() {
  CDialog::OnDestroy();
  ReleaseAudio();
  if (m_meter.GetSafeHwnd()) m_meter.DestroyWindow();
  // Puts back the volume of each device noted by FindAuxVolumeDevice, including those that the
  // slider never changed.
  for (const auto& [device, volume] : m_startVolumes) plat::auxSetVolume(device, volume);
}

// The checks.

void CAudioTestDlg::CheckSpeaker() {
  // Starts from fresh results and stops at the first failed step, so at most one flag is cleared
  // here. No box is shown; the report does that later.
  m_output = tallo::DeviceChecks{};
  if (plat::waveOutGetNumDevs() == 0) {
    m_output.present = false;
    return;
  }
  WAVEOUTCAPSW caps;
  const MMRESULT result = plat::waveOutGetDevCaps(WAVE_MAPPER, &caps, sizeof caps);
  if (result == MMSYSERR_NODRIVER) {
    m_output.driver = false;
    return;
  }
  if (result == MMSYSERR_NOMEM) {
    m_output.memory = false;
    return;
  }
  m_output.name = caps.szPname;
  m_output.version = VersionText(caps.vDriverVersion);
  // This capability bit stands for 11.025 kHz, mono, 8 bits, which is the format that Format(1)
  // asks for below.
  if (!(caps.dwFormats & WAVE_FORMAT_1M08)) {
    m_output.format = false;
    return;
  }
  // While the input is open, the output is not probed and its free flag keeps its initial value.
  if (m_hWaveIn) return;
  const WAVEFORMATEX format = Format(1);
  HWAVEOUT probe = nullptr;
  const MMRESULT opened = plat::waveOutOpen(&probe, WAVE_MAPPER, &format, reinterpret_cast<DWORD_PTR>(&WaveOutCallback),
                                            reinterpret_cast<DWORD_PTR>(this), CALLBACK_FUNCTION);
  // Only an output in use elsewhere clears the flag; other open errors leave it alone. A
  // successful probe is closed at once, so that StartPlayback can open the device itself.
  if (opened == MMSYSERR_ALLOCATED) m_output.free = false;
  if (opened == MMSYSERR_NOERROR) plat::waveOutClose(probe);
}

void CAudioTestDlg::CheckMicrophone() {
  m_input = tallo::DeviceChecks{};
  if (plat::waveInGetNumDevs() == 0) {
    m_input.present = false;
    Message(109, MB_ICONEXCLAMATION);
    return;
  }
  WAVEINCAPSW caps;
  const MMRESULT result = plat::waveInGetDevCapsW(WAVE_MAPPER, &caps, sizeof caps);
  if (result == MMSYSERR_NODRIVER) {
    m_input.driver = false;
    Message(122, MB_ICONINFORMATION);
    return;
  }
  if (result == MMSYSERR_NOMEM) {
    m_input.memory = false;
    Message(123, MB_ICONSTOP);
    return;
  }
  m_nInChannels = caps.wChannels;
  m_input.name = caps.szPname;
  m_input.version = VersionText(caps.vDriverVersion);
  if (!(caps.dwFormats & WAVE_FORMAT_1M08)) {
    m_input.format = false;
    Message(124, MB_ICONINFORMATION);
    return;
  }
  // An earlier check may have left the input open; opening it again would overwrite the handle,
  // and the first one could no longer be closed.
  if (m_hWaveIn) {
    ShowHardwareReport();
    return;
  }
  const WAVEFORMATEX format = Format(m_nInChannels);
  // Unlike the speaker's probe, this handle stays open: StartRecording uses it as it is, and
  // StopRecording closes it.
  const MMRESULT opened = plat::waveInOpen(&m_hWaveIn, WAVE_MAPPER, &format, reinterpret_cast<DWORD_PTR>(&WaveInCallback),
                                           reinterpret_cast<DWORD_PTR>(this), CALLBACK_FUNCTION);
  if (opened != MMSYSERR_NOERROR) m_hWaveIn = nullptr;
  if (opened == MMSYSERR_ALLOCATED) {
    m_input.free = false;
    return;
  }
  EnableItem(IDC_RECORD_VOLUME, m_nAuxDevice >= 0);
  ShowHardwareReport();
}

void CAudioTestDlg::ShowHardwareReport() {
  const std::wstring text = tallo::BuildHardwareReport(m_output, m_input, m_bReportRequested);
  if (text.empty()) return;
  plat::MessageBox(m_hWnd, text, tallo::TalloString(102).c_str(), MB_OK);
  // When the report was not asked for, as in the check at the first paint, a report that has text
  // also ends the message loop with code -1. OnCheckHardware sets the flag beforehand, so its
  // report is only shown.
  if (!m_bReportRequested) plat::PostQuitMessage(-1);
}

void CAudioTestDlg::OnCheckHardware() {
  m_bReportRequested = true;
  CheckSpeaker();
  CheckMicrophone();
}

// Recording.

void CAudioTestDlg::OnRecord() {
  // The second half of the toggle, reached from the button or from OnRecordedBlock after the last
  // block.
  if (m_bRecording) {
    StopRecording();
    SetItemText(IDC_RECORD, 125);
    EnableItem(IDC_PLAY, true);
    m_meter.SetValue(0);
    m_bRecording = false;
    return;
  }
  // The buffers are reused from run to run; FreeBuffers sets m_nBufferMs to 0, which makes this
  // line build them again.
  if (m_nBufferMs != tallo::kRecordMilliseconds) AllocateRecordBuffers(tallo::kRecordMilliseconds);
  SetItemText(IDC_RECORD, 126);
  EnableItem(IDC_PLAY, false);
  m_bRecording = true;
  // Both values belong to a single run: the meter starts from rest, and the silence test must not
  // see the loudest block of an earlier recording.
  m_nSmoothed = 0;
  m_ulLargestSum = 0;
  StartRecording();
}

void CAudioTestDlg::StartRecording() {
  WAVEINCAPSW caps;
  // If the query fails, the channel count from the last successful one stays in use.
  if (plat::waveInGetDevCapsW(WAVE_MAPPER, &caps, sizeof caps) == MMSYSERR_NOERROR) m_nInChannels = caps.wChannels;
  if (!m_hWaveIn) {
    const WAVEFORMATEX format = Format(m_nInChannels);
    const MMRESULT opened = plat::waveInOpen(&m_hWaveIn, WAVE_MAPPER, &format,
                                             reinterpret_cast<DWORD_PTR>(&WaveInCallback),
                                             reinterpret_cast<DWORD_PTR>(this), CALLBACK_FUNCTION);
    if (opened != MMSYSERR_NOERROR) m_hWaveIn = nullptr;
    if (opened == MMSYSERR_ALLOCATED) {
      Message(127, MB_ICONSTOP);
      return;
    }
  }
  // Each header must be prepared before it is queued. All of them are queued in list order before
  // the start, and RecordedBytes relies on that order when it joins the blocks.
  for (auto& buffer : m_buffers) {
    buffer->header.dwBytesRecorded = 0;
    plat::waveInPrepareHeader(m_hWaveIn, &buffer->header, sizeof(WAVEHDR));
    plat::waveInAddBuffer(m_hWaveIn, &buffer->header, sizeof(WAVEHDR));
  }
  plat::waveInStart(m_hWaveIn);
  // Resetting the counters after the start loses no block, because the callbacks only post and
  // their messages wait until this method has returned.
  m_nBlockCounter = 0;
  m_nRecordedBlocks = 0;
}

void CAudioTestDlg::StopRecording() {
  if (!m_hWaveIn) return;
  plat::waveInStop(m_hWaveIn);
  // The reset hands back the buffers still queued; without it, unpreparing them and closing the
  // device would fail as still in use. The returned blocks post messages too, but m_hWaveIn is
  // null by the time they are handled, so OnRecordedBlock drops them.
  plat::waveInReset(m_hWaveIn);
  for (auto& buffer : m_buffers) plat::waveInUnprepareHeader(m_hWaveIn, &buffer->header, sizeof(WAVEHDR));
  plat::waveInClose(m_hWaveIn);
  m_hWaveIn = nullptr;
}

// Compares addresses without reading through the pointer, so even a pointer to a freed buffer can
// be tested.
bool CAudioTestDlg::OwnsHeader(const WAVEHDR* header) const {
  for (const auto& buffer : m_buffers)
    if (&buffer->header == header) return true;
  return false;
}

void CAudioTestDlg::OnRecordedBlock(WAVEHDR* header) {
  if (!m_hWaveIn || !OwnsHeader(header)) return;
  // Decided before the counter rises: with 101 buffers it is true when the counter stands at 100,
  // for the 101st block.
  const bool last = m_nBlockCounter >= BufferCount() - 1;
  ++m_nBlockCounter;
  m_nRecordedBlocks = m_nBlockCounter;
  // Limits the count to the buffer's size, so the sum cannot run past its end.
  const std::size_t bytes = std::min<std::size_t>(header->dwBytesRecorded, header->dwBufferLength);
  const unsigned long sum = tallo::BlockSum(reinterpret_cast<const std::uint8_t*>(header->lpData), bytes);
  if (sum > m_ulLargestSum) m_ulLargestSum = sum;
  // A sum of 11,020 over 1,102 bytes is level 20, which moves a resting meter to (20 + 0) / 5 = 4.
  m_nSmoothed = tallo::SmoothLevel(tallo::BlockLevel(sum, bytes), m_nSmoothed);
  if (m_bRecording) m_meter.SetValue(m_nSmoothed);
  plat::SendMessageW(plat::GetDlgItem(m_hWnd, IDC_PROGRESS), plat::PBM_SETPOS,
                     static_cast<WPARAM>(tallo::ProgressPercent(m_nBlockCounter, BufferCount())), 0);
  if (!last) return;
  // m_bRecording is still set, so this call takes the stopping branch; the device is closed before
  // the box below can appear.
  OnRecord();
  if (m_ulLargestSum <= tallo::kSilentBlockSum)
    Message(LOWORD(m_dwVolume) <= 0x7FFF && m_nAuxDevice >= 0 ? 129 : 128, MB_ICONEXCLAMATION);
}

std::vector<std::uint8_t> CAudioTestDlg::RecordedBytes() const {
  std::vector<std::uint8_t> bytes;
  // Bounded by the blocks counted and by the buffers that exist, so the result is empty once the
  // buffers are freed, even if the counter is not 0.
  for (int i = 0; i < m_nRecordedBlocks && i < BufferCount(); ++i) {
    const WAVEHDR& header = m_buffers[static_cast<std::size_t>(i)]->header;
    bytes.insert(bytes.end(), header.lpData, header.lpData + std::min(header.dwBytesRecorded, header.dwBufferLength));
  }
  return bytes;
}

// Playback.

void CAudioTestDlg::OnPlay() {
  if (m_buffers.empty()) return;
  // The stopping half of the toggle, reached from the button or from OnPlayedBlock after the last
  // recorded block.
  if (m_bPlaying) {
    m_bPlaying = false;
    SetItemText(IDC_PLAY, 130);
    EnableItem(IDC_RECORD, true);
    StopPlayback();
    return;
  }
  m_bPlaying = true;
  SetItemText(IDC_PLAY, 126);
  EnableItem(IDC_RECORD, false);
  m_meter.SetValue(0);
  StartPlayback();
}

void CAudioTestDlg::StartPlayback() {
  WAVEOUTCAPSW caps;
  if (plat::waveOutGetDevCaps(WAVE_MAPPER, &caps, sizeof caps) == MMSYSERR_NOERROR) m_nOutChannels = caps.wChannels;
  if (!m_hWaveOut) {
    const WAVEFORMATEX format = Format(m_nOutChannels);
    const MMRESULT opened = plat::waveOutOpen(&m_hWaveOut, WAVE_MAPPER, &format,
                                              reinterpret_cast<DWORD_PTR>(&WaveOutCallback),
                                              reinterpret_cast<DWORD_PTR>(this), CALLBACK_FUNCTION);
    if (opened != MMSYSERR_NOERROR) m_hWaveOut = nullptr;
    if (opened == MMSYSERR_ALLOCATED) {
      Message(131, MB_ICONSTOP);
      return;
    }
  }
  // The output is held while the blocks are queued, so no sound starts until the whole list is in
  // place and waveOutRestart releases it.
  plat::waveOutPause(m_hWaveOut);
  for (auto& buffer : m_buffers) {
    plat::waveOutPrepareHeader(m_hWaveOut, &buffer->header, sizeof(WAVEHDR));
    // Every buffer is queued, recorded or not; OnPlayedBlock ends the run at the recorded count,
    // so after a recording of 3 blocks the others are taken back by StopPlayback.
    plat::waveOutWrite(m_hWaveOut, &buffer->header, sizeof(WAVEHDR));
  }
  m_nBlockCounter = 0;
  plat::waveOutRestart(m_hWaveOut);
}

void CAudioTestDlg::StopPlayback() {
  if (!m_hWaveOut) return;
  plat::waveOutPause(m_hWaveOut);
  // The reset returns the queued blocks so that they can be unprepared. Their messages arrive when
  // m_hWaveOut is already null, and OnPlayedBlock ignores them instead of toggling playback on
  // again.
  plat::waveOutReset(m_hWaveOut);
  for (auto& buffer : m_buffers) plat::waveOutUnprepareHeader(m_hWaveOut, &buffer->header, sizeof(WAVEHDR));
  plat::waveOutClose(m_hWaveOut);
  m_hWaveOut = nullptr;
}

void CAudioTestDlg::OnPlayedBlock() {
  if (m_nRecordedBlocks == 0 || !m_hWaveOut) return;
  ++m_nBlockCounter;
  plat::SendMessageW(plat::GetDlgItem(m_hWnd, IDC_PROGRESS), plat::PBM_SETPOS,
                     static_cast<WPARAM>(tallo::ProgressPercent(m_nBlockCounter, m_nRecordedBlocks)), 0);
  // The counter climbs by one from 0, so it meets the recorded count exactly once in a run.
  if (m_nBlockCounter == m_nRecordedBlocks) OnPlay();
}

// Buffers.

void CAudioTestDlg::AllocateRecordBuffers(int milliseconds) {
  // This also stops and closes both devices, so a recording or playback under way does not survive
  // a new allocation.
  FreeBuffers();
  const int count = tallo::BufferCount(milliseconds, m_nInChannels);
  for (int i = 0; i < count; ++i) {
    // Each buffer is allocated separately because the devices and the posted messages hold its
    // header's address, which must not move when the vector grows.
    auto buffer = std::make_unique<Buffer>();
    // Unsigned 8-bit sound rests at 128, so a part that is never recorded stays quiet; zeros would
    // be full deflection.
    buffer->data.assign(tallo::kBufferBytes, static_cast<char>(tallo::kSilence));
    buffer->header.lpData = buffer->data.data();
    buffer->header.dwBufferLength = tallo::kBufferBytes;
    buffer->header.dwUser = reinterpret_cast<DWORD_PTR>(this);
    m_buffers.push_back(std::move(buffer));
  }
  m_nBufferMs = milliseconds;
}

void CAudioTestDlg::FreeBuffers() {
  // The devices hold pointers into the buffers until they are reset, so both must be stopped
  // before the memory goes.
  StopRecording();
  StopPlayback();
  m_buffers.clear();
  m_nBufferMs = 0;
}

void CAudioTestDlg::ReleaseAudio() {
  if (m_pVolumeDlg && m_pVolumeDlg->GetSafeHwnd()) m_pVolumeDlg->DestroyWindow();
  m_pVolumeDlg.reset();
  // The flags are cleared directly, since stopping through OnRecord or OnPlay would also change
  // controls of a window that may already be gone.
  m_bRecording = false;
  m_bPlaying = false;
  FreeBuffers();
}

// Record volume.

void CAudioTestDlg::FindAuxVolumeDevice() {
  m_nAuxDevice = -1;
  const UINT count = plat::auxGetNumDevs();
  for (UINT i = 0; i < count; ++i) {
    AUXCAPSW caps;
    if (plat::auxGetDevCapsW(i, &caps, sizeof caps) != MMSYSERR_NOERROR) continue;
    // Only a device of the microphone kind that has a volume control is considered.
    if (caps.wTechnology != plat::kAuxMicrophoneTechnology || !(caps.dwSupport & AUXCAPS_VOLUME)) continue;
    DWORD volume = 0;
    if (plat::auxGetVolume(i, &volume) == MMSYSERR_NOERROR) {
      m_startVolumes[i] = volume;
      m_dwVolume = volume;
      m_dwLastVolume = volume;
    }
    // The first match is the one that SetRecordVolume changes, even if its volume could not be
    // read; later matches are only noted for restoring.
    if (m_nAuxDevice < 0) m_nAuxDevice = static_cast<int>(i);
  }
}

bool CAudioTestDlg::SetRecordVolume(DWORD volume) {
  if (m_nAuxDevice < 0) return false;
  return plat::auxSetVolume(static_cast<UINT>(m_nAuxDevice), volume) == MMSYSERR_NOERROR;
}

void CAudioTestDlg::OnHScroll(int code, int position) {
  if (code != plat::SB_THUMBTRACK) return;
  // The factor copies the position into both words, setting left and right alike: 0x8000 becomes
  // 0x80008000. The largest position, 0xFFFF, gives 0xFFFFFFFF and still fits.
  m_dwVolume = static_cast<DWORD>(position) * 0x10001u;
  SetRecordVolume(m_dwVolume);
}

void CAudioTestDlg::OnRecordVolume() {
  if (!m_pVolumeDlg || !m_pVolumeDlg->GetSafeHwnd()) return;
  RECT rc;
  m_pVolumeDlg->GetWindowRect(&rc);
  const SIZE screen = plat::GetScreenSize();
  const int width = rc.right - rc.left;
  const int height = rc.bottom - rc.top;
  // Centres the dialog and keeps its size and stacking: one 300 wide on a screen of 1024 starts at
  // (1024 - 300) / 2 = 362.
  plat::SetWindowPos(m_pVolumeDlg->GetSafeHwnd(), nullptr, (screen.cx - width) / 2, (screen.cy - height) / 2, 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER);
  m_pVolumeDlg->ShowWindow(SW_SHOW);
}

// Help.

void CAudioTestDlg::OnHelpButton() {
  const std::wstring program = plat::GetProgramFilePath();
  const std::size_t slash = program.rfind(L'\\');
  // The help file is looked for beside the program, whatever the current folder is.
  const std::wstring folder = slash == std::wstring::npos ? std::wstring() : program.substr(0, slash);
  plat::HtmlHelp(m_hWnd, folder + L"\\TALLO.chm", HH_DISPLAY_TOPIC, 0);
}
