/*
 * Maps numeric handles to databases, recognisers and contexts, and passes calls on a handle to the
 * object behind it. One registry under a mutex holds the objects, the folders and the details of
 * failures; calls that need an object for longer copy its shared pointer and work after unlocking,
 * so an object closed meanwhile lives until the call ends. A database is opened first, contexts
 * and recognisers are opened from it, and activation hands a recogniser snapshots of contexts.
 * Outcomes mostly pass through Note, which stores what asrGetErrorText later looks up.
 */
#include "platform/speech/AsrApi.h"

#include <strings.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <utility>

#include "platform/speech/AsrDatabase.h"
#include "platform/speech/AsrErrorText.h"
#include "platform/speech/AsrRecognizer.h"

namespace plat {

namespace {

// Every open object by its handle, with the detail of its last error.
struct AsrObject {
  // Whoever adds an object sets just one of these three pointers, and that one tells its kind: a
  // context handle passed where a recogniser is wanted finds pRecognizer null and is answered as a
  // bad handle.
  std::shared_ptr<AsrDatabase> pDatabase;
  std::shared_ptr<AsrRecognizer> pRecognizer;
  std::shared_ptr<const AsrContext> pContext;
  DWORD nLastError = 0;
  std::string strDetail;
};

struct AsrRegistry {
  std::mutex mutex;
  std::map<HASR, AsrObject> objects;
  // Counts up and is not wound back on close, so a closed handle is not given to a later object.
  HASR next = kAsrFirstHandle;
  std::string folder = ".";
  std::string contextFolder;  // the second folder of named contexts
  std::map<DWORD, std::string> details;  // the detail of the last failure with each code
};

AsrRegistry& Registry() {
  static AsrRegistry registry;
  return registry;
}

struct AsrObserverSlot {
  std::mutex mutex;
  AsrCallObserver observer;
};

AsrObserverSlot& ObserverSlot() {
  static AsrObserverSlot slot;
  return slot;
}

// Copies the observer under the lock and calls it after unlocking, so an observer may itself make
// recogniser calls or install another observer without deadlock. Callers run this before looking
// at the handle, so a call on a bad handle is reported too.
void Observe(const char* operation) {
  AsrCallObserver observer;
  {
    const std::lock_guard lock(ObserverSlot().mutex);
    observer = ObserverSlot().observer;
  }
  if (observer) observer(operation);
}

// The caller must hold the registry mutex and may use the pointer only while holding it: a close
// on another thread erases the entry it points to.
AsrObject* Find(HASR handle) {
  auto& objects = Registry().objects;
  const auto found = objects.find(handle);
  return found == objects.end() ? nullptr : &found->second;
}

// Null for an unknown handle and for one of another kind. The returned share keeps the database
// alive after the lock is gone, even when asrDbClose runs meanwhile.
std::shared_ptr<AsrDatabase> FindDatabase(HASR handle) {
  const std::lock_guard lock(Registry().mutex);
  AsrObject* object = Find(handle);
  return object ? object->pDatabase : nullptr;
}

std::shared_ptr<AsrRecognizer> FindRecognizer(HASR handle) {
  const std::lock_guard lock(Registry().mutex);
  AsrObject* object = Find(handle);
  return object ? object->pRecognizer : nullptr;
}

// Notes the outcome of a call on a handle (0: the process-wide slot) and returns the code.
DWORD Note(HASR handle, DWORD code, std::string detail = {}) {
  // Takes the registry mutex itself, which is not recursive: code already holding it has to write
  // the error fields directly, as asrRecCtxActivate and asrCtxAddWord do.
  auto& registry = Registry();
  const std::lock_guard lock(registry.mutex);
  if (AsrObject* object = handle ? Find(handle) : nullptr) {
    object->nLastError = code;
    object->strDetail = detail;
  }
  // Only failures enter the process-wide map, so a later success does not erase the detail of an
  // earlier failure.
  if (code != kAsrOk) registry.details[code] = std::move(detail);
  return code;
}

HASR Add(AsrObject object) {
  auto& registry = Registry();
  const std::lock_guard lock(registry.mutex);
  const HASR handle = registry.next++;
  registry.objects.emplace(handle, std::move(object));
  return handle;
}

bool SameText(const char* a, const std::string& b) { return a && strcasecmp(a, b.c_str()) == 0; }

// Without a buffer it reports the room needed, terminator included; with one it cuts the text to
// fit and reports the length without the terminator. For "speech" the first gives 7; a buffer of 4
// then receives "spe" and the length becomes 3, still with kAsrOk.
DWORD CopyText(const std::string& text, char* buffer, DWORD* length) {
  if (!length) return kAsrErrBadArgument;
  if (!buffer || *length == 0) {
    *length = static_cast<DWORD>(text.size() + 1);
    return buffer ? kAsrErrBufferTooSmall : kAsrOk;
  }
  const std::size_t n = std::min<std::size_t>(text.size(), *length - 1);
  std::memcpy(buffer, text.data(), n);
  buffer[n] = 0;
  *length = static_cast<DWORD>(n);
  return kAsrOk;
}

// The temporary-context description of a database.
std::string TempDescription(const AsrDatabase& database) {
  return database.Config().strSyntax + ";" + database.Config().strLanguage;
}

}  // namespace

void AsrLeaveModelsToProcessEnd() { AsrSphinxDecoder::LeaveModelsToProcessEnd(); }

void AsrSetCallObserver(AsrCallObserver observer) {
  const std::lock_guard lock(ObserverSlot().mutex);
  ObserverSlot().observer = std::move(observer);
}

void AsrSetDatabaseFolder(const std::string& hostFolder) {
  const std::lock_guard lock(Registry().mutex);
  Registry().folder = hostFolder;
}

void AsrSetContextFolder(const std::string& hostFolder) {
  const std::lock_guard lock(Registry().mutex);
  Registry().contextFolder = hostFolder;
}

// Returns the new handle or, in the same return value, an error code. The folder is copied first
// so that reading files and loading a model happen with the registry unlocked.
HASR asrDbOpen(const char* name) {
  if (!name) return Note(0, kAsrErrBadArgument);
  std::string folder;
  {
    const std::lock_guard lock(Registry().mutex);
    folder = Registry().folder;
  }
  std::shared_ptr<AsrDatabase> database;
  std::string detail;
  const DWORD error = AsrDatabase::Open(folder, name, database, detail);
  if (error != kAsrOk) return Note(0, error, detail);
  AsrObject object;
  object.pDatabase = std::move(database);
  return Add(std::move(object));
}

// Removes only the database's own entry. Recognisers and contexts opened from it keep their
// handles, but a temporary context can no longer be completed, since asrCtxTempComplete looks the
// database up again.
DWORD asrDbClose(HASR db) {
  // Declared before the lock, so it is destroyed after it: when this is the last share, the
  // database and a model it holds are freed with the registry unlocked.
  std::shared_ptr<AsrDatabase> keep;
  const std::lock_guard lock(Registry().mutex);
  AsrObject* object = Find(db);
  if (!object || !object->pDatabase) return kAsrErrBadHandle;
  keep = object->pDatabase;
  Registry().objects.erase(db);
  return kAsrOk;
}

// The texts follow the rules of CopyText, truncation included; the format list is copied whole or
// not at all. A null buffer asks for the size of a text or of the list, but is an error for the
// count, which has no size to report.
DWORD asrDbGetInfo(HASR db, DWORD id, void* buffer, DWORD* length) {
  Observe("asrDbGetInfo");
  const auto database = FindDatabase(db);
  if (!database) return kAsrErrBadHandle;
  switch (id) {
    case kAsrInfoLanguage: return Note(db, CopyText(database->Config().strLanguage, static_cast<char*>(buffer), length));
    case kAsrInfoEnvironment:
      return Note(db, CopyText(database->Config().strEnvironment, static_cast<char*>(buffer), length));
    case kAsrInfoWaveFormatCount:
      if (!buffer) return Note(db, kAsrErrBadArgument);
      *static_cast<DWORD*>(buffer) = static_cast<DWORD>(database->WaveFormats().size());
      return kAsrOk;
    case kAsrInfoWaveFormats: {
      if (!length) return Note(db, kAsrErrBadArgument);
      const auto formats = database->WaveFormats();
      const DWORD size = static_cast<DWORD>(formats.size() * sizeof(AsrWaveFormat));
      if (!buffer) {
        *length = size;
        return kAsrOk;
      }
      if (*length < size) return Note(db, kAsrErrBufferTooSmall);
      std::memcpy(buffer, formats.data(), size);
      *length = size;
      return kAsrOk;
    }
    default: return Note(db, kAsrErrUnknownInfo);
  }
}

HASR asrRecOpen(HASR db, const char* environment, HWND window, DWORD, DWORD) {
  const auto database = FindDatabase(db);
  if (!database) return Note(0, kAsrErrBadHandle);
  if (!SameText(environment, database->Config().strEnvironment))
    return Note(db, kAsrErrBadArgument, std::string("no environment '") + (environment ? environment : "") + "'");
  std::string detail;
  auto engine = database->MakeEngine(detail);
  if (!engine) return Note(db, kAsrErrEngine, detail);
  HASR handle = 0;
  {
    auto& registry = Registry();
    const std::lock_guard lock(registry.mutex);
    // The recogniser has to be told its own handle, so the number is drawn before it is built;
    // both steps and the insertion share one lock.
    handle = registry.next++;
    AsrObject object;
    object.pRecognizer = std::make_shared<AsrRecognizer>(handle, std::move(engine), database->WaveFormats(), window);
    registry.objects.emplace(handle, std::move(object));
  }
  return handle;
}

DWORD asrRecClose(HASR rec) {
  std::shared_ptr<AsrRecognizer> recognizer;
  {
    const std::lock_guard lock(Registry().mutex);
    AsrObject* object = Find(rec);
    if (!object || !object->pRecognizer) return kAsrErrBadHandle;
    // Moved out so that the recogniser outlives the erased entry and is released below without the
    // lock; a call on another thread that still holds a share delays its destruction further.
    recognizer = std::move(object->pRecognizer);
    Registry().objects.erase(rec);
  }
  recognizer.reset();
  return kAsrOk;
}

DWORD asrRecSetMode(HASR rec, DWORD mode) {
  Observe("asrRecSetMode");
  const auto recognizer = FindRecognizer(rec);
  return recognizer ? Note(rec, recognizer->SetMode(mode)) : kAsrErrBadHandle;
}

DWORD asrRecGetMode(HASR rec, DWORD* mode) {
  Observe("asrRecGetMode");
  const auto recognizer = FindRecognizer(rec);
  if (!recognizer) return kAsrErrBadHandle;
  if (!mode) return Note(rec, kAsrErrBadArgument);
  *mode = recognizer->GetMode();
  return kAsrOk;
}

DWORD asrRecSetParameter(HASR rec, DWORD id, const void* value, DWORD length) {
  Observe("asrRecSetParameter");
  const auto recognizer = FindRecognizer(rec);
  if (!recognizer) return kAsrErrBadHandle;
  if (!value || length != 4) return Note(rec, kAsrErrBadArgument);
  std::int32_t number = 0;
  std::memcpy(&number, value, 4);
  return Note(rec, recognizer->SetParameter(id, number));
}

DWORD asrRecGetState(HASR rec, DWORD* state) {
  const auto recognizer = FindRecognizer(rec);
  if (!recognizer) return kAsrErrBadHandle;
  if (!state) return kAsrErrBadArgument;
  *state = recognizer->GetState();
  return kAsrOk;
}

HASR asrCtxOpen(HASR db, const char* dbName, const char* ctxName, DWORD) {
  const auto database = FindDatabase(db);
  if (!database) return Note(0, kAsrErrBadHandle);
  if (!ctxName) return Note(db, kAsrErrBadArgument);
  if (dbName && *dbName && !SameText(dbName, database->Name()))
    return Note(db, kAsrErrNoDatabase, std::string("the database '") + dbName + "' is not open");
  std::string second;
  {
    const std::lock_guard lock(Registry().mutex);
    second = Registry().contextFolder;
  }
  auto context = std::make_shared<AsrContext>();
  std::string detail;
  const DWORD error = database->LoadContext(ctxName, second, *context, detail);
  if (error != kAsrOk) return Note(db, error, detail);
  context->hDb = db;
  AsrObject object;
  object.pContext = std::move(context);
  return Add(std::move(object));
}

DWORD asrCtxTempQuery(HASR db, const char* language, DWORD, char* buffer, DWORD* length) {
  const auto database = FindDatabase(db);
  if (!database) return kAsrErrBadHandle;
  if (!SameText(language, database->Config().strLanguage))
    return Note(db, kAsrErrBadArgument, std::string("no language '") + (language ? language : "") + "'");
  if (!buffer || !length) return Note(db, kAsrErrBadArgument);
  const std::string description = TempDescription(*database);
  // Checked before CopyText, which would cut the text and report success; a cut description would
  // later be refused by asrCtxTempComplete. A description of 10 characters needs a length of at
  // least 11.
  if (*length <= description.size()) return Note(db, kAsrErrBufferTooSmall);
  const DWORD error = CopyText(description, buffer, length);
  return error == kAsrOk ? db : Note(db, error);
}

// The context starts without phrases and not completed, and asrRecCtxActivate refuses it until
// asrCtxTempComplete has run. Words may be added before or after that.
HASR asrCtxOpenTemp(HASR db, const char* dbName, const char* language, const char* syntax) {
  const auto database = FindDatabase(db);
  if (!database) return Note(0, kAsrErrBadHandle);
  if (dbName && *dbName && !SameText(dbName, database->Name()))
    return Note(db, kAsrErrNoDatabase, std::string("the database '") + dbName + "' is not open");
  if (!SameText(language, database->Config().strLanguage))
    return Note(db, kAsrErrBadArgument, std::string("no language '") + (language ? language : "") + "'");
  if (!SameText(syntax, database->Config().strSyntax))
    return Note(db, kAsrErrBadArgument, std::string("no syntax '") + (syntax ? syntax : "") + "'");
  auto context = std::make_shared<AsrContext>();
  context->hDb = db;
  context->strName = "<temporary>";
  context->bTemporary = true;
  context->bCompleted = false;
  AsrObject object;
  object.pContext = std::move(context);
  return Add(std::move(object));
}

DWORD asrCtxTempComplete(HASR ctx, DWORD, const char* buffer, DWORD length) {
  auto& registry = Registry();
  std::shared_ptr<AsrDatabase> database;
  {
    const std::lock_guard lock(registry.mutex);
    AsrObject* object = Find(ctx);
    if (!object || !object->pContext || !object->pContext->bTemporary) return kAsrErrBadHandle;
    // The owner is looked up by handle, since the context holds no share of its database; once
    // that is closed, the result is kAsrErrNoDatabase.
    AsrObject* owner = Find(object->pContext->hDb);
    if (owner) database = owner->pDatabase;
  }
  if (!database) return Note(ctx, kAsrErrNoDatabase);
  const std::string description = TempDescription(*database);
  if (!buffer || std::string(buffer, strnlen(buffer, length)) != description)
    return Note(ctx, kAsrErrBadArgument, "the description is not the database's");
  const std::lock_guard lock(registry.mutex);
  // Looked up afresh, because the lock was released in between and the context may have been
  // closed or given more words.
  AsrObject* object = Find(ctx);
  if (!object || !object->pContext) return kAsrErrBadHandle;
  auto completed = std::make_shared<AsrContext>(*object->pContext);
  completed->bCompleted = true;
  object->pContext = std::move(completed);
  return ctx;
}

DWORD asrCtxClose(HASR ctx, DWORD) {
  const std::lock_guard lock(Registry().mutex);
  AsrObject* object = Find(ctx);
  if (!object || !object->pContext) return kAsrErrBadHandle;
  Registry().objects.erase(ctx);
  return kAsrOk;
}

DWORD asrCtxAddWord(HASR ctx, DWORD, const char*, const char* word, DWORD, DWORD, DWORD, DWORD) {
  if (!word || !*word) return ctx ? Note(ctx, kAsrErrBadArgument) : kAsrErrBadArgument;
  const std::lock_guard lock(Registry().mutex);
  AsrObject* object = Find(ctx);
  if (!object || !object->pContext) return kAsrErrBadHandle;
  // Contexts are shared with active recognisers as they were; a change makes a new one.
  auto changed = std::make_shared<AsrContext>(*object->pContext);
  changed->vecPhrases.push_back(AsrPhrase{word, ""});
  // A recogniser that already has the context goes on with the old copy; the word reaches it with
  // the next activation.
  object->pContext = std::move(changed);
  object->nLastError = 0;
  return kAsrOk;
}

// Checks all entries and gathers their contexts under one lock before the recogniser is asked, so
// a single bad entry leaves the earlier activation as it was. With a count of 0, entries may be
// null and the recogniser receives an empty list.
DWORD asrRecCtxActivate(HASR rec, const AsrActivation* entries, DWORD count, DWORD) {
  std::shared_ptr<AsrRecognizer> recognizer;
  std::vector<AsrActiveContext> contexts;
  {
    const std::lock_guard lock(Registry().mutex);
    AsrObject* object = Find(rec);
    if (!object || !object->pRecognizer) return kAsrErrBadHandle;
    recognizer = object->pRecognizer;
    if (count > 0 && !entries) {
      object->nLastError = kAsrErrBadArgument;
      return kAsrErrBadArgument;
    }
    for (DWORD i = 0; i < count; ++i) {
      AsrObject* context = Find(entries[i].hCtx);
      if (!context || !context->pContext || !context->pContext->bCompleted) {
        object->nLastError = kAsrErrNoContext;
        object->strDetail = "no context " + std::to_string(entries[i].hCtx);
        Registry().details[kAsrErrNoContext] = object->strDetail;
        return kAsrErrNoContext;
      }
      contexts.push_back(AsrActiveContext{entries[i].hCtx, context->pContext});
    }
  }
  std::string detail;
  const DWORD error = recognizer->Activate(std::move(contexts), detail);
  return Note(rec, error, detail);
}

DWORD asrRecGetActiveWords(HASR rec, HASR ctx, DWORD, char* buffer, DWORD* size) {
  std::shared_ptr<AsrRecognizer> recognizer;
  std::shared_ptr<const AsrContext> context;
  {
    const std::lock_guard lock(Registry().mutex);
    AsrObject* object = Find(rec);
    AsrObject* contextObject = Find(ctx);
    if (!object || !object->pRecognizer || !contextObject || !contextObject->pContext) return kAsrErrBadHandle;
    recognizer = object->pRecognizer;
    context = contextObject->pContext;
  }
  if (!size) return Note(rec, kAsrErrBadArgument);
  std::string words;
  // Each phrase ends in a NUL and the list in one more: "yes" and "no" make 4 + 3 + 1 = 8 bytes. A
  // context that is not active gives the final NUL alone, size 1.
  if (recognizer->IsActive(ctx))
    for (const AsrPhrase& phrase : context->vecPhrases) words += phrase.strWords + '\0';
  words += '\0';
  if (!buffer) {
    *size = static_cast<DWORD>(words.size());
    return kAsrOk;
  }
  if (*size < words.size()) return Note(rec, kAsrErrBufferTooSmall);
  std::memcpy(buffer, words.data(), words.size());
  *size = static_cast<DWORD>(words.size());
  return kAsrOk;
}

DWORD asrRecAcqOpen(HASR rec, const AsrWaveFormat* format, DWORD mode) {
  Observe("asrRecAcqOpen");
  const auto recognizer = FindRecognizer(rec);
  return recognizer ? Note(rec, recognizer->AcqOpen(format, mode)) : kAsrErrBadHandle;
}

DWORD asrRecStart(HASR rec, HWND window, DWORD) {
  Observe("asrRecStart");
  const auto recognizer = FindRecognizer(rec);
  return recognizer ? Note(rec, recognizer->Start(window)) : kAsrErrBadHandle;
}

DWORD asrRecAcqWaveBuffer(HASR rec, const void* data, DWORD bytes) {
  Observe("asrRecAcqWaveBuffer");
  const auto recognizer = FindRecognizer(rec);
  return recognizer ? Note(rec, recognizer->WaveBuffer(data, bytes)) : kAsrErrBadHandle;
}

DWORD asrRecBreak(HASR rec) {
  Observe("asrRecBreak");
  const auto recognizer = FindRecognizer(rec);
  return recognizer ? Note(rec, recognizer->Break()) : kAsrErrBadHandle;
}

DWORD asrRecStop(HASR rec) {
  Observe("asrRecStop");
  const auto recognizer = FindRecognizer(rec);
  return recognizer ? Note(rec, recognizer->Stop()) : kAsrErrBadHandle;
}

DWORD asrRecAcqClose(HASR rec) {
  Observe("asrRecAcqClose");
  const auto recognizer = FindRecognizer(rec);
  // Returned without Note, so the answer for an acquisition that was not open does not replace the
  // recogniser's last error.
  return recognizer ? recognizer->AcqClose() : kAsrErrBadHandle;
}

// Notes no outcome of its own, so asking for a text does not change the last error.
DWORD asrGetErrorText(HASR handle, DWORD, DWORD code, char* buffer, DWORD* length) {
  std::string text = AsrErrorText(code);
  {
    auto& registry = Registry();
    const std::lock_guard lock(registry.mutex);
    // The object's own detail first, then that of the last failure anywhere.
    const AsrObject* object = handle ? Find(handle) : nullptr;
    // The stored detail describes the last error alone, so a question about an older code must not
    // show it; that code falls through to the process-wide map.
    if (object && object->nLastError == code && !object->strDetail.empty()) {
      text += ": " + object->strDetail;
    } else if (const auto found = registry.details.find(code); found != registry.details.end() && !found->second.empty()) {
      text += ": " + found->second;
    }
  }
  if (!buffer || !length || *length == 0) return kAsrErrBadArgument;
  return CopyText(text, buffer, length);
}

}  // namespace plat
