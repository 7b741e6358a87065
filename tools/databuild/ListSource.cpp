/*
 * Fills a data list from its text source by turning each record line into the binary block that
 * the record class parses itself. ReadListSource drives the work: SplitSourceLine cuts and
 * unescapes a line, MakeTextBlock packs the signature's fields, ReadTextRecord reads them into a
 * new record, and SetExtra stores the columns after them. Keys and extra columns set by a
 * directive stay in force until the next directive of the same kind. Reading stops at the first
 * bad line.
 */
#include "ListSource.h"

#include <climits>
#include <fstream>
#include <memory>

#include "data/CDATACIntroduction.h"
#include "data/CDATAGCourseItems.h"
#include "data/CTextRecordException.h"
#include "data/DataListDesc.h"
#include "platform/core/MessageBoxRecorder.h"
#include "platform/core/NumberParse.h"
#include "platform/core/Text.h"

namespace {

using Bytes = std::vector<BYTE>;

// A text record block: a 32-bit byte count, then each field as UTF-16LE ended by 0x0000.
Bytes MakeTextBlock(const std::vector<std::wstring>& fields) {
  // Four bytes are held free for the length, which is known only once the fields are in.
  Bytes block(4, 0);
  for (const std::wstring& field : fields) {
    const auto units = plat::ToUtf16LE(field);
    block.insert(block.end(), units.begin(), units.end());
    block.push_back(0);
    block.push_back(0);
  }
  // The length leaves out its own four bytes and is stored low byte first. A single field "ab"
  // takes 4 bytes of text and 2 of terminator, so the length is 6 and the block 10 bytes.
  const auto length = static_cast<std::uint32_t>(block.size() - 4);
  for (int i = 0; i < 4; ++i) block[i] = static_cast<BYTE>(length >> (8 * i));
  return block;
}

// True only when the parse uses up the whole text, so "12x" is refused. The range is not checked
// here.
bool ParseInt(const std::wstring& text, long& value) {
  if (text.empty()) return false;
  std::size_t used = 0;
  value = plat::WcsToL(text, 10, &used);
  return used == text.size();
}

// Sets one extra column of a course item; false for an unknown name or a bad number.
bool SetCourseItemExtra(CDATAGCourseItems& item, const std::string& name, const std::wstring& value,
                        std::string& reason) {
  if (name == "goals") {
    item.m_strGoals = value;
    return true;
  }
  if (name == "tracks" || name == "values") {
    CDWordArray& array = name == "tracks" ? item.m_arrTracks : item.m_arrValues;
    // Clearing first makes the column replace the old contents, and an empty value leaves the
    // array empty.
    array.clear();
    std::size_t start = 0;
    // Each pass takes the text up to the next comma. "3,7" gives 3 at start 0 and 7 at start 2;
    // start then becomes 4, past the end, and the loop stops. An empty part, as in "3,,7", is
    // refused by ParseInt, but a comma at the very end is accepted.
    while (start < value.size()) {
      std::size_t comma = value.find(L',', start);
      if (comma == std::wstring::npos) comma = value.size();
      long number = 0;
      if (!ParseInt(value.substr(start, comma - start), number)) {
        reason = "bad number in column " + name;
        return false;
      }
      array.push_back(static_cast<DWORD>(number));
      start = comma + 1;
    }
    return true;
  }
  long number = 0;
  // A null target marks an unknown name. The field is written only after the value has parsed, so
  // a refused value leaves it unchanged.
  int* target = name == "version" ? &item.m_iItemVersion
                : name == "leveltype" ? &item.m_iLevelType
                : name == "level"     ? &item.m_iLevel
                                      : nullptr;
  if (!target) {
    reason = "unknown extra column " + name;
    return false;
  }
  if (!ParseInt(value, number)) {
    reason = "bad number in column " + name;
    return false;
  }
  *target = static_cast<int>(number);
  return true;
}

// Sets one extra column of an introduction entry; false for an unknown name or a bad number.
bool SetIntroductionExtra(CDATACIntroduction& entry, const std::string& name, const std::wstring& value,
                          std::string& reason) {
  if (name != "scoreref") {
    reason = "unknown extra column " + name;
    return false;
  }
  // Decimal digits only, within an int: the number parse would saturate a larger value.
  long long number = 0;
  // INT_MAX has ten digits, so a longer text is refused at once and number cannot overflow. Ten
  // digits may still be too large, such as 2147483648, which the comparison with INT_MAX refuses.
  bool good = !value.empty() && value.size() <= 10;
  for (std::size_t i = 0; good && i < value.size(); ++i) {
    good = value[i] >= L'0' && value[i] <= L'9';
    number = number * 10 + (value[i] - L'0');
  }
  if (!good || number > INT_MAX) {
    reason = "bad number in column " + name;
    return false;
  }
  entry.m_iScoreRef = static_cast<int>(number);
  return true;
}

// Sets one extra column of a record of a class that has them.
bool SetExtra(CDATABase& record, const std::string& name, const std::wstring& value, std::string& reason) {
  // The caller holds only a CDATABase, so the record's real class decides which column names are
  // known.
  if (auto* item = dynamic_cast<CDATAGCourseItems*>(&record)) return SetCourseItemExtra(*item, name, value, reason);
  if (auto* entry = dynamic_cast<CDATACIntroduction*>(&record))
    return SetIntroductionExtra(*entry, name, value, reason);
  reason = "extra columns are only known for CourseItems and Introduction";
  return false;
}

std::vector<std::string> Words(const std::string& text) {
  std::vector<std::string> words;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = text.find(' ', start);
    const std::string word = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
    if (!word.empty()) words.push_back(word);
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return words;
}

}  // namespace

