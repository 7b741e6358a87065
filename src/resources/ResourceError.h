// The resource error codes and their texts.
#pragma once

#include <string>

enum ResourceError : int {
  NoError = 0,
  NoCacheMgr = 1,
  IDNotFound = 2,
  AlreadyCached = 3,
  LowResources = 4,
  InvalidTAFHeader = 5,
  NoLibrary = 6,
  NoStream = 7,
  NoFrames = 8,
  TooManyFrames = 9,
  FramesDontMatch = 10,
  InvalidDIBHeader = 11,
  InvalidCompression = 12,
  InvalidBitDepth = 13,
  InvalidDIBSize = 14,
  InvalidRLEData = 15,
  WrongResourceType = 16,
};

// The text of a code; empty for a code outside 1 to 16.
std::wstring ResourceErrorText(int code);
