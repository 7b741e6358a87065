// What the conversation screen shows for its mode, play state, indicator kind and practice hold:
// which controls are shown, enabled and checked. The screen applies it on every refresh; an
// empty optional leaves that control as it is.
#pragma once

#include <optional>

struct ConversationView {
  bool practiceChecked = false;
  bool practiceClickable = true;
  bool converseChecked = false;
  bool converseClickable = true;
  bool panelShown = false;
  std::optional<bool> recordEnabled;
  bool listenShown = false;
  bool speakShown = false;
  bool waitShown = false;
  bool highlightShown = false;
  bool speakHighlightShown = false;
  // The place of the movable highlight on the strip (0 listen, 1 speak, 2 wait), -1 when it
  // keeps its place.
  int highlightSlot = -1;
  std::optional<bool> playShown;
  std::optional<bool> pauseShown;
  std::optional<bool> playEnabled;
  std::optional<bool> pauseEnabled;
  std::optional<bool> hintEnabled;
  bool ended = false;
};

// mode 0 practice, 1 converse; play 0 idle, 1 playing, 2 paused, 3 ended; indicator 0 none,
// 1 listen, 2 speak, 3 wait, 4 speak while the recogniser hears speech.
ConversationView DecideConversationView(int mode, int play, int indicator, int hold);
