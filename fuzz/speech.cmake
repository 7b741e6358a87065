# Recogniser data from course folders and from callers: grammar files, database settings and
# scripts, and wave buffers with a leading RIFF header.
orv_fuzz(fuzz-speech-grammar SOURCE ${CMAKE_CURRENT_SOURCE_DIR}/speech/GrammarFuzz.cpp DEPS orv_plat_speech)
orv_fuzz(fuzz-speech-wave SOURCE ${CMAKE_CURRENT_SOURCE_DIR}/speech/WaveFuzz.cpp DEPS orv_plat_speech)
orv_fuzz(fuzz-speech-script SOURCE ${CMAKE_CURRENT_SOURCE_DIR}/speech/ScriptFuzz.cpp DEPS orv_plat_speech)
orv_fuzz(fuzz-speech-loadwave SOURCE ${CMAKE_CURRENT_SOURCE_DIR}/speech/LoadWaveFuzz.cpp DEPS orv_speech)
