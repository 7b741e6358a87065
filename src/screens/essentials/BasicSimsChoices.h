// What the Basic Simulation menu (526) leaves for the simulation screen (527) and what that
// screen leaves for the menu. They outlast both screens (the frame may drop and rebuild either).
#pragma once

struct BasicSimsChoices {
  int m_iSituation = 1;
  int m_iAge = 25;
  int m_iGender = 2;  // 1 female, 2 male
  int m_bPlayback = 0;
  int m_bRecordingAvailable = 0;
};

// The program's one set of choices.
BasicSimsChoices& BasicSimsShared();
// Back to the state at start-up (a new program run in the same process, as in the tests).
void ForgetBasicSimsChoices();
