/*
 * Detaches a dying media object from its manager, reading the owner once because OnMediaFinished
 * can clear it.
 */
#include "resources/TMediaObject.h"

#include "resources/TMediaManager.h"

TMediaObject::~TMediaObject() {
  if (TMediaManager* owner = Owner()) {
    owner->OnMediaFinished(this);
    owner->RemoveQueued(this);
  }
}