// A real tab ends a field, so a line has one field more than it has tabs, and empty fields are
// kept. An escaped tab goes into the field and does not split it.
bool SplitSourceLine(const std::string& line, std::vector<std::wstring>& fields) {
  fields.clear();
  // The field is gathered as bytes and converted when whole. In UTF-8 the bytes of a multibyte
  // character are all above 0x7F, so none can be mistaken for a tab or a backslash.
  std::string field;
  for (std::size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if (c == '\t') {
      fields.push_back(plat::FromUtf8(field));
      field.clear();
    } else if (c == '\\') {
      if (++i == line.size()) return false;
      switch (line[i]) {
        case 'n':
          field += '\n';
          break;
        case 't':
          field += '\t';
          break;
        case '\\':
          field += '\\';
          break;
        default:
          return false;
      }
    } else {
      field += c;
    }
  }
  fields.push_back(plat::FromUtf8(field));
  return true;
}

bool ReadListSource(const std::string& path, DataListDesc& desc, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = path + ":0: cannot be read";
    return false;
  }
  // Each signature letter stands for one field, so the length is the number of text fields a line
  // must have.
  const std::size_t textFields = desc.m_strSignature.size();
  if (textFields == 0 || !desc.m_pRecordClass) {
    error = path + ":1: the list has no text form";
    return false;
  }
  std::wstring key1, key2;
  std::vector<std::string> extras;
  std::string line;
  int number = 0;
  // Outlives the loop's records, so that when one throws while reading, the text of the last
  // message box can be quoted in the error.
  plat::MessageBoxRecorder boxes;
  while (std::getline(in, line)) {
    ++number;
    auto fail = [&](const std::string& reason) {
      error = path + ":" + std::to_string(number) + ": " + reason;
      return false;
    };
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == '#') continue;
    if (line.rfind("@key1 ", 0) == 0 || line.rfind("@key2 ", 0) == 0) {
      (line[4] == '1' ? key1 : key2) = plat::FromUtf8(line.substr(6));
      continue;
    }
    if (line.rfind("@extra", 0) == 0) {
      // Replaces the earlier column names. A bare "@extra" gives no words, so the records after it
      // have the signature's fields alone.
      extras = Words(line.substr(6));
      continue;
    }
    if (line[0] == '@') return fail("unknown directive");
    std::vector<std::wstring> fields;
    if (!SplitSourceLine(line, fields)) return fail("bad escape");
    if (fields.size() != textFields + extras.size())
      return fail("expected " + std::to_string(textFields + extras.size()) + " fields, found " +
                  std::to_string(fields.size()));
    std::unique_ptr<CDATABase> record(dynamic_cast<CDATABase*>(desc.m_pRecordClass->CreateObject()));
    if (!record) return fail("the list's records cannot be made");
    const std::vector<std::wstring> text(fields.begin(), fields.begin() + static_cast<long>(textFields));
    const Bytes block = MakeTextBlock(text);
    // The keys first: the reader derives the record's resource names from them.
    record->m_strKey1 = key1;
    record->m_strKey2 = key2;
    try {
      // The result must equal the whole block, its four length bytes included; any other count
      // means the class read different fields than the signature lists.
      if (record->ReadTextRecord(block.data()) != static_cast<int>(block.size())) return fail("block refused");
    } catch (const CTextRecordException&) {
      const auto requests = boxes.Requests();
      return fail("block refused" + (requests.empty() ? std::string() : ": " + plat::ToUtf8(requests.back().text)));
    }
    for (std::size_t i = 0; i < extras.size(); ++i) {
      std::string reason;
      if (!SetExtra(*record, extras[i], fields[textFields + i], reason)) return fail(reason);
    }
    long id = 0;
    // Only an ID map takes its ID from the first field; for other kinds id stays 0. The lookup
    // comes before Add, so a repeated ID ends the read and does not reach the map.
    if (desc.m_iKind == DataListDesc::kIdMap) {
      if (desc.m_strSignature[0] != L'I' || !ParseInt(fields[0], id)) return fail("the first field is no ID");
      if (desc.m_pMap->Lookup(static_cast<DWORD>(id))) return fail("ID " + std::to_string(id) + " twice");
    }
    // The record is handed over only after all checks. Until then the unique_ptr owns it, and a
    // refused line frees it.
    desc.Add(std::move(record), static_cast<DWORD>(id));
  }
  return true;
}
