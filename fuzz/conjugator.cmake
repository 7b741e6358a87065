# Verb texts and sample templates come from course files and downloaded lessons.
orv_fuzz(fuzz-conjugator SOURCE ${CMAKE_CURRENT_SOURCE_DIR}/exercises/ConjugatorFuzz.cpp DEPS orv_exercises)
