// The initialisation thread's object: the thread and the event it sets when its procedure
// has returned.
#pragma once

#include <thread>

#include "platform/core/Event.h"

struct InitThread {
  plat::CEvent m_evFinished{FALSE, TRUE};
  std::thread m_thread;
};
