/*
 * Draws a button of any size by composing one off-screen image per state ahead of time and copying
 * the wanted one to the control's surface in ShowState. CreateButton fixes the order: art, colour
 * key and light are loaded first, then the base class creates the control, and the depth of its
 * surface decides the depth of the label and state images built next. ComposeAll layers border
 * tiles, light and label onto those images, with kPlan choosing the parts for a state. Because
 * showing a state only copies a finished image, a new size or label position has to recompose them
 * first.
 */
#include "framework/controls/TButtonFlex.h"

#include <algorithm>

#include "framework/base/AppVariables.h"
#include "framework/controls/ControlArt.h"
#include "framework/text/TTextManager.h"
#include "framework/text/TTextStyle.h"
#include "framework/base/TimingCounters.h"
#include "framework/base/Trace.h"
#include "framework/base/WinApp.h"
#include "resources/TResourceAnimation.h"
#include "resources/TResourceManager.h"

namespace {

constexpr int kTile = 10;

// One row per state number. shifted moves the label, and with six states the light too, one pixel
// towards the origin. light is read with six states only; other counts pick the light image by
// state number.
struct StatePlan {
  int frame;
  int label;  // 0 normal, 1 highlight, 2 disabled (normal with six states)
  bool shifted;
  int light;
};
// Rows 3 to 5 match rows 0 to 2 but use light 1, which is why SetChecked works with a base of 3.
// Row 3 serves two cases: with four states it gives the disabled label, with six it is the checked
// normal state.
constexpr StatePlan kPlan[6] = {{0, 0, false, 0}, {0, 1, false, 0}, {1, 1, true, 0},
                                {0, 2, false, 1}, {0, 1, false, 1}, {1, 1, true, 1}};

}  // namespace

TButtonFlex::TButtonFlex() : m_pTextManager(GetTextManager()), m_pResources(GetResourceManager()) {
  m_iLabelPos = 4;
  m_stKeyBlit.m_iMode = TBlitOptions::kModeMasked;
}

TButtonFlex::~TButtonFlex() {
  m_arStateImages.clear();
  m_arLightImages.clear();
  if (m_pResources) {
    if (m_pArt) m_pResources->ReleaseResource(m_pArt);
    if (m_pLight) m_pResources->ReleaseResource(m_pLight);
  }
}

void TButtonFlex::CreateButton(const std::wstring& label, int left, int top, int right, int bottom,
                               plat::CWnd* parent, int normalStyle, int highlightStyle, int stateCount,
                               const std::wstring& art, const std::wstring& light, int hasLight) {
  ScopedTiming timing(GetTimingCounters().m_dwFlexCreate);
  if (m_pTextManager) {
    // A negative style number leaves the pointer as it is, null on a new control. Without a normal
    // style BuildLabelImages makes no label and the face stays bare.
    if (normalStyle >= 0) m_pNormalStyle = m_pTextManager->GetStyle(normalStyle);
    if (highlightStyle >= 0) m_pHighlightStyle = m_pTextManager->GetStyle(highlightStyle);
  }
  m_strLabel = label;
  // Create reads the state count and may raise m_iHasLight to 1, so both are set before it runs.
  SetStateCount(stateCount);
  m_iHasLight = hasLight;
  m_stClientRect = RECT{0, 0, right - left, bottom - top};
  Create(art, light);
  TToy::Create(left, top, right - left, bottom - top, parent);
  SetBlitDepth(GetSurface(), m_stKeyBlit);
  // ImageDepth falls back to 8 bits while there is no surface, so label and state images are built
  // only after TToy::Create.
  BuildLabelImages();
  MakeStateImages();
  ComposeAll();
  m_bLaidOut = 1;
}

TResourceAnimation* TButtonFlex::LoadArt(const std::wstring& name, const wchar_t* missing, const wchar_t* noData) {
  // The face keeps the art's rows top first.
  return LoadControlArt(m_pResources, name, ControlArtTraces{missing, L"TButtonFlex: Could not Load Frames", noData}, 0,
                        0);
}

