// The base of every course record.
//
// A record holds two key texts and a record ID, none of them stored in data files, and
// offers the operations the data lists use: the stored form (Serialize), the text form
// (ReadTextRecord), sort keys and comparisons, and for the indexed classes a class-wide
// map from record ID to sorted position.
#pragma once

#include <string>
#include <vector>

#include "platform/core/RuntimeClass.h"
#include "platform/core/WinTypes.h"

// Numeric and text sort keys, as GetSortKeys fills them.
using CDWordArray = std::vector<DWORD>;
using CStringArray = std::vector<std::wstring>;

class CDATABase : public plat::CObject {
  DECLARE_DYNAMIC(CDATABase)

 public:
  CDATABase() = default;
  CDATABase(const CDATABase&) = default;
  CDATABase& operator=(const CDATABase&) = default;
  ~CDATABase() override = default;

  // Writes and reads nothing; every record class stores its own fields.
  void Serialize(plat::CArchive& ar) override;

  // Fills the record from a text record block and returns the bytes used (0: no text form).
  virtual int ReadTextRecord(const BYTE* pBlock);

  virtual int GetRecordID() const { return m_iRecordID; }

  // Negative when this record sorts before the other, 0 when they are equal.
  virtual int CompareSortKeys(const CDATABase& other) const;

  // For a class whose CompareSortKeys between two records of that very class compares one
  // text without regard to case, and whose RegisterID keeps the last position given for an
  // ID: appends the text, each character as plat::ToLower gives it, and returns true, so
  // that a sort may compare the folded texts instead. Other classes append nothing and
  // return false.
  virtual bool AppendFoldedSortText(std::wstring&) const { return false; }

  // Compares two record IDs of the class by their sorted positions.
  virtual int CompareIDs(int idA, int idB) const;

  // Fills the keys into the array the class uses; returns how many keys the class has
  // (0 when that array is null).
  virtual int GetSortKeys(CDWordArray* pNumeric, CStringArray* pText) const;

  virtual BOOL IsIndexed() const { return FALSE; }
  virtual void RegisterID(int id, int position);
  virtual void ClearIDMap() {}

  // Returns every member to its initial value.
  virtual void Reset();

  std::wstring m_strKey1;
  std::wstring m_strKey2;
  int m_iRecordID = 0;
};
