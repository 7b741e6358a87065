// Any bytes as a context's grammar file and as a database's settings: parsed without a crash.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/speech/AsrDatabaseConfig.h"
#include "platform/speech/AsrGrammar.h"
#include "platform/speech/AsrSphinxEngine.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  plat::AsrGrammar grammar;
  std::string error;
  if (plat::ParseAsrGrammar(text, "fuzz.bnf", grammar, error)) (void)plat::AsrSphinxEngine::MakeJsgf(grammar.vecPhrases);
  plat::AsrDatabaseConfig config;
  (void)plat::ParseAsrDatabaseConfig(text, "database.ini", config, error);
  return 0;
}
