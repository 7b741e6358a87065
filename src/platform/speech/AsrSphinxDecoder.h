// One PocketSphinx decoder with the configuration every recogniser uses: the database's model and
// dictionary, wide beams for whole-utterance decoding, and a context-independent phone loop (the
// search "phones") for the second pass of the score. The front end adds no dither: the engine
// dithers each utterance itself (AsrSphinxEngine::Dither).
#pragma once

#include <memory>
#include <string>

#include "platform/speech/AsrDatabaseConfig.h"

struct ps_decoder_s;

namespace plat {

class AsrSphinxDecoder {
 public:
  ~AsrSphinxDecoder();
  AsrSphinxDecoder(const AsrSphinxDecoder&) = delete;
  AsrSphinxDecoder& operator=(const AsrSphinxDecoder&) = delete;

  // Loads the model; null with the reason in error.
  static std::unique_ptr<AsrSphinxDecoder> Create(const AsrDatabaseConfig& config, std::string& error);
  ps_decoder_s* Get() const { return m_pDecoder; }
  // From now on a decoder that goes keeps its model for the process end (AsrLeaveModelsToProcessEnd).
  static void LeaveModelsToProcessEnd();

 private:
  explicit AsrSphinxDecoder(ps_decoder_s* decoder) : m_pDecoder(decoder) {}
  ps_decoder_s* m_pDecoder;
};

}  // namespace plat
