// A string resource: the bytes of a text member and a terminating 0.
#pragma once

#include <memory>

#include "resources/TResource.h"

class TResourceString : public TResource {
  DECLARE_SERIAL(TResourceString)

 public:
  TResourceString();
  // Reads the whole stream; without one the error is "No Stream".
  TResourceString(TStream* stream, TLibrary* library, int type, DWORD id);

  void Serialize(plat::CArchive& ar) override;
  BOOL SaveToStream(TStream* stream) override;    // throws: not supported
  BOOL LoadFromStream(TStream* stream) override;  // throws: not supported

  DWORD m_dwLength = 0;
  std::unique_ptr<char[]> m_pText;  // m_dwLength + 1 bytes; none when empty
};
