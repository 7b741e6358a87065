// The definitions of TRecord, included by the record classes' source files only. Each of
// them specialises RecordLayout and instantiates its TRecord explicitly.
#pragma once

#include "data/RecordFields.h"
#include "data/TRecord.h"
#include "data/TextFieldScan.h"
#include "data/TextRecordReader.h"
#include "platform/storage/Archive.h"

// An integer array is stored as a 32-bit count and that many 32-bit values; reading empties
// the array first.
inline void WriteIntArray(plat::CArchive& ar, const CDWordArray& values) {
  // The count is cast to 32 bits so that its stored width does not depend on size_t; three values
  // take 4 + 3 * 4 = 16 bytes.
  ar << static_cast<DWORD>(values.size());
  for (DWORD v : values) ar << v;
}

inline void ReadIntArray(plat::CArchive& ar, CDWordArray& values) {
  DWORD count = 0;
  ar >> count;
  // The count comes from the archive, so it passes CheckCount, with the size of one value, before
  // reserve requests memory for it.
  ar.CheckCount(count, sizeof(DWORD));
  values.clear();
  values.reserve(count);
  for (DWORD i = 0; i < count; ++i) {
    DWORD v = 0;
    ar >> v;
    values.push_back(v);
  }
}

template <class D, RecordIndex Index>
void TRecord<D, Index>::Serialize(plat::CArchive& ar) {
  using L = RecordLayout<D>;
  D& rec = static_cast<D&>(*this);
  if (ar.IsStoring()) {
    // The hook is optional and runs before anything is written, so whatever it changes in the
    // record is what gets stored.
    if constexpr (requires { L::BeforeStore(rec); }) L::BeforeStore(rec);
    if constexpr (requires { L::kVersionMember; }) rec.*L::kVersionMember = L::kVersion;
    // The version goes ahead of the fields because the load branch needs it to decide which of
    // them to read.
    ar << static_cast<int>(L::kVersion);
    // Fields are written without tags or lengths, so the order of kStored is the storage format.
    // Every entry is written, whatever its minVersion.
    for (const auto& f : L::kStored) {
      switch (f.kind) {
        case StoredField<D>::Int:
          ar << rec.*f.pInt;
          break;
        case StoredField<D>::Str:
          ar << rec.*f.pStr;
          break;
        case StoredField<D>::IntArray:
          WriteIntArray(ar, rec.*f.pArr);
          break;
      }
    }
  } else {
    int version = 0;
    ar >> version;
    // The record keeps the version it was loaded with, not kVersion, until it is next stored.
    if constexpr (requires { L::kVersionMember; }) rec.*L::kVersionMember = version;
    for (const auto& f : L::kStored) {
      // A field newer than the stored data is not in the archive, so nothing may be read for it.
      // With version 2 and minVersion 3 the member keeps the value it had before the load.
      if (version < f.minVersion) continue;
      switch (f.kind) {
        case StoredField<D>::Int:
          ar >> rec.*f.pInt;
          break;
        case StoredField<D>::Str:
          ar >> rec.*f.pStr;
          break;
        case StoredField<D>::IntArray:
          ReadIntArray(ar, rec.*f.pArr);
          break;
      }
    }
    // Runs after the last field, with the version that was read, so the hook can tell which fields
    // were skipped.
    if constexpr (requires { L::AfterLoad(rec, version); }) L::AfterLoad(rec, version);
  }
}

