/*
 * Keeps a process-wide table from type code to factory, filled by static registrar objects and
 * read by lookup.
 */
#include "resources/ResourceFactory.h"

#include <map>
#include <memory>

#include "resources/ResourceType.h"
#include "resources/TResourceCtrlInfo.h"
#include "resources/TResourceLipSync.h"
#include "resources/TResourceSoundMIDI.h"
#include "resources/TResourceString.h"
#include "resources/TStream.h"

namespace {

// The map is built on first use, so registrars in other files can run in any order without meeting
// an unbuilt map.
std::map<int, ResourceFactory>& Factories() {
  static std::map<int, ResourceFactory> factories;
  return factories;
}

// The kinds that need a stream: none opened, none built.
template <class T>
TResource* BuildWithStream(TStream* stream, TLibrary* library, int type, DWORD id) {
  if (!stream) return nullptr;
  return new T(stream, library, type, id);
}

const ResourceFactoryRegistrar kMidi(MIDI, {L"Resource.trd", &BuildWithStream<TResourceSoundMIDI>});
// With no member name the word itself is the stream; the other three kinds here open a member.
const ResourceFactoryRegistrar kString(String, {L"", &BuildWithStream<TResourceString>});
const ResourceFactoryRegistrar kLipSync(LipSync, {L"Resource.trd", &BuildWithStream<TResourceLipSync>});
const ResourceFactoryRegistrar kCtrlInfo(CtrlInfo, {L"Resource.trd", &BuildWithStream<TResourceCtrlInfo>});

}  // namespace

// A second registration of the same type replaces the first.
void RegisterResourceFactory(int type, ResourceFactory factory) { Factories()[type] = factory; }

ResourceFactory FindResourceFactory(int type) {
  const auto it = Factories().find(type);
  return it == Factories().end() ? ResourceFactory{L"", nullptr} : it->second;
}
