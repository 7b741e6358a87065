/*
 * Paints a label, optionally beside a small piece of art, onto the control's TToy surface.
 * CreateLabel or CreateButton fetches the styles, creates the toy, then measures and places the
 * label, and LayoutText paints background, art and text in that order. Measuring has to come after
 * the toy has its size and before any placing, because the positions are worked out from the
 * measured size. SetText, ShowState and the refresh handlers end in LayoutText, which goes by the
 * current m_iState.
 */
#include "framework/controls/TButtonText.h"

#include <algorithm>
#include <stdexcept>

#include "framework/controls/ControlArt.h"
#include "framework/text/TTextManager.h"
#include "framework/base/TimingCounters.h"
#include "framework/base/Trace.h"
#include "framework/base/WinApp.h"
#include "platform/draw/RectFunctions.h"
#include "resources/TResourceAnimation.h"
#include "resources/TResourceManager.h"

TButtonText::TButtonText(int alignFlags)
    : m_pTextManager(GetTextManager()), m_pResources(GetResourceManager()), m_iAlignFlags(alignFlags) {
  m_stKeyBlit.m_iMode = TBlitOptions::kModeMasked;
}

// The art goes back through m_pResources, so the manager that loaded it must outlive the control
// and still be the one set here.
TButtonText::~TButtonText() {
  m_arStateImages.clear();
  if (m_pArt && m_pResources) m_pResources->ReleaseResource(m_pArt);
}

// Falls back to the normal style when there is no highlight style, as in a label made by
// CreateLabel. The result can still be null, so callers test it.
TTextStyle* TButtonText::StyleOf(int state) const {
  return state == 0 || state == 3 || !m_pHighlightStyle ? m_pNormalStyle : m_pHighlightStyle;
}

// Uses the style of the current state and the control's size as the box. Without a text manager or
// a style the earlier measurements stay.
void TButtonText::MeasureText() {
  TTextStyle* style = StyleOf(m_iState);
  if (!m_pTextManager || !style) return;
  const SIZE size = m_pTextManager->MeasureText(style, m_strLabel, RECT{0, 0, m_iWidth, m_iHeight},
                                                static_cast<UINT>(m_iAlignFlags));
  m_iTextWidth = size.cx;
  m_iTextHeight = size.cy;
  m_stTextRect = RECT{0, 0, size.cx, size.cy};
}

// Reads the position as row * 3 + column and keeps aw pixels free for the art. With W 100, H 20, a
// 40 by 12 text and aw 10, position 5 is column 2, row 1: x is 100 - 40 - 10 = 50 and y is (20 -
// 12) / 2 = 4.
void TButtonText::PlaceByPosition(int aw) {
  const int W = m_iWidth;
  const int H = m_iHeight;
  const int tw = m_iTextWidth;
  const int th = m_iTextHeight;
  if (m_iTextPosition < 0 || m_iTextPosition > 8) {
    m_iTextX = m_iTextY = 0;
    return;
  }
  const int xs[3] = {aw, (W - tw - aw) / 2, W - tw - aw};
  const int ys[3] = {0, (H - th) / 2, H - th};
  m_iTextX = xs[m_iTextPosition % 3];
  m_iTextY = ys[m_iTextPosition / 3];
}

// With neither bit set the origin is left alone, so a place chosen by PlaceByPosition survives.
void TButtonText::PlaceByAlign() {
  if (m_iAlignFlags & 1) {
    m_iTextX = (m_iWidth - m_iTextWidth) / 2;
    m_iTextY = 0;
  } else if (m_iAlignFlags & 2) {
    m_iTextX = m_iWidth - m_iTextWidth;
    m_iTextY = 0;
  }
}

int TButtonText::CreateLabel(int style, const std::wstring& label, int left, int top, int right, int bottom,
                             plat::CWnd* parent) {
  ScopedTiming timing(GetTimingCounters().m_dwTextCreate);
  if (m_pTextManager) m_pNormalStyle = m_pTextManager->GetStyle(style);
  m_strLabel = label;
  m_iStateTotal = 1;
  SetStateCount(1);
  TToy::Create(left, top, right - left, bottom - top, parent);
  SetTracking(FALSE);
  MeasureText();
  PlaceByAlign();
  LayoutText();
  m_bLaidOut = 1;
  return 1;
}

