// The addresses of the lesson download screen: the catalogue page it asks the lesson server for
// (every value percent-encoded, so a name with "&" or "#" cannot change the request), whether a
// page the browser shows is the lesson server's own (scheme http, same host and port), and the
// lesson's FTP address a catalogue link carries after "FTP=".
#pragma once

#include <optional>
#include <string>

struct CatalogueRequest {
  std::wstring m_strServer;    // host, optionally ":port"
  std::wstring m_strClientId;
  std::wstring m_strSignInName;
  std::wstring m_strProgram;   // what follows "QZ" in the program id
  std::wstring m_strVersion;
};

// "http://<server>/Tuvora/Catalog.asp?ClientID=..&SignInName=..&ProgramID=QZ..&Version=..".
std::wstring BuildCatalogueAddress(const CatalogueRequest& request);

// Whether an address is an http address on the server (host compared without regard to case,
// the port 80 when none is written).
bool IsOnLessonServer(const std::wstring& address, const std::wstring& server);

// The lesson address of a link containing "FTP=": the text after its first "FTP=", when that is
// "ftp://host[:port]/path" (any case) with a plain host and a path of plain "/"-separated names
// (no "..", "\", ":", "?", "#", "&", space or control character). Nothing otherwise.
std::optional<std::wstring> LessonFtpAddress(const std::wstring& link);
