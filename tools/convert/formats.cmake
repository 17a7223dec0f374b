# klvt_formats' sources, by name, for the main build and the fuzz build
# alike: each format is one file under formats/, named after it
# (windows_terminal.cpp is the format windows-terminal), then what the
# formats share. A new format is listed here and in format_table.cpp.
set(KLVT_FORMAT_FILES
    ${CMAKE_CURRENT_LIST_DIR}/formats/alacritty.cpp
    ${CMAKE_CURRENT_LIST_DIR}/formats/alacritty_yaml.cpp
    ${CMAKE_CURRENT_LIST_DIR}/formats/base16.cpp
    ${CMAKE_CURRENT_LIST_DIR}/formats/base16_shell.cpp
    ${CMAKE_CURRENT_LIST_DIR}/formats/base24.cpp
    ${CMAKE_CURRENT_LIST_DIR}/formats/cosmic_term.cpp
    ${CMAKE_CURRENT_LIST_DIR}/formats/foot.cpp
    ${CMAKE_CURRENT_LIST_DIR}/formats/gnome_terminal.cpp
    ${CMAKE_CURRENT_LIST_DIR}/formats/gogh.cpp
    ${CMAKE_CURRENT_LIST_DIR}/formats/itermcolors.cpp
    ${CMAKE_CURRENT_LIST_DIR}/formats/kitty.cpp
    ${CMAKE_CURRENT_LIST_DIR}/formats/konsole.cpp
    ${CMAKE_CURRENT_LIST_DIR}/formats/mintty.cpp
    ${CMAKE_CURRENT_LIST_DIR}/formats/osc4.cpp
    ${CMAKE_CURRENT_LIST_DIR}/formats/pantheon.cpp
    ${CMAKE_CURRENT_LIST_DIR}/formats/pl.cpp
    ${CMAKE_CURRENT_LIST_DIR}/formats/ptyxis.cpp
    ${CMAKE_CURRENT_LIST_DIR}/formats/setvtrgb.cpp
    ${CMAKE_CURRENT_LIST_DIR}/formats/terminal_app.cpp
    ${CMAKE_CURRENT_LIST_DIR}/formats/tilix.cpp
    ${CMAKE_CURRENT_LIST_DIR}/formats/wezterm.cpp
    ${CMAKE_CURRENT_LIST_DIR}/formats/windows_terminal.cpp
    ${CMAKE_CURRENT_LIST_DIR}/formats/xresources.cpp
)
set(KLVT_FORMATS_SOURCES ${KLVT_FORMAT_FILES}
    ${CMAKE_CURRENT_LIST_DIR}/format_table.cpp
    ${CMAKE_CURRENT_LIST_DIR}/palette.cpp
    ${CMAKE_CURRENT_LIST_DIR}/text_lines.cpp
    ${CMAKE_CURRENT_LIST_DIR}/gtk_color.cpp
    ${CMAKE_CURRENT_LIST_DIR}/dconf_values.cpp
    ${CMAKE_CURRENT_LIST_DIR}/color_text.cpp
    ${CMAKE_CURRENT_LIST_DIR}/yaml_file.cpp
    ${CMAKE_CURRENT_LIST_DIR}/toml_file.cpp
    ${CMAKE_CURRENT_LIST_DIR}/palette_name.cpp
)
