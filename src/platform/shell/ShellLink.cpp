/*
 * Saves a Windows-style shortcut as a desktop entry and reads it back. RenderDesktopEntry writes
 * most of the data twice: in the standard keys, with host paths and Exec quoting for the desktop,
 * and in private "X-" keys with the original text. Load takes the private keys when the target key
 * is there, and otherwise rebuilds the fields from Exec, Path and Icon. Save and Load both pass
 * the file name through DesktopEntryName, so a ".lnk" name leads both to the same file. The
 * quoting and splitting helpers must stay inverse to each other for this to work.
 */
#include "platform/shell/ShellLink.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>

#include "platform/core/AtomicFile.h"
#include "platform/core/PathMap.h"
#include "platform/core/Text.h"

namespace plat {
namespace {

constexpr std::string_view kGroup = "[Desktop Entry]";
constexpr unsigned kEntryPermissions = 0755;

bool EndsWithNoCase(std::wstring_view text, std::wstring_view tail) {
  return text.size() >= tail.size() && FileNamesEqual(text.substr(text.size() - tail.size()), tail);
}

// The escapes of a desktop entry's string values.
std::string EscapeValue(std::string_view value) {
  std::string out;
  for (char c : value) {
    switch (c) {
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\t': out += "\\t"; break;
      case '\r': out += "\\r"; break;
      default:
        if (static_cast<unsigned char>(c) < 32) continue;  // not representable
        out.push_back(c);
    }
  }
  // ParseEntry strips spaces after "=" before it undoes escapes, so a leading space survives only
  // as "\s".
  if (!out.empty() && out.front() == ' ') out.replace(0, 1, "\\s");
  return out;
}

std::string UnescapeValue(std::string_view value) {
  std::string out;
  for (std::size_t i = 0; i < value.size(); ++i) {
    // A backslash at the very end has nothing to escape and is kept as it is.
    if (value[i] != '\\' || i + 1 >= value.size()) {
      out.push_back(value[i]);
      continue;
    }
    switch (value[++i]) {
      case 's': out.push_back(' '); break;
      case 'n': out.push_back('\n'); break;
      case 't': out.push_back('\t'); break;
      case 'r': out.push_back('\r'); break;
      case '\\': out.push_back('\\'); break;
      // An unknown escape keeps both characters, so "\q" stays "\q".
      default: out.push_back('\\'); out.push_back(value[i]);
    }
  }
  return out;
}

// One argument of Exec in double quotes, with the characters that need it escaped and
// "%" doubled.
std::string QuoteExecArgument(std::string_view argument) {
  // For example, 5$ becomes "5\$" and 100% becomes "100%%", quotes included. Every argument is
  // quoted, so an empty one is still visible as "".
  std::string out = "\"";
  for (char c : argument) {
    if (c == '"' || c == '`' || c == '$' || c == '\\') out.push_back('\\');
    if (c == '%') out.push_back('%');
    out.push_back(c);
  }
  return out + "\"";
}

// Exec's arguments after the quoting rules are undone.
std::vector<std::string> SplitExec(std::string_view exec) {
  std::vector<std::string> args;
  std::size_t i = 0;
  while (i < exec.size()) {
    while (i < exec.size() && exec[i] == ' ') ++i;
    if (i >= exec.size()) break;
    std::string arg;
    if (exec[i] == '"') {
      for (++i; i < exec.size() && exec[i] != '"'; ++i) {
        // The character after a backslash is taken literally, so an escaped quote does not end the
        // argument.
        if (exec[i] == '\\' && i + 1 < exec.size()) ++i;
        arg.push_back(exec[i]);
      }
      // Steps over the closing quote. Without one, the argument has taken the rest of the text and
      // i ends past its size, which the loop conditions allow for.
      ++i;
    } else {
      for (; i < exec.size() && exec[i] != ' '; ++i) arg.push_back(exec[i]);
    }
    std::string unpercent;
    for (std::size_t k = 0; k < arg.size(); ++k) {
      // Only a doubled "%" is reduced; a single one, as in "%f", stays in the argument.
      if (arg[k] == '%' && k + 1 < arg.size() && arg[k + 1] == '%') ++k;
      unpercent.push_back(arg[k]);
    }
    args.push_back(unpercent);
  }
  return args;
}

// The host form of a Windows path, or the text itself when it has none.
std::string HostOrText(std::wstring_view path) {
  const std::string host = ToHostPath(path);
  return host.empty() ? ToUtf8(path) : host;
}

std::wstring BaseName(std::wstring_view file) {
  const auto slash = file.find_last_of(L"\\/");
  std::wstring name(slash == std::wstring_view::npos ? file : file.substr(slash + 1));
  // 8 is the length of ".desktop".
  if (EndsWithNoCase(name, L".desktop")) name.resize(name.size() - 8);
  return name;
}

// The keys of the [Desktop Entry] group; none when the file has no such group.
std::optional<std::map<std::string, std::string>> ParseEntry(const std::string& text) {
  std::map<std::string, std::string> keys;
  bool inGroup = false, sawGroup = false;
  std::size_t pos = 0;
  while (pos < text.size()) {
    // The last line may lack a newline; it then ends with the text.
    auto end = text.find('\n', pos);
    if (end == std::string::npos) end = text.size();
    std::string_view line(text.data() + pos, end - pos);
    pos = end + 1;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty() || line[0] == '#') continue;
    if (line[0] == '[') {
      // Any other group header switches reading off again, so a key of the same name in a later
      // group can't get in.
      inGroup = line == kGroup;
      sawGroup = sawGroup || inGroup;
      continue;
    }
    if (!inGroup) continue;
    const auto eq = line.find('=');
    if (eq == std::string_view::npos) continue;
    std::string_view key = line.substr(0, eq), value = line.substr(eq + 1);
    while (!key.empty() && key.back() == ' ') key.remove_suffix(1);
    while (!value.empty() && value.front() == ' ') value.remove_prefix(1);
    // emplace does not overwrite, so the first of two equal keys wins.
    keys.emplace(std::string(key), UnescapeValue(value));
  }
  if (!sawGroup) return std::nullopt;
  return keys;
}

}  // namespace

