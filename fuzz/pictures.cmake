# Picture files come from resource libraries and course folders: BMP, PNG, JPEG and GIF decoding.
orv_fuzz(fuzz-pictures SOURCE ${CMAKE_CURRENT_SOURCE_DIR}/pictures/PictureFuzz.cpp DEPS orv_plat_draw)
# Icon files name the main frame's icon: a directory of DIB or PNG images.
orv_fuzz(fuzz-icons SOURCE ${CMAKE_CURRENT_SOURCE_DIR}/pictures/IconFuzz.cpp DEPS orv_plat_draw)
