/*
 * Copies the first frame of each icon's picture into a device bitmap and registers it under the
 * icon's name for the list boxes. The constructor skips a name whose picture or bitmap fails and
 * goes on with the next. The registry and this object refer to the same bitmap, so the destructor
 * withdraws the names before the members, and with them the bitmaps, are destroyed.
 */
#include "app/ListBitmaps.h"

#include "framework/base/Trace.h"
#include "framework/controls/ControlArt.h"
#include "framework/controls/ListBoxBitmaps.h"
#include "platform/draw/Gdi.h"
#include "platform/window/PaintApi.h"
#include "resources/AnimationFrame.h"
#include "resources/TResourceAnimation.h"
#include "resources/TResourceManager.h"

namespace {

// A device bitmap with the pixels of the animation's first frame (its own colour table), or null.
std::unique_ptr<plat::CBitmap> FrameBitmap(const AnimationFrame& frame) {
  if (frame.m_bits.empty() || !frame.Info() || frame.m_nWidth <= 0 || frame.m_nHeight <= 0) return nullptr;
  HDC screen = plat::GetDC(nullptr);
  HDC memory = plat::CreateCompatibleDC(screen);
  auto bitmap = std::make_unique<plat::CBitmap>();
  // Made from the screen's context, because a fresh memory context holds a one-bit bitmap and
  // would give a monochrome result.
  if (bitmap->CreateCompatibleBitmap(screen, frame.m_nWidth, frame.m_nHeight)) {
    HGDIOBJ previous = plat::SelectObject(memory, bitmap->GetSafeHandle());
    plat::StretchDIBits(memory, 0, 0, frame.m_nWidth, frame.m_nHeight, 0, 0, frame.m_nWidth, frame.m_nHeight,
                        frame.m_bits.data(), frame.Info(), plat::DIB_RGB_COLORS, plat::SRCCOPY);
    // The bitmap must be out of the memory context before another context can select it.
    plat::SelectObject(memory, previous);
  } else {
    bitmap.reset();
  }
  plat::DeleteDC(memory);
  plat::ReleaseDC(nullptr, screen);
  return bitmap;
}

}  // namespace

const std::vector<std::wstring>& CListBitmaps::Names() {
  static const std::vector<std::wstring> names{L"IDB_COMPLETE", L"IDB_GLOBE", L"IDB_UNCHECKED", L"IDB_CHECKED"};
  return names;
}

CListBitmaps::CListBitmaps(TResourceManager* resources) {
  const ControlArtTraces traces{L"CListBitmaps: no picture of a list icon\n",
                                L"CListBitmaps: a list icon's picture could not be loaded\n",
                                L"CListBitmaps: a list icon's picture is empty\n"};
  for (const std::wstring& name : Names()) {
    TResourceAnimation* art = LoadControlArt(resources, name, traces);
    if (!art) {
      Trace(L"CListBitmaps: %s is drawn without its icon\n", name);
      continue;
    }
    std::unique_ptr<plat::CBitmap> bitmap = FrameBitmap(art->GetFrames()->front());
    // The pixels have been copied by now, so the picture can go back.
    resources->ReleaseResource(art);
    if (!bitmap) {
      Trace(L"CListBitmaps: no bitmap could be made for %s\n", name);
      continue;
    }
    RegisterListBitmap(name, *bitmap);
    // Moving the pointer leaves the bitmap object where it is, so the registered handle stays
    // good.
    m_arrBitmaps.push_back(Entry{name, std::move(bitmap)});
  }
}

CListBitmaps::~CListBitmaps() {
  // A name registered again since then stays with its new bitmap.
  for (const Entry& entry : m_arrBitmaps) {
    if (FindListBitmap(entry.m_strName) == static_cast<HBITMAP>(*entry.m_pBitmap))
      RegisterListBitmap(entry.m_strName, nullptr);
  }
}
