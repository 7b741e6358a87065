// Any irregular-forms text, sample template and infinitive, in any of the languages, give
// forms and sentences without a crash, a read outside a table or a hang.
//
// Input: a language byte, then the irregular text, the template and the infinitive,
// separated by newlines (UTF-8).
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "data/CDATAGPerson.h"
#include "data/CDATAGTense.h"
#include "data/CDATAGVerb.h"
#include "data/InfoManager.h"
#include "data/ScopedInfoManager.h"
#include "exercises/CConjugator.h"
#include "framework/base/AppVariables.h"
#include "framework/base/WinApp.h"
#include "platform/core/MessageBoxRecorder.h"
#include "platform/core/Text.h"

namespace {

// Builds a small global data store from the input and asks a conjugator for its forms. The
// application object supplies the language setting, and the scoped store supplies the verbs,
// tenses and persons. All of these are locals of the entry function, set up before the conjugator
// is made and built anew for each input.
class FuzzApp : public TWinApp {
 public:
  AppVariables* GetAppVariables() override {
    if (!m_pAppVariables) m_pAppVariables = std::make_unique<AppVariables>();
    return m_pAppVariables.get();
  }
};

// The same irregular text and sample go into every verb, so only the infinitive and the regular
// flag tell the records apart.
std::unique_ptr<CDATAGVerb> Verb(const std::wstring& infinitive, const std::wstring& irregular,
                                 const std::wstring& sample, int regular) {
  auto verb = std::make_unique<CDATAGVerb>();
  verb->m_strInfinitive = infinitive;
  verb->m_strText2 = irregular;
  verb->m_strText3 = sample;
  verb->m_iConjugation = regular;
  return verb;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  static const wchar_t* const kLanguages[] = {L"French", L"Spanish", L"German", L"English", L"Latin"};
  static const wchar_t* const kHave[] = {L"avoir", L"haber", L"haben", L"to have", L"have"};
  static const wchar_t* const kBe[] = {L"\u00EAtre", L"ser", L"sein", L"to be", L"be"};
  const std::size_t language = data[0] % 5;

  std::vector<std::wstring> fields;
  const std::string rest(reinterpret_cast<const char*>(data + 1), size - 1);
  std::size_t start = 0;
  // Only the first two newlines separate fields; later ones stay in the infinitive. For "a\nb" the
  // loop stores "a" and stops, the rest "b" becomes the sample, and the infinitive is filled in as
  // empty.
  for (int i = 0; i < 2; ++i) {
    const std::size_t nl = rest.find('\n', start);
    if (nl == std::string::npos) break;
    fields.push_back(plat::FromUtf8(std::string_view(rest).substr(start, nl - start)));
    start = nl + 1;
  }
  fields.push_back(plat::FromUtf8(std::string_view(rest).substr(start < rest.size() ? start : rest.size())));
  while (fields.size() < 3) fields.emplace_back();
  // These refer into the vector, so it must not grow from here on.
  const std::wstring& irregular = fields[0];
  const std::wstring& sample = fields[1];
  const std::wstring& infinitive = fields[2];

  FuzzApp app;
  app.GetAppVariables()->ParseLine(std::wstring(L"Language = \"") + kLanguages[language] + L"\"");
  plat::MessageBoxRecorder boxes;
  ScopedInfoManager store(std::make_unique<InfoManager>());
  GlobalDataManager& global = store.Get().GetGlobalDataManager();
  OwningRecordList* verbs = global.GetObjectList(L"Verbs");
  // The language's own words for "have" and "be" are present as verbs too, with forms taken from
  // the input.
  verbs->AddTail(Verb(kHave[language], irregular, sample, 0));
  verbs->AddTail(Verb(kBe[language], irregular, sample, 0));
  // The top bit of the language byte also sets the regular flag: 0x80 is 128, and 128 % 5 = 3, so
  // it means English with the flag at 1.
  verbs->AddTail(Verb(infinitive, irregular, sample, data[0] & 0x80 ? 1 : 0));
  for (const std::wstring& name : {sample, irregular, infinitive}) {
    auto tense = std::make_unique<CDATAGTense>();
    tense->m_strName = name;
    global.GetObjectList(L"Tenses")->AddTail(std::move(tense));
    auto person = std::make_unique<CDATAGPerson>();
    person->m_strText = name;
    global.GetObjectList(L"Persons")->AddTail(std::move(person));
  }
  ScopedConjugatorState state;

  CConjugator conjugator;
  // Only the bare infinitive was stored above; the forms with "se" before and after it try
  // reflexive spellings.
  for (const std::wstring& name : {infinitive, std::wstring(L"se ") + infinitive, infinitive + L"se"}) {
    conjugator.SetVerb(name);
    // Three tenses and three persons were added, so most of these numbers go past them; 99 and -1
    // lie far outside on either side.
    for (int tense : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 99, -1}) {
      for (int person = 0; person <= 7; ++person) {
        conjugator.GetFullForm(tense, person);
        conjugator.ExpandSample(tense, person);
        conjugator.GetTenseName(tense);
        conjugator.GetPersonName(person);
        conjugator.GetReflexivePronoun(person);
      }
    }
    conjugator.GetPresentParticiple();
    conjugator.GetPastParticiple();
  }
  return 0;
}
