// The microphone and speaker test's main window (template 102). At its first paint it checks
// the sound output and input and reports problems (a failing first report ends the program);
// the user records up to ten seconds into 1,102-byte buffers, watching the level meter, and
// plays the recording back. The wave devices report on their own threads; their callbacks only
// post WM_APP+1 (a recorded block) or WM_APP+2 (a played block) to this window, and all buffer
// handling happens here. Volumes it changed are put back when it goes.
#pragma once

#include <atomic>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/controls/Dialog.h"
#include "platform/sound/WaveTypes.h"
#include "utilities/tallo/CRecordVolumeDlg.h"
#include "utilities/tallo/HardwareReport.h"
#include "utilities/tallo/LevelMeter.h"

namespace plat {
class CSingleInstance;
}

inline constexpr UINT IDD_TALLO_DIALOG = 102;
inline constexpr int IDC_RECORD = 1002;
inline constexpr int IDC_PROGRESS = 1003;
inline constexpr int IDC_METER = 1005;
inline constexpr int IDC_PLAY = 1007;
inline constexpr int IDC_CHECK_HARDWARE = 1011;
inline constexpr int IDC_RECORD_VOLUME = 1012;
inline constexpr int IDC_HELP_BUTTON = 1013;
inline constexpr UINT IDM_TALLO_ABOUTBOX = 0x0010;
inline constexpr UINT IDI_TALLO_ICON = 128;
inline constexpr UINT WM_TALLO_RECORDED = WM_APP + 1;
inline constexpr UINT WM_TALLO_PLAYED = WM_APP + 2;

// The title of the program's message boxes.
inline constexpr const wchar_t* kTalloTitle = L"tallo";

class CAudioTestDlg : public plat::CDialog {
 public:
  CAudioTestDlg();
  ~CAudioTestDlg() override;

  // The running copy's guard: once the window exists, restore requests of later copies reach it.
  void SetSingleInstance(plat::CSingleInstance* instance) { m_pInstance = instance; }

  BOOL OnInitDialog() override;

  void OnRecord();
  void OnPlay();
  void OnCheckHardware();
  void OnRecordVolume();
  void OnHelpButton();
  // A trackbar's move: a dragged thumb (SB_THUMBTRACK) sets the volume to its position.
  void OnHScroll(int code, int position);

  // What the tests look at.
  bool IsRecording() const { return m_bRecording; }
  bool IsPlaying() const { return m_bPlaying; }
  int BufferCount() const { return static_cast<int>(m_buffers.size()); }
  int BlockCounter() const { return m_nBlockCounter; }
  int RecordedBlocks() const { return m_nRecordedBlocks; }
  int SmoothedLevel() const { return m_nSmoothed; }
  unsigned long LargestBlockSum() const { return m_ulLargestSum; }
  DWORD CurrentVolume() const { return m_dwVolume; }
  int RecordVolumeDevice() const { return m_nAuxDevice; }
  const tallo::DeviceChecks& OutputChecks() const { return m_output; }
  const tallo::DeviceChecks& InputChecks() const { return m_input; }
  const tallo::LevelMeter& Meter() const { return m_meter; }
  CRecordVolumeDlg& RecordVolumeDialog() { return *m_pVolumeDlg; }
  // The bytes of the recorded blocks, in order.
  std::vector<std::uint8_t> RecordedBytes() const;

  HICON GetIcon() const { return m_hIcon; }

  // The window the wave callbacks post to.
  HWND PostTarget() const { return m_hwndPost.load(); }

 protected:
  LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnPaint() override;
  void OnDestroy() override;

 private:
  struct Buffer {
    WAVEHDR header;
    std::vector<char> data;
  };

  void OnSysCommand(WPARAM id, LPARAM lParam);
  void OnRecordedBlock(WAVEHDR* header);
  void OnPlayedBlock();

  void CheckSpeaker();
  void CheckMicrophone();
  void ShowHardwareReport();
  void Message(UINT id, UINT icon);

  void StartRecording();
  void StopRecording();
  void StartPlayback();
  void StopPlayback();
  void AllocateRecordBuffers(int milliseconds);
  void FreeBuffers();
  void ReleaseAudio();
  bool OwnsHeader(const WAVEHDR* header) const;

  void FindAuxVolumeDevice();
  bool SetRecordVolume(DWORD volume);

  WAVEFORMATEX Format(int channels) const;
  void SetItemText(int id, UINT stringId);
  void EnableItem(int id, bool enable);

  HICON m_hIcon = nullptr;  // icon 128, shared
  tallo::LevelMeter m_meter;
  std::unique_ptr<CRecordVolumeDlg> m_pVolumeDlg;
  plat::CSingleInstance* m_pInstance = nullptr;
  std::atomic<HWND> m_hwndPost{nullptr};

  int m_nInChannels = 1;
  int m_nOutChannels = 1;
  std::vector<std::unique_ptr<Buffer>> m_buffers;
  int m_nBufferMs = 0;
  HWAVEIN m_hWaveIn = nullptr;
  HWAVEOUT m_hWaveOut = nullptr;
  bool m_bRecording = false;
  bool m_bPlaying = false;
  int m_nBlockCounter = 0;
  int m_nRecordedBlocks = 0;
  int m_nSmoothed = 0;
  unsigned long m_ulLargestSum = 0;
  bool m_bFirstPaintDone = false;
  bool m_bReportRequested = false;
  tallo::DeviceChecks m_output;
  tallo::DeviceChecks m_input;

  int m_nAuxDevice = -1;
  DWORD m_dwVolume = 0;
  DWORD m_dwLastVolume = 0;
  std::map<UINT, DWORD> m_startVolumes;
};
