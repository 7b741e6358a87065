// Base of every drawing object a handle can name (pens, brushes, fonts, bitmaps,
// palettes, regions, device contexts), and the handle table that owns them.
// A handle is an id resolved through the table, so a deleted or foreign handle
// resolves to nothing instead of to freed memory.
#pragma once

#include <memory>

#include "platform/core/WinTypes.h"

namespace plat {

// Object types, as the platform's object-type query reports them.
inline constexpr int OBJ_PEN = 1;
inline constexpr int OBJ_BRUSH = 2;
inline constexpr int OBJ_DC = 3;
inline constexpr int OBJ_PAL = 5;
inline constexpr int OBJ_FONT = 6;
inline constexpr int OBJ_BITMAP = 7;
inline constexpr int OBJ_REGION = 8;
inline constexpr int OBJ_MEMDC = 10;

class GdiObject {
 public:
  virtual ~GdiObject() = default;
  virtual int ObjectType() const = 0;
};

// Takes ownership and returns the new handle. A stock object is never deleted.
HGDIOBJ RegisterGdiObject(std::unique_ptr<GdiObject> object, bool stock = false);
GdiObject* LookupGdiObject(HGDIOBJ handle);
bool IsStockObject(HGDIOBJ handle);

template <class T>
T* LookupGdiObjectAs(const void* handle) {
  return dynamic_cast<T*>(LookupGdiObject(static_cast<HGDIOBJ>(const_cast<void*>(handle))));
}

// Frees the object; stock objects and unknown handles are left alone.
BOOL DeleteObject(const void* handle);
int GetObjectType(const void* handle);

}  // namespace plat
