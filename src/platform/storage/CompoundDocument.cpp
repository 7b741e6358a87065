/*
 * Reads a compound file into a tree of storages and streams, and writes such a tree out as a new
 * file of 512-byte sectors. Parse runs a Reader that loads the header, the FAT, the directory and
 * the mini stream in that order, then builds the tree from them. Small streams are copied into
 * memory, while large ones are kept as extents that ReadStream fetches later from the source the
 * document holds. Write first numbers the entries and assigns all sectors, then emits the sectors
 * in exactly that order through a SectorWriter. Children stay sorted by CompareNames, which
 * searching, inserting and the written sibling trees all depend on.
 */
#include "platform/storage/CompoundDocument.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <string_view>
#include "platform/core/CharClass.h"
#include "platform/core/Text.h"

namespace plat {
namespace {

// The special sector values all lie above kMaxRegSect, and Read refuses files with more sectors
// than that. A plain test against the sector count therefore also rejects any special value used
// as a sector number.
constexpr DWORD kEndOfChain = 0xFFFFFFFE;
constexpr DWORD kFreeSect = 0xFFFFFFFF;
constexpr DWORD kFatSect = 0xFFFFFFFD;
constexpr DWORD kDifSect = 0xFFFFFFFC;
// Same bits as kFreeSect, but used for directory links (left, right, child) instead of sector
// numbers.
constexpr DWORD kNoStream = 0xFFFFFFFF;
constexpr DWORD kMaxRegSect = 0xFFFFFFFA;
constexpr std::uint8_t kSignature[8] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
constexpr ULONGLONG kMiniCutoff = 4096;
constexpr ULONGLONG kMiniSector = 64;
constexpr std::size_t kDirEntrySize = 128;
// FAT sector numbers that fit in the header: they start at 0x4C, and 76 + 109 * 4 = 512 fills it
// to the end.
constexpr std::size_t kHeaderDifat = 109;

// Built byte by byte, so neither alignment nor the host's byte order matters. The top byte is
// widened first because shifting it as an int could run into the sign bit.
DWORD Get32(const std::uint8_t* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<DWORD>(p[3]) << 24); }
WORD Get16(const std::uint8_t* p) { return static_cast<WORD>(p[0] | (p[1] << 8)); }
void Put32(std::uint8_t* p, DWORD v) {
  p[0] = static_cast<std::uint8_t>(v);
  p[1] = static_cast<std::uint8_t>(v >> 8);
  p[2] = static_cast<std::uint8_t>(v >> 16);
  p[3] = static_cast<std::uint8_t>(v >> 24);
}
void Put16(std::uint8_t* p, WORD v) {
  p[0] = static_cast<std::uint8_t>(v);
  p[1] = static_cast<std::uint8_t>(v >> 8);
}

// Reads a document from a source; each step checks what it reads against the file.
class Reader {
 public:
  explicit Reader(const CCompoundSource& source) : m_source(source) {}

  // The order of the steps matters: the directory chain is followed in the FAT, the mini stream is
  // found through directory entry 0, and BuildTree loads stream contents using all of them.
  HRESULT Read(std::shared_ptr<CCompoundEntry>& root) {
    std::uint8_t header[512];
    if (m_source.ReadAt(0, header, sizeof header) != sizeof header) return STG_E_INVALIDHEADER;
    if (std::memcmp(header, kSignature, 8) != 0) return STG_E_INVALIDHEADER;
    if (Get16(header + 0x1C) != 0xFFFE) return STG_E_INVALIDHEADER;
    const WORD major = Get16(header + 0x1A);
    const WORD shift = Get16(header + 0x1E);
    // Only two pairs are accepted: major 3 with 512-byte sectors (1 << 9) and major 4 with
    // 4096-byte sectors (1 << 12).
    if (!((major == 3 && shift == 9) || (major == 4 && shift == 12))) return STG_E_INVALIDHEADER;
    if (Get16(header + 0x20) != 6) return STG_E_INVALIDHEADER;
    m_sectorSize = 1u << shift;
    const ULONGLONG fileSize = m_source.Size();
    // Counts the sectors after the header, rounding up so that a cut-off last sector still counts.
    // With 1300 bytes and 512-byte sectors, (1300 - 512 + 511) / 512 gives 2: one whole sector and
    // one of 276 bytes.
    m_sectorCount = fileSize > m_sectorSize ? (fileSize - m_sectorSize + m_sectorSize - 1) / m_sectorSize : 0;
    if (m_sectorCount > kMaxRegSect) return STG_E_DOCFILECORRUPT;
    // The limit between small and large streams comes from the file here; Write uses kMiniCutoff
    // and stores that value in its header.
    m_miniCutoff = Get32(header + 0x38);

    if (HRESULT hr = ReadFat(header); FAILED(hr)) return hr;
    if (HRESULT hr = ReadDirectory(Get32(header + 0x30)); FAILED(hr)) return hr;
    // Entry 0 must exist and be the root before ReadMiniFat and BuildTree use m_dir[0] without
    // checking.
    if (m_dir.empty() || m_dir[0][66] != STGTY_ROOT) return STG_E_DOCFILECORRUPT;
    if (HRESULT hr = ReadMiniFat(Get32(header + 0x3C), Get32(header + 0x40)); FAILED(hr)) return hr;
    return BuildTree(root);
  }

 private:
  // The header takes up one whole sector, so sector 0 starts at m_sectorSize. With 4096-byte
  // sectors, sector 2 is at 12288. Widening before the addition keeps large sector numbers from
  // wrapping.
  ULONGLONG SectorOffset(DWORD sector) const { return (static_cast<ULONGLONG>(sector) + 1) * m_sectorSize; }

