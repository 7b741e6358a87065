# Course data files and text records come from outside: data lists read from a stream and
# text records read into every record class; downloaded chapter files installed, and lesson
# packs imported into a course tree they must not write outside of.
orv_fuzz(fuzz-data-list SOURCE ${CMAKE_CURRENT_SOURCE_DIR}/fuzz_data_list.cpp DEPS orv_data)
orv_fuzz(fuzz-data-text SOURCE ${CMAKE_CURRENT_SOURCE_DIR}/fuzz_data_text.cpp DEPS orv_data)
orv_fuzz(fuzz-data-install SOURCE ${CMAKE_CURRENT_SOURCE_DIR}/fuzz_data_install.cpp DEPS orv_data)
orv_fuzz(fuzz-data-pack SOURCE ${CMAKE_CURRENT_SOURCE_DIR}/fuzz_data_pack.cpp DEPS orv_data)
