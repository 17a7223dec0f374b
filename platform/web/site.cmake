# Makes the folder to publish: the page's files and the module, nothing
# of the build, each beside its gzip (and, where brotli is installed,
# brotli) form where that is smaller, and the service worker that keeps
# exactly this set of them, versioned by their digest.
#   cmake -DPAGE=DIR -DMODULE=DIR -DSITE=DIR -DGZIP=PROGRAM
#         [-DBROTLI=PROGRAM] -P site.cmake
set(files index.html page.css page.js keys.js files.js touch.js colours.js
    named.js link.js manifest.webmanifest icon-192.png icon-512.png)
file(REMOVE_RECURSE ${SITE})
file(MAKE_DIRECTORY ${SITE})
foreach(name ${files})
  file(COPY ${PAGE}/${name} DESTINATION ${SITE})
endforeach()
file(COPY ${MODULE}/klvt.js ${MODULE}/klvt.wasm DESTINATION ${SITE})
list(APPEND files klvt.js klvt.wasm)

set(digests "")
set(names "")
foreach(name ${files})
  file(SHA256 ${SITE}/${name} digest)
  string(APPEND digests ${digest})
  string(APPEND names "\"${name}\", ")
endforeach()
string(SHA256 version "${digests}")
string(SUBSTRING ${version} 0 16 KLVT_SITE_VERSION)
string(REGEX REPLACE ", $" "" KLVT_SITE_FILES "${names}")
configure_file(${PAGE}/sw.js ${SITE}/sw.js @ONLY)
list(APPEND files sw.js)

# A compressed form that is not smaller (the icons) is left out.
function(compress name suffix)
  file(SIZE ${SITE}/${name} raw)
  file(SIZE ${SITE}/${name}${suffix} packed)
  if(NOT packed LESS raw)
    file(REMOVE ${SITE}/${name}${suffix})
  endif()
endfunction()
foreach(name ${files})
  execute_process(COMMAND ${GZIP} -9 -n -k ${SITE}/${name}
                  COMMAND_ERROR_IS_FATAL ANY)
  compress(${name} .gz)
  if(BROTLI)
    execute_process(COMMAND ${BROTLI} -q 11 -k ${SITE}/${name}
                    COMMAND_ERROR_IS_FATAL ANY)
    compress(${name} .br)
  endif()
endforeach()
