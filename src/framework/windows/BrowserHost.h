// Which screen currently hosts the shared browser window. The internet manager keeps that
// screen; the main frame asks through this query, which answers null until something (the
// internet manager, or a test) installs an answer.
#pragma once

#include <functional>

class TCanvas;

using BrowserHostQuery = std::function<TCanvas*()>;

TCanvas* GetBrowserHostCanvas();
// An empty query restores the null answer.
void SetBrowserHostQuery(BrowserHostQuery query);