int TButtonText::CreateButton(int normalStyle, const std::wstring& label, int left, int top, int right, int bottom,
                              plat::CWnd* parent, int stateCount, int highlightStyle, int hasArt,
                              const std::wstring& art) {
  ScopedTiming timing(GetTimingCounters().m_dwTextCreate);
  m_iHasArt = hasArt;
  if (m_pTextManager) {
    m_pNormalStyle = m_pTextManager->GetStyle(normalStyle);
    m_pHighlightStyle = m_pTextManager->GetStyle(highlightStyle);
  }
  m_strLabel = label;
  m_iStateTotal = stateCount;
  SetStateCount(stateCount);
  TToy::Create(left, top, right - left, bottom - top, parent);
  MeasureText();
  // A failed load is no error for the caller: the button carries on as text only, placed with no
  // room for art.
  if (m_iHasArt && Create(art)) {
    // Create placed the text and the hit rectangle beside the art.
  } else {
    m_iHasArt = 0;
    PlaceByPosition(0);
    m_stHitRect = m_stTextRect;
    plat::OffsetRect(&m_stHitRect, m_iTextX, m_iTextY);
  }
  LayoutText();
  m_bLaidOut = 1;
  return 1;
}

int TButtonText::Create(const std::wstring& art) {
  static constexpr ControlArtTraces kTraces{L"TButtonText::Create Failed.  No Animation Resource",
                                            L"TButtonText: Could not Load Frames", L"TButtonText: No Resource Data"};
  TResourceAnimation* animation =
      LoadControlArt(m_pResources, art == L"DEFAULT" ? L"ANI_BUTTONS_TEXTART" : art, kTraces);
  if (!animation) return 0;
  // The old art is let go only after the new one has loaded, so a failed call changes nothing.
  if (m_pArt) m_pResources->ReleaseResource(m_pArt);
  m_pArt = animation;
  AnimationFrame& f = (*m_pArt->GetFrames())[0];
  m_stArtRect = RECT{0, 0, f.m_nWidth, f.m_nHeight};
  PlaceByPosition(f.m_nWidth);
  m_stHitRect = m_stTextRect;
  plat::OffsetRect(&m_stHitRect, m_iTextX, m_iTextY);
  m_stHitRect.left = 0;
  m_iArtY = (m_iTextHeight - f.m_nHeight) / 2;
  BYTE key = 0;
  // The key has to be settled before MakeStateImages runs, which fills the images with it.
  if (ControlArtKey(*m_pArt, f, key)) {
    std::fill(std::begin(m_abKey), std::end(m_abKey), key);
    m_stKeyBlit.m_pKey = m_abKey;
  }
  MakeStateImages(f.m_nWidth, f.m_nHeight);
  return 1;
}

void TButtonText::MakeStateImages(int width, int height) {
  m_arStateImages.clear();
  // One- and two-state buttons get four images too; those without a frame hold only the fill
  // colour.
  const int count = m_iStateTotal == 6 ? 6 : 4;
  const int depth = GetSurface() ? GetSurface()->m_iDepth : 8;
  // Deeper images are filled with the key's colour from the art, which is also their mask key.
  const COLORREF keyColour = m_pArt ? FrameTableColour((*m_pArt->GetFrames())[0], m_abKey[0]) : 0;
  for (int i = 0; i < count; ++i) {
    const COLORREF fill = depth == 8 ? static_cast<COLORREF>(m_abKey[0]) : keyColour;
    m_arStateImages.push_back(std::make_unique<TBackDrop>(width, height, fill, depth));
    if (depth != 8) m_arStateImages.back()->m_iMaskKey = static_cast<int>(keyColour & 0xFFFFFFu);
  }
  switch (m_iStateTotal) {
    case 1: CopyArtFrame(0, 0); break;
    case 2:
      for (int i = 0; i < 2; ++i) CopyArtFrame(i, i);
      break;
    case 4:
      for (int i = 0; i < 3; ++i) CopyArtFrame(i, i);
      // Four states draw on three frames, so image 3 repeats frame 2.
      CopyArtFrame(2, 3);
      break;
    case 6:
      for (int i = 0; i < 6; ++i) CopyArtFrame(i, i);
      break;
    default: break;
  }
}