template <class D, RecordIndex Index>
int TRecord<D, Index>::ReadTextRecord(const BYTE* pBlock) {
  using L = RecordLayout<D>;
  if constexpr (!requires { L::kText; }) {
    return CDATABase::ReadTextRecord(pBlock);
  } else {
    D& rec = static_cast<D&>(*this);
    TextRecordReader reader(pBlock, rec);
    TextScratch scratch;
    // Entries are taken strictly in table order, and each one except a Step uses up one field of
    // the block.
    for (const auto& f : L::kText) {
      if (f.kind == TextKind::Step) {
        // A step reads nothing from the block. It works on the record and on the scratch values
        // left by earlier entries, so its place in the table matters.
        f.step(rec, scratch);
        continue;
      }
      TextRecordReader::Field field = reader.Next();
      int flag = 0;
      switch (f.kind) {
        case TextKind::Unsigned:
          rec.*f.pInt = static_cast<int>(ScanUnsigned(field.text));
          break;
        case TextKind::Signed:
        case TextKind::StoredFlag:
          rec.*f.pInt = ScanSigned(field.text);
          break;
        case TextKind::Text:
          rec.*f.pStr = TrimText(field.text);
          break;
        case TextKind::TimeCode:
          rec.*f.pInt = TimeCodeToFrames(TrimText(field.text), f.param);
          break;
        case TextKind::ScratchText:
          scratch.text = TrimText(field.text);
          break;
        case TextKind::ScratchFlag:
          scratch.flag = ScanSigned(field.text);
          break;
        case TextKind::SoundName:
        case TextKind::PictureName:
        case TextKind::FlagBit:
          // These kinds only note their flag here; the member changes after the check that the
          // field lies inside the block.
          flag = ScanSigned(field.text);
          break;
        default:
          // A kind without a case has still used up its field, which keeps the later entries
          // aligned with the block.
          break;
      }
      // FailRead throws, so a field cut off by the block's end leaves its partial value in the
      // record, but no name is derived and no bit is set from it.
      if (!field.inside) reader.FailRead();
      if (f.kind == TextKind::SoundName || f.kind == TextKind::PictureName) {
        const bool sound = f.kind == TextKind::SoundName;
        std::wstring& name = rec.*f.pStr;
        // Cleared even when the flag is 0, so a name from an earlier read does not survive.
        name.clear();
        // The name is built from the keys and ID as they stand now, so their entries must come
        // earlier in the table. For a picture with bKey2 set, keys AB12 and C3 and ID 7 give
        // ANI_12_C3P0007.
        if (flag != 0)
          name = DerivedResourceName(sound ? L"SND_" : L"ANI_", rec.m_strKey1,
                                     f.bKey2 ? rec.m_strKey2 : rec.m_strKey1, sound ? L'S' : L'P', rec.m_iID);
      } else if (f.kind == TextKind::FlagBit && flag != 0) {
        // Bits are only added, so several entries can share one integer; a zero flag does not
        // clear a bit that is already set.
        rec.*f.pInt |= f.param;
      }
    }
    reader.Finish();
    // Set only once Finish has accepted the block's size, since Finish throws otherwise.
    rec.m_iRecordID = rec.m_iID;
    return static_cast<int>(reader.TotalSize());
  }
}

template <class D, RecordIndex Index>
void TRecord<D, Index>::Reset() {
  static_cast<D&>(*this) = D();
}

template <class D, RecordIndex Index>
std::string TRecord<D, Index>::TextSignature() {
  std::string signature;
  if constexpr (requires { RecordLayout<D>::kText; }) {
    for (const auto& f : RecordLayout<D>::kText)
      if (const char letter = TextKindLetter(f.kind)) signature += letter;
  }
  return signature;
}

template <class D, RecordIndex Index>
std::span<const TextField<D>> TRecord<D, Index>::TextFieldTable() {
  if constexpr (requires { RecordLayout<D>::kText; })
    return RecordLayout<D>::kText;
  else
    return {};
}

template <class D, RecordIndex Index>
CPositionMap& TRecord<D, Index>::Positions() {
  // One map exists per instantiation, created at the first call and shared by all records of the
  // class.
  static CPositionMap positions;
  return positions;
}

template <class D, RecordIndex Index>
int TRecord<D, Index>::CompareIDs(int idA, int idB) const {
  if constexpr (Index == RecordIndex::Indexed) {
    // Sorted positions decide: 5 for idA and 2 for idB give 3, so idA comes later. An idA without
    // a position gives 0.
    const auto a = Positions().Find(idA);
    if (!a) return 0;
    return *a - Positions().PositionOrZero(idB);
  } else {
    return CDATABase::CompareIDs(idA, idB);
  }
}

template <class D, RecordIndex Index>
void TRecord<D, Index>::RegisterID(int id, int position) {
  // For a plain class the body is empty, so no map is filled.
  if constexpr (Index == RecordIndex::Indexed) Positions().Register(id, position);
}

template <class D, RecordIndex Index>
void TRecord<D, Index>::ClearIDMap() {
  if constexpr (Index == RecordIndex::Indexed) Positions().Clear();
}
