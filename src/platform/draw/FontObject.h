// A logical font: the description it was made from and the face that draws it.
#pragma once

#include <memory>

#include "platform/draw/FontFace.h"
#include "platform/draw/GdiObject.h"

namespace plat {

class FontObject : public GdiObject {
 public:
  explicit FontObject(const LOGFONTW& lf) : m_logFont(lf), m_face(FontFace::ForLogFont(lf)) {}
  int ObjectType() const override { return OBJ_FONT; }
  const LOGFONTW& LogFont() const { return m_logFont; }
  FontFace& Face() const { return *m_face; }

 private:
  LOGFONTW m_logFont;
  std::shared_ptr<FontFace> m_face;
};

}  // namespace plat
