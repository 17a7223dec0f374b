# The modelled PC's sources, for every build that runs the program on it.
set(KLVT_MODEL_SOURCES bios.cpp dos.cpp keyboard.cpp keyscript.cpp
    machine.cpp services.cpp)
list(TRANSFORM KLVT_MODEL_SOURCES PREPEND ${CMAKE_CURRENT_LIST_DIR}/)
