# The program's layers, each a library of its own that links only the
# layers under it:
#
#   entry      KlvtMain and the command-line commands
#   commands   the editor's commands and the menu tables that name them
#   desktop    the editor: layout, panels, bars, its modes, the menus' loop
#   tui        the screen primitives, the key reader and the input field
#   runtime    the text console, the arguments, the ends and the files
#   vga        the palette, the glyphs and the font, over pc.h, the seam
#   base       the texts
#
# Each layer sees the headers of the layers it links and no others: its
# include root holds only a link to its own folder, so that an include the
# wrong way fails to build. Every build of the program (the host's,
# KLVT.COM's, the fuzz targets') makes its layers with klvt_add_program.
# Without the standard include directories an #include of a standard header
# fails too, so the program stays freestanding on the host as well.
set(KLVT_PROGRAM_OPTIONS -nostdinc -nostdinc++ -fno-rtti)

set(KLVT_LAYERS base vga runtime tui desktop commands entry)
set(KLVT_LAYER_base base/text.cpp)
set(KLVT_LAYER_vga vga/font.cpp vga/glyphs.cpp vga/palette.cpp)
set(KLVT_LAYER_runtime runtime/console.cpp runtime/files.cpp
    runtime/runtime.cpp)
set(KLVT_LAYER_tui tui/keys.cpp tui/screen.cpp)
set(KLVT_LAYER_desktop desktop/bars.cpp desktop/confirm.cpp
    desktop/editor.cpp desktop/layout.cpp desktop/menus.cpp
    desktop/startup.cpp desktop/state.cpp)
set(KLVT_LAYER_commands commands/colour.cpp commands/menu_table.cpp
    commands/options.cpp commands/palette.cpp commands/palette_files.cpp
    commands/screens.cpp)
set(KLVT_LAYER_entry entry/commandline.cpp entry/entry.cpp)

# What each layer includes and links.
set(KLVT_BELOW_base)
set(KLVT_BELOW_vga base)
set(KLVT_BELOW_runtime vga base)
set(KLVT_BELOW_tui runtime vga base)
set(KLVT_BELOW_desktop tui runtime vga base)
set(KLVT_BELOW_commands desktop tui runtime vga base)
set(KLVT_BELOW_entry commands desktop tui runtime vga base)

set(KLVT_PROGRAM_DIR ${CMAKE_CURRENT_LIST_DIR})

# klvt_add_program(<prefix> USING <target> [OPTIONS <compile options>...])
# makes the libraries <prefix>_base ... <prefix>_entry, compiled with the
# options and linking <target> (the warnings and the flags of that build),
# and <prefix>_program, the whole program for a home to link.
function(klvt_add_program prefix)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "USING" "OPTIONS")
  set(roots ${CMAKE_CURRENT_BINARY_DIR}/${prefix}_layers)
  foreach(layer ${KLVT_LAYERS})
    set(target ${prefix}_${layer})
    list(TRANSFORM KLVT_LAYER_${layer} PREPEND ${KLVT_PROGRAM_DIR}/
         OUTPUT_VARIABLE sources)
    add_library(${target} STATIC ${sources})
    file(MAKE_DIRECTORY ${roots}/${layer})
    file(CREATE_LINK ${KLVT_PROGRAM_DIR}/${layer} ${roots}/${layer}/${layer}
         SYMBOLIC)
    target_include_directories(${target} PUBLIC ${roots}/${layer})
    target_compile_options(${target} PRIVATE ${KLVT_PROGRAM_OPTIONS}
                                             ${arg_OPTIONS})
    target_link_libraries(${target} PRIVATE ${arg_USING})
    foreach(below ${KLVT_BELOW_${layer}})
      target_link_libraries(${target} PRIVATE ${prefix}_${below})
    endforeach()
  endforeach()
  # A home sees every layer's headers: it calls KlvtMain and implements
  # the seam; tests look into the layers.
  add_library(${prefix}_program INTERFACE)
  set(top_down ${KLVT_LAYERS})
  list(REVERSE top_down)
  foreach(layer ${top_down})
    target_link_libraries(${prefix}_program INTERFACE ${prefix}_${layer})
  endforeach()
endfunction()
