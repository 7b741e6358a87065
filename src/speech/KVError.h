// The codes thrown inside the speech server's initialisation and returned by Initialize as its
// status: 11 nothing done, 10 first phase done (or the speech window just made: call again),
// 0 ready; any other value is final.
#pragma once

enum KVError {
  KVE_Ready = 0,
  KVE_Unexpected = 1,
  KVE_Database = 2,
  KVE_Recognizer = 3,
  KVE_WindowCreated = 10,
  KVE_NothingDone = 11,
  KVE_WrongThread = 12,
};