void CShellLink::SetIconLocation(std::wstring_view icon, int index) {
  m_strIcon.assign(icon);
  m_nIconIndex = index;
}

// The index may be null when only the icon's path is wanted. The returned reference is to the
// member, so a later SetIconLocation or Load changes what it shows.
const std::wstring& CShellLink::GetIconLocation(int* index) const {
  if (index != nullptr) *index = m_nIconIndex;
  return m_strIcon;
}

std::wstring CShellLink::DesktopEntryName(std::wstring_view linkFile) {
  if (EndsWithNoCase(linkFile, L".desktop")) return std::wstring(linkFile);
  // "Tool.lnk" becomes "Tool.desktop"; a name with neither ending, such as "Tool.v2", has
  // ".desktop" added instead.
  if (EndsWithNoCase(linkFile, L".lnk")) return std::wstring(linkFile.substr(0, linkFile.size() - 4)) + L".desktop";
  return std::wstring(linkFile) + L".desktop";
}

// Walks the line once, with blanks ending an argument only outside quotes. Quotes may open and
// close in the middle of an argument, so a" b"c is the single argument a bc. CChildProcess users
// reach this through the free function of the same name.
std::vector<std::wstring> CShellLink::SplitCommandLine(std::wstring_view line) {
  std::vector<std::wstring> args;
  std::size_t i = 0;
  for (;;) {
    while (i < line.size() && (line[i] == L' ' || line[i] == L'\t')) ++i;
    if (i >= line.size()) break;
    std::wstring arg;
    bool quoted = false;
    while (i < line.size() && (quoted || (line[i] != L' ' && line[i] != L'\t'))) {
      std::size_t slashes = 0;
      while (i < line.size() && line[i] == L'\\') {
        ++slashes;
        ++i;
      }
      if (i < line.size() && line[i] == L'"') {
        // Backslashes are halved only before a quote. Three and a quote give one backslash and a
        // literal quote; two and a quote give one backslash, and the quote opens or closes a
        // group.
        arg.append(slashes / 2, L'\\');
        if (slashes % 2 == 1) {
          arg.push_back(L'"');
        } else if (quoted && i + 1 < line.size() && line[i + 1] == L'"') {
          // Two quotes inside a group stand for one literal quote and the group stays open: "a""b"
          // gives a"b. The extra step here skips the first, the one below the second.
          arg.push_back(L'"');
          ++i;
        } else {
          quoted = !quoted;
        }
        ++i;
      } else {
        // Not followed by a quote, backslashes are ordinary characters, so "C:\dir\file" needs no
        // doubling.
        arg.append(slashes, L'\\');
        // The run of backslashes may have ended at a blank; outside quotes that blank is left for
        // the loop condition, which ends the argument.
        if (i < line.size() && (quoted || (line[i] != L' ' && line[i] != L'\t'))) arg.push_back(line[i++]);
      }
    }
    // Pushed even when empty, so that "" on the command line counts as an argument.
    args.push_back(arg);
  }
  return args;
}

