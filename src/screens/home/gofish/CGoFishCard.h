// One of the five card slots of the table (not a window): the card's frame, its word's picture
// and its caption, drawn into the table's picture window at the slot's layout position; normal or
// highlighted; flashed when it leaves the hand. A picture that does not load leaves the slot empty
// and says so in a box.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "framework/controls/CAnimation.h"
#include "framework/text/TTextStyle.h"

class CGoFishCard {
 public:
  static constexpr int kFirstCommand = 1602;
  static constexpr int kInset = 7;
  static constexpr int kPictureHeight = 78;
  static constexpr int kCaptionBottom = 118;
  static constexpr int kFlashes = 7;
  static constexpr unsigned kFlashHalfMs = 125;

  CGoFishCard();
  ~CGoFishCard();

  void Init(plat::CWnd* parent, int index);
  // Keeps the card and loads its picture; FALSE (with the box) when the picture does not load.
  BOOL Load(int cardId, const std::wstring& pictureName, const std::wstring& caption);
  // The slot emptied and its rectangle repainted.
  void Clear();
  void Draw(plat::CDC* dc);
  void SetHighlight(bool on);
  // Seven times off and on, ending off; stops early when the slot is cleared meanwhile.
  void Flash();

  const RECT& GetRect() const { return m_rcCard; }
  bool IsShown() const { return m_bShown; }
  bool IsHighlighted() const { return m_bHighlight; }
  int GetCardId() const { return m_iCardId; }
  const std::wstring& GetCaption() const { return m_strCaption; }
  // How a flash waits (tests replace it; the default sleeps and lets the display show the step).
  static void SetWait(std::function<void(unsigned)> wait);

 private:
  void Repaint();

  plat::CWnd* m_pParent = nullptr;
  int m_iIndex = 0;
  RECT m_rcCard{};
  bool m_bShown = false;
  bool m_bHighlight = false;
  int m_iCardId = -1;
  std::wstring m_strCaption;
  std::unique_ptr<CAnimation> m_pFrames;
  std::unique_ptr<CAnimation> m_pPicture;
  std::unique_ptr<TTextStyle> m_pFont;
  COLORREF m_crCaption = 0;
};
