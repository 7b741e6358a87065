#include "Tools/launcher/ScriptTables.h"

#include <array>

#include "Tools/launcher/FileCommands.h"
#include "Tools/launcher/FlowCommands.h"
#include "Tools/launcher/NotBuiltYet.h"
#include "Tools/launcher/Operators.h"
#include "Tools/launcher/SettingsCommands.h"
#include "Tools/launcher/ShortcutCommands.h"

namespace {

using CommandRow = ScriptCommandRow<ScriptCommandHandler>;
using QueryRow = ScriptCommandRow<ScriptQueryHandler>;
using OperatorRow = ScriptCommandRow<ScriptOperatorHandler>;

const std::array<CommandRow, 47> kCommands = {{
    {"attrib", 2, 3, CmdAttrib},
    {"autoplay", 2, 2, CmdNotBuiltYet},
    {"child", 2, 3, CmdNotBuiltYet},
    {"childmax", 2, 3, CmdNotBuiltYet},
    {"copy", 3, 3, CmdCopy},
    {"copysp", 3, 3, CmdCopysp},
    {"dde", 3, 3, CmdNotBuiltYet},
    {"debug", 1, 1, CmdDebug},
    {"delete", 2, 2, CmdDelete},
    {"deletemenu", 3, 3, CmdNotBuiltYet},
    {"destroywindow", 2, 2, CmdNotBuiltYet},
    {"fixargs", 2, 2, CmdFixargs},
    {"fixquote", 2, 2, CmdFixquote},
    {"goto", 2, 15, CmdGoto},
    {"inifile", 5, 5, CmdInifile},
    {"message", 3, 4, CmdNotBuiltYet},
    {"mkdir", 2, 2, CmdMkdir},
    {"postmessage", 5, 5, CmdNotBuiltYet},
    {"reboot", 1, 15, CmdNotBuiltYet},
    {"registry", 4, 4, CmdRegistry},
    {"registryHKU", 4, 4, CmdRegistryHKU},
    {"registryHKCU", 4, 4, CmdRegistryHKCU},
    {"rename", 3, 3, CmdRename},
    {"rmdir", 2, 2, CmdRmdir},
    {"run", 2, 3, CmdNotBuiltYet},
    {"set", 3, 15, SetCommand},
    {"setcurrentdir", 2, 2, CmdSetcurrentdir},
    {"setfocus", 2, 2, CmdNotBuiltYet},
    {"setshortcuticon", 3, 3, CmdSetshortcuticon},
    {"shellcopy", 3, 3, CmdShellcopy},
    {"shelldelete", 2, 3, CmdShelldelete},
    {"sleep", 2, 2, CmdNotBuiltYet},
    {"stop", 1, 15, CmdStop},
    {"shell", 2, 3, CmdNotBuiltYet},
    {"rawshell", 2, 3, CmdNotBuiltYet},
    {"shortcut", 3, 6, CmdShortcut},
    {"uninstall", 2, 2, CmdNotBuiltYet},
    {"video", 2, 2, CmdNotBuiltYet},
    {"writefile", 3, 3, CmdWritefile},
    {"delfileonreboot", 1, 2, CmdNotBuiltYet},
    {"delfilewithbat", 1, 2, CmdNotBuiltYet},
    {"delself", 1, 1, CmdNotBuiltYet},
    {"runonce", 2, 2, CmdNotBuiltYet},
    {"interceptshutdown", 1, 1, CmdNotBuiltYet},
    {"continueshutdown", 1, 1, CmdNotBuiltYet},
    {"setmutex", 2, 2, CmdNotBuiltYet},
    {"return", 1, 2, CmdReturn},
}};

// The query table's token counts are not used.
const std::array<QueryRow, 36> kQueries = {{
    {"alias", 0, 0, QueryNotBuiltYet},
    {"choose", 0, 0, QueryNotBuiltYet},
    {"createwindow", 0, 0, QueryNotBuiltYet},
    {"crypt", 0, 0, QueryNotBuiltYet},
    {"drive", 0, 0, QueryNotBuiltYet},
    {"eval", 0, 0, QueryNotBuiltYet},
    {"filebase", 0, 0, QueryNotBuiltYet},
    {"findfile", 0, 0, QueryNotBuiltYet},
    {"filename", 0, 0, QueryNotBuiltYet},
    {"findwindow", 0, 0, QueryNotBuiltYet},
    {"findwindowwhile", 0, 0, QueryNotBuiltYet},
    {"getcaps", 0, 0, QueryNotBuiltYet},
    {"getfocus", 0, 0, QueryNotBuiltYet},
    {"getmenu", 0, 0, QueryNotBuiltYet},
    {"getsubmenu", 0, 0, QueryNotBuiltYet},
    {"getwindow", 0, 0, QueryNotBuiltYet},
    {"inifile", 0, 0, QueryNotBuiltYet},
    {"left", 0, 0, QueryNotBuiltYet},
    {"locate", 0, 0, QueryNotBuiltYet},
    {"message", 0, 0, QueryNotBuiltYet},
    {"pathname", 0, 0, QueryNotBuiltYet},
    {"readfile", 0, 0, QueryNotBuiltYet},
    {"registry", 0, 0, QueryNotBuiltYet},
    {"right", 0, 0, QueryNotBuiltYet},
    {"shortname", 0, 0, QueryNotBuiltYet},
    {"quicktime", 0, 0, QueryNotBuiltYet},
    {"appreturn", 0, 0, QueryNotBuiltYet},
    {"isadmin", 0, 0, QueryNotBuiltYet},
    {"tempfile", 0, 0, QueryNotBuiltYet},
    {"findwindowbytitle", 0, 0, QueryNotBuiltYet},
    {"shortcutpath", 0, 0, QueryNotBuiltYet},
    {"mutexexists", 0, 0, QueryNotBuiltYet},
    {"setmask", 0, 0, QueryNotBuiltYet},
    {"checkmask", 0, 0, QueryNotBuiltYet},
    {"msiproductinstalled", 0, 0, QueryNotBuiltYet},
    {"msiproductinfo", 0, 0, QueryNotBuiltYet},
}};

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

ScriptCommandTable CommandTable() { return kCommands; }
ScriptQueryTable QueryTable() { return kQueries; }
ScriptOperatorTable OperatorTable() { return kOperators; }
