/*
 * Binds the words of the script language to the functions that carry them out. A row joins a name,
 * a smallest and a largest token count, and a handler. The row types differ in the handler they
 * hold, so a command function does not fit into the query table. The words inifile, message and
 * registry are both commands and queries with different handlers, so a word has a meaning only
 * together with the table it is looked up in. The arrays stay private to this file, and other code
 * reaches them through the three functions at the end.
 */
#include "Tools/launcher/ScriptTables.h"

#include <array>

#include "Tools/launcher/FileCommands.h"
#include "Tools/launcher/FlowCommands.h"
#include "Tools/launcher/FileQueries.h"
#include "Tools/launcher/ProcessCommands.h"
#include "Tools/launcher/SystemCommands.h"
#include "Tools/launcher/SystemQueries.h"
#include "Tools/launcher/TextQueries.h"
#include "Tools/launcher/WindowCommands.h"
#include "Tools/launcher/WindowQueries.h"
#include "Tools/launcher/Operators.h"
#include "Tools/launcher/SettingsCommands.h"
#include "Tools/launcher/ShortcutCommands.h"

namespace {

using CommandRow = ScriptCommandRow<ScriptCommandHandler>;
using QueryRow = ScriptCommandRow<ScriptQueryHandler>;
using OperatorRow = ScriptCommandRow<ScriptOperatorHandler>;

// The counts include the command word itself. For example, shortcut takes 3 to 6 tokens: the word,
// the link file and the target, then up to three optional ones (icon, description, arguments),
// which CmdShortcut reads as call[1] to call[5]. A command without arguments, such as delself, has
// 1 and 1. The array size must change with the rows: too many rows do not compile, while too few
// leave value-initialised rows at the end.
const std::array<CommandRow, 47> kCommands = {{
    {"attrib", 2, 3, CmdAttrib},
    {"autoplay", 2, 2, CmdAutoplay},
    {"child", 2, 3, CmdChild},
    {"childmax", 2, 3, CmdChildmax},
    {"copy", 3, 3, CmdCopy},
    {"copysp", 3, 3, CmdCopysp},
    {"dde", 3, 3, CmdDde},
    {"debug", 1, 1, CmdDebug},
    {"delete", 2, 2, CmdDelete},
    {"deletemenu", 3, 3, CmdDeletemenu},
    {"destroywindow", 2, 2, CmdDestroywindow},
    {"fixargs", 2, 2, CmdFixargs},
    {"fixquote", 2, 2, CmdFixquote},
    {"goto", 2, 15, CmdGoto},
    {"inifile", 5, 5, CmdInifile},
    {"message", 3, 4, CmdMessage},
    {"mkdir", 2, 2, CmdMkdir},
    {"postmessage", 5, 5, CmdPostmessage},
    {"reboot", 1, 15, CmdReboot},
    {"registry", 4, 4, CmdRegistry},
    {"registryHKU", 4, 4, CmdRegistryHKU},
    {"registryHKCU", 4, 4, CmdRegistryHKCU},
    {"rename", 3, 3, CmdRename},
    {"rmdir", 2, 2, CmdRmdir},
    {"run", 2, 3, CmdRun},
    {"set", 3, 15, SetCommand},
    {"setcurrentdir", 2, 2, CmdSetcurrentdir},
    {"setfocus", 2, 2, CmdSetfocus},
    {"setshortcuticon", 3, 3, CmdSetshortcuticon},
    {"shellcopy", 3, 3, CmdShellcopy},
    {"shelldelete", 2, 3, CmdShelldelete},
    {"sleep", 2, 2, CmdSleep},
    {"stop", 1, 15, CmdStop},
    {"shell", 2, 3, CmdShell},
    {"rawshell", 2, 3, CmdRawshell},
    {"shortcut", 3, 6, CmdShortcut},
    {"uninstall", 2, 2, CmdUninstall},
    {"video", 2, 2, CmdVideo},
    {"writefile", 3, 3, CmdWritefile},
    {"delfileonreboot", 1, 2, CmdDelfileonreboot},
    {"delfilewithbat", 1, 2, CmdDelfilewithbat},
    {"delself", 1, 1, CmdDelself},
    {"runonce", 2, 2, CmdRunonce},
    {"interceptshutdown", 1, 1, CmdInterceptshutdown},
    {"continueshutdown", 1, 1, CmdContinueshutdown},
    {"setmutex", 2, 2, CmdSetmutex},
    {"return", 1, 2, CmdReturn},
}};

// The query table's token counts are not used.
const std::array<QueryRow, 36> kQueries = {{
    {"alias", 0, 0, QueryAlias},
    {"choose", 0, 0, QueryChoose},
    {"createwindow", 0, 0, QueryCreatewindow},
    {"crypt", 0, 0, QueryCrypt},
    {"drive", 0, 0, QueryDrive},
    {"eval", 0, 0, QueryEval},
    {"filebase", 0, 0, QueryFilebase},
    {"findfile", 0, 0, QueryFindfile},
    {"filename", 0, 0, QueryFilename},
    {"findwindow", 0, 0, QueryFindwindow},
    {"findwindowwhile", 0, 0, QueryFindwindowwhile},
    {"getcaps", 0, 0, QueryGetcaps},
    {"getfocus", 0, 0, QueryGetfocus},
    {"getmenu", 0, 0, QueryGetmenu},
    {"getsubmenu", 0, 0, QueryGetsubmenu},
    {"getwindow", 0, 0, QueryGetwindow},
    {"inifile", 0, 0, QueryInifile},
    {"left", 0, 0, QueryLeft},
    {"locate", 0, 0, QueryLocate},
    {"message", 0, 0, QueryMessage},
    {"pathname", 0, 0, QueryPathname},
    {"readfile", 0, 0, QueryReadfile},
    {"registry", 0, 0, QueryRegistry},
    {"right", 0, 0, QueryRight},
    {"shortname", 0, 0, QueryShortname},
    {"quicktime", 0, 0, QueryQuicktime},
    {"appreturn", 0, 0, QueryAppreturn},
    {"isadmin", 0, 0, QueryIsadmin},
    {"tempfile", 0, 0, QueryTempfile},
    {"findwindowbytitle", 0, 0, QueryFindwindowbytitle},
    {"shortcutpath", 0, 0, QueryShortcutpath},
    {"mutexexists", 0, 0, QueryMutexexists},
    {"setmask", 0, 0, QuerySetmask},
    {"checkmask", 0, 0, QueryCheckmask},
    {"msiproductinstalled", 0, 0, QueryMsiproductinstalled},
    {"msiproductinfo", 0, 0, QueryMsiproductinfo},
}};

// Both counts are 0 in these rows, as in the query table, so a row says nothing about how many
// operands its operator needs.
const std::array<OperatorRow, 7> kOperators = {{
    {"false", 0, 0, OpFalse},
    {"true", 0, 0, OpTrue},
    {"equal", 0, 0, OpEqual},
    {"contains", 0, 0, OpContains},
    {"exists", 0, 0, OpExists},
    {"greater", 0, 0, OpGreater},
    {"less", 0, 0, OpLess},
}};

}  // namespace

// The arrays have static storage and are constant, so the rows keep their place and content for
// the whole run.
ScriptCommandTable CommandTable() { return kCommands; }
ScriptQueryTable QueryTable() { return kQueries; }
ScriptOperatorTable OperatorTable() { return kOperators; }
