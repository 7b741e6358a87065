// The debug panel's four small modal dialogs: the movie stretch of the state being shown (283),
// an animated object (284, shown empty: it changes nothing), the engine's keys (286) and the
// state, loop counter and next state (287). Each reads the engine's data when it is made and
// changes it only on a valid OK.
#pragma once

#include <cstdint>
#include <string>

#include "platform/controls/Dialog.h"
#include "sims/SimsStateList.h"
#include "sims/SimsTypes.h"

class CSimsManagerBase;

class CSimsDebugVideoDlg final : public plat::CDialog {
 public:
  static constexpr int kStateId = 1651;
  static constexpr int kStart = 1576;
  static constexpr int kDuration = 1579;
  CSimsDebugVideoDlg(CSimsManagerBase& manager, plat::CWnd* parent);
  BOOL OnInitDialog() override;
  void OnOK() override;
  // 2 when OK changed the stretch, else 0.
  int Result() const { return m_iResult; }

 private:
  SimsAllData m_data;
  CDATACSimUTTER* m_pUtterance = nullptr;
  bool m_bPending = false;
  int m_iResult = 0;
};

class CSimsDebugAODlg final : public plat::CDialog {
 public:
  explicit CSimsDebugAODlg(plat::CWnd* parent) : CDialog(284, parent) {}
};

class CSimsDebugKeysDlg final : public plat::CDialog {
 public:
  static constexpr int kKeyIds[kSimsKeyCount] = {1581, 1582, 1583, 1585, 1587, 1588, 1590, 1592, 1593, 1594};
  CSimsDebugKeysDlg(CSimsManagerBase& manager, plat::CWnd* parent);
  void DoDataExchange(plat::CDataExchange* dx) override;
  void OnOK() override;

 private:
  std::int32_t* m_pKeys = nullptr;
  DWORD m_dwKeys[kSimsKeyCount] = {};
};

class CSimsDebugStateDlg final : public plat::CDialog {
 public:
  static constexpr int kCurrent = 1592;
  static constexpr int kPrevious = 1599;
  static constexpr int kLoop = 1600;
  static constexpr int kNextLabel = 1591;
  static constexpr int kNext = 1601;
  static constexpr int kFallthrough = 1586;
  static constexpr int kCurrentType = 1630;
  static constexpr int kPreviousType = 1631;
  static constexpr int kNextType = 1632;
  static constexpr int kChangeFallthrough = 1633;
  static constexpr int kMaximum = 10000;

  CSimsDebugStateDlg(CSimsManagerBase& manager, plat::CWnd* parent);
  BOOL OnInitDialog() override;
  void DoDataExchange(plat::CDataExchange* dx) override;
  void OnOK() override;
  // 1 when OK changed the next state, its fall-through or the loop counter, else 0.
  int Result() const { return m_iResult; }
  // "NORMAL" to "PLAYRETURNNOPLAY" for types 0 to 10, empty for any other.
  static std::wstring TypeName(int type);

 protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

 private:
  // The state of that id (0: none); "State %d not found, set to 0" when it does not exist.
  const CDATACSimSTATE* LookUp(int& id);

  CSimsManagerBase& m_manager;
  SimsEngineData m_engine;
  bool m_bPending = false;
  const CDATACSimSTATE* m_pTarget = nullptr;
  int m_iLoop = 0;
  int m_iNext = 0;
  int m_iFallthrough = 0;
  int m_iResult = 0;
};
