/*
 * Keeps trees of named keys and typed values in three text files and serves the registry calls
 * from copies in memory. An operation on a key takes the process-wide mutex, resolves the handle
 * to a store and a path, takes that store's file lock, reads the file again if its stamp changed,
 * and then walks the path from the root. A change is written back as a whole file before the call
 * returns. Handles hold paths, not pointers, so a reload may replace the tree beneath them; Key
 * and Store pointers must not be kept past the operation that found them.
 */
#include "platform/core/Registry.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <cwchar>
#include <ctime>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "platform/core/AtomicFile.h"
#include "platform/core/PathMap.h"
#include "platform/core/SpecialFolders.h"
#include "platform/core/StringOps.h"
#include "platform/core/Text.h"
#include "platform/core/TraceSink.h"

namespace plat {
namespace {

// ParseStore compares the whole first line with this, so changing it makes existing store files
// count as damaged, and Load then moves them aside.
constexpr std::string_view kHeader = "ORVREG\t1";

// Decides which member of a Value holds the data, and so which field tags the store file may use
// for it.
bool IsTextType(DWORD type) { return type == REG_SZ || type == REG_EXPAND_SZ; }

struct Value {
  std::wstring name;
  DWORD type = REG_NONE;
  std::wstring text;          // text types
  std::vector<BYTE> bytes;    // every other type
};

// Keys nest no deeper than this below a root; a store file that does is damaged.
constexpr std::size_t kMaxKeyDepth = 512;

struct Key {
  std::wstring name;
  // A plain list, because RegEnumValue gives out positions in it; overwriting a value keeps its
  // place.
  std::vector<Value> values;                           // in the order first set
  // The upper-case map key makes look-ups ignore case, while Key::name keeps the spelling used
  // when the key was made.
  std::map<std::wstring, std::unique_ptr<Key>> subkeys;  // by upper-case name

  Key() = default;
  // Must be spelled out, since the declared destructor stops the compiler from supplying moves.
  // The sub-keys are held by unique_ptr, so a tree can be moved but not copied.
  Key(Key&&) = default;
  Key& operator=(Key&& other) noexcept {
    // The former contents go into a local, whose destructor frees them after the new ones are in
    // place.
    Key old(std::move(*this));
    name = std::move(other.name);
    values = std::move(other.values);
    subkeys = std::move(other.subkeys);
    return *this;
  }
  // Frees the tree below without recursion: each key is emptied of its sub-keys before it goes.
  ~Key() {
    // Default destruction would nest one call per level of the tree. Here the sub-keys move to
    // this list first, so the destructor of each key taken from it finds no children and returns
    // at once.
    std::vector<std::unique_ptr<Key>> pending;
    const auto take = [&pending](Key& key) {
      for (auto& [upper, sub] : key.subkeys) pending.push_back(std::move(sub));
      key.subkeys.clear();
    };
    take(*this);
    while (!pending.empty()) {
      std::unique_ptr<Key> key = std::move(pending.back());
      pending.pop_back();
      take(*key);
    }
  }

