#include "data/CTextRecordException.h"

#include "platform/core/Text.h"

CTextRecordException::CTextRecordException(const wchar_t* pszText)
    : plat::CException(plat::ToUtf8(pszText)), m_pszText(pszText) {}

bool CTextRecordException::IsReadError() const { return m_pszText == kReadError; }

bool CTextRecordException::IsSizeError() const { return m_pszText == kSizeError; }