void TButtonText::CopyArtFrame(int frame, int image) {
  if (image < 0 || image >= static_cast<int>(m_arStateImages.size())) {
    throw std::invalid_argument("TButtonText: state image index out of range");
  }
  std::vector<AnimationFrame>* frames = m_pArt ? m_pArt->GetFrames() : nullptr;
  // Art with too few frames is tolerated: the image keeps its plain fill.
  if (!frames || frame < 0 || frame >= static_cast<int>(frames->size())) return;
  AnimationFrame& f = (*frames)[static_cast<std::size_t>(frame)];
  m_stArtDib.SetHeader(reinterpret_cast<plat::BITMAPINFO*>(f.m_info.data()), f.m_bits.data(), m_abKey[0]);
  m_stArtDib.m_iDepth = 8;
  m_stArtDib.m_iRowBytes = f.m_nRowBytes;
  m_arStateImages[static_cast<std::size_t>(image)]->BlitFrame(0, 0, &m_stArtDib, &m_stArtRect, &m_stKeyBlit);
}

POINT TButtonText::GetTextOrigin() const {
  return POINT{m_iTextX, m_iTextY + (m_iState == 2 || m_iState == 5 ? 1 : 0)};
}

void TButtonText::LayoutText() {
  TTextStyle* style = StyleOf(m_iState);
  const POINT at = GetTextOrigin();
  RECT text{at.x, at.y, m_iWidth, m_iHeight};
  // Centred text gets a box of exactly its own size, since m_iTextX already centres it. For a 40
  // wide text at x 30 in a width of 100, a box from 30 to 100 would centre it again and move it to
  // 45.
  if (m_iAlignFlags & 1) text = RECT{at.x, at.y, at.x + m_iTextWidth, at.y + m_iTextHeight};
  TBackDrop* surface = GetSurface();
  if (!surface) return;
  DrawBackground(nullptr);
  if (m_iHasArt) {
    if (TBackDrop* image = GetStateImage(m_iState)) surface->Blit(m_iArtX, m_iArtY, image, &m_stArtRect, &m_stKeyBlit);
  }
  if (m_pTextManager && style && !m_strLabel.empty()) {
    m_pTextManager->DrawTextInRect(surface, style, m_strLabel, text.left, text.top, text.right, text.bottom,
                                   static_cast<UINT>(m_iAlignFlags), nullptr);
  }
}

void TButtonText::SetText(const std::wstring& label) {
  if (label == m_strLabel) return;
  m_strLabel = label;
  MeasureText();
  m_stHitRect = m_stTextRect;
  plat::OffsetRect(&m_stHitRect, m_iTextX, m_iTextY);
  if (m_iHasArt) m_stHitRect.left = 0;
  PlaceByAlign();
  LayoutText();
  if (m_hWnd) Invalidate(FALSE);
}

void TButtonText::ShowState(int state, BOOL) {
  if (state == m_iState) return;
  // Set before LayoutText, which picks style, offset and image by it. The text is not measured
  // again, so its place stays that of the earlier measurement.
  m_iState = state;
  LayoutText();
  if (m_hWnd) Invalidate(FALSE);
}

void TButtonText::OnPositionRefresh() {
  // Ignores refreshes that arrive before creation has measured and placed the text.
  if (m_bLaidOut) LayoutText();
}

void TButtonText::OnSizeRefresh() {
  if (m_bLaidOut) LayoutText();
}

// The right and bottom edges lie outside: a rectangle from 0 to 40 takes x 39 but not 40.
BOOL TButtonText::HitTest(int x, int y) { return plat::PtInRect(&m_stHitRect, POINT{x, y}); }

plat::CWnd* TButtonText::SetParentWindow(plat::CWnd* parent) {
  plat::CWnd* old = GetParent();
  SetParent(parent);
  m_pParentWnd = parent;
  return old;
}