  // Compares upper-case forms one by one. The pointer points into the vector, so adding or erasing
  // a value makes it invalid.
  Value* FindValue(std::wstring_view valueName) {
    const std::wstring upper = UpperCase(valueName);
    for (auto& v : values) {
      if (UpperCase(v.name) == upper) return &v;
    }
    return nullptr;
  }
};

// Key names may hold "/", so only the backslash separates them.
std::vector<std::wstring> SplitKeyPath(std::wstring_view path) { return SplitPathComponents(path, L"\\"); }

// Escapes for the store file: backslash, tab, line ends and other characters that a
// line of UTF-8 cannot carry as they are.
std::string Escape(std::wstring_view text) {
  std::wstring out;
  for (wchar_t c : text) {
    const auto u = static_cast<std::uint32_t>(c);
    if (c == L'\\') {
      out += L"\\\\";
    } else if (c == L'\t') {
      out += L"\\t";
    } else if (c == L'\n') {
      out += L"\\n";
    } else if (c == L'\r') {
      out += L"\\r";
    } else if (u < 0x20 || u == 0x7F || (u >= 0xD800 && u <= 0xDFFF) || u > 0x10FFFF) {
      wchar_t buffer[16];
      std::swprintf(buffer, 16, L"\\u{%X}", u);
      out += buffer;
    } else {
      out.push_back(c);
    }
  }
  return ToUtf8(out);
}

// The inverse of Escape. An unknown escape, or a backslash at the end of the field, gives nullopt,
// which makes ParseStore refuse the whole file.
std::optional<std::wstring> Unescape(std::string_view field) {
  const std::wstring text = FromUtf8(field);
  std::wstring out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != L'\\') {
      out.push_back(text[i]);
      continue;
    }
    if (++i >= text.size()) return std::nullopt;
    switch (text[i]) {
      case L'\\': out.push_back(L'\\'); break;
      case L't': out.push_back(L'\t'); break;
      case L'n': out.push_back(L'\n'); break;
      case L'r': out.push_back(L'\r'); break;
      case L'u': {
        const auto close = text.find(L'}', i);
        // Here i stands on the "u", so the digits start at i + 2 and a distance of 10 to the brace
        // allows eight of them, as many as 32 bits need.
        if (i + 1 >= text.size() || text[i + 1] != L'{' || close == std::wstring::npos || close - i > 10) {
          return std::nullopt;
        }
        std::uint32_t code = 0;
        for (std::size_t k = i + 2; k < close; ++k) {
          const wchar_t h = text[k];
          const int digit = h >= L'0' && h <= L'9' ? h - L'0' : h >= L'A' && h <= L'F' ? h - L'A' + 10 : -1;
          if (digit < 0) return std::nullopt;
          code = code * 16 + static_cast<std::uint32_t>(digit);
        }
        if (close == i + 2) return std::nullopt;
        out.push_back(static_cast<wchar_t>(code));
        // Leaves i on the closing brace; the loop's own step then moves past it.
        i = close;
        break;
      }
      default: return std::nullopt;
    }
  }
  return out;
}

// Empty fields are kept: "a", tab, tab, "b" gives three fields. There is at least one field even
// for an empty line, so callers may read fields[0] unchecked. The views point into the line and
// last no longer than its bytes.
std::vector<std::string_view> SplitTabs(std::string_view line) {
  std::vector<std::string_view> fields;
  std::size_t start = 0;
  for (;;) {
    const auto tab = line.find('\t', start);
    fields.push_back(line.substr(start, tab == std::string_view::npos ? std::string_view::npos : tab - start));
    if (tab == std::string_view::npos) break;
    start = tab + 1;
  }
  return fields;
}

// Takes digits only, without sign or blanks. The limit is tested after each digit, so with a max
// of 4294967295 the text "4294967296" fails on its last digit, long before 64 bits could overflow.
std::optional<std::uint64_t> ParseDecimal(std::string_view s, std::uint64_t max) {
  if (s.empty() || s.size() > 20) return std::nullopt;
  std::uint64_t value = 0;
  for (char c : s) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + static_cast<std::uint64_t>(c - '0');
    if (value > max) return std::nullopt;
  }
  return value;
}

// Two lower-case digits per byte, as RenderValue writes them: "0aff" gives 10 and 255. An odd
// length or any other character gives nullopt; an empty field is a value of no bytes.
std::optional<std::vector<BYTE>> ParseHex(std::string_view s) {
  if (s.size() % 2 != 0) return std::nullopt;
  std::vector<BYTE> bytes;
  bytes.reserve(s.size() / 2);
  const auto nibble = [](char c) { return c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1; };
  for (std::size_t i = 0; i < s.size(); i += 2) {
    const int hi = nibble(s[i]), lo = nibble(s[i + 1]);
    if (hi < 0 || lo < 0) return std::nullopt;
    bytes.push_back(static_cast<BYTE>(hi * 16 + lo));
  }
  return bytes;
}

// Writes the five tab-separated fields that ParseStore expects: "V", name, type number, form and
// data. Escape leaves no tab or line feed in a name or text, so the fields and lines stay
// separable.
void RenderValue(const Value& v, std::string& out) {
  out += "V\t" + Escape(v.name) + "\t" + std::to_string(v.type) + "\t";
  if (IsTextType(v.type)) {
    out += "t\t" + Escape(v.text);
  } else if (v.type == REG_DWORD && v.bytes.size() == 4) {
    // The lowest byte comes first: 78 56 34 12 gives 0x12345678, written as 305419896. The cast
    // keeps the top byte from being shifted into the sign bit of an int.
    const DWORD d = v.bytes[0] | (v.bytes[1] << 8) | (v.bytes[2] << 16) | (static_cast<DWORD>(v.bytes[3]) << 24);
    // A REG_DWORD that is not four bytes long takes the hexadecimal branch below instead, so its
    // odd length survives a save and a load.
    out += "d\t" + std::to_string(d);
  } else {
    static const char digits[] = "0123456789abcdef";
    out += "x\t";
    for (BYTE b : v.bytes) {
      out.push_back(digits[b >> 4]);
      out.push_back(digits[b & 15]);
    }
  }
  out += "\n";
}