// Points the image at the frame's own header and pixels. A frame number out of range leaves the
// image as it was: with one-frame art, state 2 asks for frame 1 and the border is drawn from frame
// 0 again.
void TButtonFlex::SetFrameImage(TFrameImage& image, TResourceAnimation* art, int frame) {
  std::vector<AnimationFrame>* frames = art ? art->GetFrames() : nullptr;
  if (!frames || frame < 0 || frame >= static_cast<int>(frames->size())) return;
  AnimationFrame& f = (*frames)[static_cast<std::size_t>(frame)];
  image.SetHeader(reinterpret_cast<plat::BITMAPINFO*>(f.m_info.data()), f.m_bits.data(), m_abKey[0]);
  image.m_iDepth = 8;
  image.m_iRowBytes = f.m_nRowBytes;
}

int TButtonFlex::Create(const std::wstring& art, const std::wstring& light) {
  m_pArt = LoadArt(art == L"DEFAULT" ? L"ANI_BUTTONS_FLEX2" : art, L"TButtonFlex::Create Failed.  No Animation Resource",
                   L"TButtonFlex: No Resource Data");
  if (!m_pArt) return 0;
  AnimationFrame& f = (*m_pArt->GetFrames())[0];
  const int fw = f.m_nWidth;
  const int fh = f.m_nHeight;
  m_stArtRect = RECT{0, 0, fw, fh};
  auto byteAt = [&f](int x, int y) -> int {
    if (x < 0 || y < 0 || x >= f.m_nWidth || y >= f.m_nHeight || f.m_bits.empty()) return 0;
    return f.m_bits[static_cast<std::size_t>(y) * static_cast<std::size_t>(f.m_nRowBytes) + static_cast<std::size_t>(x)];
  };
  // (10, 10) is the first pixel past the corner tile, so it gives the index that fills the face.
  // With 24 bytes per row it is byte 10 * 24 + 10 = 250; a smaller frame gives 0.
  m_iFill = byteAt(10, 10);
  BYTE key = 0;
  if (ControlArtKey(*m_pArt, f, key)) {
    std::fill(std::begin(m_abKey), std::end(m_abKey), key);
    // The blit options point at the member array, so the key must stay in m_abKey for as long as
    // m_stKeyBlit is used.
    m_stKeyBlit.m_pKey = m_abKey;
  }
  SetFrameImage(m_stArtDib, m_pArt, 0);
  m_rcCorners[0] = RECT{0, 0, kTile, kTile};
  m_rcCorners[1] = RECT{fw - kTile, 0, fw, kTile};
  m_rcCorners[2] = RECT{0, fh - kTile, kTile, fh};
  m_rcCorners[3] = RECT{fw - kTile, fh - kTile, fw, fh};
  // The edge strips are the single tile next to a corner, repeated along the side. For art 30
  // wide, m_rcRight is x 20 to 30, y 10 to 20.
  m_rcLeft = RECT{0, kTile, kTile, 2 * kTile};
  m_rcTop = RECT{kTile, 0, 2 * kTile, kTile};
  m_rcRight = RECT{fw - kTile, kTile, fw, 2 * kTile};
  m_rcBottom = RECT{kTile, fh - kTile, 2 * kTile, fh};
  // A six-state button tells checked from unchecked by its light, so it loads one whatever the
  // caller passed in hasLight.
  if (m_iStateCount == 6) m_iHasLight = 1;
  if (!m_iHasLight) return 1;
  m_pLight = LoadArt(light == L"DEFAULT" ? L"ANI_COMPONENTS_LIGHT" : light,
                     L"TButtonFlex::Create Failed.  No Toggle Resource", L"TButtonFlex: No Toggle Data");
  if (!m_pLight) return 0;
  const AnimationFrame& l = (*m_pLight->GetFrames())[0];
  m_stLightRect = RECT{0, 0, l.m_nWidth, l.m_nHeight};
  const int lightFrames = static_cast<int>(m_pLight->GetFrames()->size());
  // The light images keep the light's indices; on a deeper face they are drawn through the
  // light's own colours and masked by the colour its key index has there.
  plat::PALETTEENTRY lightColours[256];
  for (int i = 0; i < 256; ++i) {
    const COLORREF c = FrameTableColour(l, i);
    lightColours[i] = plat::PALETTEENTRY{GetRValue(c), GetGValue(c), GetBValue(c), 0};
  }
  const int lightMaskKey = static_cast<int>(FrameTableColour(l, m_abKey[0]) & 0xFFFFFFu);
  m_arLightImages.clear();
  for (int i = 0; i < 4; ++i) {
    m_arLightImages.push_back(std::make_unique<TBackDrop>(l.m_nWidth, l.m_nHeight, static_cast<COLORREF>(m_iFill), 8));
    m_arLightImages.back()->SetColorTable(lightColours);
    m_arLightImages.back()->m_iMaskKey = lightMaskKey;
    // Six-state buttons use light images 0 and 1 through kPlan; their fourth image repeats frame 2
    // instead of asking for a frame 3.
    const int frame = (m_iStateCount == 6 && i == 3) ? 2 : i;
    // The filled image has already been added, so the vector keeps four entries even for a shorter
    // animation and the indices 0 to 3 in ComposeAll stay valid.
    if (frame >= lightFrames) continue;
    TFrameImage source;
    SetFrameImage(source, m_pLight, frame);
    Copy(m_arLightImages.back().get(), &source, 0, 0, m_stLightRect);
  }
  return 1;
}

