# foot 1.13, a Wayland terminal, in a headless sway whose one output is
# 80 x 25 of foot's cells (7 x 16 dots), so the tiled window is that size:
# keys through wtype, screenshots through grim. sway will not run as
# root: as root the compositor, foot and the tools run as nobody.
window_class=foot
runs_as_nobody=yes
menu_key=F10
as_user() {
  if [ "$(id -u)" = 0 ]; then
    setpriv --reuid=nobody --regid=nogroup --clear-groups "$@"
  else
    "$@"
  fi
}
# The compositor's clients find it through these.
wayland() {
  as_user env XDG_RUNTIME_DIR="$dir/run" WAYLAND_DISPLAY="$wayland_display" "$@"
}
terminal_start() {
  mkdir -m 700 "$dir/run"
  [ "$(id -u)" != 0 ] || chown nobody "$dir/run"
  # foot draws its block cursor hollow without keyboard focus, and each
  # wtype's keyboard gives focus and takes it away, so the screen after
  # klvt left matched the one before it only once the last keyboard had
  # gone (CI once waited ten seconds in vain). The underline cursor looks
  # the same either way.
  cat >"$dir/sway.conf" <<EOI
output HEADLESS-1 mode 560x400
default_border none
exec foot --config=${keep_file:-/dev/null} --override=pad=0x0 --override=cursor.style=underline $1
EOI
  chmod 644 "$dir/sway.conf"
  as_user env -i HOME="$dir/home" PATH="$PATH" LC_ALL=C.UTF-8 \
    XDG_RUNTIME_DIR="$dir/run" WLR_BACKENDS=headless \
    WLR_LIBINPUT_NO_DEVICES=1 timeout 170 sway -c "$dir/sway.conf" &
  terminal_pid=$!
}
terminal_ready() {
  within '[ -S "$dir/run/wayland-1" ] || ! kill -0 $terminal_pid' 20 &&
    kill -0 $terminal_pid 2>/dev/null ||
    skip "sway did not start: $(tail -1 "$dir/terminal.log")"
  wayland_display=wayland-1
  # foot's window is up once it has drawn something other than sway's
  # empty output.
  within 'look >/dev/null && [ "$(convert "$dir/shot.png" -format %k info:)" -gt 1 ]' 20
}
# A new wtype gives the compositor a keymap of its own; foot loses the
# first press that comes before that keymap is in (seen: only the release
# of F10 arrived), so each waits a tenth of a second first.
terminal_key() {
  case $1 in
  alt+*) wayland wtype -s 100 -M alt -k "${1#alt+}" -m alt ;;
  ?) wayland wtype -s 100 "$1" ;;
  *) wayland wtype -s 100 -k "$1" ;;
  esac
}
# foot has no menus of its own.
terminal_windows() { echo 1; }
terminal_shot() { wayland grim -t png - >"$1"; }
terminal_end() { end_terminal; }
terminal_version() { foot --version; }
# The tiled window is the output's size: it cannot be made larger.
terminal_grow() { false; }
terminal_shrink() { false; }

# klvt-convert --keep (keep.sh): the user's foot.ini, which the window
# reads then.
keep_config=.config/foot/foot.ini
keep_settings='# mine\n[main]\npad=0x0\n'
# --keep writes what --into does: the sixteen, not the background.
keep_background=no
