# Resource data, the program's resource source and course data groups.
orv_fuzz(fuzz-animation-header SOURCE ${CMAKE_CURRENT_SOURCE_DIR}/resources/AnimationHeaderFuzz.cpp DEPS orv_resources)
orv_fuzz(fuzz-sound-header     SOURCE ${CMAKE_CURRENT_SOURCE_DIR}/resources/SoundHeaderFuzz.cpp     DEPS orv_resources)
orv_fuzz(fuzz-string-resource  SOURCE ${CMAKE_CURRENT_SOURCE_DIR}/resources/StringResourceFuzz.cpp  DEPS orv_resources)
orv_fuzz(fuzz-palette-file     SOURCE ${CMAKE_CURRENT_SOURCE_DIR}/resources/PaletteFileFuzz.cpp     DEPS orv_resources)
orv_fuzz(fuzz-resource-source  SOURCE ${CMAKE_CURRENT_SOURCE_DIR}/resources/ResourceSourceFuzz.cpp  DEPS orv_plat_controls)
orv_fuzz(fuzz-data-group       SOURCE ${CMAKE_CURRENT_SOURCE_DIR}/DataGroupFuzz.cpp                 DEPS orv_data)
