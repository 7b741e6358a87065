/*
 * Builds the three sample-course libraries with trlbuild, each as a folder and as a compound .trl
 * file, then opens them in a TResourceManager and looks up four resources by name. The same
 * lookups run on both forms, so either form can fail on its own, and the trace names the suffix in
 * use. The trlbuild target has to be built before the test runs.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/core/Text.h"
#include "resources/ResourceType.h"
#include "resources/TResourceCtrlInfo.h"
#include "resources/TResourceLipSync.h"
#include "resources/TResourceManager.h"
#include "resources/TResourceString.h"
#include "TempFolder.h"

namespace {

// The sample course's libraries, built by trlbuild in both forms, open in the manager
// the way the application opens them.
TEST(CourseLibraries, BuiltByTheToolAndFoundByTheManager) {
  TempFolder dir;
  const std::string tool = std::string(ORV_BINARY_DIR) + "/tools/trlbuild";
  ASSERT_TRUE(std::filesystem::exists(tool)) << "build the trlbuild target first";
  for (const char* library : {"interface", "global", "globalex"}) {
    // The single quotes are for the shell that std::system starts: they keep each path one
    // argument even when it holds spaces.
    const std::string cmd = "'" + tool + "' --folder '" + (dir.Path() / library).string() + "' --compound '" +
                            (dir.Path() / library).string() + ".trl' '" + ORV_SOURCE_DIR + "/course/libraries/" +
                            library + "'";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
  }
  // With the suffix .trl the manager gets the compound file, with the empty one the folder of the
  // same base name.
  for (const char* suffix : {".trl", ""}) {
    SCOPED_TRACE(suffix);
    TResourceManager manager;
    ASSERT_NE(manager.OpenLibrary(dir.Win(std::string("interface") + suffix), TRUE, 0x40, TRUE), nullptr);
    ASSERT_NE(manager.AddLibrary(dir.Win(std::string("global") + suffix), 0x42), nullptr);
    ASSERT_NE(manager.AddLibrary(dir.Win(std::string("globalex") + suffix), 0x42), nullptr);
    // The cast gives null for a missing resource and for one of another type, so the assertion
    // below covers both cases.
    auto* title = dynamic_cast<TResourceString*>(manager.GetResource(String, L"STR_APP_TITLE", FALSE, 3));
    ASSERT_NE(title, nullptr);
    EXPECT_STREQ(title->m_pText.get(), "Orvalis");
    manager.ReleaseResource(title);
    auto* layout = dynamic_cast<TResourceCtrlInfo*>(manager.GetResource(CtrlInfo, L"CTL_MAINFRAME", FALSE, 2));
    ASSERT_NE(layout, nullptr);
    ASSERT_NE(layout->FindCtrlInfo(L"Screen"), nullptr);
    EXPECT_EQ(layout->FindCtrlInfo(L"Screen")->m_nValue4, 560);
    manager.ReleaseResource(layout);
    auto* lips = dynamic_cast<TResourceLipSync*>(manager.GetResource(LipSync, L"LIP_WELCOME", FALSE, 3));
    ASSERT_NE(lips, nullptr);
    EXPECT_EQ(lips->m_table.size(), 5u);
    manager.ReleaseResource(lips);
    EXPECT_NE(manager.GetResource(String, L"STR_HELP_INTRO", FALSE, 3), nullptr);
  }
}

}  // namespace