// One "K" line per key with its full path (escaped names), then its values; keys in
// depth-first order, sub-keys by upper-case name. Walks the tree with its own stack.
void RenderTree(const Key& root, std::string& out) {
  struct Pending {
    const Key* key;
    std::size_t depth;  // names in the key's path
  };
  // The root has depth 0 and is written as a bare "K", which ParseStore reads back as the root
  // itself.
  std::vector<Pending> pending{{&root, 0}};
  std::vector<std::string> path;  // escaped names of the key being written
  while (!pending.empty()) {
    const auto [key, depth] = pending.back();
    pending.pop_back();
    if (depth != 0) {
      // Cuts the path back to the parent's names before adding this one. After A\B\C at depth 3, a
      // key D at depth 1 resizes the path to 0 and leaves just D.
      path.resize(depth - 1);
      path.push_back(Escape(key->name));
    }
    out += "K";
    for (const auto& part : path) out += "\t" + part;
    out += "\n";
    for (const auto& v : key->values) RenderValue(v, out);
    // Pushed in reverse because the stack gives back the last one first; the sub-keys are
    // therefore written in ascending order.
    for (auto it = key->subkeys.rbegin(); it != key->subkeys.rend(); ++it) {
      pending.push_back({it->second.get(), depth + 1});
    }
  }
}

// Reads a store file into root; false when the file is not a store.
bool ParseStore(const std::string& bytes, Key& root) {
  std::size_t pos = 0;
  bool header = false;
  Key* current = nullptr;
  while (pos < bytes.size()) {
    auto end = bytes.find('\n', pos);
    // Also catches a file cut off in the middle of its last line.
    if (end == std::string::npos) return false;  // every line ends with a line feed
    const std::string_view line(bytes.data() + pos, end - pos);
    pos = end + 1;
    if (!header) {
      if (line != kHeader) return false;
      header = true;
      continue;
    }
    const auto fields = SplitTabs(line);
    if (fields[0] == "K") {
      // The first field is the "K" itself, so the remaining ones count the levels.
      if (fields.size() - 1 > kMaxKeyDepth) return false;
      current = &root;
      for (std::size_t i = 1; i < fields.size(); ++i) {
        const auto name = Unescape(fields[i]);
        if (!name || name->empty() || name->find(L'\\') != std::wstring::npos) return false;
        // Creates parents that have no line of their own, and lets a repeated "K" line continue
        // the key it names instead of replacing it.
        auto& slot = current->subkeys[UpperCase(*name)];
        if (!slot) {
          slot = std::make_unique<Key>();
          slot->name = *name;
        }
        current = slot.get();
      }
    } else if (fields[0] == "V" && fields.size() == 5 && current != nullptr) {
      Value value;
      const auto name = Unescape(fields[1]);
      const auto type = ParseDecimal(fields[2], 0xFFFFFFFFu);
      // A second value whose name differs only in case is refused, because FindValue could never
      // reach it.
      if (!name || !type || current->FindValue(*name) != nullptr) return false;
      value.name = *name;
      value.type = static_cast<DWORD>(*type);
      if (fields[3] == "t" && IsTextType(value.type)) {
        const auto text = Unescape(fields[4]);
        if (!text) return false;
        value.text = *text;
      } else if (fields[3] == "d" && value.type == REG_DWORD) {
        const auto d = ParseDecimal(fields[4], 0xFFFFFFFFu);
        if (!d) return false;
        // Takes the number apart in the order RenderValue put it together, lowest byte first.
        for (int i = 0; i < 4; ++i) value.bytes.push_back(static_cast<BYTE>((*d >> (8 * i)) & 0xFF));
      } else if (fields[3] == "x" && !IsTextType(value.type)) {
        auto hex = ParseHex(fields[4]);
        if (!hex) return false;
        value.bytes = std::move(*hex);
      } else {
        return false;
      }
      current->values.push_back(std::move(value));
    } else {
      return false;
    }
  }
  // An empty file has no header line and therefore does not count as a store.
  return header;
}

// Which file holds a root: the current user's, the machine's, or the users' store.
enum class StoreKind { User = 0, Machine = 1, Users = 2 };

