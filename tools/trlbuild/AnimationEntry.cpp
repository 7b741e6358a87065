/*
 * Maps picture kind names to resource types and writes a single-frame picture into a library as
 * two streams in one folder: first the resource record, then the BMP bytes unchanged. The BMP is
 * checked before either stream is created, so a refused file writes nothing.
 */
#include "AnimationEntry.h"

#include <cstring>
#include <memory>

#include "platform/core/Text.h"
#include "resources/LibraryPaths.h"
#include "resources/ResourceType.h"
#include "resources/TLibrary.h"
#include "resources/TResourceAnimation.h"
#include "resources/TStream.h"

int PictureKindType(const std::string& kind) {
  if (kind == "Animation") return Animation;
  if (kind == "BackDrop") return BackDrop;
  return 0;
}

bool WritePictureEntry(TLibrary& library, const LibraryEntry& entry, int type, const std::string& bmp,
                       std::string& error) {
  // 54 bytes are the 14-byte BMP file header and the 40-byte info header. Beyond this size and the
  // "BM" mark the content is not examined.
  if (bmp.size() < 54 || bmp[0] != 'B' || bmp[1] != 'M') {
    error = "a picture resource needs a BMP file";
    return false;
  }
  const std::wstring word = plat::FromUtf8(entry.word);
  const std::wstring folder = GetKindFolder(type) + L"\\" + word;
  TResourceAnimation record;
  record.m_nType = type;
  record.m_dwID = static_cast<DWORD>(entry.id);
  record.GetHeader().m_adwWords[AnimationHeader::kFrameCount] = 1;
  std::unique_ptr<TStream> stream(library.CreateStream(folder + L"\\Resource.trd", TRUE));
  if (!stream || !record.SaveToStream(stream.get())) {
    error = "cannot write the resource record";
    return false;
  }
  std::unique_ptr<TStream> frame(library.CreateStream(folder + L"\\" + word + L"0000.bmp", TRUE));
  if (!frame || frame->Write(bmp.data(), static_cast<UINT>(bmp.size())) != bmp.size()) {
    error = "cannot write the frame";
    return false;
  }
  return true;
}
