// Every record class, one row each: stored fields round trip, older versions read with the
// initial values and written back current, and the text form read field by field.
#include <gtest/gtest.h>

#include <string>
#include <type_traits>

#include "AllRecordClasses.h"
#include "RecordTestSupport.h"
#include "data/CTextRecordException.h"

namespace {

template <class D>
struct Row {
  const char* signature;  // text-record signature; empty: no text form
  int version;            // current stored version
  std::size_t storedFields;
};

// Expected facts of every class, as the record tables state them.
template <class D> constexpr Row<D> kRow{};
#define ROW(cls, sig, ver, fields) template <> constexpr Row<cls> kRow<cls>{sig, ver, fields};
ROW(CDATAGCourse, "ISISSSSB", 1, 7)
ROW(CDATAGCourseItems, "IISISISB", 4, 13)
ROW(CDATAGAllChaptersActivities, "IIISSSII", 1, 8)
ROW(CDATAGActivitiesManager, "ISSSSSIII", 1, 9)
ROW(CDATAGActivitiesImplementation, "ISSS", 1, 4)
ROW(CDATAGActivityCategory, "ISSSS", 1, 5)
ROW(CDATAGTalents, "IS", 1, 2)
ROW(CDATAGLessonType, "ISSI", 1, 4)
ROW(CDATAGLessonCategory, "ISSI", 1, 4)
ROW(CDATAGLessonSubCategory, "IISSI", 1, 5)
ROW(CDATAGGlobalSounds, "ISB", 1, 3)
ROW(CDATAGGenericNotes, "ISS", 1, 3)
ROW(CDATAGCulturalNotes, "ISSS", 1, 4)
ROW(CDATAGCrossword, "ISSS", 1, 4)
ROW(CDATAGLearningTips, "ISSS", 1, 4)
ROW(CDATAGCulturalMovies, "ISS", 1, 3)
ROW(CDATAGCulturalMovieNotes, "IISSSSSS", 1, 8)
ROW(CDATAGForeignAlphabet, "IS", 1, 2)
ROW(CDATAGNativeAlphabet, "IS", 1, 2)
ROW(CDATAGDictionary, "ISSSSBBS", 3, 9)
ROW(CDATAGDictionaryTopics, "ISS", 1, 3)
ROW(CDATAGDictionaryManager, "IIII", 1, 4)
ROW(CDATAGGrammar, "IISSSSSI", 1, 8)
ROW(CDATAGGrammarCategories, "IS", 1, 2)
ROW(CDATAGAudioResource, "ISSSSI", 1, 6)
ROW(CDATAGOnlineResourceCategory, "ISSI", 1, 4)
ROW(CDATAGOnlineResource, "IISSSI", 1, 6)
ROW(CDATAGTense, "ISSS", 1, 4)
ROW(CDATAGPerson, "ISSSI", 1, 5)
ROW(CDATAGVerb, "ISSSSSI", 1, 10)
ROW(CDATACIntroduction, "ISISSSBSSB", 2, 8)
ROW(CDATACActivitiesManager, "IIISSII", 1, 7)
ROW(CDATACDialogManager, "IIIIIBBBSSIISSB", 1, 12)
ROW(CDATACVocabWordByWord, "IISSSBBSSB", 1, 7)
ROW(CDATACQuestions, "IIBSSSSB", 1, 7)
ROW(CDATACMatchItExersizes, "IIBSSBSISSIBSSBSSSSSB", 1, 18)
ROW(CDATACGrammarManager, "III", 1, 3)
ROW(CDATACHearInContext, "III", 1, 3)
ROW(CDATACHeadings, "ISIS", 1, 4)
ROW(CDATACStoryAndActionCharacters, "ISIBI", 1, 4)
ROW(CDATACVocabulary, "IIIISSSSSBBBBBBBSIIS", 2, 17)
ROW(CDATACStoryAndAction, "IISSSSII", 1, 10)
ROW(CDATACWordByWord, "IISSS", 1, 5)
ROW(CDATACHowDoYouSay, "ISSBBSSSB", 1, 8)
ROW(CDATACFeedBack, "ISS", 1, 3)
ROW(CDATACBlanks, "IIISI", 1, 5)
ROW(CDATACReadingActivities, "ISSI", 1, 4)
ROW(CDATACGrammarAction, "IIISBBSBBSSBSBSSB", 1, 17)
ROW(CDATACDragAndMatch, "IIBS", 1, 4)
ROW(CDATACStaticPrompts, "IISBBS", 1, 6)
ROW(CDATACDraggablePrompts, "IISBS", 1, 5)
ROW(CDATACDragManager, "IIIISB", 1, 5)
ROW(CDATAUsrProgress, "", 3, 8)
ROW(CDATAUsrStatistics, "", 2, 7)
ROW(CDATAUsrTrack, "", 2, 5)
ROW(CDATACSimAOACT, "IIIIIII", 1, 7)
ROW(CDATACSimAOSRC, "IIIIIIS", 1, 7)
ROW(CDATACSimSTATE, "IIIIIIIIIIISIIIIIIIIIIISSI", 1, 26)
ROW(CDATACSimTRANS, "IIISIIIIIIIIIIIIIIIIIIII", 1, 24)
ROW(CDATACSimUTTER, "IIIIIIIISISSSSSSIIIIISSSSS", 1, 26)
ROW(CDATAInfo, "ISSI", 1, 4)
ROW(CDATAPhrase, "ISSSSSS", 1, 7)
ROW(CDATAPhrasePart, "IIIIS", 1, 5)
ROW(CDATATuvora, "", 1, 8)
#undef ROW

// Gives every stored field a value of its own (negative ones among them).
template <class D>
void Fill(D& rec) {
  int k = 0;
  for (const auto& f : D::StoredFieldTable()) {
    ++k;
    switch (f.kind) {
      case StoredField<D>::Int: rec.*f.pInt = k % 3 ? 1000 + k : -k; break;
      case StoredField<D>::Str: rec.*f.pStr = L"v\u00E9" + std::to_wstring(k); break;
      case StoredField<D>::IntArray: rec.*f.pArr = {static_cast<DWORD>(k), 0xFFFFFFFFu}; break;
    }
  }
}

// Whether the stored fields of a and b from the given version on are equal.
template <class D>
::testing::AssertionResult SameStoredFields(const D& a, const D& b, int upToVersion = 1000) {
  int k = 0;
  for (const auto& f : D::StoredFieldTable()) {
    ++k;
    if (f.minVersion > upToVersion) continue;
    const bool same = f.kind == StoredField<D>::Int   ? a.*f.pInt == b.*f.pInt
                      : f.kind == StoredField<D>::Str ? a.*f.pStr == b.*f.pStr
                                                      : a.*f.pArr == b.*f.pArr;
    if (!same) return ::testing::AssertionFailure() << "stored field " << k << " differs";
  }
  return ::testing::AssertionSuccess();
}

template <class D>
const plat::CRuntimeClass* ClassOf() {
  static const D probe;
  return probe.GetRuntimeClass();
}

template <class D>
D ReadBack(const Bytes& bytes) {
  D out;
  Load(bytes, [&](plat::CArchive& ar) { out.Serialize(ar); });
  return out;
}

// The body of a record as an older version stores it: that version word and the fields
// that version has.
template <class D>
Bytes StoreAsVersion(const D& rec, int version) {
  return Store([&](plat::CArchive& ar) {
    ar << version;
    for (const auto& f : D::StoredFieldTable()) {
      if (f.minVersion > version) continue;
      if (f.kind == StoredField<D>::Int) ar << rec.*f.pInt;
      if (f.kind == StoredField<D>::Str) ar << rec.*f.pStr;
      if (f.kind == StoredField<D>::IntArray) {
        ar << static_cast<DWORD>((rec.*f.pArr).size());
        for (DWORD v : rec.*f.pArr) ar << v;
      }
    }
  });
}

template <class D>
void CheckTextRecord();

template <class D>
class RecordForms : public ::testing::Test {};

using AllClasses = ::testing::Types<
    CDATAGCourse, CDATAGCourseItems, CDATAGAllChaptersActivities, CDATAGActivitiesManager,
    CDATAGActivitiesImplementation, CDATAGActivityCategory, CDATAGTalents, CDATAGLessonType,
    CDATAGLessonCategory, CDATAGLessonSubCategory, CDATAGGlobalSounds, CDATAGGenericNotes,
    CDATAGCulturalNotes, CDATAGCrossword, CDATAGLearningTips, CDATAGCulturalMovies,
    CDATAGCulturalMovieNotes, CDATAGForeignAlphabet, CDATAGNativeAlphabet, CDATAGDictionary,
    CDATAGDictionaryTopics, CDATAGDictionaryManager, CDATAGGrammar, CDATAGGrammarCategories,
    CDATAGAudioResource, CDATAGOnlineResourceCategory, CDATAGOnlineResource, CDATAGTense,
    CDATAGPerson, CDATAGVerb, CDATACIntroduction, CDATACActivitiesManager, CDATACDialogManager,
    CDATACVocabWordByWord, CDATACQuestions, CDATACMatchItExersizes, CDATACGrammarManager,
    CDATACHearInContext, CDATACHeadings, CDATACStoryAndActionCharacters, CDATACVocabulary,
    CDATACStoryAndAction, CDATACWordByWord, CDATACHowDoYouSay, CDATACFeedBack, CDATACBlanks,
    CDATACReadingActivities, CDATACGrammarAction, CDATACDragAndMatch, CDATACStaticPrompts,
    CDATACDraggablePrompts, CDATACDragManager, CDATAUsrProgress, CDATAUsrStatistics,
    CDATAUsrTrack, CDATACSimAOACT, CDATACSimAOSRC, CDATACSimSTATE, CDATACSimTRANS,
    CDATACSimUTTER, CDATAInfo, CDATAPhrase, CDATAPhrasePart, CDATATuvora>;
TYPED_TEST_SUITE(RecordForms, AllClasses);

TYPED_TEST(RecordForms, TablesMatchTheClass) {
  using D = TypeParam;
  EXPECT_EQ(D::TextSignature(), kRow<D>.signature);
  EXPECT_EQ(D::CurrentVersion(), kRow<D>.version);
  EXPECT_EQ(D::StoredFieldTable().size(), kRow<D>.storedFields);
  const plat::CRuntimeClass* cls = ClassOf<D>();
  EXPECT_EQ(plat::CRuntimeClass::FromName(cls->m_lpszClassName), cls);
  EXPECT_EQ(cls->m_wSchema, 1u);
  std::unique_ptr<plat::CObject> created(cls->CreateObject());
  EXPECT_EQ(created->GetRuntimeClass(), cls);
}

TYPED_TEST(RecordForms, StoredFieldsRoundTripAsObject) {
  using D = TypeParam;
  D rec;
  Fill(rec);
  rec.m_strKey1 = L"never stored";
  rec.m_iRecordID = 77;
  const Bytes bytes = Store([&](plat::CArchive& ar) { ar.WriteObject(&rec); });
  std::unique_ptr<plat::CObject> object;
  Load(bytes, [&](plat::CArchive& ar) { object.reset(ar.ReadObject(ClassOf<D>())); });
  const D& back = dynamic_cast<const D&>(*object);
  EXPECT_TRUE(SameStoredFields(rec, back));
  EXPECT_TRUE(back.m_strKey1.empty());
  EXPECT_EQ(back.m_iRecordID, 0);
  // The version word follows the class description.
  const std::size_t name = std::string(ClassOf<D>()->m_lpszClassName).size();
  ASSERT_GT(bytes.size(), 6 + name + 4);
  EXPECT_EQ(bytes[6 + name], kRow<D>.version);
}

TYPED_TEST(RecordForms, OlderVersionsKeepInitialValuesAndAreWrittenBackCurrent) {
  using D = TypeParam;
  D filled;
  Fill(filled);
  int oldest = kRow<D>.version;
  for (const auto& f : D::StoredFieldTable()) oldest = std::min(oldest, f.minVersion == 0 ? 0 : f.minVersion - 1);
  for (int version = std::max(oldest, 0); version < kRow<D>.version; ++version) {
    D back = ReadBack<D>(StoreAsVersion(filled, version));
    D expected = filled;
    const D fresh;
    int k = 0;
    for (const auto& f : D::StoredFieldTable()) {
      ++k;
      if (f.minVersion <= version) continue;
      if (f.kind == StoredField<D>::Int) expected.*f.pInt = fresh.*f.pInt;
      if (f.kind == StoredField<D>::Str) expected.*f.pStr = fresh.*f.pStr;
      if (f.kind == StoredField<D>::IntArray) expected.*f.pArr = fresh.*f.pArr;
    }
    if constexpr (std::is_same_v<D, CDATAGCourseItems>) {
      expected.m_iLevel = version >= 2 ? filled.m_iLevelType : 2;
    }
    EXPECT_TRUE(SameStoredFields(expected, back)) << "version " << version;
    const Bytes again = Store([&](plat::CArchive& ar) { back.Serialize(ar); });
    EXPECT_EQ(again[0], kRow<D>.version);
    EXPECT_TRUE(SameStoredFields(expected, ReadBack<D>(again))) << "version " << version;
  }
}

TYPED_TEST(RecordForms, TextRecordFillsEveryField) {
  using D = TypeParam;
  if constexpr (requires(D d) { d.m_iID; }) {
    if (!D::TextFieldTable().empty()) {
      CheckTextRecord<D>();
      return;
    }
  }
  D rec;
  const Bytes block = MakeBlock({L"1"});
  EXPECT_EQ(rec.ReadTextRecord(block.data()), 0);
  EXPECT_EQ(rec.m_iRecordID, 0);
}

template <class D>
void CheckTextRecord() {
  std::vector<std::wstring> fields;
  int k = 0;
  for (const auto& f : D::TextFieldTable()) {
    ++k;
    switch (f.kind) {
      case TextKind::Unsigned:
      case TextKind::Signed:
      case TextKind::StoredFlag: fields.push_back(L" " + std::to_wstring(k == 1 ? 7 : -k) + L"x"); break;
      case TextKind::Text: fields.push_back(L"  t" + std::to_wstring(k) + L" \t"); break;
      case TextKind::TimeCode: fields.push_back(L"01:02:03"); break;
      case TextKind::ScratchFlag: fields.push_back(L"0"); break;
      case TextKind::ScratchText: fields.push_back(L""); break;
      case TextKind::Step: break;
      default: fields.push_back(L"1"); break;
    }
  }
  D rec;
  rec.m_strKey1 = L"AB12";
  rec.m_strKey2 = L"CD34";
  const Bytes block = MakeBlock(fields);
  EXPECT_EQ(rec.ReadTextRecord(block.data()), static_cast<int>(block.size()));
  EXPECT_EQ(rec.m_iID, 7);
  EXPECT_EQ(rec.m_iRecordID, 7);
  k = 0;
  for (const auto& f : D::TextFieldTable()) {
    ++k;
    const std::wstring n = std::to_wstring(k);
    switch (f.kind) {
      case TextKind::Unsigned:
      case TextKind::Signed:
      case TextKind::StoredFlag: EXPECT_EQ(rec.*f.pInt, k == 1 ? 7 : -k) << "field " << k; break;
      case TextKind::Text: EXPECT_EQ(rec.*f.pStr, L"t" + n) << "field " << k; break;
      case TextKind::TimeCode: EXPECT_EQ(rec.*f.pInt, 1863 * 20); break;
      case TextKind::SoundName:
        EXPECT_EQ(rec.*f.pStr, f.bKey2 ? L"SND_12_CD34S0007" : L"SND_12_AB12S0007") << "field " << k;
        break;
      case TextKind::PictureName:
        EXPECT_EQ(rec.*f.pStr, f.bKey2 ? L"ANI_12_CD34P0007" : L"ANI_12_AB12P0007") << "field " << k;
        break;
      case TextKind::FlagBit: EXPECT_TRUE(rec.*f.pInt & f.param); break;
      default: break;
    }
  }
}

TYPED_TEST(RecordForms, TextRecordOneFieldShortOrLongFails) {
  using D = TypeParam;
  const std::size_t n = D::TextSignature().size();
  if (n == 0) return;
  MessageRecorder messages;
  const std::wstring cls = plat::FromAnsi(ClassOf<D>()->m_lpszClassName);
  std::vector<std::wstring> fields(n, L"0");
  fields[0] = L"9";

  std::vector<std::wstring> shorter(fields.begin(), fields.end() - 1);
  D a;
  const Bytes shortBlock = MakeBlock(shorter);
  try {
    a.ReadTextRecord(shortBlock.data());
    ADD_FAILURE() << "no error";
  } catch (const CTextRecordException& e) {
    EXPECT_TRUE(e.IsReadError());
  }
  EXPECT_EQ(a.m_iRecordID, 0);

  fields.push_back(L"extra");
  D b;
  const Bytes longBlock = MakeBlock(fields);
  try {
    b.ReadTextRecord(longBlock.data());
    ADD_FAILURE() << "no error";
  } catch (const CTextRecordException& e) {
    EXPECT_TRUE(e.IsSizeError());
  }
  EXPECT_EQ(b.m_iRecordID, 0);
  ASSERT_EQ(messages.Texts().size(), 2u);
  EXPECT_EQ(messages.Texts()[0], L"Error reading data in class " + cls);
  EXPECT_EQ(messages.Texts()[1], L"Incorrect object size, class " + cls);
}

TYPED_TEST(RecordForms, ResetReturnsToTheInitialState) {
  using D = TypeParam;
  D rec;
  Fill(rec);
  rec.m_strKey1 = L"k";
  rec.m_strKey2 = L"k2";
  rec.m_iRecordID = 5;
  rec.Reset();
  EXPECT_TRUE(SameStoredFields(rec, D()));
  EXPECT_TRUE(rec.m_strKey1.empty());
  EXPECT_TRUE(rec.m_strKey2.empty());
  EXPECT_EQ(rec.m_iRecordID, 0);
}

}  // namespace
