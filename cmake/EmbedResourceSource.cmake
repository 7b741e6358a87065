# cmake -DSOURCE=<file.rsrc> -DOUTPUT=<file.cpp> [-DSYMBOL=<name>] -P EmbedResourceSource.cmake
# Writes a C++ file that defines kProgramResourceSource (or SYMBOL), the resource source's text as
# a wide raw string literal (the text is UTF-8; the compiler makes it wide).
if(NOT DEFINED SYMBOL)
  set(SYMBOL kProgramResourceSource)
endif()
file(READ ${SOURCE} text)
string(FIND "${text}" ")orv_rsrc\"" clash)
if(NOT clash EQUAL -1)
  message(FATAL_ERROR "${SOURCE} contains the literal's closing sequence")
endif()
file(WRITE ${OUTPUT}.new "// Made by cmake/EmbedResourceSource.cmake from ${SOURCE}; do not edit.\n"
  "extern const wchar_t ${SYMBOL}[];\n"
  "const wchar_t ${SYMBOL}[] = LR\"orv_rsrc(${text})orv_rsrc\";\n")
file(COPY_FILE ${OUTPUT}.new ${OUTPUT} ONLY_IF_DIFFERENT)
file(REMOVE ${OUTPUT}.new)
