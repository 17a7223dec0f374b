# The modelled PC's sources, by name, for klvt_model and any other build
# of the model (the fuzz targets): a new file is one more line here.
set(KLVT_MODEL_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/bios.cpp
  ${CMAKE_CURRENT_LIST_DIR}/dos.cpp
  ${CMAKE_CURRENT_LIST_DIR}/keyboard.cpp
  ${CMAKE_CURRENT_LIST_DIR}/keyscript.cpp
  ${CMAKE_CURRENT_LIST_DIR}/machine.cpp
  ${CMAKE_CURRENT_LIST_DIR}/services.cpp
)
