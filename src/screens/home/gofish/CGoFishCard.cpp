/*
 * Keeps the state of one card and paints it on a parent window it does not own. Init must come
 * first, as it sets the parent, rectangle, frame images and font; Load then fills the slot and
 * Clear empties it. Both ask the parent to repaint, and the parent's paint calls Draw. Highlight
 * changes skip that path and draw at once, which lets Flash show its steps while it blocks.
 */
#include "screens/home/gofish/CGoFishCard.h"

#include "framework/base/AppVariables.h"
#include "framework/drawing/WindowDC.h"
#include "framework/windows/LayoutString.h"
#include "platform/core/Clock.h"
#include "platform/core/MessageBox.h"
#include "screens/home/gofish/GoFishFrameSize.h"

namespace {

constexpr int kDefaultWidth = 92;
constexpr int kDefaultHeight = 132;

// One function object shared by every card and created on first use, so SetWait changes the wait
// for all slots.
std::function<void(unsigned)>& Wait() {
  static std::function<void(unsigned)> wait = [](unsigned ms) { plat::Sleep(ms); };
  return wait;
}

}  // namespace

CGoFishCard::CGoFishCard() = default;
CGoFishCard::~CGoFishCard() = default;

void CGoFishCard::SetWait(std::function<void(unsigned)> wait) { Wait() = std::move(wait); }

void CGoFishCard::Init(plat::CWnd* parent, int index) {
  m_pParent = parent;
  m_iIndex = index;
  m_pFrames = std::make_unique<CAnimation>(0, CAnimation::kDrawStretch);
  m_pFrames->LoadAnimation(L"ANI_GOFISH_CARDS", 0, 0);
  RECT layout{};
  COLORREF c1 = 0;
  COLORREF c2 = 0;
  // The slot number picks the layout string: index 0 reads 1602 and index 4 reads 1606.
  LoadLayoutString(static_cast<UINT>(kFirstCommand + index), layout, c1, c2, false, false);
  SIZE size = FirstFrameSize(*m_pFrames);
  if (size.cx <= 0 || size.cy <= 0) size = SIZE{kDefaultWidth, kDefaultHeight};
  // Only the layout's left and top count; the size is the frame image's. At (100, 50) the default
  // 92 by 132 gives right 192 and bottom 182.
  m_rcCard = RECT{layout.left, layout.top, layout.left + size.cx, layout.top + size.cy};
  m_pFont = std::make_unique<TTextStyle>(8, GetAppString(L"FISH_FACE_NAME"), 400, false, true, false, false, false, 0);
  m_crCaption = GetAppColor(L"TEAL_TEXT");
}

BOOL CGoFishCard::Load(int cardId, const std::wstring& pictureName, const std::wstring& caption) {
  m_iCardId = cardId;
  m_strCaption = caption;
  m_pPicture = std::make_unique<CAnimation>(0, CAnimation::kDrawStretch);
  if (!m_pPicture->LoadAnimation(pictureName, 0, 0)) {
    m_pPicture.reset();
    plat::MessageBox(m_pParent ? m_pParent->m_hWnd : nullptr,
                     L"Go Fish:  Failed to load resource:  " + pictureName + L" for text:  " + caption, L"", MB_OK);
    return FALSE;
  }
  // Set after the picture has loaded, so a failed load does not turn an empty slot into a shown
  // one.
  m_bShown = true;
  Repaint();
  return TRUE;
}

void CGoFishCard::Clear() {
  // This only marks the area as invalid. The paint comes later, finds m_bShown false and leaves
  // the table picture bare there.
  if (m_bShown) Repaint();
  m_bShown = false;
  m_bHighlight = false;
  m_iCardId = -1;
  m_strCaption.clear();
  m_pPicture.reset();
}

void CGoFishCard::Repaint() {
  if (m_pParent && m_pParent->m_hWnd) m_pParent->InvalidateRect(&m_rcCard, FALSE);
}

void CGoFishCard::Draw(plat::CDC* dc) {
  if (!m_bShown || !dc) return;
  RECT card = m_rcCard;
  if (m_pFrames && m_pFrames->GetAnimation()) {
    m_pFrames->SetStretchRect(card);
    m_pFrames->DrawFrame(dc, m_bHighlight ? 1 : 0, &card, nullptr);
  }
  // With the default size at (0, 0) the inset runs from (7, 7) to (85, 125). The picture takes y 7
  // to 85 and the caption 85 to 125, which is 7 + kCaptionBottom.
  const RECT inset{m_rcCard.left + kInset, m_rcCard.top + kInset, m_rcCard.right - kInset, m_rcCard.bottom - kInset};
  RECT picture{inset.left, inset.top, inset.right, inset.top + kPictureHeight};
  if (m_pPicture) {
    m_pPicture->SetStretchRect(picture);
    m_pPicture->DrawFrame(dc, 0, &picture, nullptr);
  }
  RECT caption{inset.left, inset.top + kPictureHeight, inset.right, inset.top + kCaptionBottom};
  const HGDIOBJ oldFont = m_pFont && m_pFont->GetFont() ? dc->SelectObject(m_pFont->GetFont()) : nullptr;
  dc->SetBkMode(plat::TRANSPARENT);
  dc->SetTextColor(m_crCaption);
  dc->DrawText(m_strCaption, &caption, plat::DT_CENTER | plat::DT_WORDBREAK);
  // Puts the previous font back so that the device context does not keep the card's font selected.
  if (oldFont) dc->SelectObject(oldFont);
}

void CGoFishCard::SetHighlight(bool on) {
  if (on == m_bHighlight) return;
  m_bHighlight = on;
  if (!m_bShown || !m_pParent || !m_pParent->m_hWnd) return;
  // Draws straight to the window instead of invalidating it, because Flash waits between steps and
  // a paint message might not be handled in time.
  WindowDC window(m_pParent->m_hWnd);
  Draw(window.Get());
}

void CGoFishCard::Flash() {
  if (!m_pParent || !m_pParent->m_hWnd) return;
  // Seven rounds of two 125 ms waits take about 1.75 seconds, and the caller is blocked
  // throughout. The wait function can be replaced and may let other code clear the slot, so
  // m_bShown is tested after each wait.
  for (int i = 0; i < kFlashes && m_bShown; ++i) {
    SetHighlight(false);
    Wait()(kFlashHalfMs);
    if (!m_bShown) break;
    SetHighlight(true);
    Wait()(kFlashHalfMs);
  }
  SetHighlight(false);
}
