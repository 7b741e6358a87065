// A MIDI resource: its stream is the MIDI member ($Midi\word\folder.mid).
#pragma once

#include "resources/TResource.h"

class TResourceSoundMIDI : public TResource {
  DECLARE_SERIAL(TResourceSoundMIDI)

 public:
  TResourceSoundMIDI() = default;
  TResourceSoundMIDI(TStream* stream, TLibrary* library, int type, DWORD id);

  BOOL SaveToStream(TStream* stream) override;    // the header only
  BOOL LoadFromStream(TStream* stream) override;  // TRUE when the header's type matches
};
