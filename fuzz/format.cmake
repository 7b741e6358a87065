# Format texts come from the variables files: the formatter and the reordering formatter.
orv_fuzz(fuzz-format SOURCE ${CMAKE_CURRENT_SOURCE_DIR}/format/FormatFuzz.cpp DEPS orv_framework)
