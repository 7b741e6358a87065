// The recogniser library: databases, contexts and their words, activation, acquisition from the
// recogniser's own microphone, from wave buffers or by live pass, recognition states and N-best
// results, all reported to a window as messages (AsrTypes.h). Two engines stand behind it,
// chosen by the database: PocketSphinx and a scripted one for tests and demonstrations.
//
// A database is a folder below the database folder: "database.ini" and one "<context>.bnf" per
// named context. Texts are 8-bit (Windows-1252). Calls come from one thread (the UI thread);
// each recogniser has an engine thread that decodes and posts the messages.
#pragma once

#include <functional>
#include <string>

#include "platform/speech/AsrTypes.h"

namespace plat {

// The host folder that holds the databases; set before the first asrDbOpen. Any thread.
void AsrSetDatabaseFolder(const std::string& hostFolder);

// A second folder of named contexts, looked in when a database's own folder lacks the
// context: the course's generated grammars. Empty: none. Any thread.
void AsrSetContextFolder(const std::string& hostFolder);

// Told the name of every call that asks a database for its settings or acts on a recogniser's
// mode, parameters, acquisition or recognition (not the state queries), as the call begins:
// what the speech server asks of the recogniser can be followed. Empty: none. Any thread.
using AsrCallObserver = std::function<void(const char* operation)>;
void AsrSetCallObserver(AsrCallObserver observer);

// The process is ending: from now on a recogniser's model that is released stays in memory for
// the system to take back with the process, instead of being freed piece by piece (PocketSphinx
// frees its model and its dictionary of 134,723 words block by block). Everything else of a release
// (the acquisition closed, recordings completed, messages posted) happens as before. Any thread.
void AsrLeaveModelsToProcessEnd();

HASR asrDbOpen(const char* name);
DWORD asrDbClose(HASR db);
// id 0 language, 4 environment (texts), 8 the wave-format list (no buffer: its size in *length),
// 9 the format count (a DWORD in buffer, length unused).
DWORD asrDbGetInfo(HASR db, DWORD id, void* buffer, DWORD* length);

HASR asrRecOpen(HASR db, const char* environment, HWND window, DWORD, DWORD);
DWORD asrRecClose(HASR rec);
DWORD asrRecSetMode(HASR rec, DWORD mode);
DWORD asrRecGetMode(HASR rec, DWORD* mode);
DWORD asrRecSetParameter(HASR rec, DWORD id, const void* value, DWORD length);
// The state the recogniser is in now (not the last one posted).
DWORD asrRecGetState(HASR rec, DWORD* state);

HASR asrCtxOpen(HASR db, const char* dbName, const char* ctxName, DWORD option);
// The temporary-context description of a language into buffer; the database handle, or an error.
DWORD asrCtxTempQuery(HASR db, const char* language, DWORD, char* buffer, DWORD* length);
HASR asrCtxOpenTemp(HASR db, const char* dbName, const char* language, const char* syntax);
// Completes a temporary context with the description of asrCtxTempQuery; the context, or an error.
DWORD asrCtxTempComplete(HASR ctx, DWORD item, const char* buffer, DWORD length);
DWORD asrCtxClose(HASR ctx, DWORD option);
DWORD asrCtxAddWord(HASR ctx, DWORD, const char* wordClass, const char* word, DWORD, DWORD, DWORD, DWORD);

// Activates exactly the given contexts (none: deactivates all).
DWORD asrRecCtxActivate(HASR rec, const AsrActivation* entries, DWORD count, DWORD);
// The active words of a context, NUL-separated; without a buffer only the size.
DWORD asrRecGetActiveWords(HASR rec, HASR ctx, DWORD, char* buffer, DWORD* size);

// format null: the database's first format. Mode: AsrAcquisition.
DWORD asrRecAcqOpen(HASR rec, const AsrWaveFormat* format, DWORD mode);
DWORD asrRecStart(HASR rec, HWND window, DWORD);
DWORD asrRecAcqWaveBuffer(HASR rec, const void* data, DWORD bytes);
DWORD asrRecBreak(HASR rec);
DWORD asrRecStop(HASR rec);
// Closes the acquisition; 26 when none was open.
DWORD asrRecAcqClose(HASR rec);

// The text of an error code; with a handle, the last detailed error of that object when the code
// is its last error (the file and line of a bad database file, the unknown word of a grammar).
DWORD asrGetErrorText(HASR handle, DWORD word, DWORD code, char* buffer, DWORD* length);

}  // namespace plat
