// A letter of the native alphabet (list "NativeAlphabet").
#pragma once

#include <string>

#include "data/TRecord.h"

class CDATAGNativeAlphabet;
// Instantiated in the class's source file, with its field tables.
extern template class TRecord<CDATAGNativeAlphabet>;

class CDATAGNativeAlphabet : public TRecord<CDATAGNativeAlphabet> {
  DECLARE_SERIAL(CDATAGNativeAlphabet)

 public:
  // Reads the text record block when one is given.
  explicit CDATAGNativeAlphabet(const BYTE* pBlock = nullptr);

  int m_iID = 0;
  std::wstring m_strText;
};
