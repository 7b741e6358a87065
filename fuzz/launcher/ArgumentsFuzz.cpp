// The launcher's arguments: its own command line and the arguments of the commands and
// queries that work on their texts alone. The first byte chooses the part; the rest is cut
// at line feeds into fields.
//
// Command line: the first field is parsed as the launcher's command line and given to the
// script-path and version-box rules; all fields are joined as the platform joins a
// program's arguments, parsed again and split by the platform's rules. Fields of plain
// printable characters without quotes or backslashes must come back from the split as
// they went in. Fields also become a program path and its parameters for a child's
// command text.
//
// Command arguments: each field is the rest of a line after a command word and a query
// word taken from the next bytes, run through the interpreter: set (with the text
// queries, eval or a value), goto, stop and return. Nothing touches files, windows or
// processes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "Tools/launcher/LauncherCommandLine.h"
#include "Tools/launcher/ProcessCommands.h"
#include "Tools/launcher/ScriptInterpreter.h"
#include "Tools/launcher/ScriptText.h"
#include "platform/core/MessageBoxRecorder.h"
#include "platform/shell/ChildProcess.h"

namespace {

std::vector<std::string> Fields(std::string_view text) {
  std::vector<std::string> fields;
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = text.find('\n', start);
    fields.emplace_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
    if (end == std::string_view::npos) return fields;
    start = end + 1;
  }
}

bool IsPlainArgument(const std::string& argument) {
  if (argument.empty()) return false;
  for (const char c : argument) {
    const auto b = static_cast<unsigned char>(c);
    if (b < 0x20 || b > 0x7E || c == '"' || c == '\\') return false;
  }
  return argument.find_first_not_of(' ') != std::string::npos;
}

void CommandLine(const std::vector<std::string>& fields) {
  const LauncherCommandLine parsed = ParseLauncherCommandLine(fields[0]);
  (void)ScriptPathFor("C:\\Program Files\\Orvalis\\kob32", parsed.scriptName);
  (void)ScriptPathFor("C:\\setup.v2\\kob32.exe", parsed.scriptName);
  if (parsed.action == LauncherCommandLine::Action::Box) (void)VersionOrHelpText(parsed.boxSwitch);

  const std::string joined = JoinCommandLine(fields);
  (void)ParseLauncherCommandLine(joined);
  (void)plat::SplitCommandLine(ToWideText(joined));

  std::vector<std::string> plain;
  for (const auto& field : fields) {
    if (IsPlainArgument(field)) plain.push_back(field);
  }
  const std::vector<std::wstring> back = plat::SplitCommandLine(ToWideText(JoinCommandLine(plain)));
  if (back.size() != plain.size()) std::abort();
  for (std::size_t i = 0; i < plain.size(); ++i) {
    if (ToScriptText(back[i]) != plain[i]) std::abort();
  }

  for (std::size_t i = 0; i + 1 < fields.size(); i += 2) {
    (void)plat::SplitCommandLine(ToWideText(BuildCommandText(fields[i], fields[i + 1])));
  }
}

constexpr const char* kCommands[] = {"set $v ", "set $v to ", "set $v eval ", "goto ", "stop if ", "return "};
constexpr const char* kQueries[] = {"",         "choose ",   "crypt ", "drive ",   "eval ",     "filebase ",
                                    "filename ", "left ",    "pathname ", "right ", "setmask ", "checkmask ",
                                    "not ",     "equal ",    "contains ", "greater ", "less ",   "true "};

void CommandArguments(std::string_view text) {
  CScriptInterpreter interpreter;
  interpreter.SetOwnPath("C:\\Program Files\\Orvalis\\kob32");
  interpreter.SetVariable("v", "C:\\dir\\name.ext|rest");
  std::size_t at = 0;
  for (const auto& field : Fields(text)) {
    const auto choice = field.empty() ? 0u : static_cast<unsigned char>(field[0]);
    const char* command = kCommands[choice % std::size(kCommands)];
    const char* query = kQueries[(choice / std::size(kCommands)) % std::size(kQueries)];
    std::string line = std::string(command) + query + (field.empty() ? std::string() : field.substr(1));
    (void)interpreter.ExecuteLine(line);
    if (++at > 64) break;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static plat::MessageBoxRecorder boxes;
  boxes.Clear();
  if (size == 0) return 0;
  const std::string_view rest(reinterpret_cast<const char*>(data) + 1, size - 1);
  if (data[0] % 2 == 0) {
    CommandLine(Fields(rest));
  } else {
    CommandArguments(rest);
  }
  return 0;
}
