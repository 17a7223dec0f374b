# klvt_formats' sources, by name, for the main build and the fuzz build
# alike: each format is one file under formats/, named after it
# (windows_terminal.cpp is the format windows-terminal), then what the
# formats share. A new format is listed here and in format_table.cpp.
set(KLVT_FORMAT_FILES
    ${CMAKE_CURRENT_LIST_DIR}/formats/alacritty.cpp
    ${CMAKE_CURRENT_LIST_DIR}/formats/alacritty_yaml.cpp
    ${CMAKE_CURRENT_LIST_DIR}/formats/base16.cpp
    ${CMAKE_CURRENT_LIST_DIR}/formats/base24.cpp
    ${CMAKE_CURRENT_LIST_DIR}/formats/electerm.cpp
    ${CMAKE_CURRENT_LIST_DIR}/formats/foot.cpp
    ${CMAKE_CURRENT_LIST_DIR}/formats/freebsd_vt.cpp
    ${CMAKE_CURRENT_LIST_DIR}/formats/ghostty.cpp
    ${CMAKE_CURRENT_LIST_DIR}/formats/gogh.cpp
    ${CMAKE_CURRENT_LIST_DIR}/formats/itermcolors.cpp
    ${CMAKE_CURRENT_LIST_DIR}/formats/kitty.cpp
    ${CMAKE_CURRENT_LIST_DIR}/formats/konsole.cpp
    ${CMAKE_CURRENT_LIST_DIR}/formats/lxterminal.cpp
    ${CMAKE_CURRENT_LIST_DIR}/formats/mobaxterm.cpp
    ${CMAKE_CURRENT_LIST_DIR}/formats/osc4.cpp
    ${CMAKE_CURRENT_LIST_DIR}/formats/osc_p.cpp
    ${CMAKE_CURRENT_LIST_DIR}/formats/pl.cpp
    ${CMAKE_CURRENT_LIST_DIR}/formats/putty.cpp
    ${CMAKE_CURRENT_LIST_DIR}/formats/rio.cpp
    ${CMAKE_CURRENT_LIST_DIR}/formats/setvtrgb.cpp
    ${CMAKE_CURRENT_LIST_DIR}/formats/vhs.cpp
    ${CMAKE_CURRENT_LIST_DIR}/formats/vscode.cpp
    ${CMAKE_CURRENT_LIST_DIR}/formats/terminator.cpp
    ${CMAKE_CURRENT_LIST_DIR}/formats/termite.cpp
    ${CMAKE_CURRENT_LIST_DIR}/formats/termux.cpp
    ${CMAKE_CURRENT_LIST_DIR}/formats/tilda.cpp
    ${CMAKE_CURRENT_LIST_DIR}/formats/wayst.cpp
    ${CMAKE_CURRENT_LIST_DIR}/formats/wezterm.cpp
    ${CMAKE_CURRENT_LIST_DIR}/formats/windows_terminal.cpp
    ${CMAKE_CURRENT_LIST_DIR}/formats/xfce4_terminal.cpp
    ${CMAKE_CURRENT_LIST_DIR}/formats/xresources.cpp
    ${CMAKE_CURRENT_LIST_DIR}/formats/xrdb.cpp
)
set(KLVT_FORMATS_SOURCES ${KLVT_FORMAT_FILES}
    ${CMAKE_CURRENT_LIST_DIR}/format_table.cpp
    ${CMAKE_CURRENT_LIST_DIR}/palette.cpp
    ${CMAKE_CURRENT_LIST_DIR}/text_lines.cpp
    ${CMAKE_CURRENT_LIST_DIR}/color_text.cpp
    ${CMAKE_CURRENT_LIST_DIR}/gdk_color.cpp
    ${CMAKE_CURRENT_LIST_DIR}/key_lines.cpp
    ${CMAKE_CURRENT_LIST_DIR}/yaml_file.cpp
    ${CMAKE_CURRENT_LIST_DIR}/toml_file.cpp
    ${CMAKE_CURRENT_LIST_DIR}/json_file.cpp
    ${CMAKE_CURRENT_LIST_DIR}/palette_name.cpp
)
