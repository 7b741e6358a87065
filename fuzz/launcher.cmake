# The script launcher: lines, tokens, expansion, conditions and appended scripts.
orv_fuzz(fuzz-launcher SOURCE ${CMAKE_CURRENT_SOURCE_DIR}/launcher/LauncherFuzz.cpp DEPS orv_launcher)
# Its own command line and the arguments of the text-only commands and queries.
orv_fuzz(fuzz-launcher-arguments SOURCE ${CMAKE_CURRENT_SOURCE_DIR}/launcher/ArgumentsFuzz.cpp DEPS orv_launcher)
