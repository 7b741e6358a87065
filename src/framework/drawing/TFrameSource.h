// What a drawing surface needs of a picture resource: its stored error, frame
// loading, the header's widest row, tallest frame and depth, the frames' bits and
// headers, and the 256 colours. The animation resource implements it.
#pragma once

#include "platform/draw/GdiTypes.h"

class TFrameSource {
 public:
  virtual ~TFrameSource() = default;
  virtual int GetErrorCode() const = 0;  // 0 when no error is stored
  // Loads the frames; false on failure (GetErrorCode then tells why).
  virtual bool LoadFrames() = 0;
  virtual int GetFrameCount() const = 0;
  virtual int GetWidestRow() const = 0;      // header word 9
  virtual int GetTallestFrame() const = 0;   // header word 10
  virtual int GetBitsPerPixel() const = 0;   // header word 11
  virtual BYTE* GetFrameBits(int frame) = 0;
  virtual plat::BITMAPINFO* GetFrameHeader(int frame) = 0;
  // 256 entries (red, green, blue, flags).
  virtual const plat::PALETTEENTRY* GetColors() const = 0;
};