// What a store file looked like when it was last read or written, to notice a change
// made by another process.
struct FileStamp {
  // A file replaced through a rename normally gets another inode, which helps to show a change
  // even when size and time are equal.
  dev_t device = 0;
  ino_t inode = 0;
  // No real file has the size -1, so the default stamp stands for a missing file and differs from
  // that of an existing one.
  off_t size = -1;
  std::int64_t seconds = 0;
  long nanoseconds = 0;
  bool operator==(const FileStamp&) const = default;
};

// Two stamps of a missing file are equal, so an empty store stays cached until some program
// creates its file.
FileStamp StampOf(const std::string& file) {
  struct stat st {};
  if (::stat(file.c_str(), &st) != 0) return FileStamp();
  return FileStamp{st.st_dev, st.st_ino, st.st_size, st.st_mtim.tv_sec, st.st_mtim.tv_nsec};
}

struct Store {
  bool loaded = false;
  std::string file;
  Key root;
  FileStamp stamp;
};

struct Handle {
  // The kind and path are looked up afresh in each operation, so a handle to a deleted key stays
  // open but leads to ERROR_FILE_NOT_FOUND until the key is made again.
  StoreKind kind = StoreKind::User;
  std::vector<std::wstring> path;
};

// The predefined roots: their store and the key path inside it. HKEY_CLASSES_ROOT and
// HKEY_CURRENT_CONFIG are views of keys of the machine's store; the performance and
// dynamic-data roots do not exist here.
bool PredefinedRoot(HKEY key, StoreKind& kind, std::vector<std::wstring>& path) {
  // A root that is a whole store leaves the path empty; a view root fills in the keys that lead to
  // it.
  path.clear();
  if (key == HKEY_CURRENT_USER) {
    kind = StoreKind::User;
  } else if (key == HKEY_LOCAL_MACHINE) {
    kind = StoreKind::Machine;
  } else if (key == HKEY_USERS) {
    kind = StoreKind::Users;
  } else if (key == HKEY_CLASSES_ROOT) {
    kind = StoreKind::Machine;
    path = {L"SOFTWARE", L"Classes"};
  } else if (key == HKEY_CURRENT_CONFIG) {
    kind = StoreKind::Machine;
    path = {L"SYSTEM", L"CurrentControlSet", L"Hardware Profiles", L"Current"};
  } else {
    return false;
  }
  return true;
}

bool IsPredefinedRoot(HKEY key) {
  StoreKind kind;
  std::vector<std::wstring> path;
  return PredefinedRoot(key, kind, path);
}

