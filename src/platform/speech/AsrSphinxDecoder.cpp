/*
 * Builds and owns one PocketSphinx decoder: Create checks the model paths, parses the settings
 * from an argument list, loads the model and adds the phone-loop search, and it gives back an
 * object only when all of that worked. The destructor frees the decoder unless a process-wide flag
 * is set, in which case it hands the pointer to a list that is never destroyed. Nothing here
 * clears that flag again.
 */
#include "platform/speech/AsrSphinxDecoder.h"

#include <pocketsphinx.h>

#include <atomic>
#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

#include "platform/speech/AsrSphinxLog.h"

namespace plat {

namespace {

std::atomic<bool> g_leaveModels{false};

// The models left to the process end; still reachable from here, so they are not leaks.
struct LeftModels {
  std::mutex m_mutex;
  std::vector<ps_decoder_t*> m_models;
};

LeftModels& Left() {
  static LeftModels* left = new LeftModels;  // never destroyed: it outlives every decoder
  return *left;
}

}  // namespace

void AsrSphinxDecoder::LeaveModelsToProcessEnd() { g_leaveModels.store(true, std::memory_order_release); }

AsrSphinxDecoder::~AsrSphinxDecoder() {
  if (!m_pDecoder) return;
  if (g_leaveModels.load(std::memory_order_acquire)) {
    LeftModels& left = Left();
    // The list is shared by all decoders, and they may be destroyed on different threads.
    std::lock_guard lock(left.m_mutex);
    left.m_models.push_back(m_pDecoder);
    return;
  }
  ps_free(m_pDecoder);
}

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
  // The array points into the option strings, so these must stay in place and unchanged until the
  // parse has read them.
  for (std::string& option : options) argv.push_back(option.data());
  cmd_ln_t* settings = cmd_ln_parse_r(nullptr, ps_args(), static_cast<int32>(argv.size()), argv.data(), TRUE);
  if (!settings) {
    error = "the decoder settings were refused: " + AsrTakeSphinxError();
    return nullptr;
  }
  ps_decoder_t* decoder = ps_init(settings);
  // ps_init keeps its own reference to the settings, so this one is dropped whether or not the
  // decoder was made.
  cmd_ln_free_r(settings);
  if (!decoder) {
    error = "the model could not be loaded: " + AsrTakeSphinxError();
    return nullptr;
  }
  if (ps_set_allphone(decoder, "phones", nullptr) != 0) {
    error = "the phone loop could not be made: " + AsrTakeSphinxError();
    // No object owns the decoder yet, so this path has to free it by hand.
    ps_free(decoder);
    return nullptr;
  }
  return std::unique_ptr<AsrSphinxDecoder>(new AsrSphinxDecoder(decoder));
}

}  // namespace plat
