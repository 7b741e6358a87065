// A logical font: the description it was made from and the face that draws it. The face is
// matched and loaded when the font is first measured or drawn with, so fonts that are only made
// (the stock fonts, most of them never drawn with) cost no match and no font file.
#pragma once

#include <memory>
#include <mutex>

#include "platform/draw/FontFace.h"
#include "platform/draw/GdiObject.h"

namespace plat {

class FontObject : public GdiObject {
 public:
  explicit FontObject(const LOGFONTW& lf) : m_logFont(lf) {}
  int ObjectType() const override { return OBJ_FONT; }
  const LOGFONTW& LogFont() const { return m_logFont; }
  FontFace& Face() const {
    std::call_once(m_faceFound, [this] { m_face = FontFace::ForLogFont(m_logFont); });
    return *m_face;
  }

 private:
  LOGFONTW m_logFont;
  mutable std::once_flag m_faceFound;
  mutable std::shared_ptr<FontFace> m_face;
};

}  // namespace plat
