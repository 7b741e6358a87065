# Pages come from the network: parse, layout and drawing of any bytes under the network limits,
# the same bytes standing for every style sheet and picture the page names.
orv_fuzz(fuzz-browser-page SOURCE ${CMAKE_CURRENT_SOURCE_DIR}/browser/PageFuzz.cpp DEPS orv_plat_browser)
# Links come from pages: any page address and link text, resolved and checked.
orv_fuzz(fuzz-browser-address SOURCE ${CMAKE_CURRENT_SOURCE_DIR}/browser/AddressFuzz.cpp DEPS orv_plat_browser)
