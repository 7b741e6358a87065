/*
 * Drives a script from text to handlers. RunScript takes one line at a time and ExecuteLine splits
 * it, expands its tokens and calls the matching handler, which steers the run by rewriting the
 * shared line buffer. Handlers call back into the interpreter for conditions, variables and
 * message boxes, so the state of the run lives here. Script errors are shown in a box and the run
 * goes on with the next line.
 */
#include "Tools/launcher/ScriptInterpreter.h"

#include <chrono>
#include <thread>
#include <vector>

#include "Tools/launcher/BuiltInNames.h"
#include "Tools/launcher/ScriptSyntax.h"
#include "Tools/launcher/ScriptTables.h"
#include "Tools/launcher/ScriptText.h"
#include "platform/core/File.h"
#include "platform/core/MessageBox.h"

namespace {

// The tokens of one line; a longer line is refused.
constexpr std::size_t kMaxTokens = 16;
// The expanded tokens of one line together; a line that expands beyond it is refused, so
// braces that repeat long variables cannot exhaust memory.
constexpr std::size_t kMaxExpandedLine = 16 * kMaxVariableLength;

}  // namespace

CScriptInterpreter::CScriptInterpreter() = default;

// A jump sets the target and starts again at the top of the script, skipping lines until the label
// is found. Labels before and after the jump are thus reached alike, the first of several equal
// labels wins, and a missing label ends the run.
void CScriptInterpreter::RunScript(std::string_view script) {
  std::string target;
  std::string line;
  for (;;) {
    std::size_t pos = 0;
    bool jumped = false;
    while (!jumped) {
      if (m_fnPump) m_fnPump();
      if (m_bEndRequested) return;
      bool last = false;
      if (!NextScriptLine(script, pos, line, last)) return;
      // NextScriptLine never yields an empty line, so the first character can be read unchecked.
      if (line[0] == '/' || line[0] == '#') continue;
      if (!target.empty()) {
        // Only the label line is cut at its first blank; the target is compared whole. "@end"
        // therefore finds the line "@end of part".
        if (EqualsIgnoringCase(ScriptLabelName(line), target)) target.clear();
        continue;
      }
      if (line[0] == '@') continue;
      // Kept as a copy, because the command may rewrite the buffer.
      m_strCurrentLine = line;
      ExecuteLine(line);
      // The buffer is looked at before the end of the script, so a jump from the last line still
      // works.
      if (line.empty()) return;
      if (line[0] == '@') {
        target = line;
        jumped = true;
      } else if (last) {
        return;
      }
    }
  }
}

int CScriptInterpreter::ExecuteLine(std::string& lineBuffer) {
  const std::size_t start = SkipScriptBlanks(lineBuffer);
  if (start >= lineBuffer.size()) return 0;
  const std::string text = lineBuffer.substr(start);
  const std::vector<std::string> raw = SplitScriptTokens(text);
  if (raw.empty()) return 0;
  if (raw.size() > kMaxTokens) {
    ShowBox("Syntax Error", text);
    return 0;
  }
  std::vector<std::string> tokens;
  tokens.reserve(raw.size());
  // All tokens draw on one budget: with 100 characters left, a token of 60 leaves 40 for the next,
  // and one that expands to 41 or more refuses the line before its command runs.
  std::size_t budget = kMaxExpandedLine;
  for (const auto& token : raw) {
    tokens.push_back(ExpandToken(token, budget));
    if (tokens.back().size() > budget) {
      ShowBox("Syntax Error", text);
      return 0;
    }
    budget -= tokens.back().size();
  }
  const ScriptTokens view(tokens);
  // The command word has been expanded too, so a variable can supply it.
  const auto* row = FindScriptRow(CommandTable(), tokens[0]);
  if (row == nullptr) {
    ShowBox("Syntax Error", text);
    return 0;
  }
  if (m_bDebug) {
    // A wrong count is only reported; the command still runs.
    if (view.Count() < row->minTokens || view.Count() > row->maxTokens) {
      std::string message = std::to_string(view.Count()) + ": ";
      for (const auto& token : tokens) message += token + " ";
      ShowBox("KOB Error - Wrong No. of Arguments", message);
    }
    WriteDebugLine(*row, view);
  }
  ScriptCall call(lineBuffer, start, view);
  return row->handler(*this, call);
}

