// The framework's timing counters of screen creation and activation, traced at exit.
#pragma once

#include "platform/core/Clock.h"
#include "platform/core/WinTypes.h"

struct TimingCounters {
  int m_iCreates = 0;
  DWORD m_dwTotalTime = 0;
  DWORD m_dwActivateCanvas = 0;
  DWORD m_dwCanvasActivate = 0;
  DWORD m_dwConstructObjects = 0;
  DWORD m_dwLoadData = 0;
  DWORD m_dwOnSetActive = 0;
  DWORD m_dwStartActivate = 0;
  DWORD m_dwFlexCreate = 0;
  DWORD m_dwTextCreate = 0;
};

// The process's counters (UI thread only).
TimingCounters& GetTimingCounters();

// Adds the milliseconds from its making to its end to one of the counters.
class ScopedTiming {
 public:
  explicit ScopedTiming(DWORD& total) : m_total(total), m_start(plat::timeGetTime()) {}
  ~ScopedTiming() { m_total += plat::timeGetTime() - m_start; }
  ScopedTiming(const ScopedTiming&) = delete;
  ScopedTiming& operator=(const ScopedTiming&) = delete;

 private:
  DWORD& m_total;
  DWORD m_start;
};
