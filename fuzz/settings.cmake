# Settings read from files: the variables files, INI files and the registry store.
orv_fuzz(fuzz-variables SOURCE ${CMAKE_CURRENT_SOURCE_DIR}/settings/VariablesFuzz.cpp DEPS orv_framework)
orv_fuzz(fuzz-profile SOURCE ${CMAKE_CURRENT_SOURCE_DIR}/settings/ProfileFuzz.cpp DEPS orv_plat_core)
orv_fuzz(fuzz-registry SOURCE ${CMAKE_CURRENT_SOURCE_DIR}/settings/RegistryFuzz.cpp DEPS orv_plat_core)