  // Fills a whole sector in any case: bytes the source can't deliver are set to zero, so a
  // truncated last sector leaves no stale data from an earlier read in the buffer.
  HRESULT ReadSector(DWORD sector, std::uint8_t* out) const {
    if (sector >= m_sectorCount) return STG_E_DOCFILECORRUPT;
    const std::size_t n = m_source.ReadAt(SectorOffset(sector), out, m_sectorSize);
    std::memset(out + n, 0, m_sectorSize - n);
    return S_OK;
  }

  // Collects the numbers of the FAT sectors, first from the header and then from the chained DIFAT
  // sectors, and loads those sectors as one table. Since fatCount may not exceed the sectors in
  // the file, a bad header can't cause an allocation far beyond the file's size.
  HRESULT ReadFat(const std::uint8_t* header) {
    const DWORD fatCount = Get32(header + 0x2C);
    if (fatCount > m_sectorCount) return STG_E_DOCFILECORRUPT;
    std::vector<DWORD> fatSectors;
    for (std::size_t i = 0; i < kHeaderDifat && fatSectors.size() < fatCount; ++i) {
      fatSectors.push_back(Get32(header + 0x4C + 4 * i));
    }
    DWORD next = Get32(header + 0x44);
    const DWORD difatCount = Get32(header + 0x48);
    std::vector<std::uint8_t> sector(m_sectorSize);
    // The last word of a DIFAT sector links to the next one, leaving 127 entries in a 512-byte
    // sector.
    const std::size_t perSector = m_sectorSize / 4 - 1;
    for (DWORD k = 0; fatSectors.size() < fatCount; ++k) {
      // The bound on k ends the loop even if the DIFAT links form a cycle. Running out of links
      // before fatCount numbers are found is corruption.
      if (k >= difatCount || k > m_sectorCount || next == kEndOfChain || next == kFreeSect) {
        return STG_E_DOCFILECORRUPT;
      }
      if (HRESULT hr = ReadSector(next, sector.data()); FAILED(hr)) return hr;
      for (std::size_t i = 0; i < perSector && fatSectors.size() < fatCount; ++i) {
        fatSectors.push_back(Get32(sector.data() + 4 * i));
      }
      next = Get32(sector.data() + 4 * perSector);
    }
    // The FAT sectors are read straight into the table, which holds little-endian words.
    m_fat.assign(fatSectors.size() * (m_sectorSize / 4), 0);
    // The numbers gathered above are unchecked until here; ReadSectorsTo rejects any that lie
    // outside the file.
    if (HRESULT hr = ReadSectorsTo(fatSectors, reinterpret_cast<std::uint8_t*>(m_fat.data())); FAILED(hr)) return hr;
    if constexpr (std::endian::native != std::endian::little) {
      for (DWORD& v : m_fat) v = Get32(reinterpret_cast<const std::uint8_t*>(&v));
    }
    return S_OK;
  }

  // Reads the sectors in order into one block, each run of consecutive sectors at once.
  HRESULT ReadSectors(const std::vector<DWORD>& sectors, std::vector<std::uint8_t>& out) const {
    // Zeroed first because ReadSectorsTo leaves untouched whatever the source can't supply.
    out.assign(sectors.size() * static_cast<std::size_t>(m_sectorSize), 0);
    return ReadSectorsTo(sectors, out.data());
  }

  // The same into zeroed memory of sectors.size() sectors; what the file lacks stays zero.
  HRESULT ReadSectorsTo(const std::vector<DWORD>& sectors, std::uint8_t* out) const {
    // For sectors 4, 5, 6, 9 this makes two reads: three sectors from 4 to the start of out, then
    // one from 9 to out + 3 * m_sectorSize.
    for (std::size_t i = 0; i < sectors.size();) {
      std::size_t run = 1;
      while (i + run < sectors.size() && sectors[i + run] == sectors[i] + run) ++run;
      // The whole run is checked before anything is read. The sum is formed in 64 bits where
      // size_t has them, so a number near the top of the DWORD range doesn't wrap.
      if (sectors[i] >= m_sectorCount || sectors[i] + run > m_sectorCount) return STG_E_DOCFILECORRUPT;
      m_source.ReadAt(SectorOffset(sectors[i]), out + i * m_sectorSize, run * m_sectorSize);
      i += run;
    }
    return S_OK;
  }

  // The sectors of a chain in a FAT; at most limit long.
  static HRESULT Chain(const std::vector<DWORD>& fat, DWORD start, ULONGLONG limit, std::vector<DWORD>& out) {
    // A start of kEndOfChain gives an empty chain and succeeds, so callers that need data must
    // compare the chain's length with the size they expect.
    out.clear();
    for (DWORD s = start; s != kEndOfChain;) {
      // Both bounds on s are needed, since the FAT can describe more sectors than the file holds,
      // or fewer. The length bound stops cycles: a chain without repeats can't have more than
      // limit members.
      if (s >= fat.size() || s >= limit || out.size() >= limit) return STG_E_DOCFILECORRUPT;
      out.push_back(s);
      s = fat[s];
    }
    return S_OK;
  }

  HRESULT ReadDirectory(DWORD first) {
    std::vector<DWORD> chain;
    if (HRESULT hr = Chain(m_fat, first, m_sectorCount, chain); FAILED(hr)) return hr;
    if (HRESULT hr = ReadSectors(chain, m_dirBytes); FAILED(hr)) return hr;
    for (std::size_t off = 0; off + kDirEntrySize <= m_dirBytes.size(); off += kDirEntrySize) {
      // m_dir points into m_dirBytes, so that vector must not be resized or reassigned once this
      // loop has run.
      m_dir.push_back(m_dirBytes.data() + off);
    }
    return S_OK;
  }

