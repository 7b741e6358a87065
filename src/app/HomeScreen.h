// What the main frame asks of its home screen after a sign-in: to show the learner who has just
// signed in. The home screen implements it; the frame reaches it through its home canvas.
#pragma once

class CHomeScreen {
 public:
  virtual ~CHomeScreen() = default;
  // Shows the signed-in learner: title, notes, news page, lesson line and to-do options.
  virtual void Refresh() = 0;
};
