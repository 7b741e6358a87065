/*
 * Turns exception causes into text for the user. File and archive exceptions keep a cause code and
 * choose the wording when the message is asked for, while the text passed to the base class is a
 * short technical one for what(). The remaining kinds return one fixed sentence each.
 */
#include "platform/core/Exceptions.h"

#include "platform/core/Text.h"

namespace plat {
namespace {

// Most of these texts are the rest of a sentence that begins with the file name, so a new one
// should start with a verb and end with a full stop.
const wchar_t* FileCauseText(CFileException::Cause cause) {
  switch (cause) {
    case CFileException::none: return L"No error occurred.";
    case CFileException::fileNotFound: return L"was not found.";
    case CFileException::badPath: return L"contains an incorrect path.";
    case CFileException::tooManyOpenFiles: return L"could not be opened because there are too many open files.";
    case CFileException::accessDenied: return L"could not be accessed.";
    case CFileException::invalidFile: return L"could not be opened: invalid file.";
    case CFileException::removeCurrentDir: return L"could not be removed because it is the current directory.";
    case CFileException::directoryFull: return L"could not be created because the directory is full.";
    case CFileException::badSeek: return L"could not be positioned: seek failed.";
    case CFileException::hardIO: return L"could not be accessed because of a hardware error.";
    case CFileException::sharingViolation: return L"could not be accessed because of a sharing violation.";
    case CFileException::lockViolation: return L"could not be accessed because of a locking violation.";
    case CFileException::diskFull: return L"could not be written because the disk is full.";
    case CFileException::endOfFile: return L"could not be read: unexpected end of file.";
    // Leaves the switch for the general text below, which also serves a value outside the
    // enumeration. With no default label, compilers can warn when a new cause is not handled.
    case CFileException::genericException: break;
  }
  return L"could not be accessed: an unexpected error occurred.";
}

// Unlike the file texts, these are whole sentences, since no name is put before them.
const wchar_t* ArchiveCauseText(CArchiveException::Cause cause) {
  switch (cause) {
    case CArchiveException::none: return L"No error occurred.";
    case CArchiveException::readOnly: return L"Tried to write to an archive opened for loading.";
    case CArchiveException::endOfFile: return L"Reached the end of the file while reading an object.";
    case CArchiveException::writeOnly: return L"Tried to read from an archive opened for storing.";
    case CArchiveException::badIndex: return L"Invalid file format.";
    case CArchiveException::badClass: return L"Tried to read an object into an object of the wrong type.";
    case CArchiveException::badSchema: return L"Tried to read an object with a different version of the class.";
    case CArchiveException::genericException: break;
  }
  return L"An unknown error occurred while accessing an archive.";
}

}  // namespace

// Falls back on what(), read as UTF-8, which is why the file constructor below encodes its name
// that way.
std::wstring CException::GetErrorMessage() const { return FromUtf8(what()); }

// The base class is initialised before the members, so the name is still intact when it is encoded
// and is moved only afterwards. For a.txt, what() gives "a.txt: file error".
CFileException::CFileException(Cause cause, long osError, std::wstring fileName)
    : CException(ToUtf8(fileName) + ": file error"),
      m_cause(cause),
      m_lOsError(osError),
      m_strFileName(std::move(fileName)) {}

// With fileNotFound and the name a.txt this gives "a.txt was not found."; without a name the
// sentence starts with "An unnamed file". The system error code does not affect the text.
std::wstring CFileException::GetErrorMessage() const {
  const std::wstring name = m_strFileName.empty() ? L"An unnamed file" : m_strFileName;
  return name + L" " + FileCauseText(m_cause);
}

// The file name is kept for callers but appears neither in what() nor in the message.
CArchiveException::CArchiveException(Cause cause, std::wstring fileName)
    : CException("archive error"), m_cause(cause), m_strFileName(std::move(fileName)) {}

std::wstring CArchiveException::GetErrorMessage() const { return ArchiveCauseText(m_cause); }

std::wstring CMemoryException::GetErrorMessage() const { return L"Out of memory."; }
std::wstring CNotSupportedException::GetErrorMessage() const { return L"An unsupported operation was attempted."; }
std::wstring CInvalidArgException::GetErrorMessage() const { return L"Encountered an improper argument."; }

}  // namespace plat
