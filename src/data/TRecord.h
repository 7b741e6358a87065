// The shared implementation of the record classes.
//
// A record class derives from TRecord<itself> and describes its stored and text forms in a
// RecordLayout specialisation in its source file (see RecordFields.h); TRecord turns those
// tables into Serialize, ReadTextRecord and Reset. Indexed classes also get the class-wide
// position map that sorting fills.
#pragma once

#include <span>
#include <string>

#include "data/CDATABase.h"
#include "data/CPositionMap.h"
#include "data/RecordFields.h"

// Specialised in each record class's source file.
template <class D>
struct RecordLayout;

enum class RecordIndex { Plain, Indexed };

template <class D, RecordIndex Index = RecordIndex::Plain>
class TRecord : public CDATABase {
 public:
  void Serialize(plat::CArchive& ar) override;
  int ReadTextRecord(const BYTE* pBlock) override;
  void Reset() override;

  BOOL IsIndexed() const override { return Index == RecordIndex::Indexed ? TRUE : FALSE; }
  int CompareIDs(int idA, int idB) const override;
  void RegisterID(int id, int position) override;
  void ClearIDMap() override;

  // The text-record field signature: one letter (I, S or B) per field.
  static std::string TextSignature();
  // The class's text-form field table, in text order.
  static std::span<const TextField<D>> TextFieldTable();
  // The class-wide map from record ID to sorted position (empty for plain classes).
  static CPositionMap& Positions();
  // The position stored for the ID, 0 when it has none.
  static int GetPosition(int id) { return Positions().PositionOrZero(id); }

 protected:
  TRecord() = default;
  TRecord(const TRecord&) = default;
  TRecord& operator=(const TRecord&) = default;

  // What the constructors call: this class's own reader, never an override.
  void ReadOwnTextRecord(const BYTE* pBlock) {
    if (pBlock) TRecord::ReadTextRecord(pBlock);
  }
};
