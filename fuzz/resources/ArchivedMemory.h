// A memory stream that gives archives, as file and compound-file streams do: the record
// stream ("Resource.trd") of a resource, filled from the fuzz input.
#pragma once

#include <cstddef>
#include <cstdint>

#include "resources/TStreamMemory.h"

class CArchivedMemory : public TStreamMemory {
 public:
  CArchivedMemory(const std::uint8_t* data, std::size_t size) { Write(data, static_cast<UINT>(size)); }
  plat::CArchive* GetArchive(BOOL loading) override { return MakeArchive(loading); }
};
