// Preferences, options and the sign-in preference on a temporary home and user file.
#include "AppTestSupport.h"
#include "app/UserPreferences.h"
#include "data/CDATAUsrPreferences.h"
#include "data/InfoManager.h"
#include "data/ScopedInfoManager.h"
#include "platform/core/Registry.h"

namespace {

// Exercises preferences, numbered options, the sign-in setting and statistics against a scripted
// app and an in-memory store whose user file lies in a temporary home. SetUp runs the base set-up
// first, then gives the app its course, definitions and name, and last points the store at the
// user file. Most tests then make a round trip: fill a preferences object from the store, change a
// field, hand the object back and read the result into a fresh one. The option and sign-in tests
// also reach the registry, whose key paths are built from the definitions.
class UserPreferencesTest : public apptest::ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    apptest::DefineCourse(m_app);
    m_app.Define({L"BRODCAST_KEY = \"Software\\Orvalis Learning\\Broadcast\"", L"BRODCAST_VAL = \"Enabled\"",
                  L"SOFTWARE = \"Software\"", L"EXITDLG_KEY = \"ExitDialog\"", L"LOGIN_PREF_REGNAME = \"Login\"",
                  L"LOGIN_USING_LAST_USER_REGNAME = \"UseLastUser\""});
    m_app.SetAppName(L"Orvalis");
    // The stem of this file name is the user text that a user without a record gets: anna.usr
    // gives "anna".
    m_store.Get().SetUserFile(UserDataFolder() + L"anna.usr");
  }
  std::size_t StoredRecords() {
    // A list that does not exist counts as 0, the same as an empty one.
    OwningRecordList* list = m_store.Get().GetUserDataManager().GetObjectList(L"Preferences");
    return list ? list->GetCount() : 0;
  }
  apptest::ScriptedApp m_app;
  ScopedInfoManager m_store{std::make_unique<InfoManager>()};
};

TEST_F(UserPreferencesTest, UserWithoutRecordGetsTheDefaults) {
  CDATAUsrPreferences prefs;
  // 77 differs from the constructed value 5, so a call that wrote this field would show.
  prefs.m_iSetting = 77;
  ASSERT_EQ(GetUserPreferences(&prefs), 1);
  EXPECT_EQ(prefs.m_iSensitivity, 0);
  EXPECT_EQ(prefs.m_iAudioMessages, 1);
  EXPECT_EQ(prefs.m_strTrackName, L"Everything");
  EXPECT_EQ(prefs.m_iAcceptanceLevel, 60);
  EXPECT_EQ(prefs.m_strCurrentChapter, L"");
  EXPECT_EQ(prefs.m_rcWindow.left + prefs.m_rcWindow.top + prefs.m_rcWindow.right + prefs.m_rcWindow.bottom, 0);
  EXPECT_EQ(prefs.m_strUserText, L"anna");
  EXPECT_EQ(prefs.m_iSetting, 77);  // not copied
  EXPECT_EQ(GetUserPreferences(nullptr), 0);
}

TEST_F(UserPreferencesTest, TwoStoresLeaveOneRecordTheLastOneAndTheFileIsWritten) {
  // The second pass starts from the record the first one stored. The count of 1 and the level 85
  // read back show that a store replaces the record instead of adding another.
  for (int level : {0, 85}) {
    auto prefs = std::make_unique<CDATAUsrPreferences>();
    GetUserPreferences(prefs.get());
    prefs->m_iAcceptanceLevel = level;
    prefs->m_strCurrentChapter = L"03";
    EXPECT_EQ(SetUserPreferences(std::move(prefs)), 1);
  }
  EXPECT_EQ(StoredRecords(), 1u);
  CDATAUsrPreferences read;
  GetUserPreferences(&read);
  EXPECT_EQ(read.m_iAcceptanceLevel, 85);
  EXPECT_EQ(GetUserCurrentChapter(), L"03");
  // The store takes the path in its own form, so it is turned into a host path before the file
  // system is asked.
  EXPECT_TRUE(std::filesystem::exists(plat::ToHostPath(UserDataFolder() + L"anna.usr")));
  EXPECT_EQ(SetUserPreferences(nullptr), 0);
}