// An exclusive flock on "<store file>.lock", so that two programs changing one store
// never lose each other's keys. The wait is bounded: after it the change goes ahead.
class StoreFileLock {
 public:
  void Acquire(const std::string& storeFile) {
    Release();
    // The lock sits on a file of its own because saving replaces the store file: a lock on the old
    // file would not hold off a program that opens the new one. O_CLOEXEC keeps a started program
    // from inheriting the descriptor and with it the lock.
    m_fd = ::open((storeFile + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (m_fd < 0) return;
    // flock has no time-out, so it is polled: 400 tries with 5 ms between them make about two
    // seconds.
    for (int i = 0; i < 400; ++i) {
      if (::flock(m_fd, LOCK_EX | LOCK_NB) == 0) return;
      ::usleep(5000);
    }
    TraceWrite(TraceChannel::Error, L"Registry: " + FromUtf8(storeFile) + L" stayed locked; going on without the lock.\n");
  }
  void Release() {
    // Closing the descriptor drops the flock. Calling this without a lock held does nothing, so
    // Acquire and the destructor need no test.
    if (m_fd >= 0) ::close(m_fd);
    m_fd = -1;
  }
  ~StoreFileLock() { Release(); }

 private:
  int m_fd = -1;
};

class Registry {
 public:
  static Registry& Instance() {
    static Registry registry;
    return registry;
  }

  std::mutex m_mutex;
  // Held from resolving a key until the operation on it is done (see OperationScope).
  StoreFileLock m_fileLock;

  // Forgets the file names too, so the next Load asks for the registry folder again. The handles
  // issued so far become unknown, but their numbers are not used again because the counter goes
  // on.
  void Reload() {
    for (auto& store : m_stores) store = Store();
    m_handles.clear();
  }

  // The store and path of an open key; null for an unknown handle. The store is read
  // again when its file changed on disk, under the store's file lock.
  Store* Resolve(HKEY key, std::vector<std::wstring>& path) {
    StoreKind kind;
    if (!PredefinedRoot(key, kind, path)) {
      const auto it = m_handles.find(reinterpret_cast<std::uintptr_t>(key));
      if (it == m_handles.end()) return nullptr;
      path = it->second.path;
      kind = it->second.kind;
    }
    // Load does not return null, so a null result from Resolve means just one thing: the handle is
    // unknown.
    return Load(kind);
  }

  // The caller must hold m_mutex, as for the other members that touch the handles or stores.
  HKEY NewHandle(StoreKind kind, std::vector<std::wstring> path) {
    const std::uintptr_t id = m_nNextHandle++;
    m_handles[id] = Handle{kind, std::move(path)};
    return reinterpret_cast<HKEY>(id);
  }

  StoreKind KindOf(HKEY key) {
    StoreKind kind = StoreKind::User;
    std::vector<std::wstring> path;
    if (PredefinedRoot(key, kind, path)) return kind;
    const auto it = m_handles.find(reinterpret_cast<std::uintptr_t>(key));
    // The callers have resolved the handle before, so this fallback is not reached from them.
    return it != m_handles.end() ? it->second.kind : StoreKind::User;
  }

  bool CloseHandle(HKEY key) {
    // Predefined roots have no entry in the table; closing one succeeds and changes nothing.
    if (IsPredefinedRoot(key)) return true;
    return m_handles.erase(reinterpret_cast<std::uintptr_t>(key)) != 0;
  }

  // Writes the store's file atomically.
  bool Save(Store& store) {
    std::string text(kHeader);
    text += "\n";
    RenderTree(store.root, text);
    const bool ok = WriteFileAtomically(store.file, text);
    // Taken after the write, so that the next Load does not take this program's own change for a
    // foreign one and read the file again.
    store.stamp = StampOf(store.file);
    return ok;
  }

 private:
  static const char* FileName(StoreKind kind) {
    switch (kind) {
      case StoreKind::Machine: return "/machine.reg";
      case StoreKind::Users: return "/users.reg";
      default: return "/user.reg";
    }
  }

  Store* Load(StoreKind kind) {
    // The enumerator's number is the index into m_stores, so the two must change together.
    Store& store = m_stores[static_cast<int>(kind)];
    if (!store.loaded) {
      store.file = GetSpecialFolderHostPath(SpecialFolder::Registry) + FileName(kind);
    }
    // Comes before the stamp and the read, and stays held until OperationScope ends, so that a
    // change made here starts from the newest file and no other lock holder writes in between.
    m_fileLock.Acquire(store.file);
    const FileStamp now = StampOf(store.file);
    if (store.loaded && now == store.stamp) return &store;
    store.loaded = true;
    store.root = Key();
    // This stamp was taken before reading, so a file replaced during the read shows a different
    // one next time and is read again.
    store.stamp = now;
    std::ifstream in(store.file, std::ios::binary);
    if (!in) return &store;  // no store yet
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!in.bad() && ParseStore(bytes, store.root)) return &store;
    store.root = Key();
    KeepCorrupt(store.file);
    // The file has normally been moved away, which gives the stamp of a missing file. If it could
    // not be moved, its present stamp is kept, so the same bytes are not parsed again at each
    // call.
    store.stamp = StampOf(store.file);
    return &store;
  }

  // Renames the file rather than deleting it, so its contents can still be recovered; the suffix
  // is the time in UTC, to the second.
  static void KeepCorrupt(const std::string& file) {
    char stamp[32];
    const std::time_t now = std::time(nullptr);
    std::tm tm {};
    ::gmtime_r(&now, &tm);
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &tm);
    const std::string kept = file + ".corrupt-" + stamp;
    const bool moved = ::rename(file.c_str(), kept.c_str()) == 0;
    TraceWrite(TraceChannel::Error,
               L"Registry: the store " + FromUtf8(file) + L" could not be read" +
                   (moved ? L"; it is kept as " + FromUtf8(kept) : std::wstring(L" and could not be moved aside")) +
                   L"; starting with an empty store.\n");
  }

  Store m_stores[3];
  std::map<std::uintptr_t, Handle> m_handles;
  // Starts at 1 so that no handle is null.
  std::uintptr_t m_nNextHandle = 1;
};

// One registry operation: the registry's lock, and the store's file lock taken while
// resolving the key, released at its end.
class OperationScope {
 public:
  explicit OperationScope(Registry& registry) : m_registry(registry), m_lock(registry.m_mutex) {}
  // This body runs before the members are destroyed, so the file lock is released while the mutex
  // is still held. No other thread can therefore find m_fileLock in use.
  ~OperationScope() { m_registry.m_fileLock.Release(); }

