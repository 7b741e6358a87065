/*
 * Shows a waveform held in a WaveData member, which does the parsing, drawing and replay; the code
 * here fits it to the window and turns mouse positions into sample numbers. A sound resource takes
 * a detour through a temporary WAV file, so both sources end in LoadWave. The mouse handlers share
 * m_nAnchor: the press sets it, moves and release stretch the selection from it, and the release
 * starts playback. Create has to come before LoadWave, because the fitting uses the client
 * rectangle stored there.
 */
#include "speech/TSoundWave.h"

#include <algorithm>

#include "framework/base/WinApp.h"
#include "platform/core/PathMap.h"
#include "platform/window/InputApi.h"
#include "platform/window/PaintApi.h"
#include "resources/TResourceManager.h"
#include "resources/TResourceSound.h"
#include "resources/TSound.h"

IMPLEMENT_DYNCREATE(TSoundWave, CWnd)

TSoundWave::~TSoundWave() { m_waveData.Clear(); }

BOOL TSoundWave::Create(DWORD style, const RECT& rc, plat::CWnd* parent) {
  // Byte alignment and a parent device context mean nothing to our window system.
  static const wchar_t* const cls = plat::AfxRegisterWndClass(0, plat::LoadCursorW(nullptr, IDC_ARROW), nullptr, nullptr);
  if (!CreateEx(0, cls, L"TSoundWave", style, rc, parent, 0)) return FALSE;
  GetClientRect(&m_rcClient);
  return TRUE;
}

void TSoundWave::LoadWave(const std::wstring& path, const std::wstring& phrase) {
  m_waveData.LoadWave(path);
  if (m_waveData.m_nLoaded == 1) {
    m_strPhrase = phrase;
    m_waveData.RoundSpanToWindows();
    // With 16 samples per pixel a span of 32000 samples makes 2000 blocks; a window 500 wide then
    // gets 16 * 2000 / 500 + 1 = 65, and the span takes 492 columns.
    const long blocks = (m_waveData.m_nSpeechEnd - m_waveData.m_nSpeechStart) / m_waveData.m_nSamplesPerPixel;
    const long width = m_rcClient.right - m_rcClient.left;
    // A window without width keeps the block size per pixel.
    if (width > 0 && width < blocks) m_waveData.m_nSamplesPerPixel = m_waveData.m_nSamplesPerPixel * blocks / width + 1;
  }
  if (m_hWnd) Invalidate(FALSE);
}

void TSoundWave::LoadFromSound(const std::wstring& soundName, const std::wstring& phrase) {
  if (soundName.empty()) {
    LoadWave(L"", L"");
    return;
  }
  TResourceManager* manager = GetResourceManager();
  TResource* resource = manager ? manager->GetResource(2, soundName, TRUE, 3) : nullptr;
  auto* sound = dynamic_cast<TResourceSound*>(resource);
  if (!sound) {
    // A resource of another type gets no writer, so it is given back here.
    if (resource) manager->ReleaseResource(resource);
    return;
  }
  const std::wstring path = UserDataFolder() + L"temp.wav";
  {
    // The writer does not own the resource: it gives it back to the manager when it goes.
    TSound writer(GetSoundManager(), sound, 0, 0);
    writer.SaveWave(path);
  }
  LoadWave(path, phrase);
}

void TSoundWave::Clear() {
  m_waveData.Clear();
  if (m_hWnd) Invalidate(FALSE);
}

void TSoundWave::OnPaint() {
  plat::PAINTSTRUCT ps;
  plat::BeginPaint(m_hWnd, &ps);
  m_waveData.Paint(ps.hdc, m_rcClient);
  plat::EndPaint(m_hWnd, &ps);
}

BOOL TSoundWave::OnEraseBkgnd(HDC) { return TRUE; }

// Clamped between 0 and the last sample, or 0 without a sound. With 65 samples per pixel and the
// view at 512, x = 10 gives 1162.
long TSoundWave::SampleAt(int x) const {
  const long samples = static_cast<long>(m_waveData.m_vecSamples.size());
  const long p = static_cast<long>(std::max(x, 0)) * m_waveData.m_nSamplesPerPixel + m_waveData.m_nViewStart;
  return std::clamp(p, 0L, std::max(samples - 1, 0L));
}

// A drag to the left of the anchor works too, since the ends are put in order.
void TSoundWave::Select(long p) {
  m_waveData.m_nSelectionStart = std::min(m_nAnchor, p);
  m_waveData.m_nSelectionEnd = std::max(m_nAnchor, p);
}

void TSoundWave::OnLButtonDown(UINT flags, POINT pt) {
  m_nAnchor = SampleAt(pt.x);
  m_waveData.m_nSelectionStart = m_waveData.m_nSelectionEnd = 0;
  Invalidate(FALSE);
  CWnd::OnLButtonDown(flags, pt);
}

void TSoundWave::OnMouseMove(UINT flags, POINT pt) {
  if (flags & MK_LBUTTON) {
    Select(SampleAt(pt.x));
    Invalidate(FALSE);
  }
  CWnd::OnMouseMove(flags, pt);
}

void TSoundWave::OnLButtonUp(UINT flags, POINT pt) {
  const long p = SampleAt(pt.x);
  Select(p);
  // Fewer than 5 whole pixels of travel count as a click: at 65 samples per pixel, 324 samples
  // give 4 and 325 give 5.
  if (m_waveData.m_nSamplesPerPixel > 0 && std::abs(p - m_nAnchor) / m_waveData.m_nSamplesPerPixel < 5) {
    m_waveData.m_nSelectionStart = 0;
    m_waveData.m_nSelectionEnd = std::max(static_cast<long>(m_waveData.m_vecSamples.size()) - 1, 0L);
  }
  Invalidate(FALSE);
  m_waveData.PlaySelection(m_hWnd);
  CWnd::OnLButtonUp(flags, pt);
}
