/*
 * Turns a request for a help file into the path of an HTML page and has the shell open it.
 * HtmlHelpPage works out the path and checks the disk but opens nothing; HtmlHelp calls it, passes
 * the page on and traces either kind of failure.
 */
#include "platform/shell/HtmlHelp.h"

#include <filesystem>
#include <system_error>

#include "platform/core/PathMap.h"
#include "platform/core/TraceSink.h"
#include "platform/shell/ShellExecute.h"

namespace plat {
namespace {

bool PageExists(const std::wstring& page) {
  std::error_code error;
  // The error_code overload makes an unreadable path count as a missing page instead of throwing.
  return std::filesystem::is_regular_file(ToHostPath(page), error);
}

void Trace(std::wstring_view line) {
  if (TraceEnabled()) TraceWrite(TraceChannel::Normal, L"HtmlHelp: " + std::wstring(line) + L"\n");
}

}  // namespace

std::wstring HtmlHelpPage(std::wstring_view helpFile, UINT command, DWORD_PTR data) {
  if (command == HH_CLOSE_ALL || helpFile.empty()) return {};
  const std::size_t slash = helpFile.find_last_of(L"\\/");
  const std::wstring_view folder = slash == std::wstring_view::npos ? std::wstring_view() : helpFile.substr(0, slash + 1);
  std::wstring_view name = slash == std::wstring_view::npos ? helpFile : helpFile.substr(slash + 1);
  // The last extension is cut, but a dot in first place is kept as part of the name.
  if (const std::size_t dot = name.rfind(L'.'); dot != std::wstring_view::npos && dot > 0) name = name.substr(0, dot);
  if (name.empty()) return {};
  // For "C:\App\Guide.chm" and context 12, this leads to "C:\App\Guide\12.html", then
  // "C:\App\Guide\index.html".
  const std::wstring pages = std::wstring(folder) + std::wstring(name) + L"\\";
  if (command == HH_HELP_CONTEXT) {
    const std::wstring topic = pages + std::to_wstring(data) + L".html";
    if (PageExists(topic)) return topic;
  }
  const std::wstring index = pages + L"index.html";
  return PageExists(index) ? index : std::wstring();
}

bool HtmlHelp(HWND caller, std::wstring_view helpFile, UINT command, DWORD_PTR data) {
  if (command == HH_CLOSE_ALL) return true;
  const std::wstring page = HtmlHelpPage(helpFile, command, data);
  if (page.empty()) {
    Trace(L"no page for " + std::wstring(helpFile));
    return false;
  }
  if (ShellExecute(caller, L"open", page, L"", L"", 1) > 32) return true;
  Trace(L"the shell could not open " + page);
  return false;
}

}  // namespace plat
