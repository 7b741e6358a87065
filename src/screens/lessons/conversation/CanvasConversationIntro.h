// The conversation intro (canvas 560): the conversation's introduction picture with a play
// button that opens the conversation screen (515). Shown with parameter 1 it runs inside the
// small window's embedded frame: a wider layout, a close button and no activity menu; the flag
// is passed on to the conversation screen.
#pragma once

#include <memory>
#include <string>

#include "screens/lessons/CanvasLessonBase.h"

class TButtonPush;
class TPicture;
class TVideoControl;

class CCanvasConversationIntro : public CCanvasLessonBase {
  DECLARE_DYNCREATE(CCanvasConversationIntro)

 public:
  static constexpr int kPlay = 1201;
  static constexpr int kClose = 2388;
  static constexpr int kConversationCanvas = 515;

  CCanvasConversationIntro();
  ~CCanvasConversationIntro() override;

  void OnSelect(UINT id, UINT data) override;
  std::wstring GetPaletteName() override { return L"ANI_CONV_INTRO_BKGD"; }
  std::wstring GetLibraryName() override { return L"global.trl"; }
  void ConstructObjects() override;
  void OnCanvasSetActive() override;
  void OnCanvasKillActive() override;
  BOOL GetMainPaneRect(RECT& rc) override;
  BOOL GetInfoPaneRect(RECT& rc) override;
  BOOL GetInstructionRect(RECT& rc) override;
  std::wstring GetInstructionText() override;
  std::wstring GetActivityItemName() override;
  std::wstring GetDefaultLessonName() override { return L"03"; }
  BOOL HasActivityMenu() override { return !m_bEmbedded; }
  LRESULT OnORVButtonUp(WPARAM id, LPARAM data) override;

  BOOL IsEmbedded() const { return m_bEmbedded; }
  TVideoControl* GetVideoControl() const { return m_pVideo.get(); }
  TPicture* GetPicture() const { return m_pPicture.get(); }
  TButtonPush* GetCloseButton() const { return m_pClose.get(); }
  const RECT& GetPictureRect() const { return m_rcPicture; }

 protected:
  bool OnMessage(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

 private:
  BOOL m_bEmbedded = FALSE;
  RECT m_rcPicture{};
  std::unique_ptr<TVideoControl> m_pVideo;
  std::unique_ptr<TPicture> m_pPicture;
  std::unique_ptr<TButtonPush> m_pClose;
};
