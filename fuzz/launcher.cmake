# The script launcher: lines, tokens, expansion, conditions and appended scripts.
orv_fuzz(fuzz-launcher SOURCE ${CMAKE_CURRENT_SOURCE_DIR}/launcher/LauncherFuzz.cpp DEPS orv_launcher)
