// The microphone test's own resources, compiled into it from tallo.rsrc.
#pragma once

// Registers the dialogs, strings and pictures; false (traced) when the source is malformed.
bool LoadTalloResources();
