// One named variable of the settings store: an integer, a colour or a text.
#pragma once

#include <string>

#include "platform/core/RuntimeClass.h"
#include "platform/core/WinTypes.h"

class AppVariable : public plat::CObject {
 public:
  enum Kind : int { kindInteger = 0, kindColor = 1, kindText = 2 };

  explicit AppVariable(std::wstring name) : m_strName(std::move(name)) {}

  std::wstring m_strName;
  int m_iKind = kindInteger;
  COLORREF m_crColor = 0;  // palette-relative 0x02BBGGRR (colour variables)
  std::wstring m_strText;  // text variables: the text; colour variables: the value as written
  int m_iValue = 0;        // integer variables
};
