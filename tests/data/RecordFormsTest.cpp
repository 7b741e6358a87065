// Every record class, one row each: its registration by class name and its text form read
// field by field. The stored form of each class is checked byte by byte in RecordBytesTest.
#include <gtest/gtest.h>

#include <string>

#include "AllRecordClasses.h"
#include "RecordTestSupport.h"
#include "data/CTextRecordException.h"

namespace {

// Runs typed tests once for each class in AllClasses and compares the class with the signature
// that kRow holds for it. The text-record test works from the class's own field table:
// CheckTextRecord walks the table once to build the input and again to check the member behind
// each entry. Both walks number the entries alike, so an expected value follows from the entry's
// position. The last test reads blocks with one field too few and one too many, and checks the
// exception, the record ID and the message shown.
template <class D>
struct Row {
  const char* signature;  // text-record signature; empty: no text form
};

// Expected facts of every class, as the record tables state them.
template <class D>
constexpr Row<D> kRow{};
// Specializes kRow for one class. A class without a ROW line falls back to the primary template,
// whose signature is a null pointer, so a class added to AllClasses needs a row here too.
#define ROW(cls, sig) \
  template <>         \
  constexpr Row<cls> kRow<cls>{sig};
ROW(CDATAGCourse, "ISISSSSB")
ROW(CDATAGCourseItems, "IISISISB")
ROW(CDATAGAllChaptersActivities, "IIISSSII")
ROW(CDATAGActivitiesManager, "ISSSSSIII")
ROW(CDATAGActivitiesImplementation, "ISSS")
ROW(CDATAGActivityCategory, "ISSSS")
ROW(CDATAGTalents, "IS")
ROW(CDATAGLessonType, "ISSI")
ROW(CDATAGLessonCategory, "ISSI")
ROW(CDATAGLessonSubCategory, "IISSI")
ROW(CDATAGGlobalSounds, "ISB")
ROW(CDATAGGenericNotes, "ISS")
ROW(CDATAGCulturalNotes, "ISSS")
ROW(CDATAGCrossword, "ISSS")
ROW(CDATAGLearningTips, "ISSS")
ROW(CDATAGCulturalMovies, "ISS")
ROW(CDATAGCulturalMovieNotes, "IISSSSSS")
ROW(CDATAGForeignAlphabet, "IS")
ROW(CDATAGNativeAlphabet, "IS")
ROW(CDATAGDictionary, "ISSSSBBS")
ROW(CDATAGDictionaryTopics, "ISS")
ROW(CDATAGDictionaryManager, "IIII")
ROW(CDATAGGrammar, "IISSSSSI")
ROW(CDATAGGrammarCategories, "IS")
ROW(CDATAGAudioResource, "ISSSSI")
ROW(CDATAGOnlineResourceCategory, "ISSI")
ROW(CDATAGOnlineResource, "IISSSI")
ROW(CDATAGTense, "ISSS")
ROW(CDATAGPerson, "ISSSI")
ROW(CDATAGVerb, "ISSSSSI")
ROW(CDATACIntroduction, "ISISSSBSSB")
ROW(CDATACActivitiesManager, "IIISSII")
ROW(CDATACDialogManager, "IIIIIBBBSSIISSB")
ROW(CDATACVocabWordByWord, "IISSSBBSSB")
ROW(CDATACQuestions, "IIBSSSSB")
ROW(CDATACMatchItExersizes, "IIBSSBSISSIBSSBSSSSSB")
ROW(CDATACGrammarManager, "III")
ROW(CDATACHearInContext, "III")
ROW(CDATACHeadings, "ISIS")
ROW(CDATACStoryAndActionCharacters, "ISIBI")
ROW(CDATACVocabulary, "IIIISSSSSBBBBBBBSIIS")
ROW(CDATACStoryAndAction, "IISSSSII")
ROW(CDATACWordByWord, "IISSS")
ROW(CDATACHowDoYouSay, "ISSBBSSSB")
ROW(CDATACFeedBack, "ISS")
ROW(CDATACBlanks, "IIISI")
ROW(CDATACReadingActivities, "ISSI")
ROW(CDATACGrammarAction, "IIISBBSBBSSBSBSSB")
ROW(CDATACDragAndMatch, "IIBS")
ROW(CDATACStaticPrompts, "IISBBS")
ROW(CDATACDraggablePrompts, "IISBS")
ROW(CDATACDragManager, "IIIISB")
ROW(CDATAUsrProgress, "")
ROW(CDATAUsrStatistics, "")
ROW(CDATAUsrTrack, "")
ROW(CDATACSimAOACT, "IIIIIII")
ROW(CDATACSimAOSRC, "IIIIIIS")
ROW(CDATACSimSTATE, "IIIIIIIIIIISIIIIIIIIIIISSI")
ROW(CDATACSimTRANS, "IIISIIIIIIIIIIIIIIIIIIII")
ROW(CDATACSimUTTER, "IIIIIIIISISSSSSSIIIIISSSSS")
ROW(CDATAInfo, "ISSI")
ROW(CDATAPhrase, "ISSSSSS")
ROW(CDATAPhrasePart, "IIIIS")
ROW(CDATATuvora, "")
#undef ROW

template <class D>
const plat::CRuntimeClass* ClassOf() {
  // One object per class, built on the first call and kept. Asking an object for its runtime class
  // tests what an instance reports, not just a static member.
  static const D probe;
  return probe.GetRuntimeClass();
}

// Declared ahead because the test below names it with an explicit template argument and no call
// arguments, so lookup has to find it before its definition.
template <class D>
void CheckTextRecord();

template <class D>
class RecordForms : public ::testing::Test {};

using AllClasses = ::testing::Types<
    CDATAGCourse, CDATAGCourseItems, CDATAGAllChaptersActivities, CDATAGActivitiesManager,
    CDATAGActivitiesImplementation, CDATAGActivityCategory, CDATAGTalents, CDATAGLessonType,
    CDATAGLessonCategory, CDATAGLessonSubCategory, CDATAGGlobalSounds, CDATAGGenericNotes,
    CDATAGCulturalNotes, CDATAGCrossword, CDATAGLearningTips, CDATAGCulturalMovies, CDATAGCulturalMovieNotes,
    CDATAGForeignAlphabet, CDATAGNativeAlphabet, CDATAGDictionary, CDATAGDictionaryTopics,
    CDATAGDictionaryManager, CDATAGGrammar, CDATAGGrammarCategories, CDATAGAudioResource,
    CDATAGOnlineResourceCategory, CDATAGOnlineResource, CDATAGTense, CDATAGPerson, CDATAGVerb,
    CDATACIntroduction, CDATACActivitiesManager, CDATACDialogManager, CDATACVocabWordByWord, CDATACQuestions,
    CDATACMatchItExersizes, CDATACGrammarManager, CDATACHearInContext, CDATACHeadings,
    CDATACStoryAndActionCharacters, CDATACVocabulary, CDATACStoryAndAction, CDATACWordByWord,
    CDATACHowDoYouSay, CDATACFeedBack, CDATACBlanks, CDATACReadingActivities, CDATACGrammarAction,
    CDATACDragAndMatch, CDATACStaticPrompts, CDATACDraggablePrompts, CDATACDragManager, CDATAUsrProgress,
    CDATAUsrStatistics, CDATAUsrTrack, CDATACSimAOACT, CDATACSimAOSRC, CDATACSimSTATE, CDATACSimTRANS,
    CDATACSimUTTER, CDATAInfo, CDATAPhrase, CDATAPhrasePart, CDATATuvora>;
TYPED_TEST_SUITE(RecordForms, AllClasses);

TYPED_TEST(RecordForms, TablesMatchTheClass) {
  using D = TypeParam;
  EXPECT_EQ(D::TextSignature(), kRow<D>.signature);
  const plat::CRuntimeClass* cls = ClassOf<D>();
  EXPECT_EQ(plat::CRuntimeClass::FromName(cls->m_lpszClassName), cls);
  EXPECT_EQ(cls->m_wSchema, 1u);
  // The unique_ptr deletes the new object. Its runtime class must be cls itself, so a class that
  // created an object of its base would fail here.
  std::unique_ptr<plat::CObject> created(cls->CreateObject());
  EXPECT_EQ(created->GetRuntimeClass(), cls);
}

TYPED_TEST(RecordForms, TextRecordFillsEveryField) {
  using D = TypeParam;
  // Settled at compile time: CheckTextRecord uses m_iID, so it must not be instantiated for a
  // class without that member. A class with m_iID but an empty field table is told apart at run
  // time and goes on to the checks below.
  if constexpr (requires(D d) { d.m_iID; }) {
    if (!D::TextFieldTable().empty()) {
      CheckTextRecord<D>();
      return;
    }
  }
  D rec;
  // Without a text form nothing is consumed: the result is 0 and the record ID stays 0, although
  // the block holds a well-formed field.
  const Bytes block = MakeBlock({L"1"});
  EXPECT_EQ(rec.ReadTextRecord(block.data()), 0);
  EXPECT_EQ(rec.m_iRecordID, 0);
}

template <class D>
void CheckTextRecord() {
  std::vector<std::wstring> fields;
  // Counts table entries from 1, not strings. A Step entry adds no string but still moves k on:
  // with a Step at entry 4, a number at entry 5 is written as -5 although it is the fourth string.
  int k = 0;
  for (const auto& f : D::TextFieldTable()) {
    ++k;
    switch (f.kind) {
      case TextKind::Unsigned:
      case TextKind::Signed:
      case TextKind::StoredFlag:
        // The blank in front and the x behind must not disturb the number: entry 3 is written as "
        // -3x" and must be read as -3. The first entry is the ID, 7.
        fields.push_back(L" " + std::to_wstring(k == 1 ? 7 : -k) + L"x");
        break;
      case TextKind::Text:
        // Blanks and the tab around the word must be trimmed: entry 2 has to arrive as "t2".
        fields.push_back(L"  t" + std::to_wstring(k) + L" \t");
        break;
      case TextKind::TimeCode:
        fields.push_back(L"01:02:03");
        break;
      case TextKind::ScratchFlag:
        fields.push_back(L"0");
        break;
      case TextKind::ScratchText:
        fields.push_back(L"");
        break;
      case TextKind::Step:
        break;
      default:
        // Sound, picture and flag entries get 1, which switches them on, so that a name is derived
        // or a bit is set.
        fields.push_back(L"1");
        break;
    }
  }
  D rec;
  // The keys must be set before the read, since the resource names are derived from them during
  // it.
  rec.m_strKey1 = L"AB12";
  rec.m_strKey2 = L"CD34";
  const Bytes block = MakeBlock(fields);
  // The result counts the whole block, including the four bytes of the length in front.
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
      case TextKind::StoredFlag:
        EXPECT_EQ(rec.*f.pInt, k == 1 ? 7 : -k) << "field " << k;
        break;
      case TextKind::Text:
        EXPECT_EQ(rec.*f.pStr, L"t" + n) << "field " << k;
        break;
      case TextKind::TimeCode:
        // "01:02:03" must become 37260; the factor 1863 equals (1 * 60 + 2) * 30 + 3.
        EXPECT_EQ(rec.*f.pInt, 1863 * 20);
        break;
      case TextKind::SoundName:
        // The two characters after "SND_" come from the first key even where bKey2 picks the
        // second key for the rest, hence 12 and not 34 before CD34.
        EXPECT_EQ(rec.*f.pStr, f.bKey2 ? L"SND_12_CD34S0007" : L"SND_12_AB12S0007") << "field " << k;
        break;
      case TextKind::PictureName:
        EXPECT_EQ(rec.*f.pStr, f.bKey2 ? L"ANI_12_CD34P0007" : L"ANI_12_AB12P0007") << "field " << k;
        break;
      case TextKind::FlagBit:
        // Only this entry's bit is tested, so other bits in the same member do not matter.
        EXPECT_TRUE(rec.*f.pInt & f.param);
        break;
      default:
        break;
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
  // An ID other than 0 makes the later checks meaningful: a record ID still at 0 shows that the
  // failed read did not take it over.
  fields[0] = L"9";

  // The length in front of the block counts only the shortened body, so the reader runs out of
  // data at the last field.
  std::vector<std::wstring> shorter(fields.begin(), fields.end() - 1);
  D a;
  const Bytes shortBlock = MakeBlock(shorter);
  try {
    a.ReadTextRecord(shortBlock.data());
    // Reached only if the read returns without throwing.
    ADD_FAILURE() << "no error";
  } catch (const CTextRecordException& e) {
    EXPECT_TRUE(e.IsReadError());
  }
  EXPECT_EQ(a.m_iRecordID, 0);

  // Added after the shorter copy was made. The first n fields are complete, so the surplus one is
  // what causes the size error.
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
  // Stops before the indexing below if a message is absent. The order is that of the two reads,
  // short block first.
  ASSERT_EQ(messages.Texts().size(), 2u);
  EXPECT_EQ(messages.Texts()[0], L"Error reading data in class " + cls);
  EXPECT_EQ(messages.Texts()[1], L"Incorrect object size, class " + cls);
}

}  // namespace
