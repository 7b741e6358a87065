// What the launcher's command line asks for.
//
// "--d" dumps the script; "--" and any other character asks for the version, help or
// unknown-switch box; one hyphen and something else, or '/' followed by a non-blank,
// runs the default script. Otherwise the text names the script: a text that begins
// with a double quote names it by the quoted text; any other is cut at " - ".
#pragma once

#include <string>
#include <string_view>
#include <vector>

struct LauncherCommandLine {
  enum class Action { Run, Dump, Box };
  Action action = Action::Run;
  std::string scriptName;  // empty: the default script
  char boxSwitch = 0;      // the character after "--" for Action::Box
};

LauncherCommandLine ParseLauncherCommandLine(std::string_view commandLine);

// The command line as the platform would give it: the arguments after the program's
// name joined by blanks, an argument holding a blank in double quotes.
std::string JoinCommandLine(const std::vector<std::string>& arguments);

// The script file for a name: the default is the own path with its extension replaced
// by ".CFG" (".CFG" appended when the file name has none); a name whose second
// character is ':' or whose first is '\' as it is; any other in the launcher's folder.
std::string ScriptPathFor(std::string_view ownPath, std::string_view scriptName);

// The version box ("i"), the help box ("h") or the unknown-switch box (any other
// character, shown lower-cased); the title is "Version Info".
std::string VersionOrHelpText(char boxSwitch);
