// The small conversation window (canvas 561), shown instead of the intro on a low screen: one
// instruction and one button that opens the conversation in an embedded frame of its own, the
// main window minimised and disabled until that frame is gone. While the frame lives, the button
// brings it back instead of opening another.
#pragma once

#include <memory>
#include <string>

#include "screens/lessons/CanvasLessonBase.h"

class CMainFrame;
class TButtonPush;
class TEdit;

class CCanvasConversationSmall : public CCanvasLessonBase {
  DECLARE_DYNCREATE(CCanvasConversationSmall)

 public:
  static constexpr int kOpen = 2001;
  static constexpr UINT kEditId = 11;
  static constexpr int kIntroCanvas = 560;
  static constexpr UINT kFrameResource = 3875;

  CCanvasConversationSmall();
  ~CCanvasConversationSmall() override;

  void ConstructObjects() override;
  BOOL GetMainPaneRect(RECT& rc) override;
  std::wstring GetActivityItemName() override;
  std::wstring GetDefaultLessonName() override { return L"03"; }
  LRESULT OnORVButtonUp(WPARAM id, LPARAM data) override;

  // 1 when the embedded conversation was opened (or the one open was brought back), 0 when no
  // frame could be made.
  int OpenEmbeddedConversation();

  TEdit* GetInstruction() const { return m_pInstruction.get(); }
  TButtonPush* GetOpenButton() const { return m_pOpen.get(); }

 private:
  std::unique_ptr<TEdit> m_pInstruction;
  std::unique_ptr<plat::CFont> m_pFont;
  std::unique_ptr<TButtonPush> m_pOpen;
};
