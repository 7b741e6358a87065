/*
 * Reads a picture file whole into memory, decodes it and draws the result scaled to a rectangle.
 * At most one decoded picture is held, and LoadFromFile drops it before it reads the next.
 */
#include "framework/controls/TOlePicture.h"

#include <vector>

#include "platform/core/MulDiv.h"
#include "platform/draw/Gdi.h"
#include "platform/draw/PictureDraw.h"

namespace {

constexpr int kHimetricPerInch = 2540;
constexpr int kScreenDpi = 96;
constexpr long kFail = static_cast<long>(0x80004005);

// At 96 dots per inch, 96 pixels give 2540 units; GetSize converts back, so 100 pixels become 2646
// and then 100 again.
int ToHimetric(int pixels) { return plat::MulDiv(pixels, kHimetricPerInch, kScreenDpi); }

}  // namespace

BOOL TOlePicture::Load(const std::wstring& path) {
  plat::CFile file;
  if (!file.Open(path, plat::CFile::modeRead | plat::CFile::shareDenyWrite)) return FALSE;
  return LoadFromFile(&file);
}

BOOL TOlePicture::LoadFromFile(plat::CFile* file) {
  // Comes before the null test, so even a null file empties the object.
  Release();
  if (!file) return FALSE;
  const ULONGLONG length = file->GetLength();
  std::vector<BYTE> bytes;
  // A larger file leaves the buffer empty and so fails like one that can't be decoded.
  if (length <= kMaxFileBytes) {
    bytes.resize(static_cast<std::size_t>(length));
    std::size_t done = 0;
    // Read may deliver less than asked for; 0 ends the loop, and the buffer is then cut to what
    // arrived.
    while (done < bytes.size()) {
      const UINT got = file->Read(bytes.data() + done, static_cast<UINT>(bytes.size() - done));
      if (got == 0) break;
      done += got;
    }
    bytes.resize(done);
  }
  auto decoded = bytes.empty() ? std::nullopt : plat::DecodePicture(bytes.data(), bytes.size());
  if (!decoded) {
    m_hrResult = kFail;
    return FALSE;
  }
  m_pPicture = std::make_unique<plat::Picture>(std::move(*decoded));
  m_hrResult = 0;
  m_bLoaded = TRUE;
  return TRUE;
}

SIZE TOlePicture::GetSize(plat::CWnd*) const {
  if (!m_pPicture) return SIZE{0, 0};
  const int dpi = kScreenDpi;
  return SIZE{plat::MulDiv(ToHimetric(m_pPicture->width), dpi, kHimetricPerInch),
              plat::MulDiv(ToHimetric(m_pPicture->height), dpi, kHimetricPerInch)};
}

void TOlePicture::Render(plat::CDC* dc, const RECT& rc, const RECT*) const {
  if (!dc || !m_pPicture) return;
  RECT target = rc;
  if (target.left == 0 && target.top == 0 && target.right == 0 && target.bottom == 0) {
    const SIZE size = GetSize(nullptr);
    target = RECT{0, 0, size.cx, size.cy};
  }
  plat::DrawPicture(dc->GetSafeHdc(), *m_pPicture, target.left, target.top, target.right - target.left,
                    target.bottom - target.top);
}

void TOlePicture::Release() {
  // m_bLoaded is set together with m_pPicture, so a second call does nothing.
  if (!m_bLoaded) return;
  m_pPicture.reset();
  m_bLoaded = FALSE;
}
