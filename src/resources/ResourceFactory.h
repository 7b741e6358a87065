// How the resource manager builds each kind: the member it opens in the resource's
// folder and the function that constructs the resource from the stream.
//
// This subsystem registers the string, lip-sync, MIDI and control-info kinds; the media
// kinds (animation, sound) register themselves the same way from their own files, with a
// static ResourceFactoryRegistrar.
#pragma once

#include <string>

#include "platform/core/WinTypes.h"

class TLibrary;
class TResource;
class TStream;

// Builds a resource from its stream (null when none could be opened); null for none.
// The function owns the stream from the call on.
using ResourceBuilder = TResource* (*)(TStream* stream, TLibrary* library, int type, DWORD id);

struct ResourceFactory {
  const wchar_t* member = L"Resource.trd";  // empty: the stream is the word itself
  ResourceBuilder build = nullptr;
};

void RegisterResourceFactory(int type, ResourceFactory factory);
// The factory of a type, or one without a builder.
ResourceFactory FindResourceFactory(int type);

struct ResourceFactoryRegistrar {
  ResourceFactoryRegistrar(int type, ResourceFactory factory) { RegisterResourceFactory(type, factory); }
};
