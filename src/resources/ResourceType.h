// The resource type codes; each kind's resources live in the library folder of its kind.
#pragma once

enum ResourceType : int {
  Animation = 1,
  Sound = 2,
  MIDI = 3,
  SpeechRec = 4,
  String = 5,
  Palette = 6,
  Path = 7,
  Template = 8,
  Movie = 9,
  BackDrop = 10,
  Cursor = 11,
  Models = 12,
  LipSync = 13,
  CtrlInfo = 14,
};
