// The launcher's waits. While a started program runs, every waiting message of any of
// the launcher's windows is handled (the hidden main window's pump included, which
// also receives the host's end-of-session signals).
#pragma once

class CScriptInterpreter;

// Handles every message waiting for any of the launcher's windows; never waits.
void PumpAllWindows(const CScriptInterpreter& script);
