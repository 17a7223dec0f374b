#!/bin/sh
# klvt-convert --keep in one terminal of the matrix, end to end: a palette
# kept for the terminal, in a HOME whose settings file for it holds lines
# of the user's own, then a new window of the terminal (a new process)
# started with that HOME shows the kept colours:
#   kept     the user's lines are all still there, each as it was
#   again    a second keep replaces the first: the new window shows the
#            second palette
#   undo     --keep --undo gives back the user's file byte for byte (for
#            dconf: every key of the profile as it was)
#   sixteen  the new window's colours 0 to 15 are the second palette's:
#            asked with OSC 4 where the terminal answers, else seen in a
#            screenshot of a block in each
#   background  the window's background is the palette's (colour 0, as a
#            .pl's DOS screen shows it)
#   running  the first palette kept again while the window is up: the
#            window follows (shows it within ten seconds), or stays as it
#            was until a new window (new-window), as klvt-convert says
# The terminal's part, TERMINAL.sh beside this file, says how the
# terminal starts (keep_run where the matrix's terminal_run reads no
# settings of the user's) and gives the user's file: keep_config, a path
# under HOME, or "dconf" with keep_schema and keep_setting (a key and
# value of the default profile's), and keep_settings, its lines (printf's
# format). keep_sixteen=no: the terminal has no place for the sixteen;
# keep_background=no: klvt-convert keeps none for it; keep_osc4=no: its
# answers to OSC 4 are not the colours it shows; keep_follows=yes: its
# running windows take a kept palette at once.
#   keep.sh TERMINAL KLVT_CONVERT OUT
set -eu
export LC_ALL=C.UTF-8
terminal=$1
klvt_convert=$(realpath "$2")
out=$3
here=$(cd "$(dirname "$0")" && pwd)
fail() { echo "FAIL ($terminal --keep): $*"; exit 1; }
skip() { echo "skipped ($terminal --keep): $*"; exit 77; }
mkdir -p "$out"
expect() { :; }
keep_config=
keep_sixteen=yes
keep_background=yes
keep_osc4=yes
keep_follows=no
. "$here/$terminal.sh"
[ -n "$keep_config" ] || skip "klvt-convert keeps no colours for it"
type keep_run >/dev/null 2>&1 || keep_run() { terminal_run "$@"; }

dir=$(mktemp -d)
chmod 755 "$dir"
mkdir "$dir/home" "$dir/steps"
chmod 777 "$dir/steps"
if [ -n "${runs_as_nobody:-}" ] && [ "$(id -u)" = 0 ]; then
  mkdir "$dir/bin"
  cp "$here/../convert/osc4_ask.sh" "$dir/bin"
  osc4_ask=$dir/bin/osc4_ask.sh
else
  osc4_ask=$here/../convert/osc4_ask.sh
fi
terminal_pid=
holder=
end_terminal() {
  [ -n "$terminal_pid" ] || return 0
  pkill -P "$terminal_pid" 2>/dev/null || kill "$terminal_pid" 2>/dev/null || true
  (sleep 10 && pkill -KILL -P "$terminal_pid"; kill -KILL "$terminal_pid") \
    >/dev/null 2>&1 &
  wait "$terminal_pid" 2>/dev/null || true
  kill $! 2>/dev/null || true
}
trap '[ -z "$holder" ] || kill "$holder" 2>/dev/null || true
  terminal_end; rm -rf "$dir"' EXIT
export HOME="$dir/home"
export XDG_CONFIG_HOME="$HOME/.config" XDG_DATA_HOME="$HOME/.local/share"
export XDG_CACHE_HOME="$HOME/.cache" XDG_STATE_HOME="$HOME/.local/state"
within() {
  deadline=$(($(date +%s) + $2))
  until eval "$1"; do
    [ "$(date +%s)" -lt $deadline ] || return 1
    sleep 0.05
  done
}
look() { terminal_shot "$dir/shot.png" 2>/dev/null; }

# Two palettes of sixteen colours no terminal has by default, each colour
# unlike the others: the first kept, then the second over it.
palette() {
  n=0
  while [ $n -lt 16 ]; do
    printf 'color%d #%02x%02x%02x\n' $n $((($1 + n * 13) % 256)) \
      $((($1 * 3 + 200 - n * 11) % 256)) $((($1 + 40 + n * 7) % 256))
    n=$((n + 1))
  done
}
palette 17 >"$dir/first.conf"
palette 101 >"$dir/second.conf"
# "n rrggbb" lines, as osc4_ask.sh writes them.
wanted() { sed 's/^color\([0-9]*\) #/\1 /' "$1"; }

# The services the terminal needs (its X server, the session bus that
# dconf answers on) come first: dconf's settings are kept through them.
type terminal_services >/dev/null 2>&1 && terminal_services
# An X server forgets the resources xrdb gave it when its last client
# leaves: one stays connected until the window is up.
holder=
if [ -n "${DISPLAY:-}" ]; then
  xprop -root -spy >/dev/null 2>&1 &
  holder=$!
fi
profile() {
  gsettings list-recursively "$keep_schema" 2>/dev/null | sort
}
if [ "$keep_config" = dconf ]; then
  gsettings set "$keep_schema" $keep_setting ||
    skip "gsettings cannot keep settings here"
  profile >"$dir/user"
else
  mkdir -p "$(dirname "$HOME/$keep_config")"
  printf "$keep_settings" >"$HOME/$keep_config"
  cp "$HOME/$keep_config" "$dir/user"
