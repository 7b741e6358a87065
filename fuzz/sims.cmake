# Simulation records from the chapter data through the state engine, on the Basic manager with a
# stand-in screen and queue (the sims tests' fakes) or on the conversation variant of the engine.
# The Basic manager's half-second pause after an unusable answer returns at once here
# (plat::Sleep wrapped by the linker), so that a run of many turns does not sleep.
orv_fuzz(fuzz-sims SOURCE ${CMAKE_CURRENT_SOURCE_DIR}/sims/SimsFuzz.cpp DEPS orv_sims)
target_include_directories(fuzz-sims PRIVATE ${PROJECT_SOURCE_DIR}/tests/sims)
target_sources(fuzz-sims PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/sims/NoSleep.cpp)
target_link_options(fuzz-sims PRIVATE -Wl,--wrap=_ZN4plat5SleepEj)
