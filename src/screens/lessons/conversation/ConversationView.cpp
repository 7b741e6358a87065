/*
 * Computes the view in two passes and keeps no state between calls: mode and indicator set the
 * buttons and the strip, then the play state overrides parts of that result. The order matters,
 * since idle and paused undo settings made by the first pass.
 */
#include "screens/lessons/conversation/ConversationView.h"

ConversationView DecideConversationView(int mode, int play, int indicator, int hold) {
  ConversationView view;
  if (mode == 0) {
    view.recordEnabled = hold != 0;
    view.practiceChecked = true;
    view.practiceClickable = false;
    view.panelShown = true;
  } else {
    view.converseChecked = true;
    view.converseClickable = false;
    view.listenShown = view.speakShown = view.waitShown = true;
    // Mode 1 with indicator 2 gives slot 1 and hides the plain speak sign, while listen and wait
    // stay shown.
    if (indicator >= 1 && indicator <= 3) {
      view.highlightSlot = indicator - 1;
      view.highlightShown = true;
      if (indicator == 1) view.listenShown = false;
      if (indicator == 2) view.speakShown = false;
      if (indicator == 3) view.waitShown = false;
    } else if (indicator == 4) {
      view.speakHighlightShown = true;
      view.speakShown = false;
    }
  }
  switch (play) {
    case 0:
      // Idle shows converse as the checked mode even for mode 0, and leaves practice clickable.
      view.playEnabled = view.pauseEnabled = view.hintEnabled = true;
      view.practiceChecked = false;
      view.practiceClickable = true;
      view.converseChecked = true;
      view.converseClickable = false;
      break;
    case 1:
      view.pauseShown = true;
      view.playShown = false;
      view.hintEnabled = hold != 0 || mode == 1;
      break;
    case 2:
      if (mode == 1) {
        view.highlightShown = view.speakHighlightShown = false;
        view.listenShown = view.speakShown = view.waitShown = true;
      }
      view.playShown = true;
      view.pauseShown = false;
      view.hintEnabled = false;
      break;
    case 3:
      view.ended = true;
      break;
    default:
      break;
  }
  return view;
}
