// Running scripts held in memory: set, conditions, jumps, stop, return, debug mode and
// the boxes the interpreter shows.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "Tools/launcher/ScriptTables.h"
#include "LauncherFixture.h"
#include "platform/core/TraceSink.h"

namespace {

class Interpreter : public LauncherFixture {};

TEST_F(Interpreter, TablesHaveTheirRowsInOrder) {
  // These numbers must be changed together with the tables. The names at the ends, and the one at
  // index 4, catch rows that were put in the wrong place while the count stayed right.
  EXPECT_EQ(CommandTable().size(), 47u);
  EXPECT_EQ(QueryTable().size(), 36u);
  EXPECT_EQ(OperatorTable().size(), 7u);
  EXPECT_STREQ(CommandTable().front().name, "attrib");
  EXPECT_STREQ(CommandTable().back().name, "return");
  EXPECT_STREQ(QueryTable().back().name, "msiproductinfo");
  EXPECT_STREQ(OperatorTable()[4].name, "exists");
}

TEST_F(Interpreter, EmptyScriptsAndCommentsDoNothing) {
  // The last script ends without a line break, so its final label must be recognised at the end of
  // the text too.
  for (const char* script : {"", "\r\n", "// comment\r\n# another\r\n@label\r\n", "@a\n@b"}) {
    Run(script);
    EXPECT_EQ(m_script.Variables().Count(), 0u) << script;
  }
  EXPECT_EQ(m_boxes.Count(), 0u);
}

// A "to" before a single value is dropped, but alone it is the value itself; two values after it
// are refused with a box. A target without "$", a bare "$" or a missing value is ignored silently.
// An unquoted token ends at the byte \xe9, leaving "caf", while quotes keep the whole text.
TEST_F(Interpreter, SetForms) {
  struct Case {
    const char* line;
    const char* value;  // null: the variable stays unset
    const char* box;    // null: no box
  } cases[] = {
      {"set $a hello", "hello", nullptr},
      {"set $a to", "to", nullptr},
      {"set $a eval", "eval", nullptr},
      {"set $a TO hello", "hello", nullptr},
      {"set $a to x y", nullptr, "Invalid Assignment"},
      {"set $a eval equal x X", "TRUE", nullptr},
      {"set $a eval not equal x X", "FALSE", nullptr},
      {"set $a nosuchquery x", nullptr, "Invalid Assignment"},
      {"set $a left x|y", "x", nullptr},
      {"set a 1", nullptr, nullptr},
      {"set $ 1", nullptr, nullptr},
      {"set $a", nullptr, nullptr},
      {"set $a \"caf\xe9 au lait\"", "caf\xe9 au lait", nullptr},
      {"set $a caf\xe9", "caf", nullptr},
  };
  for (const auto& c : cases) {
    // Each case gets a new interpreter, so a value of $a left by one line cannot pass for the
    // result of the next.
    CScriptInterpreter script;
    m_boxes.Clear();
    script.RunScript(c.line);
    EXPECT_EQ(script.Variables().Contains("a"), c.value != nullptr) << c.line;
    if (c.value != nullptr) {
      // Asking for "A" also checks that lookup ignores case.
      EXPECT_EQ(script.Variables().Get("A"), c.value) << c.line;
    }
    // The count is asserted because the lines below index the first box.
    ASSERT_EQ(m_boxes.Count(), c.box != nullptr ? 1u : 0u) << c.line;
    if (c.box != nullptr) {
      EXPECT_EQ(BoxTitles()[0], c.box);
      EXPECT_EQ(BoxTexts()[0], c.line);
    }
  }
}

TEST_F(Interpreter, VariablesCompareIgnoringCaseAndExpandInBraces) {
  // The two spellings name one variable, so the count is 2. In $b a missing variable gives
  // nothing, while a plain word and an unknown % name lose just their braces: x, second, y,
  // nothing, plain, %nothing.
  Run("set $Name first\r\nset $NAME second\r\nset $b x{$name}y{$missing}{plain}{%nothing}\r\n");
  EXPECT_EQ(m_script.Variables().Count(), 2u);
  EXPECT_EQ(Var("name"), "second");
  EXPECT_EQ(Var("b"), "xsecondyplain%nothing");
}

// less and greater compare numbers: 2 is below 10 though it sorts after it as text, " 3x" reads as
// 3 and 1e1 as 10. contains heeds case; equal ignores it for ASCII letters but not for the bytes
// \xe9 and \xc9. A missing second operand counts as empty, so equal "" holds and equal x does not.
// exists accepts files, not folders.
TEST_F(Interpreter, Operators) {
  // Made by relative name in the process's current folder, which is where exists looks.
  std::ofstream("present.txt") << "x";
  std::filesystem::create_directory("folder");
  struct Case {
    const char* condition;
    const char* result;
  } cases[] = {
      {"less 2 10", "TRUE"},       {"greater word 0", "FALSE"},  {"greater 10 9.5", "TRUE"},
      {"greater \" 3x\" 2", "TRUE"}, {"less 1e1 9", "FALSE"},    {"contains Hello ell", "TRUE"},
      {"contains Hello ELL", "FALSE"}, {"contains x \"\"", "TRUE"}, {"equal ab AB", "TRUE"},
      {"equal '\xe9' '\xc9'", "FALSE"}, {"true 1", "TRUE"},          {"true Yes", "FALSE"},
      {"TRUE true", "TRUE"},       {"false 0", "TRUE"},          {"false FaLsE", "TRUE"},
      {"not not true 1", "TRUE"},  {"not true 1", "FALSE"},      {"exists present.txt", "TRUE"},
      {"exists missing.txt", "FALSE"}, {"exists folder", "FALSE"}, {"equal x", "FALSE"},
      {"equal \"\"", "TRUE"},
  };
  for (const auto& c : cases) {
    Run(std::string("set $r eval ") + c.condition);
    EXPECT_EQ(Var("r"), c.result) << c.condition;
  }
  EXPECT_EQ(m_boxes.Count(), 0u);
}

TEST_F(Interpreter, UnknownOperatorShowsEvalErrorAndIsFalse) {
  // The assignment still happens, with FALSE, and the box adds the unknown operator in brackets.
  Run("set $r eval bogus 1");
  EXPECT_EQ(Var("r"), "FALSE");
  ASSERT_EQ(m_boxes.Count(), 1u);
  EXPECT_EQ(BoxTitles()[0], "Eval Error");
  EXPECT_EQ(BoxTexts()[0], "Invalid eval: set $r eval bogus 1 (bogus)");
}

// "not" turns the condition formed by the rest, and that of an unknown operator is false.
TEST_F(Interpreter, NotTurnsAnUnknownOperatorsFalse) {
  // Each evaluation shows one box, however many "not" stand before it. The false result is turned
  // once for $r and twice for $s; in the goto it becomes true, so the jump skips $t.
  Run("set $r eval not bogus\r\nset $s eval not not bogus 1\r\ngoto @x if not bogus\r\nset $t no\r\n@x");
  EXPECT_EQ(Var("r"), "TRUE");
  EXPECT_EQ(Var("s"), "FALSE");
  EXPECT_FALSE(m_script.Variables().Contains("t"));
  EXPECT_EQ(BoxTitles(), (std::vector<std::string>{"Eval Error", "Eval Error", "Eval Error"}));
  EXPECT_EQ(BoxTexts()[0], "Invalid eval: set $r eval not bogus (bogus)");
}

// A variable holds at most 1 MiB: a doubling loop stops growing there, each refused
// doubling shows its line, and a line whose braces expand beyond 16 MiB does not run.
TEST_F(Interpreter, VariablesStopAtOneMebibyte) {
  // $n gains a dot per pass and ends the loop after 24. Twenty doublings take $a from 1 byte to
  // 1,048,576; the other four are refused and leave it unchanged, which gives the four boxes.
  Run("set $a x\r\nset $n \"\"\r\n@loop\r\nset $a {$a}{$a}\r\nset $n {$n}.\r\n"
      "goto @loop if not equal {$n} ........................\r\n");
  EXPECT_EQ(Var("a").size(), std::size_t{1} << 20);
  EXPECT_EQ(Var("a").find_first_not_of('x'), std::string::npos);
  ASSERT_EQ(m_boxes.Count(), 4u);
  for (std::size_t i = 0; i < m_boxes.Count(); ++i) {
    EXPECT_EQ(BoxTitles()[i], "Invalid Assignment");
    EXPECT_EQ(BoxTexts()[i], "set $a {$a}{$a}");
  }
  m_boxes.Clear();
  std::string many = "set $b ";
  // Seventeen times 1 MiB is 17 MiB, just past the limit for an expanded line. The box shows the
  // line before expansion.
  for (int i = 0; i < 17; ++i) many += "{$a}";
  // $c takes exactly 1 MiB and is accepted; $d would need one byte more.
  Run("set $c {$a}\r\n" + many + "\r\nset $d {$a}x\r\n");
  EXPECT_EQ(Var("c").size(), std::size_t{1} << 20);
  EXPECT_FALSE(m_script.Variables().Contains("b"));
  EXPECT_FALSE(m_script.Variables().Contains("d"));
  EXPECT_EQ(BoxTitles(), (std::vector<std::string>{"Syntax Error", "Invalid Assignment"}));
  EXPECT_EQ(BoxTexts()[0], many);
  EXPECT_EQ(BoxTexts()[1], "set $d {$a}x");
}

// An indented goto does not jump, nor does one whose target lacks the "@"; the run goes on with
// the next line. A jump to a missing label ends the run, so $x stays unset. With two labels of the
// same name the first in the script is taken, even from below it. The loop case grows $x through
// 01 and 011 to 0111, and the text comparison then lets it leave.
TEST_F(Interpreter, Jumps) {
  struct Case {
    const char* script;
    const char* x;  // the value of $x afterwards, "" for unset
  } cases[] = {
      {"goto @b\nset $x skipped\n@b\nset $x jumped", "jumped"},
      {"  goto @b\nset $x notjumped\n@b", "notjumped"},
      {"goto @nowhere\nset $x after", ""},
      {"goto b\nset $x next\n@b", "next"},
      {"goto @B\nset $x no\n@b with words after", ""},
      {"goto @b if not exists nofile.txt\nset $x no\n@b", ""},
      {"goto @b if exists nofile.txt\nset $x went-on\n@b", "went-on"},
      {"goto @two\n@one\nset $x first\nstop\n@two\ngoto @one\n@one\nset $x second", "first"},
      {"set $x 0\n@loop\nset $x {$x}1\ngoto @end if equal {$x} 0111\ngoto @loop\n@end", "0111"},
  };
  for (const auto& c : cases) {
    CScriptInterpreter script;
    script.RunScript(c.script);
    // Get gives an empty text for a variable that was not set, which the table's "" entries rely
    // on.
    EXPECT_EQ(script.Variables().Get("x"), c.x) << c.script;
  }
  EXPECT_EQ(m_boxes.Count(), 0u);
}

// stop and return end the run only when they start the line. Indented, stop has no effect, while
// return still stores its value and the next line can read it through {%returnval}. Of several
// words after return the last one is kept.
TEST_F(Interpreter, StopAndReturn) {
  struct Case {
    const char* script;
    const char* x;
    const char* returned;
  } cases[] = {
      {"stop\nset $x 1", "", ""},
      {" stop\nset $x 1", "1", ""},
      {"stop if true 0\nset $x 1", "1", ""},
      {"stop if true 1\nset $x 1", "", ""},
      {"return 5\nset $x 1", "", "5"},
      {" return 7\nset $x {%returnval}", "7", "7"},
      {"return a b c", "", "c"},
      {"return", "", ""},
  };
  for (const auto& c : cases) {
    CScriptInterpreter script;
    script.RunScript(c.script);
    EXPECT_EQ(script.Variables().Get("x"), c.x) << c.script;
    EXPECT_EQ(script.ReturnValue(), c.returned) << c.script;
  }
}

TEST_F(Interpreter, SyntaxErrorsShowTheLineAndTheRunGoesOn) {
  // The comment mark counts only at the start of a line, so the indented one is run as a command
  // and refused; its box shows it without the leading spaces. The third line has 17 tokens, one
  // too many.
  Run("bogus one two\r\n   // indented comment\r\nset $a 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15\r\nset $b ok");
  ASSERT_EQ(m_boxes.Count(), 3u);
  EXPECT_EQ(BoxTitles(), (std::vector<std::string>{"Syntax Error", "Syntax Error", "Syntax Error"}));
  EXPECT_EQ(BoxTexts()[0], "bogus one two");
  EXPECT_EQ(BoxTexts()[1], "// indented comment");
  EXPECT_FALSE(m_script.Variables().Contains("a"));
  EXPECT_EQ(Var("b"), "ok");
}

// Sixteen tokens is the most a line holds: such a line runs, one more is refused.
TEST_F(Interpreter, ALineOfSixteenTokensRuns) {
  // "set $a eval" is three tokens, the ten "not" and "equal x x" make it 16. An even number of
  // "not" leaves the result TRUE; the second line's extra one makes 17.
  const std::string nots = "not not not not not not not not not not ";
  Run("set $a eval " + nots + "equal x x\r\nset $b eval not " + nots + "equal x x\r\n");
  EXPECT_EQ(Var("a"), "TRUE");
  EXPECT_FALSE(m_script.Variables().Contains("b"));
  EXPECT_EQ(BoxTitles(), (std::vector<std::string>{"Syntax Error"}));
}

TEST_F(Interpreter, DebugModeWritesDebugTxtAndWarnsAboutCounts) {
  // The second debug switches the mode off again. The first is not logged, as the mode was still
  // off when it came, but the second is, and $b after it is not. The log gives the command's name
  // from the table and then the line as written, hence "set" beside "SET".
  Run("debug\r\nSET $a 1\r\nwritefile x.txt\r\ndebug\r\nset $b 2\r\n");
  std::ifstream in("debug.txt", std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(text,
            "Executing command: set with arguments: SET $a 1\r\n"
            "Executing command: writefile with arguments: writefile x.txt\r\n"
            "Executing command: debug with arguments: debug\r\n");
  ASSERT_EQ(m_boxes.Count(), 1u);
  EXPECT_EQ(BoxTitles()[0], "KOB Error - Wrong No. of Arguments");
  // The number agrees with the line's two tokens, the command included, and each token is followed
  // by a space.
  EXPECT_EQ(BoxTexts()[0], "2: writefile x.txt ");
  // The warning does not make the command run: no file may appear.
  EXPECT_FALSE(std::filesystem::exists("x.txt"));
  EXPECT_FALSE(m_script.DebugMode());
}

TEST_F(Interpreter, BuiltInNames) {
  // The launcher's folder comes with a closing backslash, so a script can put a file name straight
  // after it. The last line joins two names without a separator, giving TRUE and FALSE as one
  // text.
  Run("set $k {%KOBDIR}\nset $s {%shutdownstarted}\nset $w {%win32}{%kob16}");
  EXPECT_EQ(Var("k"), WinPath("prog") + "\\");
  EXPECT_EQ(Var("s"), "0");
  EXPECT_EQ(Var("w"), "TRUEFALSE");
}

}  // namespace
