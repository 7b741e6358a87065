// Named contexts found in the second context folder (the course's generated grammars) when
// the database's own folder lacks them.
#include "SpeechFixture.h"

namespace {

class ContextFolder : public SpeechTest {};

TEST_F(ContextFolder, AContextMissingFromTheDatabaseIsReadFromTheSecondFolder) {
  CopyDatabase("orvalis-scripted", "db");
  const auto generated = m_temp / "Generated";
  std::filesystem::create_directories(generated);
  WriteFile(generated / "EN41VCBNa.bnf",
            "!grammar EN41VCBNa;\r\n!language \"American English GI\";\r\n!start <EN41VCBNa>;\r\n<EN41VCBNa>\r\n"
            ": \"an apple\"| \"the plan\";\r\n");
  const plat::HASR db = plat::asrDbOpen("db");
  ASSERT_GE(db, plat::kAsrFirstHandle);
  plat::AsrSetContextFolder({});
  EXPECT_LT(plat::asrCtxOpen(db, "db", "EN41VCBNa", 0), plat::kAsrFirstHandle);
  plat::AsrSetContextFolder(generated.string());
  const plat::HASR context = plat::asrCtxOpen(db, "db", "EN41VCBNa", 0);
  EXPECT_GE(context, plat::kAsrFirstHandle);
  // The database's own contexts still come first, and names stay plain.
  EXPECT_GE(plat::asrCtxOpen(db, "db", "Greeting", 0), plat::kAsrFirstHandle);
  EXPECT_LT(plat::asrCtxOpen(db, "db", "../Generated/EN41VCBNa", 0), plat::kAsrFirstHandle);
  plat::AsrSetContextFolder({});
  plat::asrDbClose(db);
}

}  // namespace
