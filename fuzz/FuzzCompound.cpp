// Opens the input as a compound file and reads every storage and stream in it.
#include <cstdint>
#include <vector>

#include "platform/storage/IStorage.h"

namespace {

// Opens the input bytes as a compound file and walks its tree depth first, reading each stream to
// its end in 4096-byte pieces and dropping the content. An element that fails to open is passed
// over and its siblings are still visited. The root has depth 0 and nothing below depth 32 is
// listed, which bounds the recursion.
void Walk(plat::IStorage& storage, int depth) {
  if (depth > 32) return;
  std::vector<plat::STATSTG> elements;
  if (FAILED(storage.EnumElements(elements))) return;
  for (const plat::STATSTG& e : elements) {
    if (e.type == plat::STGTY_STORAGE) {
      std::shared_ptr<plat::IStorage> sub;
      if (SUCCEEDED(storage.OpenStorage(e.pwcsName, plat::STGM_SHARE_EXCLUSIVE, sub))) Walk(*sub, depth + 1);
    } else {
      std::shared_ptr<plat::IStream> stream;
      if (FAILED(storage.OpenStream(e.pwcsName, plat::STGM_SHARE_EXCLUSIVE, stream))) continue;
      std::uint8_t buffer[4096];
      ULONG read = 0;
      while (SUCCEEDED(stream->Read(buffer, sizeof buffer, &read)) && read) {
      }
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::shared_ptr<plat::IStorage> root;
  if (SUCCEEDED(plat::StgOpenStorageOnBytes(std::vector<std::uint8_t>(data, data + size), root))) Walk(*root, 0);
  return 0;
}
