#include "platform/speech/AsrSphinxDecoder.h"

#include <pocketsphinx.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/speech/AsrSphinxLog.h"

namespace plat {

AsrSphinxDecoder::~AsrSphinxDecoder() { ps_free(m_pDecoder); }

std::unique_ptr<AsrSphinxDecoder> AsrSphinxDecoder::Create(const AsrDatabaseConfig& config, std::string& error) {
  AsrInstallSphinxLog();
  std::error_code fsError;
  if (!std::filesystem::is_directory(config.strModel, fsError)) {
    error = "the acoustic model " + config.strModel + " does not exist";
    return nullptr;
  }
  if (!std::filesystem::is_regular_file(config.strDictionary, fsError)) {
    error = "the dictionary " + config.strDictionary + " does not exist";
    return nullptr;
  }
  std::string model = config.strModel;
  std::string dictionary = config.strDictionary;
  std::string options[] = {"-hmm",  model,    "-dict",     dictionary, "-beam",        "1e-120", "-pbeam",  "1e-120",
                           "-wbeam", "1e-100", "-maxhmmpf", "-1",       "-allphone_ci", "yes",    "-dither", "no"};
  std::vector<char*> argv;
  for (std::string& option : options) argv.push_back(option.data());
  cmd_ln_t* settings = cmd_ln_parse_r(nullptr, ps_args(), static_cast<int32>(argv.size()), argv.data(), TRUE);
  if (!settings) {
    error = "the decoder settings were refused: " + AsrTakeSphinxError();
    return nullptr;
  }
  ps_decoder_t* decoder = ps_init(settings);
  cmd_ln_free_r(settings);
  if (!decoder) {
    error = "the model could not be loaded: " + AsrTakeSphinxError();
    return nullptr;
  }
  if (ps_set_allphone(decoder, "phones", nullptr) != 0) {
    error = "the phone loop could not be made: " + AsrTakeSphinxError();
    ps_free(decoder);
    return nullptr;
  }
  return std::unique_ptr<AsrSphinxDecoder>(new AsrSphinxDecoder(decoder));
}

}  // namespace plat