  // Must follow ReadDirectory, as the start and size of the mini stream are in the root's entry.
  // The mini stream lies in ordinary sectors and is chained through the main FAT; only its 64-byte
  // pieces are chained through the mini FAT.
  HRESULT ReadMiniFat(DWORD first, DWORD count) {
    const std::uint8_t* root = m_dir[0];
    m_miniStreamSize = Get32(root + 120);
    if (m_miniStreamSize) {
      if (HRESULT hr = Chain(m_fat, Get32(root + 116), m_sectorCount, m_miniStreamSectors); FAILED(hr)) return hr;
      // LoadMini copies out of m_miniStream relying on this check, which ensures that the loaded
      // sectors cover the declared size.
      if (m_miniStreamSectors.size() * m_sectorSize < m_miniStreamSize) return STG_E_DOCFILECORRUPT;
      // Small streams are all read at once: the mini stream is loaded whole.
      if (HRESULT hr = ReadSectors(m_miniStreamSectors, m_miniStream); FAILED(hr)) return hr;
    }
    // Without a mini FAT the table stays empty, and any small stream that isn't empty is then
    // rejected in LoadMini.
    if (count == 0 || first == kEndOfChain) return S_OK;
    std::vector<DWORD> chain;
    if (HRESULT hr = Chain(m_fat, first, m_sectorCount, chain); FAILED(hr)) return hr;
    std::vector<std::uint8_t> bytes;
    if (HRESULT hr = ReadSectors(chain, bytes); FAILED(hr)) return hr;
    m_miniFat.resize(bytes.size() / 4);
    for (std::size_t i = 0; i < m_miniFat.size(); ++i) m_miniFat[i] = Get32(bytes.data() + 4 * i);
    return S_OK;
  }

  // Gathers a small stream from its 64-byte pieces. For size 100 and chain 7, 3 it copies 64 bytes
  // from offset 448 and then 36 bytes from offset 192.
  HRESULT LoadMini(DWORD start, ULONGLONG size, std::vector<std::uint8_t>& out) const {
    std::vector<DWORD> chain;
    // Rounded down, so each accepted index stands for a full 64 bytes inside the mini stream and
    // the copy below can't run past its end.
    const ULONGLONG miniCount = m_miniStreamSize / kMiniSector;
    if (HRESULT hr = Chain(m_miniFat, start, miniCount, chain); FAILED(hr)) return hr;
    // A chain may be longer than the size needs, but not shorter; the loop below indexes chain by
    // size alone.
    if (chain.size() * kMiniSector < size) return STG_E_DOCFILECORRUPT;
    out.resize(static_cast<std::size_t>(size));
    for (std::size_t i = 0; i * kMiniSector < size; ++i) {
      const std::size_t at = static_cast<std::size_t>(chain[i] * kMiniSector);
      const std::size_t n = static_cast<std::size_t>(std::min<ULONGLONG>(kMiniSector, size - i * kMiniSector));
      std::memcpy(out.data() + i * kMiniSector, m_miniStream.data() + at, n);
    }
    return S_OK;
  }

  // Walks the stream's chain once, straight into runs of consecutive sectors. The whole
  // chain must be sound (as Chain checks) and hold the size. A run is followed without
  // the per-sector bookkeeping: its sectors rise one by one, so it cannot loop on itself,
  // and the count of every sector walked still bounds the chain.
  HRESULT LoadRegular(DWORD start, ULONGLONG size, CCompoundEntry& entry) const {
    // Every index into fat below is kept under this limit, which covers both the table's length
    // and the sectors in the file.
    const ULONGLONG limit = std::min<ULONGLONG>(m_fat.size(), m_sectorCount);
    const DWORD* fat = m_fat.data();
    ULONGLONG remaining = size;
    ULONGLONG steps = 0;
    for (DWORD s = start; s != kEndOfChain;) {
      if (s >= limit) return STG_E_DOCFILECORRUPT;
      const DWORD first = s;
      // Tests four links at a time. The bound s + 4 < limit keeps fat[s + 3] inside the table and
      // makes the sector moved to a valid one; the next loop takes the remaining one to three
      // steps.
      while (s + 4ull < limit && fat[s] == s + 1 && fat[s + 1] == s + 2 && fat[s + 2] == s + 3 && fat[s + 3] == s + 4) {
        s += 4;
      }
      while (s + 1ull < limit && fat[s] == s + 1) ++s;
      const ULONGLONG run = static_cast<ULONGLONG>(s - first) + 1;
      steps += run;
      if (steps > m_sectorCount) return STG_E_DOCFILECORRUPT;
      s = fat[s];
      // Once the size is covered no more extents are added, but the walk goes on so that damage in
      // the rest of the chain is still found.
      if (!remaining) continue;
      // The last extent is cut to the stream's size. With 5000 bytes in sectors 3-5 and 20-26 of
      // 512 bytes, the extents are 1536 bytes at offset 2048 and 3464 bytes at offset 10752.
      const ULONGLONG n = std::min<ULONGLONG>(run * m_sectorSize, remaining);
      const ULONGLONG offset = SectorOffset(first);
      if (!entry.extents.empty() && entry.extents.back().offset + entry.extents.back().length == offset) {
        entry.extents.back().length += n;
      } else {
        entry.extents.push_back({offset, n});
      }
      remaining -= n;
    }
    if (remaining) return STG_E_DOCFILECORRUPT;
    entry.inMemory = false;
    return S_OK;
  }