void TButtonFlex::Copy(TBackDrop* image, TFrameImage* source, int x, int y, const RECT& src) {
  if (image && source) image->BlitFrame(x, y, source, &src, &m_stKeyBlit);
}

// Starts the faces afresh, filled with the centre colour and without border, light or label, so
// ComposeAll must follow. The size is remembered to let Resize tell whether these images still
// fit.
void TButtonFlex::MakeStateImages() {
  m_arStateImages.clear();
  if (!m_pArt) return;
  const int depth = ImageDepth();
  // A deeper face is shown masked by the key's colour, which it does not hold: it is opaque, as
  // the palette face is.
  const int maskKey = static_cast<int>(FrameTableColour((*m_pArt->GetFrames())[0], m_abKey[0]) & 0xFFFFFFu);
  for (int i = 0; i < m_iStateCount; ++i) {
    m_arStateImages.push_back(
        std::make_unique<TBackDrop>(m_stClientRect.right, m_stClientRect.bottom, FillFor(depth), depth));
    if (depth != 8) m_arStateImages.back()->m_iMaskKey = maskKey;
  }
  m_iImagesWidth = m_stClientRect.right;
  m_iImagesHeight = m_stClientRect.bottom;
}

int TButtonFlex::ImageDepth() const { return GetSurface() ? GetSurface()->m_iDepth : 8; }

COLORREF TButtonFlex::FillFor(int depth) const {
  if (depth == 8 || !m_pArt) return static_cast<COLORREF>(m_iFill);
  return FrameTableColour((*m_pArt->GetFrames())[0], m_iFill);
}

// Tiles the four sides of one state image and leaves the interior as MakeStateImages filled it.
// The division rounds down: for H = 35 the side tiles start at 0, 10 and 20 and end at 30, and the
// corner placed at 25 covers the rest.
void TButtonFlex::ComposeBorder(int frame, int image) {
  TBackDrop* target = GetStateImage(image);
  if (!target || !m_pArt) return;
  SetFrameImage(m_stArtDib, m_pArt, frame);
  const int W = m_stClientRect.right;
  const int H = m_stClientRect.bottom;
  for (int row = 0; row < H / kTile; ++row) {
    Copy(target, &m_stArtDib, 0, row * kTile, m_rcLeft);
    Copy(target, &m_stArtDib, W - kTile, row * kTile, m_rcRight);
  }
  for (int col = 0; col < W / kTile; ++col) {
    Copy(target, &m_stArtDib, col * kTile, 0, m_rcTop);
    Copy(target, &m_stArtDib, col * kTile, H - kTile, m_rcBottom);
  }
  // Corners come last because the side tiles also run through the corner areas and would otherwise
  // be drawn over them.
  Copy(target, &m_stArtDib, 0, 0, m_rcCorners[0]);
  Copy(target, &m_stArtDib, W - kTile, 0, m_rcCorners[1]);
  Copy(target, &m_stArtDib, 0, H - kTile, m_rcCorners[2]);
  Copy(target, &m_stArtDib, W - kTile, H - kTile, m_rcCorners[3]);
}

