# Storage and resource parsers: compound files, archives, name indexes, resource headers.
orv_fuzz(fuzz-compound        SOURCE ${CMAKE_CURRENT_SOURCE_DIR}/FuzzCompound.cpp       DEPS orv_plat_storage)
orv_fuzz(fuzz-archive         SOURCE ${CMAKE_CURRENT_SOURCE_DIR}/FuzzArchive.cpp        DEPS orv_plat_storage)
orv_fuzz(fuzz-name-index      SOURCE ${CMAKE_CURRENT_SOURCE_DIR}/FuzzNameIndex.cpp      DEPS orv_resources)
orv_fuzz(fuzz-resource-header SOURCE ${CMAKE_CURRENT_SOURCE_DIR}/FuzzResourceHeader.cpp DEPS orv_resources)
