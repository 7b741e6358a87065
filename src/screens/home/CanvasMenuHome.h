// What the media centre and the games menu share: a grid of up to four icons in rows of two in
// the main pane, and a heading and a text beside it that describe the icon under the mouse (the
// course's defaults when the mouse is over none). A click on an icon is a button command.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "screens/home/MenuIcons.h"
#include "screens/lessons/CanvasBase.h"

class ORVIconList;
class TButtonText;

class CCanvasMenuHome : public CCanvasBase {
  DECLARE_DYNAMIC(CCanvasMenuHome)

 public:
  static constexpr int kIconCells = 4;
  static constexpr int kIconsPerRow = 2;
  static constexpr int kIconCaptionStyle = 77;
  static constexpr int kHeadingStyle = 82;
  static constexpr int kContentStyle = 85;

  ~CCanvasMenuHome() override;

  ORVIconList* GetIconList() const { return m_pIcons.get(); }
  TButtonText* GetDescriptionHeading() const { return m_pHeading.get(); }
  TButtonText* GetDescriptionContent() const { return m_pContent.get(); }

 protected:
  CCanvasMenuHome();

  // The icons the course's switches show, and the description variables: "<prefix>%d" and
  // "<prefix>CONTENT_%d" of an icon's command, "<prefix>DEFAULT" and "<prefix>CONTENT_DEFAULT".
  virtual std::vector<MenuIcon> ShownIcons() = 0;
  virtual std::wstring DescriptionPrefix() = 0;

  bool OnMessage(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  // The grid placed again and the side panel moved to the right edge.
  void OnWindowPosChanged(plat::WINDOWPOS* pos) override;
  // The grid and the two description labels, made again on every call.
  void CreateIconList();
  void ShowIconDescription(int command);
  void ShowDefaultDescription();
  // The side panel at the right edge, its current size kept.
  void MoveSidePanel();

 private:
  RECT m_rcIcons{};
  RECT m_rcHeading{};
  RECT m_rcContent{};
  int m_iDescribed = 0;  // the command of the icon described, 0 for the default texts
  std::unique_ptr<ORVIconList> m_pIcons;
  std::unique_ptr<TButtonText> m_pHeading;
  std::unique_ptr<TButtonText> m_pContent;
};