// Reads the position as a cell of a 3 by 3 grid: remainder for the column, quotient for the row.
// Mode 5 is column 2, row 1; with W = 100 and a label 40 wide, x is 100 - 40 - 10 = 50. Values
// outside 0 to 8 count as 4, the centre.
POINT TButtonFlex::LabelPosition() const {
  const int W = m_stClientRect.right;
  const int H = m_stClientRect.bottom;
  const int lw = m_stLabelRect.right;
  const int lh = m_stLabelRect.bottom;
  const int xs[3] = {kTile, (W - lw) / 2, W - lw - kTile};
  const int ys[3] = {kTile, (H - lh) / 2, H - lh - kTile};
  const int mode = m_iLabelPos >= 0 && m_iLabelPos <= 8 ? m_iLabelPos : 4;
  return POINT{xs[mode % 3], ys[mode / 3]};
}

POINT TButtonFlex::LightPosition() const {
  const int lw = m_stLightRect.right;
  const int y = (m_stClientRect.bottom - m_stLightRect.bottom) / 2;
  return POINT{m_iImagePos == 0 ? (m_stClientRect.right - lw) / 2 : kTile, y};
}

void TButtonFlex::ComposeAll() {
  for (int i = 0; i < static_cast<int>(m_arStateImages.size()); ++i) {
    ComposeBorder(kPlan[std::min(i, 5)].frame, i);
    if (!m_iHasLight || m_arLightImages.empty()) continue;
    // Both choices stay within the four light images: kPlan holds 0 or 1, and min caps the state
    // number at 3.
    const int lightIndex = m_iStateCount == 6 ? kPlan[i].light : std::min(i, 3);
    TBackDrop* light = m_arLightImages[static_cast<std::size_t>(lightIndex)].get();
    POINT at = LightPosition();
    // The light moves with the label, which PlaceLabels shifts by the same pixel, so the whole
    // face seems pressed.
    if (m_iStateCount == 6 && kPlan[i].shifted) {
      --at.x;
      --at.y;
    }
    m_arStateImages[static_cast<std::size_t>(i)]->Blit(at.x, at.y, light, &m_stLightRect, &m_stKeyBlit);
  }
  PlaceLabels();
  ShowState(m_iState, TRUE);
}

void TButtonFlex::BuildLabelImages() {
  m_pLabelNormal.reset();
  m_pLabelHighlight.reset();
  m_pLabelDisabled.reset();
  if (!m_pTextManager || !m_pNormalStyle || m_strLabel.empty()) return;
  const SIZE size = m_pTextManager->MeasureTextSize(m_pNormalStyle, m_strLabel, m_iLabelFormat);
  m_stLabelRect = RECT{0, 0, size.cx + 1, size.cy + 1};
  // The images hold what the anti-aliased drawing covers, at the depth of the state images.
  for (TTextStyle* style : {m_pNormalStyle, m_pHighlightStyle}) {
    const SIZE drawn = m_pTextManager->MeasureAntiAliased(style, m_strLabel, m_stLabelRect.right, m_iLabelFormat);
    // One rectangle serves all label images, so it grows to the larger of the measured sizes;
    // otherwise the wider style would be cut off.
    m_stLabelRect.right = std::max<LONG>(m_stLabelRect.right, drawn.cx);
    m_stLabelRect.bottom = std::max<LONG>(m_stLabelRect.bottom, drawn.cy);
  }
  const int depth = ImageDepth();
  auto make = [this, depth](TTextStyle* style) {
    auto image = std::make_unique<TBackDrop>(m_stLabelRect.right, m_stLabelRect.bottom, FillFor(depth), depth);
    if (style) {
      m_pTextManager->DrawAntiAliasedText(image.get(), style, m_strLabel, 0, 0, m_stLabelRect.right,
                                          m_stLabelRect.bottom, m_iLabelFormat);
    }
    return image;
  };
  m_pLabelNormal = make(m_pNormalStyle);
  m_pLabelHighlight = make(m_pHighlightStyle);
  if (m_iStateCount == 4) {
    // The disabled label borrows the normal style with another text colour. The colour is put back
    // at once, or the next rebuild would draw the normal label as disabled.
    const COLORREF text = m_pNormalStyle->m_crText;
    m_pNormalStyle->m_crText = GetAppColor(L"DISABLED_TEXT");
    m_pLabelDisabled = make(m_pNormalStyle);
    m_pNormalStyle->m_crText = text;
  }
}