std::string CShellLink::RenderDesktopEntry(std::wstring_view name) const {
  std::string exec = QuoteExecArgument(HostOrText(m_strPath));
  // The arguments are split by the Windows rules and quoted again one by one, because Exec has
  // quoting rules of its own.
  for (const auto& arg : SplitCommandLine(m_strArguments)) exec += " " + QuoteExecArgument(ToUtf8(arg));
  std::string out = std::string(kGroup) + "\n";
  out += "Type=Application\n";
  out += "Name=" + EscapeValue(ToUtf8(name)) + "\n";
  // Two layers of escaping: a "$" in an argument is "\$" after quoting and "\\$" in the file.
  // Reading undoes them in reverse order, UnescapeValue first and SplitExec second.
  out += "Exec=" + EscapeValue(exec) + "\n";
  if (!m_strWorkingDirectory.empty()) out += "Path=" + EscapeValue(HostOrText(m_strWorkingDirectory)) + "\n";
  if (!m_strIcon.empty()) out += "Icon=" + EscapeValue(HostOrText(m_strIcon)) + "\n";
  if (!m_strDescription.empty()) out += "Comment=" + EscapeValue(ToUtf8(m_strDescription)) + "\n";
  // Written even when empty, because Load goes by the presence of this key. The texts are stored
  // unmapped, so loading needs no conversion back from host paths.
  out += "X-Orvalis-Target=" + EscapeValue(ToUtf8(m_strPath)) + "\n";
  out += "X-Orvalis-Arguments=" + EscapeValue(ToUtf8(m_strArguments)) + "\n";
  out += "X-Orvalis-WorkingDirectory=" + EscapeValue(ToUtf8(m_strWorkingDirectory)) + "\n";
  out += "X-Orvalis-Icon=" + EscapeValue(ToUtf8(m_strIcon)) + "\n";
  out += "X-Orvalis-IconIndex=" + std::to_string(m_nIconIndex) + "\n";
  return out;
}

BOOL CShellLink::Save(std::wstring_view linkFile) const {
  const std::wstring file = DesktopEntryName(linkFile);
  const std::string host = ToHostPath(file);
  if (linkFile.empty() || host.empty()) return FALSE;
  // The entry's displayed name is the file's own name without folder and ending.
  return WriteFileAtomically(host, RenderDesktopEntry(BaseName(file)), kEntryPermissions) ? TRUE : FALSE;
}

BOOL CShellLink::Load(std::wstring_view linkFile) {
  if (linkFile.empty()) return FALSE;
  const std::string host = ToHostPath(DesktopEntryName(linkFile));
  if (host.empty()) return FALSE;
  std::ifstream in(host, std::ios::binary);
  if (!in) return FALSE;
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const auto keys = ParseEntry(text);
  // Every FALSE is returned before the first field is assigned, so a failed Load leaves the object
  // as it was.
  if (!keys) return FALSE;
  const auto get = [&](const char* key) -> const std::string* {
    const auto it = keys->find(key);
    return it == keys->end() ? nullptr : &it->second;
  };
  // The key's presence decides, not its value. Other private keys that are absent give empty text
  // or index 0, so nothing from an earlier Load remains.
  if (const auto* target = get("X-Orvalis-Target")) {
    m_strPath = FromUtf8(*target);
    m_strArguments = FromUtf8(get("X-Orvalis-Arguments") ? *get("X-Orvalis-Arguments") : std::string());
    m_strWorkingDirectory =
        FromUtf8(get("X-Orvalis-WorkingDirectory") ? *get("X-Orvalis-WorkingDirectory") : std::string());
    m_strIcon = FromUtf8(get("X-Orvalis-Icon") ? *get("X-Orvalis-Icon") : std::string());
    m_nIconIndex = get("X-Orvalis-IconIndex") ? std::atoi(get("X-Orvalis-IconIndex")->c_str()) : 0;
    m_strDescription = FromUtf8(get("Comment") ? *get("Comment") : std::string());
    return TRUE;
  }
  // An entry without the private target key is read from its standard keys, and Exec is the one it
  // can't do without.
  const auto* exec = get("Exec");
  if (exec == nullptr) return FALSE;
  const auto args = SplitExec(*exec);
  if (args.empty()) return FALSE;
  const auto windowsForm = [](const std::string& hostPath) {
    // Only absolute host paths are mapped; a bare program name, meant to be found on PATH, stays
    // as it is.
    return hostPath.empty() || hostPath[0] != '/' ? FromUtf8(hostPath) : ToWindowsPath(hostPath);
  };
  m_strPath = windowsForm(args[0]);
  m_strArguments.clear();
  for (std::size_t i = 1; i < args.size(); ++i) {
    if (i > 1) m_strArguments += L' ';
    const std::wstring arg = FromUtf8(args[i]);
    // Quotes go back around an argument with a space so that SplitCommandLine keeps it whole: the
    // arguments a and b c become a "b c".
    m_strArguments += arg.find(L' ') != std::wstring::npos ? L"\"" + arg + L"\"" : arg;
  }
  m_strWorkingDirectory = windowsForm(get("Path") ? *get("Path") : std::string());
  m_strIcon = windowsForm(get("Icon") ? *get("Icon") : std::string());
  // The standard Icon key carries no index, so one left from earlier use must be cleared.
  m_nIconIndex = 0;
  m_strDescription = FromUtf8(get("Comment") ? *get("Comment") : std::string());
  return TRUE;
}

}  // namespace plat
