// The text form of records: framing, conversions, derived names, time codes and coded
// media identifiers.
#include <gtest/gtest.h>

#include "RecordTestSupport.h"
#include "data/CDATACDragManager.h"
#include "data/CDATACHowDoYouSay.h"
#include "data/CDATACSimSTATE.h"
#include "data/CDATACSimTRANS.h"
#include "data/CDATACStoryAndAction.h"
#include "data/CDATACVocabulary.h"
#include "data/CDATAGCourseItems.h"
#include "data/CDATAGCulturalMovieNotes.h"
#include "data/CDATAGDictionary.h"
#include "data/CDATAGPerson.h"
#include "data/CDATAGTalents.h"
#include "data/CTextRecordException.h"
#include "data/TextFieldScan.h"

namespace {

// A string, not a bare character, so that kMark + L"..." joins text; a wchar_t added to a literal
// would move its pointer instead.
const std::wstring kMark(1, kCodedIdMarker);

// Reads the block into the record; the error text when it throws, else empty.
template <class R>
std::wstring Read(R& rec, const Bytes& block) {
  try {
    // ReadTextRecord gets just the start of the block, so the end must come from the block's own
    // length word. The return value must equal the whole block size; a throw skips this check.
    EXPECT_EQ(rec.ReadTextRecord(block.data()), static_cast<int>(block.size()));
  } catch (const CTextRecordException& e) {
    return e.m_pszText;
  }
  return {};
}

// A length word that claims more than the 10 bytes of fields (11 or 12) gives the size error; one
// that ends inside them (8 or 0) gives the read error. The record ID is set for the exact length
// alone, so 0 marks a failed read.
TEST(TextRecordFrame, LengthWordCases) {
  MessageRecorder messages;
  struct Case {
    std::uint32_t length;
    std::wstring error;
  };
  // The two fields "7" and "ab" take 10 bytes.
  for (const Case& c : {Case{10, L""}, Case{12, L"Data size exception"}, Case{8, L"Data read exception"},
                        Case{0, L"Data read exception"}, Case{11, L"Data size exception"}}) {
    CDATAGTalents rec;
    EXPECT_EQ(Read(rec, MakeBlock({L"7", L"ab"}, c.length)), c.error) << c.length;
    EXPECT_EQ(rec.m_iRecordID, c.error.empty() ? 7 : 0) << c.length;
    if (c.error.empty()) {
      EXPECT_EQ(rec.m_iID, 7);
      EXPECT_EQ(rec.m_strText, L"ab");
    }
  }
  // One recorder spans the five cases, so the texts follow the order 12, 8, 0, 11, and the good
  // length adds none.
  EXPECT_EQ(messages.Texts(),
            (std::vector<std::wstring>{L"Incorrect object size, class CDATAGTalents",
                                       L"Error reading data in class CDATAGTalents",
                                       L"Error reading data in class CDATAGTalents",
                                       L"Incorrect object size, class CDATAGTalents"}));
}

TEST(TextRecordFrame, FieldsBeforeAFailureKeepTheirValues) {
  MessageRecorder messages;
  CDATAGPerson rec;
  // The record takes five fields, so a block of three runs out at the fourth. Nothing already
  // stored is rolled back; the record ID left at 0 tells the partly filled record from a complete
  // one.
  EXPECT_EQ(Read(rec, MakeBlock({L"3", L"one", L"two"})), L"Data read exception");
  EXPECT_EQ(rec.m_iID, 3);
  EXPECT_EQ(rec.m_strText2, L"two");
  EXPECT_EQ(rec.m_iValue, 1);  // not reached
  EXPECT_EQ(rec.m_iRecordID, 0);
}

TEST(TextRecordFields, Conversions) {
  struct Case {
    std::wstring text;
    int number;
  };
  // Text without leading digits stores 0, not the 1 the field holds before a read, so a failed
  // conversion still overwrites. Scanning stops at the first non-digit: 12abc gives 12.
  for (const Case& c : {Case{L"", 0}, Case{L"abc", 0}, Case{L"12abc", 12}, Case{L"  42", 42}, Case{L"-1", -1},
                        Case{L"+5", 5}}) {
    CDATAGPerson rec;  // its last field is "%u"
    Read(rec, MakeBlock({L"1", L"", L"", L"", c.text}));
    EXPECT_EQ(rec.m_iValue, c.number) << plat::ToUtf8(c.text);
  }
  // The unsigned scan wraps -1 round; stored in the int member it reads as -1 again, as the table
  // above expects.
  EXPECT_EQ(ScanUnsigned(L"-1"), 4294967295u);
  EXPECT_EQ(TrimText(L" word  "), L"word");
  EXPECT_EQ(TrimText(L" \t "), L"");
}

TEST(TextRecordFields, TimeCodes) {
  // Two digits each of minutes, seconds and frames, at 30 frames a second: 1 * 1800 + 2 * 30 + 3 =
  // 1863. The second argument multiplies the result, so 20 gives 37260.
  EXPECT_EQ(TimeCodeToFrames(L"01:02:03", 1), 1863);
  EXPECT_EQ(TimeCodeToFrames(L"01-02-03", 20), 37260);
  // Digits are taken from fixed positions, so a part without its leading zero makes the whole code
  // 0. The separators are not checked: 00x01y15 is 30 + 15 = 45.
  EXPECT_EQ(TimeCodeToFrames(L"1:02:03", 1), 0);
  EXPECT_EQ(TimeCodeToFrames(L"1-2-3", 1), 0);
  EXPECT_EQ(TimeCodeToFrames(L"00:00:30", 1), 30);
  EXPECT_EQ(TimeCodeToFrames(L"00x01y15", 1), 45);
  CDATAGCulturalMovieNotes note;
  // The record converts with the factor 20: 00-01-15 is 45 frames, stored as 900.
  Read(note, MakeBlock({L"1", L"2", L"a", L"b", L"00-01-00", L"00-01-15", L"01-00-00", L"0-1-2"}));
  EXPECT_EQ(note.m_iTime, 600);
  EXPECT_EQ(note.m_iTime2, 900);
  EXPECT_EQ(note.m_iTime3, 36000);
  EXPECT_EQ(note.m_iTime4, 0);
}

TEST(TextRecordFields, DerivedNames) {
  // The name joins the prefix, the last two characters of the second argument, an underscore, the
  // whole third argument, the letter and the number. Four digits are a minimum, so 12345 keeps all
  // five; a second argument shorter than two characters goes in whole.
  EXPECT_EQ(DerivedResourceName(L"SND_", L"AB12", L"AB12", L'S', 7), L"SND_12_AB12S0007");
  EXPECT_EQ(DerivedResourceName(L"SND_", L"AB12", L"AB12", L'S', 12345), L"SND_12_AB12S12345");
  EXPECT_EQ(DerivedResourceName(L"ANI_", L"", L"", L'P', 12), L"ANI__P0012");
  EXPECT_EQ(DerivedResourceName(L"SND_", L"X", L"Y", L'S', 3), L"SND_X_YS0003");

  // Flags: empty or 0 leave the name empty; 1, 2 and " 1" derive it.
  for (const auto& [flag, named] : std::vector<std::pair<std::wstring, bool>>{
           {L"", false}, {L"0", false}, {L"1", true}, {L"2", true}, {L" 1", true}}) {
    CDATACHowDoYouSay rec;
    // The keys are not in the block. They must be set before the read, which builds the names from
    // them.
    rec.m_strKey1 = L"CH01";
    rec.m_strKey2 = L"EN02";
    Read(rec, MakeBlock({L"5", L"a", L"b", flag, flag, L"c", L"d", L"e", flag}));
    EXPECT_EQ(rec.m_strPictureName, named ? L"ANI_01_CH01P0005" : L"");
    EXPECT_EQ(rec.m_strSoundName, named ? L"SND_01_CH01S0005" : L"");
    // The second sound takes its middle part from the first key, 01 of CH01, and its body from the
    // second, EN02.
    EXPECT_EQ(rec.m_strSoundName2, named ? L"SND_01_EN02S0005" : L"");
    EXPECT_EQ(rec.m_strText4, L"d");
  }
}

TEST(TextRecordFields, DictionarySoundFlags) {
  struct Case {
    const wchar_t* first;
    const wchar_t* second;
    std::wstring sound;
  };
  // The second flag wins over the first: the last field is then the name, trimmed. With the first
  // alone the name is derived, here from empty keys, and with neither it stays empty.
  for (const Case& c : {Case{L"1", L"0", L"SND__S0009"}, Case{L"1", L"1", L"EXPLICIT"}, Case{L"0", L"0", L""}}) {
    CDATAGDictionary rec;
    Read(rec, MakeBlock({L"9", L"el", L"perro", L"the", L"dog", c.first, c.second, L" EXPLICIT "}));
    EXPECT_EQ(rec.m_strSoundName, c.sound);
    EXPECT_EQ(rec.m_strText2, L"perro");
  }
}

TEST(TextRecordFields, DragManagerDropsItsSecondField) {
  CDATACDragManager rec;
  // The second field is read and dropped; if it were not consumed, the prompt IDs would be taken
  // one field too early.
  Read(rec, MakeBlock({L"4", L"any text", L"11", L"12", L"pair", L"1"}));
  EXPECT_EQ(rec.m_iStaticPromptID, 11);
  EXPECT_EQ(rec.m_iDraggablePromptID, 12);
  EXPECT_EQ(rec.m_strSoundName, L"SND__S0004");
}

TEST(TextRecordFields, CourseItemNameNumber) {
  CDATAGCourseItems item;
  Read(item, MakeBlock({L"3", L"1", L" 07 ", L"2", L"Title", L"9", L"x", L"0"}));
  EXPECT_EQ(item.m_iNameNumber, 7);
  EXPECT_EQ(item.m_strTitle, L"Title");
  EXPECT_EQ(item.m_iValue, 9);
  // Storing the record derives the number from the name again, so a changed m_strName leaves it
  // stale until then. A name without leading digits resets it to 0.
  item.m_strName = L"12b";
  Store([&](plat::CArchive& ar) { item.Serialize(ar); });
  EXPECT_EQ(item.m_iNameNumber, 12);
  item.m_strName = L"none";
  Store([&](plat::CArchive& ar) { item.Serialize(ar); });
  EXPECT_EQ(item.m_iNameNumber, 0);
}

std::vector<std::wstring> StoryFields(const std::wstring& sound, const std::wstring& picture) {
  return {L"1", L"2", L"line", L"word", sound, picture, L"3", L"4"};
}

TEST(CodedIds, StoryAndActionSoundsAndPictures) {
  struct Case {
    std::wstring sound, picture;
    std::wstring wantSound, wantPicture;
    int soundFrame, pictureFrame;
    std::vector<std::wstring> messages;
  };
  // A coded ID is eleven characters before a closing marker, and its fifth and sixth choose the
  // middle of the name: VS gives VS, the other pairs here give ST. The second row shows that the
  // opening character need not be the marker. Other text loses its markers and is reported, except
  // a time code, which is kept and also converted to frames.
  const std::vector<Case> cases = {
      {kMark + L"ABCDVSEFGHI" + kMark, kMark + L"ABCDVSEFGHI" + kMark, L"SND_VS_ABCDVSEFGHI", L"ANI_VS_ABCDVSEFGHI", 0, 0, {}},
      {kMark + L"ABCDSTEFGHI" + kMark, L"xABCDXYEFGHI" + kMark, L"SND_ST_ABCDSTEFGHI", L"ANI_ST_ABCDXYEFGHI", 0, 0, {}},
      {kMark + L"ABC" + kMark, kMark + L"ABCDVSEFGHI" + kMark, L"ABC", L"ANI_VS_ABCDVSEFGHI", 0, 0,
       {kMark + L"ABC" + kMark + L" - incorrect sound ID for word: word"}},
      {kMark + L"ABCDVSEFGHI" + kMark, L"plain", L"SND_VS_ABCDVSEFGHI", L"plain", 0, 0,
       {L"plain - incorrect picture ID for word: word"}},
      {kMark, L"p", L"", L"p", 0, 0,
       {kMark + L" - incorrect sound ID for word: word", L"p - incorrect picture ID for word: word"}},
      {L"01:02:03", L"00-02-00", L"01:02:03", L"00-02-00", 1863, 60, {}},
  };
  for (const Case& c : cases) {
    MessageRecorder messages;
    CDATACStoryAndAction rec;
    // A bad ID is reported but does not fail the read; the fields after it are still stored, as
    // m_iOrder shows.
    EXPECT_EQ(Read(rec, MakeBlock(StoryFields(c.sound, c.picture))), L"");
    EXPECT_EQ(rec.m_strSoundID, c.wantSound);
    EXPECT_EQ(rec.m_strPictureID, c.wantPicture);
    EXPECT_EQ(rec.m_iSoundFrame, c.soundFrame);
    EXPECT_EQ(rec.m_iPictureFrame, c.pictureFrame);
    EXPECT_EQ(rec.m_iOrder, 4);
    EXPECT_EQ(messages.Texts(), c.messages) << plat::ToUtf8(c.sound);
  }
}

std::vector<std::wstring> VocabularyFields(const std::wstring& kind, const std::wstring& pictureFlag,
                                           const std::wstring& pictureId) {
  return {L"7", kind, L"1", L"1", L"el", L"perro", L"the", L"dog", L"1,2", L"1", L"1", pictureFlag,
          L"1", L"0", L"0", L"1", L"more", L"0", L"0", pictureId};
}

TEST(CodedIds, VocabularyPictureNameRule) {
  struct Case {
    std::wstring key, kind, flag, id, picture;
    bool warned;
  };
  // Flag 0 leaves the name empty whatever the ID. With flag 1 a well-formed ID gives the name, one
  // that is too short is warned about and replaced by the derived name, and an empty one leads
  // there without a warning. Position 13 counts from zero: ANI_31_0731P0007 becomes
  // ANI_31_0731P0P07.
  const std::vector<Case> cases = {
      {L"", L"1", L"1", kMark + L"1234VS67890" + kMark, L"ANI_VS_1234VS67890", false},
      {L"", L"1", L"1", kMark + L"1234AB67890" + kMark, L"ANI_ST_1234AB67890", false},
      {L"", L"1", L"1", kMark + L"12" + kMark, L"ANI__P0007", true},
      {L"", L"1", L"0", kMark + L"1234VS67890" + kMark, L"", false},
      // Kinds 2 and 4: a chapter part above 30, or not a number, turns position 13 into P.
      {L"0731", L"2", L"1", L"", L"ANI_31_0731P0P07", false},
      {L"0731", L"4", L"1", L"", L"ANI_31_0731P0P07", false},
      {L"07AB", L"2", L"1", L"", L"ANI_AB_07ABP0P07", false},
      {L"0707", L"2", L"1", L"", L"ANI_07_0707P0007", false},
      {L"0731", L"1", L"1", L"", L"ANI_31_0731P0007", false},
  };
  for (const Case& c : cases) {
    MessageRecorder messages;
    CDATACVocabulary rec;
    rec.m_strKey1 = c.key;
    EXPECT_EQ(Read(rec, MakeBlock(VocabularyFields(c.kind, c.flag, c.id))), L"");
    EXPECT_EQ(rec.m_strPictureName, c.picture) << plat::ToUtf8(c.id);
    EXPECT_EQ(messages.Texts().size(), c.warned ? 1u : 0u);
    EXPECT_EQ(rec.m_iFlags, 9);
    // The size test keeps size() - 2 from wrapping round on the empty key, where substr would
    // throw.
    EXPECT_EQ(rec.m_strSoundName, L"SND_" + (c.key.size() > 2 ? c.key.substr(c.key.size() - 2) : c.key) + L"_" + c.key + L"S0007");
  }
}

TEST(SimulationText, StateFieldsLandInTheirMembers) {
  std::vector<std::wstring> fields;
  // Each field holds its own position, counted from 1, so an expected number names the field its
  // member is read from.
  for (int i = 1; i <= 26; ++i) fields.push_back(std::to_wstring(i));
  CDATACSimSTATE rec;
  EXPECT_EQ(Read(rec, MakeBlock(fields)), L"");
  EXPECT_EQ(rec.m_iSTATE_ID, 3);
  EXPECT_EQ(rec.m_iMaxLoops, 5);
  EXPECT_EQ(rec.m_iStateType, 8);
  EXPECT_EQ(rec.m_iNextState, 9);
  EXPECT_EQ(rec.m_iValue1, 14);
  EXPECT_EQ(rec.m_iValue22, 26);
  EXPECT_EQ(rec.m_strText1, L"12");
  fields[5] = L"-1";
  CDATACSimSTATE negative;
  Read(negative, MakeBlock(fields));
  EXPECT_EQ(negative.m_iValue10, -1);
}

TEST(SimulationText, TransitionMissingAFieldFails) {
  MessageRecorder messages;
  std::vector<std::wstring> fields(23, L"1");
  CDATACSimTRANS rec;
  EXPECT_EQ(Read(rec, MakeBlock(fields)), L"Data read exception");
  EXPECT_EQ(rec.m_iRecordID, 0);
}

TEST(TextRecordConstruction, MalformedBlockThrowsFromTheConstructor) {
  MessageRecorder messages;
  const Bytes bad = MakeBlock({L"1"});
  // The constructor reads the block and lets the exception out, so no partly filled record comes
  // to exist, unlike a failed ReadTextRecord on an existing one.
  EXPECT_THROW(CDATAGTalents rec(bad.data()), CTextRecordException);
  const Bytes good = MakeBlock({L"12", L"x"});
  CDATAGTalents rec(good.data());
  EXPECT_EQ(rec.m_iRecordID, 12);
  rec.Reset();
  EXPECT_EQ(rec.m_iRecordID, 0);
  EXPECT_EQ(rec.m_iID, 0);
  EXPECT_TRUE(rec.m_strText.empty());
}

}  // namespace