void TButtonFlex::PlaceLabels() {
  if (!m_pLabelNormal) return;
  const POINT at = LabelPosition();
  // A deeper label is copied whole: its ground is the face colour it lies on.
  TBlitOptions labelBlit = m_stKeyBlit;
  if (ImageDepth() != 8) labelBlit.m_iMode = TBlitOptions::kModeOpaque;
  for (int i = 0; i < static_cast<int>(m_arStateImages.size()); ++i) {
    const StatePlan& plan = kPlan[std::min(i, 5)];
    // Label 2 means disabled with four states only; for any other count it falls through to the
    // normal label.
    TBackDrop* label = plan.label == 1 ? m_pLabelHighlight.get()
                       : plan.label == 2 && m_iStateCount == 4 && m_pLabelDisabled ? m_pLabelDisabled.get()
                                                                                   : m_pLabelNormal.get();
    const int shift = plan.shifted ? 1 : 0;
    m_arStateImages[static_cast<std::size_t>(i)]->Blit(at.x - shift, at.y - shift, label, &m_stLabelRect, &labelBlit);
  }
}

// Moves the state base to 3 or 0 and shows the normal state of that half. The change is forced, so
// the surface is redrawn even if that state is already current.
int TButtonFlex::SetChecked(int checked) {
  if (m_iStateCount != 6) return 0;
  m_bChecked = checked ? 1 : 0;
  m_iStateBase = checked ? 3 : 0;
  ShowState(m_iStateBase, TRUE);
  return 1;
}

// Pass force when the image behind the current state has been recomposed, since an unchanged
// number is otherwise ignored. m_iState changes only after the copy, so a rejected call keeps the
// old state.
void TButtonFlex::ShowState(int state, BOOL force) {
  if (!m_pArt || (state == m_iState && !force) || state < 0 || state >= m_iStateCount) return;
  TBackDrop* image = GetStateImage(state);
  if (!image || !GetSurface()) return;
  GetSurface()->Blit(0, 0, image, &m_stClientRect, &m_stKeyBlit);
  m_iState = state;
  if (m_hWnd) Invalidate(FALSE);
}

void TButtonFlex::SetLabelPos(int mode) {
  if (mode == m_iLabelPos) return;
  m_iLabelPos = mode;
  // New images are needed here: ComposeBorder repaints only the sides, so the label at its old
  // position would remain in the interior.
  MakeStateImages();
  ComposeAll();
  ShowState(m_iState, TRUE);
}

void TButtonFlex::Resize(int width, int height, int flags) {
  if (!m_pArt) {
    TToy::Resize(width, height, flags);
    return;
  }
  // Nonzero flags force the work even at an unchanged size.
  if (!flags && GetSurface() && width == m_stClientRect.right && height == m_stClientRect.bottom) return;
  m_stClientRect = RECT{0, 0, width, height};
  TToy::Resize(width, height, flags);
  // Label images are kept, as their size depends on text and style, not on the button.
  if (width != m_iImagesWidth || height != m_iImagesHeight) MakeStateImages();
  ComposeAll();
}