  // Builds one entry from its 128-byte record, including its contents or extents, but doesn't
  // attach it: parent is set here, and BuildTree inserts it among the children. A damaged stream
  // makes the whole parse fail.
  HRESULT MakeEntry(DWORD id, CCompoundEntry* parent, std::shared_ptr<CCompoundEntry>& out) const {
    const std::uint8_t* raw = m_dir[id];
    const WORD nameBytes = Get16(raw + 64);
    if (nameBytes > 64 || (nameBytes & 1)) return STG_E_DOCFILECORRUPT;
    auto entry = std::make_shared<CCompoundEntry>();
    // The stored length is in bytes and includes the closing null: 10 bytes mean four characters.
    // The name is also cut at an earlier null, if there is one.
    std::size_t units = nameBytes ? nameBytes / 2 - 1 : 0;
    entry->name = FromUtf16LE(raw, units * 2);
    if (const auto nul = entry->name.find(L'\0'); nul != std::wstring::npos) entry->name.erase(nul);
    entry->type = raw[66];
    std::memcpy(entry->clsid, raw + 80, 16);
    entry->stateBits = Get32(raw + 96);
    entry->ctime = {Get32(raw + 100), Get32(raw + 104)};
    entry->mtime = {Get32(raw + 108), Get32(raw + 112)};
    entry->parent = parent;
    if (entry->type == STGTY_STREAM) {
      const DWORD start = Get32(raw + 116);
      const ULONGLONG size = Get32(raw + 120);  // version 3: the high word is not used
      entry->size = size;
      if (size > 0) {
        // The size alone decides which FAT the start sector belongs to, so this comparison must
        // match the one the file was written with. Write makes the same choice with kMiniCutoff.
        const HRESULT hr = size < m_miniCutoff ? LoadMini(start, size, entry->data) : LoadRegular(start, size, *entry);
        if (FAILED(hr)) return hr;
      }
    } else if (entry->type != STGTY_STORAGE) {
      return STG_E_DOCFILECORRUPT;
    }
    out = std::move(entry);
    return S_OK;
  }

  // Follows the sibling and child links with an explicit stack instead of recursion, so a long or
  // deep tree in the file can't exhaust the call stack. Each storage's children are sorted again
  // on insertion, so the order and balance of the stored tree don't matter.
  HRESULT BuildTree(std::shared_ptr<CCompoundEntry>& root) {
    auto top = std::make_shared<CCompoundEntry>();
    top->type = STGTY_ROOT;
    top->name = L"Root Entry";
    std::memcpy(top->clsid, m_dir[0] + 80, 16);
    top->ctime = {Get32(m_dir[0] + 100), Get32(m_dir[0] + 104)};
    top->mtime = {Get32(m_dir[0] + 108), Get32(m_dir[0] + 112)};
    // Each record may be reached once. A second link to it, whether a cycle or a shared subtree,
    // is treated as corruption, which also guarantees that the loop ends.
    std::vector<bool> seen(m_dir.size(), false);
    seen[0] = true;
    struct Work {
      DWORD id;
      CCompoundEntry* parent;
    };
    std::vector<Work> work;
    if (Get32(m_dir[0] + 76) != kNoStream) work.push_back({Get32(m_dir[0] + 76), top.get()});
    while (!work.empty()) {
      const Work w = work.back();
      work.pop_back();
      if (w.id >= m_dir.size() || seen[w.id]) return STG_E_DOCFILECORRUPT;
      seen[w.id] = true;
      std::shared_ptr<CCompoundEntry> entry;
      if (HRESULT hr = MakeEntry(w.id, w.parent, entry); FAILED(hr)) return hr;
      const std::uint8_t* raw = m_dir[w.id];
      // Sibling links belong to the same parent. They are queued before the duplicate test below,
      // so dropping an element doesn't lose its siblings.
      for (DWORD link : {Get32(raw + 68), Get32(raw + 72)}) {
        if (link != kNoStream) work.push_back({link, w.parent});
      }
      // A second element of the same name is dropped with everything below it. One search
      // finds both whether the name is taken and where it goes.
      auto& siblings = w.parent->children;
      const auto at = std::lower_bound(siblings.begin(), siblings.end(), entry->name,
                                       [](const auto& c, const std::wstring& n) {
                                         return CCompoundDocument::CompareNames(c->name, n) < 0;
                                       });
      if (at != siblings.end() && CCompoundDocument::CompareNames((*at)->name, entry->name) == 0) continue;
      // Must come before the move below, which empties the entry pointer. The raw pointer stays
      // valid afterwards because the parent's children vector then owns the same object.
      if (entry->IsStorage() && Get32(raw + 76) != kNoStream) work.push_back({Get32(raw + 76), entry.get()});
      siblings.insert(at, std::move(entry));
    }
    root = std::move(top);
    return S_OK;
  }

  const CCompoundSource& m_source;
  DWORD m_sectorSize = 512;
  // Sectors after the header, including a partial last one.
  ULONGLONG m_sectorCount = 0;
  DWORD m_miniCutoff = 4096;
  std::vector<DWORD> m_fat;
  std::vector<DWORD> m_miniFat;
  std::vector<std::uint8_t> m_dirBytes;
  // Start of each 128-byte record inside m_dirBytes, indexed by entry number.
  std::vector<const std::uint8_t*> m_dir;
  ULONGLONG m_miniStreamSize = 0;
  std::vector<DWORD> m_miniStreamSectors;
  std::vector<std::uint8_t> m_miniStream;
};

// Buffers sequential output into large writes.
class SectorWriter {
 public:
  // Keeps a reference to the sink, which must outlive the writer. There is no flush on
  // destruction, so the user must call Flush at the end.
  explicit SectorWriter(const std::function<bool(const void*, std::size_t)>& sink) : m_sink(sink) {
    m_buffer.reserve(kChunk);
  }
  bool Put(const void* bytes, std::size_t n) {
    const auto* p = static_cast<const std::uint8_t*>(bytes);
    // A piece of 64 KB or more goes to the sink directly. What is already buffered has to go out
    // first, or the output would be out of order.
    if (n >= kChunk) return Flush() && m_sink(p, n);
    if (m_buffer.size() + n > kChunk && !Flush()) return false;
    m_buffer.insert(m_buffer.end(), p, p + n);
    return true;
  }
  bool Zeros(std::size_t n) {
    static const std::uint8_t zeros[512] = {};
    while (n) {
      const std::size_t k = std::min<std::size_t>(n, sizeof zeros);
      if (!Put(zeros, k)) return false;
      n -= k;
    }
    return true;
  }
  bool Word32(DWORD v) {
    std::uint8_t b[4];
    Put32(b, v);
    return Put(b, 4);
  }
  bool Flush() {
    if (m_buffer.empty()) return true;
    const bool ok = m_sink(m_buffer.data(), m_buffer.size());
    m_buffer.clear();
    return ok;
  }

