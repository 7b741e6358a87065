// A picture file (BMP, JPEG, GIF or PNG) loaded whole and drawn upright into a device context,
// stretched to a rectangle; the media centre's MP3 screen shows its pictures with it.
//
// Loading a file that is no picture answers FALSE and leaves the object empty (size 0 x 0);
// a file that cannot be opened answers FALSE and keeps the picture loaded before.
#pragma once

#include <memory>
#include <string>

#include "platform/core/File.h"
#include "platform/draw/CDC.h"
#include "platform/draw/Picture.h"
#include "platform/window/CWnd.h"

class TOlePicture {
 public:
  // Files larger than this are not read as pictures.
  static constexpr ULONGLONG kMaxFileBytes = 64ull << 20;

  TOlePicture() = default;
  ~TOlePicture() { Release(); }
  TOlePicture(const TOlePicture&) = delete;
  TOlePicture& operator=(const TOlePicture&) = delete;

  BOOL Load(const std::wstring& path);
  BOOL LoadFromFile(plat::CFile* file);
  // The picture's size in device pixels (its HIMETRIC size at the window's or the screen's
  // resolution); (0, 0) without a picture.
  SIZE GetSize(plat::CWnd* wnd) const;
  // Draws the picture stretched to the rectangle; an all-zero rectangle means the picture's own
  // size at (0, 0). The bounds are not used by raster pictures.
  void Render(plat::CDC* dc, const RECT& rc, const RECT* bounds) const;
  void Release();

 private:
  std::unique_ptr<plat::Picture> m_pPicture;
  long m_hrResult = 0;
  BOOL m_bLoaded = FALSE;
};
