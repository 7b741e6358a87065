// What receives the media manager's notifications.
#pragma once

#include "resources/MediaNotification.h"

class TMediaListener {
 public:
  virtual ~TMediaListener() = default;
  virtual void OnNotification(const MediaNotification& notification) = 0;
};