 private:
  Registry& m_registry;
  std::lock_guard<std::mutex> m_lock;
};

// An empty path gives the root. Nothing is created on the way, unlike in RegCreateKeyEx.
Key* FindKey(Key& root, const std::vector<std::wstring>& path) {
  Key* key = &root;
  for (const auto& part : path) {
    const auto it = key->subkeys.find(UpperCase(part));
    if (it == key->subkeys.end()) return nullptr;
    key = it->second.get();
  }
  return key;
}

// The open key itself; null (with the error) when the handle or its key is gone.
Key* OpenedKey(Registry& registry, HKEY hkey, Store*& store, LONG& error) {
  std::vector<std::wstring> path;
  store = registry.Resolve(hkey, path);
  if (store == nullptr) {
    error = ERROR_INVALID_HANDLE;
    return nullptr;
  }
  Key* key = FindKey(store->root, path);
  // The error is set only when null is returned; on success the caller's value stays.
  if (key == nullptr) error = ERROR_FILE_NOT_FOUND;
  return key;
}

LONG Commit(Registry& registry, Store& store) { return registry.Save(store) ? ERROR_SUCCESS : ERROR_CANTWRITE; }

// Runs f(registry, store, key) under the registry's lock on the key that the handle opens.
template <class F>
LONG WithOpenKey(HKEY hkey, F&& f) {
  // The scope outlives the call to f, so the key and store stay valid inside it. Calling another
  // registry function from f would lock the same mutex again and must be avoided.
  auto& registry = Registry::Instance();
  OperationScope scope(registry);
  Store* store = nullptr;
  LONG error = ERROR_SUCCESS;
  Key* key = OpenedKey(registry, hkey, store, error);
  if (key == nullptr) return error;
  return f(registry, *store, *key);
}

}  // namespace

LONG RegCreateKeyEx(HKEY key, std::wstring_view subKey, HKEY* result, DWORD* disposition) {
  if (result == nullptr) return ERROR_INVALID_PARAMETER;
  auto& registry = Registry::Instance();
  OperationScope scope(registry);
  std::vector<std::wstring> path;
  Store* store = registry.Resolve(key, path);
  if (store == nullptr) return ERROR_INVALID_HANDLE;
  // A root that is a view of deeper keys (HKEY_CLASSES_ROOT) makes them on first use.
  const bool root = IsPredefinedRoot(key);
  // For a predefined root the walk starts at the store's root and its view path goes into parts:
  // ".txt" under HKEY_CLASSES_ROOT becomes SOFTWARE, Classes, .txt. For an ordinary handle the key
  // must exist already.
  Key* current = root ? &store->root : FindKey(store->root, path);
  if (current == nullptr) return ERROR_FILE_NOT_FOUND;
  std::vector<std::wstring> parts = root ? path : std::vector<std::wstring>();
  if (root) path.clear();
  for (auto& part : SplitKeyPath(subKey)) parts.push_back(std::move(part));
  // Checked before anything is made, because ParseStore would refuse a file with deeper keys at
  // the next load.
  if (path.size() + parts.size() > kMaxKeyDepth) return ERROR_INVALID_PARAMETER;
  bool created = false;
  for (const auto& part : parts) {
    auto& slot = current->subkeys[UpperCase(part)];
    if (!slot) {
      slot = std::make_unique<Key>();
      slot->name = part;
      created = true;
    }
    current = slot.get();
    // Records the stored spelling, which may differ in case from the one asked for.
    path.push_back(slot->name);
  }
  // Opening keys that all exist does not touch the file.
  if (created) {
    if (const LONG error = Commit(registry, *store); error != ERROR_SUCCESS) return error;
  }
  if (disposition != nullptr) *disposition = created ? REG_CREATED_NEW_KEY : REG_OPENED_EXISTING_KEY;
  *result = registry.NewHandle(registry.KindOf(key), std::move(path));
  return ERROR_SUCCESS;
}

LONG RegOpenKeyEx(HKEY key, std::wstring_view subKey, HKEY* result) {
  if (result == nullptr) return ERROR_INVALID_PARAMETER;
  auto& registry = Registry::Instance();
  OperationScope scope(registry);
  std::vector<std::wstring> path;
  Store* store = registry.Resolve(key, path);
  if (store == nullptr) return ERROR_INVALID_HANDLE;
  for (auto& part : SplitKeyPath(subKey)) path.push_back(std::move(part));
  // Creates nothing, so HKEY_CLASSES_ROOT cannot be opened here until SOFTWARE\Classes exists in
  // the machine's store.
  if (FindKey(store->root, path) == nullptr) return ERROR_FILE_NOT_FOUND;
  *result = registry.NewHandle(registry.KindOf(key), std::move(path));
  return ERROR_SUCCESS;
}