void CScriptInterpreter::WriteDebugLine(const ScriptCommandRow<ScriptCommandHandler>& row,
                                        const ScriptTokens& tokens) {
  std::string text = std::string("Executing command: ") + row.name + " with arguments:";
  for (int i = 0; i < tokens.Count(); ++i) text += " " + tokens[i];
  text += "\r\n";  // text mode
  plat::CFile file;
  // Existing content is kept and the new line goes to the end. A file that cannot be opened or
  // written loses the line without stopping the script.
  if (!file.Open(L"debug.txt", plat::CFile::modeWrite | plat::CFile::modeCreate | plat::CFile::modeNoTruncate)) {
    return;
  }
  try {
    file.SeekToEnd();
    file.Write(text.data(), static_cast<UINT>(text.size()));
    file.Close();
  } catch (const plat::CException&) {
    file.Abort();
  }
}

std::string CScriptInterpreter::ExpandToken(std::string_view raw, std::size_t limit) {
  return ExpandScriptToken(raw, [this](std::string_view name) { return ExpandName(name); }, limit);
}

// "$x" gives the variable x and "%x" a built-in value. Any other name, and a "%" name that is not
// built in, stands for itself, so "{abc}" gives "abc".
std::string CScriptInterpreter::ExpandName(std::string_view name) {
  if (!name.empty() && name[0] == '$') return m_variables.Get(name.substr(1));
  if (!name.empty() && name[0] == '%') {
    if (auto value = BuiltInNameValue(*this, name)) return *value;
  }
  return std::string(name);
}

// Each leading "not" flips the answer, so "not not equal a a" is true.
bool CScriptInterpreter::EvalCondition(const ScriptTokens& tokens) {
  bool negate = false;
  int first = 0;
  while (tokens.Has(first) && EqualsIgnoringCase(tokens[first], "not")) {
    negate = !negate;
    ++first;
  }
  // Shifts the tokens so that the operator word is token 0, as the handlers expect.
  const ScriptTokens condition = tokens.From(first);
  const auto* row = FindScriptRow(OperatorTable(), condition[0]);
  bool result = false;  // an unknown operator's condition is false, and "not" turns it
  if (row == nullptr) {
    ShowBox("Eval Error", "Invalid eval: " + m_strCurrentLine + " (" + condition[0] + ")");
  } else {
    result = row->handler(*this, condition);
  }
  return result != negate;
}

void CScriptInterpreter::ShowBox(std::string_view title, std::string_view text) {
  const std::wstring caption = ToWideText(title);
  plat::MessageBox(nullptr, ToWideText(text), caption.c_str(), MB_OK);
}

std::string CScriptInterpreter::ProgramFolder() const {
  const auto slash = m_strOwnPath.rfind('\\');
  return slash == std::string::npos ? std::string() : m_strOwnPath.substr(0, slash + 1);
}

std::string CScriptInterpreter::ProgramRelativePath(std::string_view path) const {
  if ((path.size() > 1 && path[1] == ':') || (!path.empty() && path[0] == '\\')) return std::string(path);
  return ProgramFolder() + std::string(path);
}

// An installed sleeper receives the value as given; without one, zero or less returns at once.
void CScriptInterpreter::Sleep(int ms) const {
  if (m_fnSleep) {
    m_fnSleep(ms);
  } else if (ms > 0) {
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
  }
}

void CScriptInterpreter::SetShutdownStarted(bool started, unsigned exitFlags) {
  m_bShutdownStarted = started;
  m_nShutdownExitFlags = exitFlags;
}
