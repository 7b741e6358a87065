# Movie files: the FFmpeg-backed decoder with its demuxer whitelist and picture size limit.
orv_fuzz(fuzz-movie SOURCE ${CMAKE_CURRENT_SOURCE_DIR}/fuzz_movie.cpp DEPS orv_plat_movie)
