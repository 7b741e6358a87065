// Simulation records for the tests, made from text records by field position (1-based), so
// that the expected positions come from the record layout, not from the engine's accessors.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "data/CDATACSimAOACT.h"
#include "data/CDATACSimAOSRC.h"
#include "data/CDATACSimSTATE.h"
#include "data/CDATACSimTRANS.h"
#include "data/CDATACSimUTTER.h"
#include "platform/core/Text.h"

using SimFields = std::map<int, std::wstring>;

// A text record of the signature's fields ("I" numbers, "S" texts); unnamed fields are 0 or empty.
inline std::vector<std::uint8_t> SimTextBlock(const std::string& signature, const SimFields& fields) {
  std::vector<std::uint8_t> body;
  for (std::size_t i = 0; i < signature.size(); ++i) {
    const auto named = fields.find(static_cast<int>(i) + 1);
    const std::wstring text = named != fields.end() ? named->second : (signature[i] == 'I' ? L"0" : L"");
    const auto units = plat::ToUtf16LE(text);
    body.insert(body.end(), units.begin(), units.end());
    body.push_back(0);
    body.push_back(0);
  }
  std::vector<std::uint8_t> block;
  block.reserve(body.size() + 4);
  const auto length = static_cast<std::uint32_t>(body.size());
  for (int i = 0; i < 4; ++i) block.push_back(static_cast<std::uint8_t>(length >> (8 * i)));
  for (const std::uint8_t byte : body) block.push_back(byte);
  return block;
}

template <class R>
std::unique_ptr<R> MakeSimRecord(const std::string& signature, const SimFields& fields) {
  auto record = std::make_unique<R>();
  const auto block = SimTextBlock(signature, fields);
  record->ReadTextRecord(block.data());
  return record;
}

inline const std::string kStateSignature = "IIIIIIIIIIISIIIIIIIIIIISSI";
inline const std::string kTransSignature = "IIISIIIIIIIIIIIIIIIIIIII";
inline const std::string kUtterSignature = "IIIIIIIISISSSSSSIIIIISSSSS";
inline const std::string kAoSrcSignature = "IIIIIIS";
inline const std::string kAoActSignature = "IIIIIII";

// Every field i given the text of its number i.
inline SimFields NumberedFields(std::size_t count) {
  SimFields fields;
  for (std::size_t i = 1; i <= count; ++i) fields[static_cast<int>(i)] = std::to_wstring(i);
  return fields;
}

inline std::wstring N(int value) { return std::to_wstring(value); }

// A state: id, type, next; the others by field position.
inline std::unique_ptr<CDATACSimSTATE> SimState(int id, int type, int next, SimFields more = {}) {
  more[3] = N(id);
  more[8] = N(type);
  more[9] = N(next);
  if (!more.count(4)) more[4] = N(id);  // its own utterance group
  return MakeSimRecord<CDATACSimSTATE>(kStateSignature, more);
}
