/*
 * Checks that a callback bound to an object and a member function passes its argument on, also
 * through a clone, and that null is accepted as target and as the callback to clone.
 */
#include <gtest/gtest.h>

#include "framework/base/TMemberCallback.h"

namespace {

struct Listener {
  int calls = 0;
  int last = 0;
  void OnEvent(int* value) {
    ++calls;
    last = *value;
  }
};

TEST(Callback, ACloneOutlivesTheOriginalAndANullTargetDoesNothing) {
  Listener listener;
  std::unique_ptr<TCallback> kept;
  {
    TMemberCallback<Listener, int> original(&listener, &Listener::OnEvent);
    kept = original.Clone();
  }
  int value = 7;
  kept->Invoke(&value);
  EXPECT_EQ(listener.calls, 1);
  EXPECT_EQ(listener.last, 7);

  TMemberCallback<Listener, int> none(nullptr, &Listener::OnEvent);
  none.Invoke(&value);
  none.Clone()->Invoke(&value);
  EXPECT_EQ(listener.calls, 1);
  EXPECT_EQ(CloneCallback(nullptr), nullptr);
}

}  // namespace
