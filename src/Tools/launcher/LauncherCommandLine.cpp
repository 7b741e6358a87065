/*
 * Turns the command line into a request and works out the script's path and the box texts. The
 * arguments are first joined into one line, which the parser then reads as a whole; the name it
 * finds goes to ScriptPathFor and the switch character to VersionOrHelpText. All of it is text
 * work that keeps no state and opens no file.
 */
#include "Tools/launcher/LauncherCommandLine.h"

#include "Tools/launcher/ScriptTables.h"
#include "Tools/launcher/ScriptText.h"

LauncherCommandLine ParseLauncherCommandLine(std::string_view line) {
  LauncherCommandLine result;
  // Two hyphens are tested before one, since the next test would also accept them. "--" alone asks
  // for a box with a NUL as its switch.
  if (line.size() >= 2 && line[0] == '-' && line[1] == '-') {
    const char c = line.size() > 2 ? line[2] : '\0';
    if (c == 'd') {
      result.action = LauncherCommandLine::Action::Dump;
    } else {
      result.action = LauncherCommandLine::Action::Box;
      result.boxSwitch = c;
    }
    return result;
  }
  if (!line.empty() && line[0] == '-') return result;
  // "/" alone and "/x" run the default script, but "/ x" goes on and is read as a script name.
  if (!line.empty() && line[0] == '/' && (line.size() < 2 || line[1] != ' ')) return result;
  if (!line.empty() && line[0] == '"') {
    const auto close = line.find('"', 1);
    // The name starts at index 1, so its length is the closing quote's index less one: in "a
    // b.cfg" with its quotes, the closing one is at 8 and 7 characters are taken. Without a
    // closing quote the rest of the line is the name.
    result.scriptName.assign(line.substr(1, close == std::string_view::npos ? std::string_view::npos : close - 1));
    return result;
  }
  // "setup.cfg - note" names "setup.cfg"; without the separator the whole line is the name.
  const auto cut = line.find(" - ");
  result.scriptName.assign(line.substr(0, cut));
  return result;
}

std::string JoinCommandLine(const std::vector<std::string>& arguments) {
  std::string line;
  for (const auto& argument : arguments) {
    if (!line.empty()) line += ' ';
    const bool quote = argument.find_first_of(" \t") != std::string::npos;
    line += quote ? "\"" + argument + "\"" : argument;
  }
  return line;
}

std::string ScriptPathFor(std::string_view ownPath, std::string_view scriptName) {
  if (scriptName.empty()) {
    const auto slash = ownPath.rfind('\\');
    const auto dot = ownPath.rfind('.');
    // A dot counts only after the last backslash: "C:\kob.exe" gives "C:\kob.CFG", but
    // "C:\v1.2\kob" gives "C:\v1.2\kob.CFG".
    const bool hasExtension = dot != std::string_view::npos && (slash == std::string_view::npos || dot > slash);
    return std::string(hasExtension ? ownPath.substr(0, dot) : ownPath) + ".CFG";
  }
  // Reading the first character relies on the empty name having been dealt with above.
  if ((scriptName.size() > 1 && scriptName[1] == ':') || scriptName[0] == '\\') return std::string(scriptName);
  const auto slash = ownPath.rfind('\\');
  const std::string folder(slash == std::string_view::npos ? std::string_view() : ownPath.substr(0, slash));
  return folder + "\\" + std::string(scriptName);
}

namespace {

template <class Table>
std::string JoinNames(Table table) {
  std::string out;
  for (const auto& row : table) {
    if (!out.empty()) out += ", ";
    out += row.name;
  }
  return out;
}

}  // namespace

std::string VersionOrHelpText(char boxSwitch) {
  const char c = FoldAscii(boxSwitch);
  if (c == 'i') return std::string("KOB32 version 1.4\nBuilt ") + __DATE__ + " " + __TIME__ + "\n";
  if (c == 'h') {
    return "KOB32 Release Overview\n\nCommands:\n" + JoinNames(CommandTable()) + "\nExpressions:\n" +
           JoinNames(QueryTable()) + "\nOperators:\n" + JoinNames(OperatorTable());
  }
  // Going through c_str() drops a NUL switch, so "--" alone shows nothing after the colon.
  return std::string("Unknown query: ") + std::string(1, c).c_str();
}
