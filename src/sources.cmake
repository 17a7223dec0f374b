# The program's sources and the flags every build of it takes: the host
# library (klvt_program), KLVT.COM (platform/dos) and the fuzz targets all
# compile this one list. Without the standard include directories an
# #include of a standard header fails to build, so the program stays
# freestanding on the host too.
file(GLOB KLVT_PROGRAM_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/*/*.cpp)
set(KLVT_PROGRAM_OPTIONS -nostdinc -nostdinc++ -fno-rtti)
