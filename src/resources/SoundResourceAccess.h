// How a sound made from a name gets its resource from the resource manager and gives it back.
#pragma once

#include <string>

class TResourceSound;

namespace SoundResourceAccess {

// A private instance of the sound resource of that name (kind 2) with the given cache class;
// null when the resource manager has none or it has no data stream.
TResourceSound* Acquire(const std::wstring& name, int cacheClass);
void Release(TResourceSound* resource);

}  // namespace SoundResourceAccess
