// Any bytes as a script: cut into lines and tokens, every token expanded, every line
// evaluated as a condition, and the bytes read as a file's appended script. No command
// runs.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "Tools/launcher/EmbeddedScript.h"
#include "Tools/launcher/ScriptInterpreter.h"
#include "Tools/launcher/ScriptSyntax.h"
#include "Tools/launcher/ScriptTokens.h"
#include "platform/core/MessageBoxRecorder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static plat::MessageBoxRecorder boxes;
  boxes.Clear();
  const std::string_view script(reinterpret_cast<const char*>(data), size);
  CScriptInterpreter interpreter;
  interpreter.SetVariable("v", "value");
  std::size_t pos = 0;
  std::string line;
  bool last = false;
  while (NextScriptLine(script, pos, line, last)) {
    (void)ScriptLabelName(line);
    std::vector<std::string> tokens;
    for (const auto& raw : SplitScriptTokens(line.substr(SkipScriptBlanks(line)))) {
      tokens.push_back(interpreter.ExpandToken(raw));
    }
    // Conditions only read: "exists" looks for a file, nothing is written.
    (void)interpreter.EvalCondition(ScriptTokens(tokens));
  }
  (void)ExtractEmbeddedScript(script);
  return 0;
}
