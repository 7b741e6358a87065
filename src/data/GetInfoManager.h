// The one course data store of the run.
//
// GetInfoManager makes the store on its first call and loads the global data file
// (GetSharedDataPath() + "\global.orv"); a failed load leaves the global lists empty. Its
// text folder is the global file's folder with a backslash.
// ReleaseInfoManager destroys it (the shell's teardown); the next call makes a new one.
// ScopedInfoManager puts a store of the caller's in its place while it lives.
#pragma once

class InfoManager;

InfoManager* GetInfoManager();
void ReleaseInfoManager();

// The store's debug switch of this build (the CMake option ORV_INFOMANAGER_LOG).
bool InfoManagerLogSwitch();
