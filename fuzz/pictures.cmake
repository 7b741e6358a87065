# Picture files come from resource libraries and course folders: BMP, PNG, JPEG and GIF decoding.
orv_fuzz(fuzz-pictures SOURCE ${CMAKE_CURRENT_SOURCE_DIR}/pictures/PictureFuzz.cpp DEPS orv_plat_draw)
