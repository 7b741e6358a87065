# Sound and picture data from the resource libraries: the WAVE parser, the IMA ADPCM and MPEG
# audio decoders, and the taf and BMP frame readers.
orv_fuzz(fuzz-decoders-wav SOURCE ${CMAKE_CURRENT_SOURCE_DIR}/fuzz_decoders_wav.cpp DEPS orv_resources)
orv_fuzz(fuzz-decoders-adpcm SOURCE ${CMAKE_CURRENT_SOURCE_DIR}/fuzz_decoders_adpcm.cpp DEPS orv_resources)
orv_fuzz(fuzz-decoders-mp3 SOURCE ${CMAKE_CURRENT_SOURCE_DIR}/fuzz_decoders_mp3.cpp DEPS orv_resources)
orv_fuzz(fuzz-decoders-picture SOURCE ${CMAKE_CURRENT_SOURCE_DIR}/fuzz_decoders_picture.cpp DEPS orv_resources)