LONG RegCloseKey(HKEY key) {
  auto& registry = Registry::Instance();
  // Needs no file lock, since closing changes only the table of handles.
  std::lock_guard lock(registry.m_mutex);
  return registry.CloseHandle(key) ? ERROR_SUCCESS : ERROR_INVALID_HANDLE;
}

LONG RegSetValueEx(HKEY hkey, std::wstring_view valueName, DWORD type, const BYTE* data, DWORD size) {
  if (data == nullptr && size != 0) return ERROR_INVALID_PARAMETER;
  return WithOpenKey(hkey, [&](Registry& registry, Store& store, Key& key) -> LONG {
    Value value;
    value.name = std::wstring(valueName);
    value.type = type;
    if (IsTextType(type)) {
      // The size is in bytes, and an incomplete last character is dropped: with a four-byte
      // wchar_t, 10 bytes give two characters.
      const std::size_t units = size / sizeof(wchar_t);
      std::wstring text(units, L'\0');
      if (units != 0) std::memcpy(text.data(), data, units * sizeof(wchar_t));
      // The string adds a terminator of its own, so data that comes without one is read correctly
      // too.
      text.resize(std::wcslen(text.c_str()));  // up to the first terminator
      value.text = std::move(text);
    } else {
      value.bytes.assign(data, data + size);
    }
    if (Value* existing = key.FindValue(valueName)) {
      // Overwriting keeps the spelling of the name from when the value was first set.
      value.name = existing->name;
      *existing = std::move(value);
    } else {
      key.values.push_back(std::move(value));
    }
    return Commit(registry, store);
  });
}

LONG RegQueryValueEx(HKEY hkey, std::wstring_view valueName, DWORD* type, BYTE* data, DWORD* size) {
  if (data != nullptr && size == nullptr) return ERROR_INVALID_PARAMETER;
  return WithOpenKey(hkey, [&](Registry& registry, Store& store, Key& key) -> LONG {
    const Value* value = key.FindValue(valueName);
    if (value == nullptr) return ERROR_FILE_NOT_FOUND;
    if (type != nullptr) *type = value->type;
    std::vector<BYTE> bytes;
    if (IsTextType(value->type)) {
      // Text is handed out with its terminator: "ab" takes three characters, 12 bytes with a
      // four-byte wchar_t.
      bytes.resize((value->text.size() + 1) * sizeof(wchar_t));
      std::memcpy(bytes.data(), value->text.c_str(), bytes.size());
    } else {
      bytes = value->bytes;
    }
    if (size == nullptr) return ERROR_SUCCESS;
    // Saved first, because *size is overwritten with the length needed. A caller may thus pass
    // null data to learn the length, and also learns it from ERROR_MORE_DATA.
    const DWORD room = *size;
    *size = static_cast<DWORD>(bytes.size());
    if (data == nullptr) return ERROR_SUCCESS;
    if (room < bytes.size()) return ERROR_MORE_DATA;
    if (!bytes.empty()) std::memcpy(data, bytes.data(), bytes.size());
    return ERROR_SUCCESS;
  });
}

LONG RegEnumKeyEx(HKEY hkey, DWORD index, std::wstring& name) {
  return WithOpenKey(hkey, [&](Registry& registry, Store& store, Key& key) -> LONG {
    // Positions shift when keys come or go: with A, B and C, deleting index 0 and then asking for
    // index 1 gives C. Delete from the end, or keep asking for index 0.
    if (index >= key.subkeys.size()) return ERROR_NO_MORE_ITEMS;
    auto it = key.subkeys.begin();
    std::advance(it, index);
    name = it->second->name;
    return ERROR_SUCCESS;
  });
}

LONG RegEnumValue(HKEY hkey, DWORD index, std::wstring& name, DWORD* type) {
  return WithOpenKey(hkey, [&](Registry& registry, Store& store, Key& key) -> LONG {
    if (index >= key.values.size()) return ERROR_NO_MORE_ITEMS;
    name = key.values[index].name;
    if (type != nullptr) *type = key.values[index].type;
    return ERROR_SUCCESS;
  });
}

