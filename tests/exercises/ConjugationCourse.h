// A course for the conjugation tests: the variable "Language", the global "Verbs",
// "Tenses" and "Persons" lists made from text records, a message-box recorder, and a fresh
// conjugator state, so that the first CConjugator built in the test is a first construction.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "data/CDATAGPerson.h"
#include "data/CDATAGTense.h"
#include "data/CDATAGVerb.h"
#include "data/InfoManager.h"
#include "data/ScopedInfoManager.h"
#include "exercises/CConjugator.h"
#include "framework/TestApp.h"
#include "platform/core/MessageBoxRecorder.h"
#include "platform/core/Text.h"

struct VerbRecord {
  VerbRecord(std::wstring strInfinitive, std::wstring strIrregular = L"", std::wstring strSample = L"",
             int nRegular = 1)
      : infinitive(std::move(strInfinitive)),
        irregular(std::move(strIrregular)),
        sample(std::move(strSample)),
        regular(nRegular) {}

  std::wstring infinitive;
  std::wstring irregular;  // the irregular-forms text
  std::wstring sample;     // the sample template
  int regular = 1;         // 1: rules only
};

// A text record block: its byte count, then each field as UTF-16LE with a terminating zero.
inline std::vector<std::uint8_t> TextBlock(const std::vector<std::wstring>& fields) {
  std::vector<std::uint8_t> body;
  for (const auto& field : fields) {
    for (wchar_t c : field) {
      body.push_back(static_cast<std::uint8_t>(c & 0xFF));
      body.push_back(static_cast<std::uint8_t>((c >> 8) & 0xFF));
    }
    body.push_back(0);
    body.push_back(0);
  }
  std::vector<std::uint8_t> block(4 + body.size());
  const auto n = static_cast<std::uint32_t>(body.size());
  for (int i = 0; i < 4; ++i) block[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(n >> (8 * i));
  std::copy(body.begin(), body.end(), block.begin() + 4);
  return block;
}

class ConjugationCourse {
 public:
  ConjugationCourse(const wchar_t* language, const std::vector<VerbRecord>& verbs,
                    const std::vector<std::wstring>& tenses, const std::vector<std::wstring>& persons)
      : m_store(std::make_unique<InfoManager>()) {
    if (language != nullptr) m_app.Define({(std::wstring(L"Language = \"") + language + L"\"").c_str()});
    GlobalDataManager& data = m_store.Get().GetGlobalDataManager();
    int id = 0;
    for (const auto& verb : verbs) {
      ++id;
      const auto block = TextBlock({std::to_wstring(id), verb.infinitive, L"", verb.irregular, verb.sample,
                                    L"", std::to_wstring(verb.regular)});
      data.GetObjectList(L"Verbs")->AddTail(std::make_unique<CDATAGVerb>(block.data()));
    }
    id = 0;
    for (const auto& name : tenses) {
      ++id;
      const auto block = TextBlock({std::to_wstring(id), name, L"", L""});
      data.GetObjectList(L"Tenses")->AddTail(std::make_unique<CDATAGTense>(block.data()));
    }
    id = 0;
    for (const auto& name : persons) {
      ++id;
      const auto block = TextBlock({std::to_wstring(id), name, L"", L"", L"1"});
      data.GetObjectList(L"Persons")->AddTail(std::make_unique<CDATAGPerson>(block.data()));
    }
  }

  // The texts of the message boxes shown so far.
  std::vector<std::wstring> Messages() const {
    std::vector<std::wstring> out;
    for (const auto& request : m_boxes.Requests()) out.push_back(request.text);
    return out;
  }
  void ClearMessages() { m_boxes.Clear(); }

 private:
  TestApp m_app;
  plat::MessageBoxRecorder m_boxes;
  ScopedInfoManager m_store;
  ScopedConjugatorState m_state;
};

// One row of a form table: infinitive, tense, person, expected full form.
struct FormRow {
  const wchar_t* infinitive;
  int tense;
  int person;
  const wchar_t* expected;
};

inline void ExpectForms(const std::vector<FormRow>& rows) {
  CConjugator conjugator;
  std::wstring selected;
  for (const auto& row : rows) {
    if (selected != row.infinitive) {
      ASSERT_EQ(conjugator.SetVerb(row.infinitive), 1) << plat::ToUtf8(row.infinitive);
      selected = row.infinitive;
    }
    EXPECT_EQ(plat::ToUtf8(conjugator.GetFullForm(row.tense, row.person)), plat::ToUtf8(row.expected))
        << plat::ToUtf8(row.infinitive) << " tense " << row.tense << " person " << row.person;
  }
}