 private:
  static constexpr std::size_t kChunk = 1 << 16;
  const std::function<bool(const void*, std::size_t)>& m_sink;
  std::vector<std::uint8_t> m_buffer;
};

}  // namespace

// Takes the tree apart with a list instead of letting each destructor call the next, which could
// overflow the stack on deep nesting. An entry reaches its own destructor with its children
// already moved out.
CCompoundEntry::~CCompoundEntry() {
  std::vector<std::shared_ptr<CCompoundEntry>> pending = std::move(children);
  while (!pending.empty()) {
    std::shared_ptr<CCompoundEntry> entry = std::move(pending.back());
    pending.pop_back();
    // An entry someone else still holds keeps its children; this only gives up one reference to
    // it.
    if (entry.use_count() != 1) continue;
    for (auto& child : entry->children) pending.push_back(std::move(child));
    entry->children.clear();
  }
}

// Binary search, valid only while children are sorted by CompareNames. Names that differ just in
// case match; a missing name gives null.
std::shared_ptr<CCompoundEntry> CCompoundEntry::Find(const std::wstring& childName) const {
  const auto it = std::lower_bound(children.begin(), children.end(), childName, [](const auto& c, const std::wstring& n) {
    return CCompoundDocument::CompareNames(c->name, n) < 0;
  });
  return it != children.end() && CCompoundDocument::CompareNames((*it)->name, childName) == 0 ? *it : nullptr;
}

// Inserts at the sorted position. Equal names aren't refused: the new child would go before the
// old one, so a caller that needs unique names must call Find first. Changing the name of an
// inserted entry would break the order.
void CCompoundEntry::AddChild(std::shared_ptr<CCompoundEntry> child) {
  const auto it = std::lower_bound(children.begin(), children.end(), child->name, [](const auto& c, const std::wstring& n) {
    return CCompoundDocument::CompareNames(c->name, n) < 0;
  });
  child->parent = this;
  children.insert(it, std::move(child));
}

CCompoundDocument::CCompoundDocument() : m_root(std::make_shared<CCompoundEntry>()) {
  m_root->type = STGTY_ROOT;
  m_root->name = L"Root Entry";
}

bool CCompoundDocument::HasSignature(const CCompoundSource& source) {
  std::uint8_t sig[8];
  return source.ReadAt(0, sig, 8) == 8 && std::memcmp(sig, kSignature, 8) == 0;
}

// Replaces out only on success; on failure the caller's pointer is left as it was. Running out of
// memory while reading is returned as an error code.
HRESULT CCompoundDocument::Parse(std::shared_ptr<CCompoundSource> source, std::unique_ptr<CCompoundDocument>& out) {
  if (!source) return STG_E_INVALIDPOINTER;
  std::shared_ptr<CCompoundEntry> root;
  try {
    Reader reader(*source);
    if (HRESULT hr = reader.Read(root); FAILED(hr)) return hr;
  } catch (const std::bad_alloc&) {
    return STG_E_INSUFFICIENTMEMORY;
  }
  auto doc = std::make_unique<CCompoundDocument>();
  // The document must share ownership of the source, since the extents of large streams are just
  // offsets into it.
  doc->m_source = std::move(source);
  doc->m_root = std::move(root);
  out = std::move(doc);
  return S_OK;
}

// Returns the number of bytes delivered, fewer than asked only where the stream ends. A read may
// span extents: with extents of 1536 and 3464 bytes, reading 100 bytes at offset 1500 takes 36
// from the first and 64 from the second.
std::size_t CCompoundDocument::ReadStream(const CCompoundEntry& entry, ULONGLONG offset, void* buffer,
                                          std::size_t count) const {
  if (offset >= entry.size) return 0;
  count = static_cast<std::size_t>(std::min<ULONGLONG>(count, entry.size - offset));
  auto* out = static_cast<std::uint8_t*>(buffer);
  if (entry.inMemory) {
    std::memcpy(out, entry.data.data() + offset, count);
    return count;
  }
  std::size_t done = 0;
  // The stream position at which the current extent begins; extents that end at or before the
  // wanted position are passed over.
  ULONGLONG at = 0;
  for (const auto& ext : entry.extents) {
    if (done == count) break;
    if (offset + done >= at + ext.length) {
      at += ext.length;
      continue;
    }
    const ULONGLONG inside = offset + done - at;
    const std::size_t n = static_cast<std::size_t>(std::min<ULONGLONG>(count - done, ext.length - inside));
    const std::size_t got = m_source->ReadAt(ext.offset + inside, out + done, n);
    if (got < n) std::memset(out + done + got, 0, n - got);  // a short last sector reads as zeros
    done += n;
    at += ext.length;
  }
  return done;
}

// Brings a stream's contents into memory so they can be changed. The copy is completed before the
// entry is touched, so an allocation failure leaves it readable from its extents.
HRESULT CCompoundDocument::MakeWritable(CCompoundEntry& entry) const {
  if (entry.inMemory) return S_OK;
  try {
    std::vector<std::uint8_t> data(static_cast<std::size_t>(entry.size));
    ReadStream(entry, 0, data.data(), data.size());
    entry.data = std::move(data);
  } catch (const std::bad_alloc&) {
    return STG_E_INSUFFICIENTMEMORY;
  }
  entry.inMemory = true;
  entry.extents.clear();
  return S_OK;
}

