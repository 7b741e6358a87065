// One queued or active entry of the media manager.
#pragma once

#include "resources/ResourceKey.h"

class TMediaObject;

struct MediaEntry {
  TMediaObject* m_pObject = nullptr;
  int m_iId = 0;
  int m_iStartMode = 0;  // 0 start and go on, 1 hold the queue until the object stops
  int m_bWait = 0;       // 1: start only while no entry is active
  int m_bNames = 0;      // 1: added with names
  ResourceKey m_first;
  ResourceKey m_second;
  int m_iValue = 0;
};
