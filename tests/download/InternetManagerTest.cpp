#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "app/AppTestSupport.h"
#include "app/download/TInternetManager.h"
#include "platform/core/Registry.h"
#include "platform/core/TempHome.h"

namespace {

bool IsUuidText(const std::wstring& id) {
  if (id.size() != 36) return false;
  for (size_t i = 0; i < id.size(); ++i) {
    const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
    if (dash ? id[i] != L'-' : !std::isxdigit(static_cast<int>(id[i])) || std::isupper(static_cast<int>(id[i])))
      return false;
  }
  return true;
}

class InternetManagerIdTest : public ::testing::Test {
 protected:
  void SetUp() override { plat::RegistryReload(); }
  void TearDown() override { plat::RegistryReload(); }

  std::wstring Stored(const std::wstring& keyPath) {
    HKEY key = nullptr;
    if (plat::RegOpenKeyEx(HKEY_LOCAL_MACHINE, keyPath, &key) != ERROR_SUCCESS) return L"<no key>";
    std::wstring text;
    if (plat::RegGetString(key, L"GUID", text) != ERROR_SUCCESS) text = L"<no value>";
    plat::RegCloseKey(key);
    return text;
  }
  void Store(const std::wstring& keyPath, const std::wstring& value) {
    HKEY key = nullptr;
    ASSERT_EQ(plat::RegCreateKeyEx(HKEY_LOCAL_MACHINE, keyPath, &key), ERROR_SUCCESS);
    ASSERT_EQ(plat::RegSetString(key, L"GUID", value), ERROR_SUCCESS);
    plat::RegCloseKey(key);
  }

  testing_support::TempHome m_home;
};

TEST_F(InternetManagerIdTest, MissingKeyIsCreatedAndTheIdIsKeptOverRuns) {
  apptest::TraceLines trace;
  std::wstring first;
  std::wstring key;
  {
    TInternetManager manager(nullptr);
    first = manager.GetClientId();
    key = manager.GetClientInfoKey();
    EXPECT_TRUE(IsUuidText(first)) << plat::ToUtf8(first);
    EXPECT_EQ(manager.GetServer(), L"lessons.invalid");
  }
  EXPECT_EQ(key.rfind(L"Software\\", 0), 0u);
  EXPECT_EQ(Stored(key), first);
  EXPECT_GE(trace.Count(L"InternetManger: RPC_S_OK!!"), 1);
  plat::RegistryReload();
  TInternetManager again(nullptr);
  EXPECT_EQ(again.GetClientId(), first);
}

TEST_F(InternetManagerIdTest, UnusableStoredValuesAreReplacedAndAGoodOneKept) {
  const std::wstring key = TInternetManager(nullptr).GetClientInfoKey();
  struct Case {
    std::wstring stored;
    bool kept;
  };
  const std::wstring good = L"0f1e2d3c-4b5a-6978-8796-a5b4c3d2e1f0";
  const Case cases[] = {{L"0", false}, {L"", false}, {std::wstring(300, L'a'), false}, {good, true},
                        {std::wstring(256, L'b'), true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(plat::ToUtf8(c.stored.substr(0, 40)));
    Store(key, c.stored);
    std::wstring id;
    {
      TInternetManager manager(nullptr);
      id = manager.GetClientId();
    }
    if (c.kept) {
      EXPECT_EQ(id, c.stored);
    } else {
      EXPECT_TRUE(IsUuidText(id));
      EXPECT_EQ(Stored(key), id);
    }
    TInternetManager second(nullptr);
    EXPECT_EQ(second.GetClientId(), id);
  }
}

TEST(InternetManagerFree, WithoutAnApplicationTheDefaultsAnswer) {
  EXPECT_EQ(GetClientID(), L"0");
  EXPECT_EQ(GetServerName(), L"lessons.invalid");
}

}  // namespace
