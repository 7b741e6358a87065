/*
 * Builds a menu button's off-screen images, one per state, from the owner's surface, a text style
 * and, for image buttons, the frames of an animation. Render prepares the background, puts the
 * frame on it through a colour key and draws the text last, and it stores the result only when it
 * gets that far. The normal image of an image button also sets the button's size, so it has to be
 * rendered before anything relies on m_rc. The destructor still asks the owner for its resources,
 * so the owner must outlive the button.
 */
#include "framework/controls/MenuBarButton.h"

#include <algorithm>

#include "framework/controls/ControlArt.h"
#include "framework/controls/TMenuBar.h"
#include "framework/text/TTextManager.h"
#include "framework/base/Trace.h"
#include "platform/draw/GdiTypes.h"
#include "resources/TResourceAnimation.h"
#include "resources/TResourceManager.h"

MenuBarButton::MenuBarButton(TMenuBar* owner, UINT key, std::wstring text, int side, DWORD flags, WORD normal, WORD fly,
                             WORD selected)
    : m_dwFlags(flags), m_iSide(side), m_nKey(key), m_strText(std::move(text)), m_arrStyles{normal, fly, selected},
      m_pOwner(owner) {
  m_nFormat = plat::DT_SINGLELINE;
  // Right wins when both alignment flags are set; with neither, the text is centred.
  if (flags & kAlignRight) {
    m_nFormat |= plat::DT_RIGHT;
  } else if (!(flags & kAlignLeft)) {
    m_nFormat |= plat::DT_CENTER;
  }
  if (flags & kCentred) m_nFormat |= plat::DT_VCENTER;
  m_bSelected = (flags & kStartsSelected) ? TRUE : FALSE;
}

MenuBarButton::~MenuBarButton() {
  if (m_pDropDown) m_pDropDown->DestroyMenu();
  TResourceManager* resources = m_pOwner ? m_pOwner->GetResources() : nullptr;
  if (m_pAnimation && resources) resources->ReleaseResource(m_pAnimation);
}

// GetImage returns null for each state until Render has run again. The animation and its failure
// mark are kept, so rendering anew needs no second load.
void MenuBarButton::DropImages() {
  for (auto& image : m_arrImages) image.reset();
}

bool MenuBarButton::LoadAnimation() {
  if (m_pAnimation) return true;
  // A failed load is remembered, so later renders do not try again.
  if (m_bAnimationFailed) return false;
  static constexpr ControlArtTraces kTraces{L"No Animation Resource ", L"Could not Load Frames",
                                            L"TToolBar: No Resource Data"};
  m_pAnimation = LoadControlArt(m_pOwner->GetResources(), m_strAnimation, kTraces);
  m_bAnimationFailed = m_pAnimation == nullptr;
  return m_pAnimation != nullptr;
}

bool MenuBarButton::Render(Image image) {
  TTextManager* text = m_pOwner->GetTextManagerOfBar();
  // Style number 0 means that the state has no style, and Render then returns false.
  TTextStyle* style = text && m_arrStyles[image] ? text->GetStyle(m_arrStyles[image]) : nullptr;
  TBackDrop* bar = m_pOwner->GetSurface();
  if (!style || !bar) return false;
  const int depth = bar->m_iDepth;
  std::unique_ptr<TBackDrop> out;
  TBlitOptions opaque;
  opaque.m_iMode = TBlitOptions::kModeOpaque;
  opaque.m_iDepth = depth;
  if (m_dwFlags & kImage) {
    if (!LoadAnimation()) return false;
    std::vector<AnimationFrame>& frames = *m_pAnimation->GetFrames();
    // An animation with fewer frames than states repeats its last one: with two frames, kSelected
    // (2) uses frame 1.
    AnimationFrame& f = frames[static_cast<std::size_t>(std::min<int>(image, static_cast<int>(frames.size()) - 1))];
    if (!f.Header()) return false;
    // The other states take the size of their own frame for the image but leave the button's
    // rectangle alone.
    if (image == kNormal) {
      m_iWidth = f.m_nWidth;
      m_iHeight = f.m_nHeight;
      m_rc.right = m_rc.left + m_iWidth;
      m_rc.bottom = m_rc.top + m_iHeight;
    }
    out = std::make_unique<TBackDrop>(f.m_nWidth, f.m_nHeight, 0, depth);
    m_pOwner->ShareArtColours(out.get());
    const RECT under = bar->SurfaceRows(RECT{m_rc.left, m_rc.top, m_rc.left + f.m_nWidth, m_rc.top + f.m_nHeight});
    // The bar goes in first because the keyed blit below leaves it showing wherever the frame is
    // see-through.
    out->Blit(0, 0, bar, &under, &opaque);
    BYTE key[8] = {};
    if (ControlArtKey(*m_pAnimation, f, key[0])) std::fill(std::begin(key), std::end(key), key[0]);
    TFrameImage frame;
    frame.SetHeader(reinterpret_cast<plat::BITMAPINFO*>(f.m_info.data()), f.m_bits.data(), key[0]);
    frame.m_iDepth = f.Header()->biBitCount;
    frame.m_iRowBytes = f.m_nRowBytes;
    TBlitOptions masked;
    masked.m_pKey = key;
    masked.m_iDepth = depth;
    const RECT all{0, 0, f.m_nWidth, f.m_nHeight};
    out->BlitFrame(0, 0, &frame, &all, &masked);
  } else {
    // A text button is not measured here, so its size must be set before the first render.
    if (m_iWidth <= 0 || m_iHeight <= 0) return false;
    out = std::make_unique<TBackDrop>(m_iWidth, m_iHeight, static_cast<COLORREF>(style->m_iBackIndex), depth);
    m_pOwner->ShareArtColours(out.get());
    // A flyover with an opaque style keeps the style's back colour; the other cases show the bar
    // behind the text.
    if (image != kFly || style->m_bTransparent) {
      const RECT under = bar->SurfaceRows(m_rc);
      out->Blit(0, 0, bar, &under, &opaque);
    }
  }
  if (!m_strText.empty()) {
    const bool transparent = style->m_bTransparent;
    // The style comes from the text manager and is not this button's own, so the flag changed for
    // this one draw is put back right after it.
    if (image == kFly && !(m_dwFlags & kImage)) style->m_bTransparent = true;
    text->DrawTextInRect(out.get(), style, m_strText, 0, 0, out->m_iWidth, out->m_iHeight, m_nFormat, nullptr);
    style->m_bTransparent = transparent;
  }
  m_arrImages[image] = std::move(out);
  return true;
}
