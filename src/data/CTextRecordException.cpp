/*
 * Carries an error text and tells the two kinds apart by content, not by address. Only the pointer
 * is kept for that, so the text must outlive the exception.
 */
#include "data/CTextRecordException.h"

#include <cwchar>

#include "platform/core/Text.h"

CTextRecordException::CTextRecordException(const wchar_t* pszText)
    : plat::CException(plat::ToUtf8(pszText)), m_pszText(pszText) {}

bool CTextRecordException::IsReadError() const { return std::wcscmp(m_pszText, kReadError) == 0; }

bool CTextRecordException::IsSizeError() const { return std::wcscmp(m_pszText, kSizeError) == 0; }