TEST_F(UserPreferencesTest, AcceptanceLevelZeroOrBelowReadsAsTheDefault) {
  // 1 is the lowest level that survives: 0 and -5 come back as 60, while 1 and 75 come back
  // unchanged.
  for (const auto& [stored, expected] : std::vector<std::pair<int, int>>{{0, 60}, {-5, 60}, {1, 1}, {75, 75}}) {
    auto prefs = std::make_unique<CDATAUsrPreferences>();
    GetUserPreferences(prefs.get());
    prefs->m_iAcceptanceLevel = stored;
    SetUserPreferences(std::move(prefs));
    CDATAUsrPreferences read;
    GetUserPreferences(&read);
    EXPECT_EQ(read.m_iAcceptanceLevel, expected) << stored;
  }
}

TEST_F(UserPreferencesTest, OptionsInThePreferencesAndTheRegistry) {
  SetOptionValue(0, 3);
  EXPECT_EQ(GetOptionValue(0), 3);
  // A negative value is refused and leaves the stored 3 in place.
  SetOptionValue(0, -1);
  EXPECT_EQ(GetOptionValue(0), 3);
  SetOptionValue(1, 0);
  EXPECT_EQ(GetOptionValue(1), 0);
  // Option 1 also reaches the running app: the stored 0 appears in its variables at once.
  EXPECT_EQ(GetAppVariables()->m_bAudioMessages, 0);
  // Option 2 without its key: nothing read, and the write falls back to storing the preferences.
  EXPECT_EQ(GetOptionValue(2), -1);
  SetOptionValue(2, 1);
  EXPECT_EQ(GetOptionValue(2), -1);
  HKEY key = nullptr;
  // Creating the key is enough. The same write that had no effect on option 2 before now reads
  // back as 1, though no value was put under the key by hand.
  ASSERT_EQ(plat::RegCreateKeyEx(HKEY_LOCAL_MACHINE, L"Software\\Orvalis Learning\\Broadcast", &key), ERROR_SUCCESS);
  plat::RegCloseKey(key);
  SetOptionValue(2, 1);
  EXPECT_EQ(GetOptionValue(2), 1);
  EXPECT_EQ(GetOptionValue(3), -1);
  SetOptionValue(3, 5);
  EXPECT_EQ(GetOptionValue(3), -1);
  EXPECT_EQ(GetOptionValue(4), -1);
  EXPECT_EQ(GetOptionValue(-1), -1);
}

TEST_F(UserPreferencesTest, SensitivityStepsStoreTheirOption) {
  // No initialisation thread runs here: its end is marked so the speech set-up does not wait.
  m_app.InitEvent(2).SetEvent();
  // Just the exact steps -10, 0 and 10 have an option of their own, 1, 2 and 3. Steps between them
  // are not rounded: 5 and -3 both give 1.
  for (const auto& [step, option] :
       std::vector<std::pair<short, int>>{{-10, 1}, {0, 2}, {10, 3}, {5, 1}, {-3, 1}}) {
    ApplyUserOption(step);
    EXPECT_EQ(GetOptionValue(0), option) << step;
  }
}

TEST_F(UserPreferencesTest, SignInPreferenceIsCreatedOffThenSet) {
  EXPECT_EQ(GetLoginPrefKeyPath(), L"Software\\Orvalis Learning\\Orvalis\\Login");
  EXPECT_EQ(GetProgramRegistryKeyPath(), L"Software\\Orvalis Learning\\Orvalis");
  // This first read also creates the key with the value 0, which is why the open below succeeds.
  // It has to come before that open.
  EXPECT_FALSE(UseLastUserSetting());
  HKEY key = nullptr;
  ASSERT_EQ(plat::RegOpenKeyEx(HKEY_CURRENT_USER, GetLoginPrefKeyPath(), &key), ERROR_SUCCESS);
  // Starts at 7 so that the 0 checked below must have come from the registry.
  DWORD value = 7;
  EXPECT_EQ(plat::RegGetDword(key, L"UseLastUser", value), ERROR_SUCCESS);
  EXPECT_EQ(value, 0u);
  plat::RegCloseKey(key);
  SetUseLastUser(1);
  EXPECT_TRUE(UseLastUserSetting());
}

TEST_F(UserPreferencesTest, StatisticGetsDateAndIsSavedAtOnce) {
  RecordUserStatistic(1, 2, L"note", 4);
  OwningRecordList* list = m_store.Get().GetUserDataManager().GetObjectList(L"Statistics");
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->GetCount(), 1u);
  // The flag is already clear when the call returns, so the record does not wait for a later save.
  EXPECT_FALSE(m_store.Get().GetUserDataManager().m_bStatisticsNeedsSave);
}

}  // namespace
