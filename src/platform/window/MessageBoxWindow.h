// Message boxes as real modal windows: a captioned box with the icon, the text and one button
// per answer, centred on the screen above its owner, which stays disabled until a button is
// pressed (click, Return for the default button, Escape for Cancel or the only button).
#pragma once

#include "platform/core/MessageBox.h"

namespace plat {

// Shows the box and runs a modal loop until it is answered; a quit ends it with the default
// button (the quit stays pending). Boxes asked for on another thread than the UI thread are run
// on the UI thread while the asking thread waits.
int ShowMessageBoxWindow(const MessageBoxRequest& request);

// Makes ShowMessageBoxWindow the presenter of the message-box service.
void InstallMessageBoxWindows();

}  // namespace plat