LONG RegDeleteValue(HKEY hkey, std::wstring_view valueName) {
  return WithOpenKey(hkey, [&](Registry& registry, Store& store, Key& key) -> LONG {
    const Value* value = key.FindValue(valueName);
    if (value == nullptr) return ERROR_FILE_NOT_FOUND;
    // Turns the pointer into the vector back into an index; the third value gives 2.
    key.values.erase(key.values.begin() + (value - key.values.data()));
    return Commit(registry, store);
  });
}

LONG RegDeleteKey(HKEY hkey, std::wstring_view subKey) {
  const auto parts = SplitKeyPath(subKey);
  // Without this test parts.back() below would have nothing to return; the opened key itself
  // cannot be deleted this way.
  if (parts.empty()) return ERROR_INVALID_PARAMETER;
  return WithOpenKey(hkey, [&](Registry& registry, Store& store, Key& key) -> LONG {
    Key* parent = &key;
    for (std::size_t i = 0; i + 1 < parts.size(); ++i) {
      const auto it = parent->subkeys.find(UpperCase(parts[i]));
      if (it == parent->subkeys.end()) return ERROR_FILE_NOT_FOUND;
      parent = it->second.get();
    }
    const auto it = parent->subkeys.find(UpperCase(parts.back()));
    if (it == parent->subkeys.end()) return ERROR_FILE_NOT_FOUND;
    // A key with sub-keys is refused, so a tree must be deleted from its leaves upwards. The key's
    // own values go with it.
    if (!it->second->subkeys.empty()) return ERROR_ACCESS_DENIED;
    parent->subkeys.erase(it);
    return Commit(registry, store);
  });
}

LONG RegSetString(HKEY key, std::wstring_view valueName, std::wstring_view text) {
  // A view need not end in a terminator, but the size passed on counts one. Text after an embedded
  // terminator is cut off by RegSetValueEx.
  const std::wstring copy(text);
  return RegSetValueEx(key, valueName, REG_SZ, reinterpret_cast<const BYTE*>(copy.c_str()),
                       static_cast<DWORD>((copy.size() + 1) * sizeof(wchar_t)));
}

LONG RegSetDword(HKEY key, std::wstring_view valueName, DWORD value) {
  BYTE bytes[4];
  // Lowest byte first, whatever the machine's order: 0x01020304 is stored as 04 03 02 01.
  // RegGetDword joins them the same way.
  for (int i = 0; i < 4; ++i) bytes[i] = static_cast<BYTE>((value >> (8 * i)) & 0xFF);
  return RegSetValueEx(key, valueName, REG_DWORD, bytes, 4);
}

LONG RegGetString(HKEY key, std::wstring_view valueName, std::wstring& text) {
  DWORD type = 0, size = 0;
  // The first call asks for type and length only, the second fetches the data. The lock is
  // released in between, so a value that has grown meanwhile gives ERROR_MORE_DATA.
  LONG error = RegQueryValueEx(key, valueName, &type, nullptr, &size);
  if (error != ERROR_SUCCESS) return error;
  if (!IsTextType(type)) return ERROR_FILE_NOT_FOUND;
  std::vector<BYTE> bytes(size);
  error = RegQueryValueEx(key, valueName, &type, bytes.data(), &size);
  if (error != ERROR_SUCCESS) return error;
  std::wstring out(size / sizeof(wchar_t), L'\0');
  std::memcpy(out.data(), bytes.data(), out.size() * sizeof(wchar_t));
  // Removes the terminator that RegQueryValueEx counted in the size.
  out.resize(std::wcslen(out.c_str()));
  text = std::move(out);
  return ERROR_SUCCESS;
}

LONG RegGetDword(HKEY key, std::wstring_view valueName, DWORD& value) {
  DWORD type = 0;
  BYTE bytes[4] = {};
  DWORD size = sizeof bytes;
  const LONG error = RegQueryValueEx(key, valueName, &type, bytes, &size);
  // More than four bytes cannot be a DWORD, so this is reported like a value of another type; the
  // caller's variable keeps its content, which may serve as a default.
  if (error == ERROR_MORE_DATA) return ERROR_FILE_NOT_FOUND;
  if (error != ERROR_SUCCESS) return error;
  if (type != REG_DWORD || size != 4) return ERROR_FILE_NOT_FOUND;
  value = bytes[0] | (bytes[1] << 8) | (bytes[2] << 16) | (static_cast<DWORD>(bytes[3]) << 24);
  return ERROR_SUCCESS;
}

void RegistryReload() {
  auto& registry = Registry::Instance();
  // Waits for a running operation to finish, so no store is emptied while a key in it is in use.
  std::lock_guard lock(registry.m_mutex);
  registry.Reload();
}

}  // namespace plat
