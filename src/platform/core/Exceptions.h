// The platform's exceptions. They are thrown by value and caught by reference.
#pragma once

#include <stdexcept>
#include <string>

namespace plat {

class CException : public std::runtime_error {
 public:
  // The text goes to std::runtime_error, so what() returns it as a narrow string; GetErrorMessage
  // is the separate wide text.
  explicit CException(const std::string& what) : std::runtime_error(what) {}
  // The platform's description of the failure, for message boxes and traces.
  virtual std::wstring GetErrorMessage() const;
};

// CFile throws this by value and also assigns it into the object a caller hands to Open, so it has
// to stay copyable and assignable.
class CFileException : public CException {
 public:
  enum Cause {
    // Also a starting value: the CFile constructor begins with none, and a failing Open replaces
    // it before the throw.
    none,
    genericException,
    fileNotFound,
    badPath,
    tooManyOpenFiles,
    accessDenied,
    invalidFile,
    removeCurrentDir,
    directoryFull,
    badSeek,
    hardIO,
    sharingViolation,
    lockViolation,
    diskFull,
    endOfFile
  };
  CFileException(Cause cause, long osError = -1, std::wstring fileName = {});
  std::wstring GetErrorMessage() const override;

  Cause m_cause;
  long m_lOsError;
  std::wstring m_strFileName;
};

class CArchiveException : public CException {
 public:
  // Causes share names with CFileException::Cause but not values: endOfFile is 3 here and 14
  // there, so a number means nothing without its class.
  enum Cause {
    none,
    genericException,
    readOnly,
    endOfFile,
    writeOnly,
    badIndex,
    badClass,
    badSchema
  };
  explicit CArchiveException(Cause cause, std::wstring fileName = {});
  std::wstring GetErrorMessage() const override;

  Cause m_cause;
  std::wstring m_strFileName;
};

class CMemoryException : public CException {
 public:
  CMemoryException() : CException("out of memory") {}
  std::wstring GetErrorMessage() const override;
};

class CNotSupportedException : public CException {
 public:
  CNotSupportedException() : CException("operation not supported") {}
  std::wstring GetErrorMessage() const override;
};

class CInvalidArgException : public CException {
 public:
  CInvalidArgException() : CException("invalid argument") {}
  std::wstring GetErrorMessage() const override;
};

}  // namespace plat
