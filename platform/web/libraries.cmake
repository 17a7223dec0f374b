# The libraries klvt-convert's formats read and write with, for the page:
# nlohmann-json and toml++ are headers, taken from Debian's packages as
# they are; pugixml, yaml-cpp and libplist are compiled here from Debian's
# own sources of them (`apt-get source pugixml yaml-cpp libplist`, unpacked
# with their Debian patches into KLVT_WEB_SOURCES).
set(KLVT_WEB_SOURCES "" CACHE PATH
    "folder of Debian's pugixml, yaml-cpp and libplist sources")
foreach(name pugixml yaml-cpp libplist)
  file(GLOB dir LIST_DIRECTORIES true ${KLVT_WEB_SOURCES}/${name}-[0-9]*)
  list(FILTER dir EXCLUDE REGEX "\\.(tar|dsc)")
  if(NOT dir)
    message(FATAL_ERROR "no ${name} source in KLVT_WEB_SOURCES "
            "(${KLVT_WEB_SOURCES}): run apt-get source ${name} there")
  endif()
  list(GET dir 0 source_${name})
endforeach()

add_library(web_pugixml STATIC ${source_pugixml}/src/pugixml.cpp)
target_include_directories(web_pugixml SYSTEM PUBLIC ${source_pugixml}/src)
target_compile_options(web_pugixml PRIVATE -fexceptions)

file(GLOB yaml_sources ${source_yaml-cpp}/src/*.cpp
     ${source_yaml-cpp}/src/contrib/*.cpp)
add_library(web_yaml STATIC ${yaml_sources})
target_include_directories(web_yaml SYSTEM PUBLIC ${source_yaml-cpp}/include)
target_compile_options(web_yaml PRIVATE -fexceptions -w)

set(plist_sources base64.c bplist.c bytearray.c hashtable.c plist.c
    ptrarray.c time64.c xplist.c)
list(TRANSFORM plist_sources PREPEND ${source_libplist}/src/)
add_library(web_plist STATIC ${plist_sources}
            ${source_libplist}/libcnary/node.c
            ${source_libplist}/libcnary/node_list.c)
target_include_directories(web_plist SYSTEM PUBLIC ${source_libplist}/include)
target_include_directories(web_plist PRIVATE ${source_libplist}/src
                           ${source_libplist}/libcnary/include)
target_compile_definitions(web_plist PRIVATE HAVE_STRPTIME HAVE_TM_TM_GMTOFF
  HAVE_TM_TM_ZONE HAVE_LOCALTIME_R HAVE_GMTIME_R HAVE_MEMMEM _GNU_SOURCE)
target_compile_options(web_plist PRIVATE -w)

# Debian's header-only libraries, without the rest of /usr/include (the
# host's C library headers are not emscripten's).
set(headers ${CMAKE_BINARY_DIR}/headers)
file(MAKE_DIRECTORY ${headers})
foreach(dir nlohmann toml++)
  file(CREATE_LINK /usr/include/${dir} ${headers}/${dir} SYMBOLIC)
endforeach()
add_library(web_libraries INTERFACE)
target_include_directories(web_libraries SYSTEM INTERFACE ${headers})
target_link_libraries(web_libraries INTERFACE web_pugixml web_yaml web_plist)