fi
# The user's settings now, against what they were: the same (same), or
# with lines of klvt-convert's added or replaced but none of the user's
# changed or gone (kept). For dconf the profile's keys, of which only
# colour keys may differ.
compare() {
  if [ "$keep_config" = dconf ]; then
    profile >"$dir/now"
    cmp -s "$dir/user" "$dir/now" && { echo same; return; }
    differing=$(diff "$dir/user" "$dir/now" | sed -n 's/^[<>] [^ ]* \([^ ]*\) .*/\1/p' |
      grep -v -e color -e palette -e colors-set -e same-as-fg | sort -u)
    [ -z "$differing" ] && echo kept || echo "changed:$differing"
  else
    cmp -s "$dir/user" "$HOME/$keep_config" && { echo same; return; }
    [ -z "$(diff "$dir/user" "$HOME/$keep_config" | grep '^<')" ] &&
      echo kept || echo changed
  fi
}

results=
result() {
  [ "$2" = "$3" ] && verdict=ok || verdict=FAILED
  results="$results$(printf '%-10s %-10s %-10s %s' "$1" "$2" "$3" "$verdict")
"
  [ $verdict = ok ] || failed=yes
}
failed=

keep() {
  "$klvt_convert" "$1" --keep --terminal "$terminal" >"$dir/keep.out" \
    2>"$dir/keep.err" || fail "--keep: $(cat "$dir/keep.err")"
}
keep "$dir/first.conf"
result kept kept "$(compare)"
keep "$dir/second.conf"
"$klvt_convert" --keep --undo --terminal "$terminal" 2>"$dir/undo.err" ||
  fail "--keep --undo: $(cat "$dir/undo.err")"
result undo same "$(compare)"
# Kept again for the window; undo keeps what the first keep found.
keep "$dir/first.conf"
keep "$dir/second.conf"
cp "$dir/keep.err" "$out/$terminal-keep.err"

cat >"$dir/inner.sh" <<EOF
sh '$osc4_ask' '$dir/steps/osc4'
clear
for row in 1 2 3; do
  for n in 0 1 2 3 4 5 6 7; do printf '\033[4%dm        ' \$n; done
  printf '\033[0m\n'
done
for row in 1 2 3; do
  for n in 0 1 2 3 4 5 6 7; do printf '\033[10%dm        ' \$n; done
  printf '\033[0m\n'
done
: >'$dir/steps/shown'
sleep 100
EOF
chmod 644 "$dir/inner.sh"
if [ -n "${window_class:-}" ] && type x11_ready >/dev/null 2>&1; then
  keep_run "sh $dir/inner.sh" >"$dir/terminal.log" 2>&1 &
  terminal_pid=$!
else
  # A terminal of its own start (foot's compositor) reads the file named.
  keep_file=$HOME/$keep_config terminal_start "sh $dir/inner.sh" \
    >"$dir/terminal.log" 2>&1
fi
terminal_ready || fail "no window; the terminal said: $(cat "$dir/terminal.log")"
within '[ -e "$dir/steps/shown" ]' 30 || fail "the window did not show the blocks"
sleep 1
look || fail "no screenshot"
cp "$dir/shot.png" "$out/$terminal-keep.png"

# How many pixels of the screenshot are the colour rrggbb.
pixels() {
  convert "$dir/shot.png" -alpha off -fuzz 1% -fill black +opaque "#$1" \
    -fill white -opaque "#$1" -colorspace gray \
    -format '%[fx:int(mean*w*h+0.5)]' info:
}
# The sixteen: "osc4" or "seen" (the way they were read) where all are
# the second palette's.
if [ "$keep_sixteen" = no ]; then
  want=not-kept got=not-kept
elif [ "$keep_osc4" = yes ] &&
  [ "$(wc -l <"$dir/steps/osc4" 2>/dev/null || echo 0)" = 16 ]; then
  want=osc4 got=osc4
  wanted "$dir/second.conf" | cmp -s - "$dir/steps/osc4" ||
    got="osc4:$(wanted "$dir/second.conf" | diff - "$dir/steps/osc4" |
      sed -n 's/^> //p' | head -3 | tr ' \n' '=,')"
else
  want=seen got=seen
  while read -r n color; do
    [ "$(pixels "$color")" -ge 500 ] || got="$got,unseen:$n"
  done <<EOF
$(wanted "$dir/second.conf")
EOF
fi
result sixteen "$want" "$got"
# Below the blocks and the cursor, away from the edges.
width=$(identify -format %w "$dir/shot.png")
height=$(identify -format %h "$dir/shot.png")
background=$(convert "$dir/shot.png" -alpha off \
  -format "%[hex:p{$((width * 6 / 10)),$((height * 8 / 10))}]" info: |
  tr A-F a-f | cut -c1-6)
if [ "$keep_background" = no ]; then
  result background not-kept not-kept
else
  result background "$(wanted "$dir/second.conf" | sed -n 's/^0 //p')" \
    "$background"
fi

# The sixteen of the palette in $1 all in the screenshot.
all_seen() {
  while read -r n color; do
    [ "$(pixels "$color")" -ge 500 ] || return 1
  done <<EOF
$(wanted "$1")
EOF
}
keep "$dir/first.conf"
grep -q 'running windows show it at once' "$dir/keep.err" && says=follows ||
  says=new-window
if within 'look && all_seen "$dir/first.conf"' 10; then
  got=follows
else
  got=new-window
fi
cp "$dir/shot.png" "$out/$terminal-keep-running.png"
[ "$keep_follows" = yes ] && want=follows || want=new-window
result running "$want" "$got"
result said "$want" "$says"

{
  echo "$terminal --keep"
  printf '%-10s %-10s %-10s %s\n' check expected got verdict
  printf '%s' "$results"
} | tee "$out/$terminal-keep.txt"
[ -z "$failed" ] || fail "see the table"
echo "klvt-convert --keep for $terminal: passed"
