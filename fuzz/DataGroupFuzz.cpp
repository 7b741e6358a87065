// The input as one data group stream of a course data file, read as several lists one after
// another (the first byte gives their number, the next bytes each list's kind and record
// class), through the file layer; what was read saves again.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "data/DataGroupFile.h"
#include "data/DataListDesc.h"
#include "data/TCompoundDoc.h"
#include "fuzz_data_classes.h"
#include "fuzz_scratch.h"
#include "platform/core/RuntimeClass.h"
#include "platform/core/Text.h"
#include "platform/storage/IStorage.h"

namespace {

// Turns one input into a compound file with a single stream, loads that stream through the file
// layer into a document and saves the document to a second file. The front bytes of the input
// describe the lists to expect, and the bytes after them become the stream as they are. Both files
// lie in one scratch folder that is named once and used again for every input of the process.
constexpr int kGroup = 5;
const std::wstring kStream = L"Group";

const std::filesystem::path& Folder() {
  static const std::filesystem::path folder = FuzzScratchFolder("group");
  return folder;
}

bool WriteGroupFile(const std::wstring& path, const std::uint8_t* data, std::size_t size) {
  std::shared_ptr<plat::IStorage> root;
  if (FAILED(plat::StgCreateDocfile(path, plat::STGM_READWRITE | plat::STGM_SHARE_EXCLUSIVE | plat::STGM_CREATE,
                                    root)))
    return false;
  std::shared_ptr<plat::IStream> stream;
  if (FAILED(root->CreateStream(kStream, plat::STGM_READWRITE | plat::STGM_SHARE_EXCLUSIVE, stream))) return false;
  ULONG written = 0;
  // With no bytes left for the stream the write is skipped, but the stream still exists, empty.
  if (size && FAILED(stream->Write(data, static_cast<ULONG>(size), &written))) return false;
  stream.reset();
  return SUCCEEDED(root->Commit(0));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  // A first byte of 6 gives 1 + 6 % 4 = 3 lists, so data[1] to data[3] describe them and the
  // stream starts at data[4].
  const std::size_t count = 1 + data[0] % 4;
  if (size < 1 + count) return 0;
  std::vector<std::unique_ptr<DataListDesc>> descs;
  std::vector<GroupListRef> lists;
  for (std::size_t i = 0; i < count; ++i) {
    const std::uint8_t pick = data[1 + i];
    // The lowest bit is kept for the list kind, so a pick of 5 asks for an id map and class index
    // 2, wrapped to the table.
    const plat::CRuntimeClass* cls =
        plat::CRuntimeClass::FromName(kFuzzRecordClasses[(pick >> 1) % kFuzzRecordClassCount]);
    descs.push_back(
        std::make_unique<DataListDesc>((pick & 1) ? DataListDesc::kIdMap : DataListDesc::kObjectList, cls));
    // The list refers to a description that descs owns; growing descs moves the pointers, not the
    // descriptions.
    lists.push_back({descs.back().get(), kStream});
  }
  const std::wstring in = plat::FromUtf8((Folder() / "in.orv").string());
  if (!WriteGroupFile(in, data + 1 + count, size - 1 - count)) return 0;
  std::vector<std::wstring> log;
  TCompoundDoc doc;
  LoadActivityInternal(doc, in, kGroup, lists, FALSE, log);
  const std::wstring out = plat::FromUtf8((Folder() / "out.orv").string());
  std::filesystem::remove(Folder() / "out.orv");
  SaveActivityInternal(doc, out, kGroup, lists, FALSE, log);
  return 0;
}
