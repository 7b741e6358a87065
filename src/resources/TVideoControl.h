// The movie transport bar: a panel drawn from an animation resource holding push buttons at fixed
// places (play and pause on one spot, one of them shown; stop; in the full bar rewind and
// forward). It drives no movie itself: the buttons' WM_APP + 100 notifications are passed on to
// the control's parent, the screen, which drives the movie window.
#pragma once

#include <memory>
#include <string>

#include "framework/controls/TButtonPush.h"
#include "framework/windows/TPanel.h"

class TResourceManager;

class TVideoControl : public TPanel {
  DECLARE_DYNCREATE(TVideoControl)

 public:
  TVideoControl();
  ~TVideoControl() override;

  BOOL Create(DWORD style, RECT& rc, plat::CWnd* parent, int ctrlId, const std::wstring& resourceName);
  using TPanel::Create;
  BOOL CreateButtons(const std::wstring& play, const std::wstring& pause, const std::wstring& stop,
                     const std::wstring& forward, const std::wstring& rewind);
  BOOL CreateButtonsSmall(const std::wstring& play, const std::wstring& pause, const std::wstring& stop);

  // The manager the buttons take their art from (the application's by default).
  void SetResourceManager(TResourceManager* manager) { m_pResources = manager; }

  TButtonPush* GetPlay() const { return m_pPlay.get(); }
  TButtonPush* GetPause() const { return m_pPause.get(); }
  TButtonPush* GetStop() const { return m_pStop.get(); }
  TButtonPush* GetRewind() const { return m_pRewind.get(); }
  TButtonPush* GetForward() const { return m_pForward.get(); }

 private:
  std::unique_ptr<TButtonPush> MakeButton(RECT rc, const std::wstring& art, bool shown);

  std::unique_ptr<TButtonPush> m_pPlay;
  std::unique_ptr<TButtonPush> m_pPause;
  std::unique_ptr<TButtonPush> m_pStop;
  std::unique_ptr<TButtonPush> m_pRewind;
  std::unique_ptr<TButtonPush> m_pForward;
  TResourceManager* m_pResources = nullptr;
};