namespace {

// The length of a name in UTF-16 units, as ToUtf16 writes it.
std::size_t Utf16Length(const std::wstring& name) {
  // Where wchar_t has 32 bits, a character from 0x10000 up takes two units, so a name of 30
  // characters with one such character counts as 31.
  std::size_t units = name.size();
  for (wchar_t c : name) {
    const auto cp = static_cast<std::uint32_t>(c);
    if (cp >= 0x10000 && cp <= 0x10FFFF) ++units;
  }
  return units;
}

// Whether every character is a single UTF-16 unit of its own value.
bool IsSingleUnits(std::wstring_view name) {
  for (wchar_t c : name) {
    if (static_cast<std::uint32_t>(c) >= 0x10000) return false;
  }
  return true;
}

std::uint32_t UpperUnit(std::uint32_t unit) {
  // ASCII letters are shifted directly, 'a' 0x61 to 'A' 0x41, and other units below 0x80 stay as
  // they are, which saves the ToUpper call for plain names.
  if (unit < 0x80) return unit >= 'a' && unit <= 'z' ? unit - 0x20 : unit;
  return static_cast<std::uint32_t>(ToUpper(static_cast<wchar_t>(unit)));
}

}  // namespace

// The length limit is in UTF-16 units because that is how the directory stores names. An embedded
// null is refused as well, since MakeEntry would cut the name there on reading.
bool CCompoundDocument::IsValidName(const std::wstring& name) {
  if (name.empty() || Utf16Length(name) > kMaxNameLength) return false;
  return name.find_first_of(L"\\/:!") == std::wstring::npos && name.find(L'\0') == std::wstring::npos;
}

// Siblings are ordered by length in UTF-16 units, then unit by unit after upper-casing each
// unit by the platform's case rules (surrogates have no case). Names of single units (all
// of them in practice) are compared in place; others through their UTF-16 form.
int CCompoundDocument::CompareNames(const std::wstring& a, const std::wstring& b) {
  // One pass over both names while every character is a single unit of its own value.
  const std::size_t common = std::min(a.size(), b.size());
  // Holds the first difference found but can't be returned at once, because length comes first:
  // "b" sorts before "aa". It counts only when both names turn out equally long.
  int order = 0;
  bool single = true;
  for (std::size_t i = 0; i < common && single; ++i) {
    const auto ca = static_cast<std::uint32_t>(a[i]), cb = static_cast<std::uint32_t>(b[i]);
    if ((ca | cb) >= 0x10000) single = false;
    else if (!order && ca != cb) {
      const std::uint32_t ua = UpperUnit(ca), ub = UpperUnit(cb);
      if (ua != ub) order = ua < ub ? -1 : 1;
    }
  }
  if (single) {
    // The rest of the longer name has to be checked too: a character that takes two units there
    // would make size() differ from the UTF-16 length.
    single = IsSingleUnits(std::wstring_view(a).substr(common)) && IsSingleUnits(std::wstring_view(b).substr(common));
  }
  if (single) {
    if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
    return order;
  }
  const std::u16string ua = ToUtf16(a), ub = ToUtf16(b);
  if (ua.size() != ub.size()) return ua.size() < ub.size() ? -1 : 1;
  for (std::size_t i = 0; i < ua.size(); ++i) {
    const std::uint32_t ca = UpperUnit(ua[i]);
    const std::uint32_t cb = UpperUnit(ub[i]);
    if (ca != cb) return ca < cb ? -1 : 1;
  }
  return 0;
}

namespace {

// What Write works out for one entry: its links in the directory tree, its colour, and where its
// data starts. The start is a sector number, or a mini sector number for small streams; empty
// streams keep kEndOfChain.
struct Placed {
  const CCompoundEntry* entry;
  DWORD left = kNoStream, right = kNoStream, child = kNoStream;
  BYTE color = 1;  // black
  DWORD start = kEndOfChain;
  ULONGLONG size = 0;
};

// Places a storage's sorted children as a balanced tree: all levels but the deepest are
// full, so colouring the deepest level red (when it is not full) keeps the red-black rules.
DWORD PlaceTree(std::vector<Placed>& placed, const std::vector<DWORD>& ids, std::size_t lo, std::size_t hi,
                int depth, int redDepth) {
  // An empty range ends a branch. For four children the middle one (index 2) is on top, with 1 and
  // 3 below it and 0 under 1; only 0, at depth 2, is red.
  if (lo >= hi) return kNoStream;
  const std::size_t mid = lo + (hi - lo) / 2;
  const DWORD id = ids[mid];
  placed[id].color = depth == redDepth ? 0 : 1;
  placed[id].left = PlaceTree(placed, ids, lo, mid, depth + 1, redDepth);
  placed[id].right = PlaceTree(placed, ids, mid + 1, hi, depth + 1, redDepth);
  return id;
}

int FloorLog2(std::size_t n) {
  int d = 0;
  while (n >>= 1) ++d;
  return d;
}

}  // namespace

