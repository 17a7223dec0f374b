# klvt_codes' sources, by name, for the main build and the convert fuzz
# build alike.
set(KLVT_CODES_SOURCES ${CMAKE_CURRENT_LIST_DIR}/pc_colors.cpp
                       ${CMAKE_CURRENT_LIST_DIR}/cp437.cpp
                       ${CMAKE_CURRENT_LIST_DIR}/hex.cpp
                       ${CMAKE_CURRENT_LIST_DIR}/konsole_colors.cpp
                       ${CMAKE_CURRENT_LIST_DIR}/pc_keys.cpp)