// Runs in two phases: all sector numbers are fixed first, because the header and directory refer
// to data written after them, then everything goes to the sink in order. Large streams not in
// memory are read from m_source meanwhile, so the sink must not overwrite that source.
HRESULT CCompoundDocument::Write(const std::function<bool(const void*, std::size_t)>& sink) const {
  constexpr DWORD kSector = 512;
  // Number the entries: the root 0, then each storage's children together.
  std::vector<Placed> placed;
  placed.push_back({m_root.get()});
  // placed grows inside the loop, so it is walked by index and the entry pointer is copied out; a
  // reference into the vector would be invalidated by push_back.
  for (std::size_t i = 0; i < placed.size(); ++i) {
    const CCompoundEntry* e = placed[i].entry;
    if (!e->IsStorage() || e->children.empty()) continue;
    std::vector<DWORD> ids;
    for (const auto& c : e->children) {
      ids.push_back(static_cast<DWORD>(placed.size()));
      placed.push_back({c.get()});
    }
    const int maxDepth = FloorLog2(ids.size());
    // True when the deepest level is complete, as with 1, 3 or 7 children. All nodes then stay
    // black, and -1 is passed as a depth that is never reached.
    const bool full = ids.size() + 1 == (std::size_t{1} << (maxDepth + 1));
    placed[i].child = PlaceTree(placed, ids, 0, ids.size(), 0, full ? -1 : maxDepth);
  }

  // Lay out: big streams, the mini stream, the mini FAT, the directory, the FAT, the DIFAT.
  DWORD next = 0;
  ULONGLONG miniSectors = 0;
  std::vector<DWORD> fat;
  std::vector<DWORD> miniFat;
  // Links count consecutive sectors from first: for first 5 and count 3, the entries become 5 ->
  // 6, 6 -> 7 and 7 -> kEndOfChain. The table grows as needed, with new entries marked free.
  auto chain = [&](std::vector<DWORD>& table, DWORD first, ULONGLONG count) {
    if (table.size() < first + count) table.resize(static_cast<std::size_t>(first + count), kFreeSect);
    for (ULONGLONG k = 0; k < count; ++k) table[first + k] = k + 1 == count ? kEndOfChain : static_cast<DWORD>(first + k + 1);
  };
  for (Placed& p : placed) {
    if (p.entry->type != STGTY_STREAM) continue;
    p.size = p.entry->size;
    // The directory entry stores the size in 32 bits, so larger streams are refused before
    // anything is written.
    if (p.size >= 0xFFFFFFFFull) return STG_E_MEDIUMFULL;
    if (p.size == 0) continue;
    if (p.size < kMiniCutoff) {
      // Rounded up to whole mini sectors: 100 bytes take two. Start numbers here count 64-byte
      // pieces of the mini stream, not sectors of the file.
      const ULONGLONG n = (p.size + kMiniSector - 1) / kMiniSector;
      p.start = static_cast<DWORD>(miniSectors);
      chain(miniFat, p.start, n);
      miniSectors += n;
    } else {
      const ULONGLONG n = (p.size + kSector - 1) / kSector;
      if (next + n > kMaxRegSect) return STG_E_MEDIUMFULL;
      p.start = next;
      chain(fat, next, n);
      next += static_cast<DWORD>(n);
    }
  }
  const ULONGLONG miniStreamSize = miniSectors * kMiniSector;
  const DWORD miniStreamSectors = static_cast<DWORD>((miniStreamSize + kSector - 1) / kSector);
  // The root's entry carries the start and size of the mini stream, which is where ReadMiniFat
  // looks for them.
  placed[0].start = miniStreamSectors ? next : kEndOfChain;
  placed[0].size = miniStreamSize;
  if (miniStreamSectors) chain(fat, next, miniStreamSectors);
  next += miniStreamSectors;
  const DWORD miniFatSectors = static_cast<DWORD>((miniFat.size() * 4 + kSector - 1) / kSector);
  const DWORD miniFatStart = miniFatSectors ? next : kEndOfChain;
  if (miniFatSectors) chain(fat, next, miniFatSectors);
  next += miniFatSectors;
  // Four 128-byte entries fit in a sector, so six entries take two sectors. There is always at
  // least one, for the root.
  const DWORD dirSectors = static_cast<DWORD>((placed.size() + 3) / 4);
  const DWORD dirStart = next;
  chain(fat, next, dirSectors);
  next += dirSectors;
  DWORD fatSectors = 1, difatSectors = 0;
  // The FAT must also describe its own sectors and the DIFAT's, so its size is found by trying.
  // With 127 sectors laid out, one FAT sector is just enough (128 entries); with 128 laid out, two
  // are needed.
  for (;;) {
    difatSectors = fatSectors > kHeaderDifat ? static_cast<DWORD>((fatSectors - kHeaderDifat + 126) / 127) : 0;
    if (static_cast<ULONGLONG>(fatSectors) * 128 >= static_cast<ULONGLONG>(next) + fatSectors + difatSectors) break;
    ++fatSectors;
  }
  const DWORD fatStart = next;
  // The loop above made the table large enough for all sectors so far, so this only adds free
  // entries at the end.
  fat.resize(static_cast<std::size_t>(fatSectors) * 128, kFreeSect);
  for (DWORD k = 0; k < fatSectors; ++k) fat[fatStart + k] = kFatSect;
  const DWORD difatStart = fatStart + fatSectors;
  for (DWORD k = 0; k < difatSectors; ++k) fat[difatStart + k] = kDifSect;

  SectorWriter out(sink);
  std::uint8_t header[512] = {};
  // The fields go to the offsets where Reader::Read looks for them, with the values it requires:
  // major 3 with shift 9, and 6 for the mini sector shift.
  std::memcpy(header, kSignature, 8);
  Put16(header + 0x18, 0x003E);
  Put16(header + 0x1A, 3);
  Put16(header + 0x1C, 0xFFFE);
  Put16(header + 0x1E, 9);
  Put16(header + 0x20, 6);
  Put32(header + 0x2C, fatSectors);
  Put32(header + 0x30, dirStart);
  Put32(header + 0x38, static_cast<DWORD>(kMiniCutoff));
  Put32(header + 0x3C, miniFatStart);
  Put32(header + 0x40, miniFatSectors);
  Put32(header + 0x44, difatSectors ? difatStart : kEndOfChain);
  Put32(header + 0x48, difatSectors);
  for (std::size_t i = 0; i < kHeaderDifat; ++i) {
    Put32(header + 0x4C + 4 * i, i < fatSectors ? fatStart + static_cast<DWORD>(i) : kFreeSect);
  }
  if (!out.Put(header, sizeof header)) return STG_E_WRITEFAULT;

  std::vector<std::uint8_t> chunk;
  // Writes one stream and fills its last unit with zeros: 5000 bytes padded to 512 get 120 zero
  // bytes. Without the padding, everything after it would be off its assigned sector.
  auto putStream = [&](const CCompoundEntry& e, ULONGLONG padTo) -> bool {
    if (e.inMemory) {
      if (!out.Put(e.data.data(), static_cast<std::size_t>(e.size))) return false;
    } else {
      chunk.resize(1 << 16);
      for (ULONGLONG at = 0; at < e.size;) {
        const std::size_t n = static_cast<std::size_t>(std::min<ULONGLONG>(chunk.size(), e.size - at));
        ReadStream(e, at, chunk.data(), n);
        if (!out.Put(chunk.data(), n)) return false;
        at += n;
      }
    }
    return out.Zeros(static_cast<std::size_t>((e.size + padTo - 1) / padTo * padTo - e.size));
  };
  // These two loops must visit the entries in the same order and with the same size tests as the
  // layout loop, since p.start was assigned there and isn't checked again here.
  for (const Placed& p : placed) {
    if (p.entry->type == STGTY_STREAM && p.size >= kMiniCutoff && !putStream(*p.entry, kSector)) return STG_E_WRITEFAULT;
  }
  for (const Placed& p : placed) {
    if (p.entry->type == STGTY_STREAM && p.size && p.size < kMiniCutoff && !putStream(*p.entry, kMiniSector)) {
      return STG_E_WRITEFAULT;
    }
  }
  // The mini stream ends on a 64-byte boundary; this fills the rest of its last 512-byte sector.
  // Four mini sectors make 256 bytes and need 256 zeros.
  if (!out.Zeros(static_cast<std::size_t>(miniStreamSectors * kSector - miniStreamSize))) return STG_E_WRITEFAULT;
  miniFat.resize(static_cast<std::size_t>(miniFatSectors) * 128, kFreeSect);
  for (DWORD v : miniFat) {
    if (!out.Word32(v)) return STG_E_WRITEFAULT;
  }
  for (std::size_t i = 0; i < static_cast<std::size_t>(dirSectors) * 4; ++i) {
    std::uint8_t raw[kDirEntrySize] = {};
    // Slots beyond the last entry keep these empty links and type 0; no link leads to them, so
    // BuildTree doesn't visit them.
    Put32(raw + 68, kNoStream);
    Put32(raw + 72, kNoStream);
    Put32(raw + 76, kNoStream);
    if (i < placed.size()) {
      const Placed& p = placed[i];
      const std::u16string name = ToUtf16(p.entry->name);
      const std::size_t units = std::min<std::size_t>(name.size(), kMaxNameLength);
      for (std::size_t k = 0; k < units; ++k) Put16(raw + 2 * k, name[k]);
      // The length includes the closing null and is in bytes, so four units are stored as 10,
      // which MakeEntry turns back into four. The null itself comes from the zeroed record.
      Put16(raw + 64, static_cast<WORD>((units + 1) * 2));
      raw[66] = static_cast<std::uint8_t>(p.entry->type);
      raw[67] = p.color;
      Put32(raw + 68, p.left);
      Put32(raw + 72, p.right);
      Put32(raw + 76, p.child);
      std::memcpy(raw + 80, p.entry->clsid, 16);
      Put32(raw + 96, p.entry->stateBits);
      // The root's creation time stays zero in the output, even if Parse read one from the source;
      // its modification time is kept.
      if (p.entry->type != STGTY_ROOT) {
        Put32(raw + 100, p.entry->ctime.dwLowDateTime);
        Put32(raw + 104, p.entry->ctime.dwHighDateTime);
      }
      Put32(raw + 108, p.entry->mtime.dwLowDateTime);
      Put32(raw + 112, p.entry->mtime.dwHighDateTime);
      // True for streams and for the root, whose data is the mini stream. Storages have none and
      // get zeros in both fields.
      const bool hasData = p.entry->type != STGTY_STORAGE;
      Put32(raw + 116, hasData ? p.start : 0);
      Put32(raw + 120, hasData ? static_cast<DWORD>(p.size) : 0);
    }
    if (!out.Put(raw, sizeof raw)) return STG_E_WRITEFAULT;
  }
  for (DWORD v : fat) {
    if (!out.Word32(v)) return STG_E_WRITEFAULT;
  }
  for (DWORD k = 0; k < difatSectors; ++k) {
    // Each DIFAT sector holds 127 FAT sector numbers and a link. With 240 FAT sectors, 109 are in
    // the header, the first DIFAT sector lists indices 109 to 235, and the second lists 236 to 239
    // followed by free marks.
    for (DWORD i = 0; i < 127; ++i) {
      const std::size_t index = kHeaderDifat + static_cast<std::size_t>(k) * 127 + i;
      if (!out.Word32(index < fatSectors ? fatStart + static_cast<DWORD>(index) : kFreeSect)) return STG_E_WRITEFAULT;
    }
    if (!out.Word32(k + 1 < difatSectors ? difatStart + k + 1 : kEndOfChain)) return STG_E_WRITEFAULT;
  }
  // Up to 64 KB may still be in the buffer, so a failing sink can show up only here.
  return out.Flush() ? S_OK : STG_E_WRITEFAULT;
}

}  // namespace plat
