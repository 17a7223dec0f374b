#!/bin/sh
# Random walks of KLVT.COM in DOSBox against the modelled PC: each walk is
# a seeded script of actions through the desktop (the chooser and the
# bars, every menu item with what it asks for, Save and Load of a few
# names, the exit question answered no, short presses of Alt), typed into
# DOSBox with xdotool, the keys between two Alts in one burst faster than
# the program draws. After every step the whole screen must be klvt-run's
# picture after the same keys (klvt-run --com KLVT.COM --png), in the
# 5-6-5 colour DOSBox draws in; at the walk's end the desktop is left with
# Esc and y, and the .pl files KLVT.COM wrote on DOSBox's drive, and the
# DAC as PROBE.COM reads it back, must be klvt-run's; klvt-run's own build
# of the program must end the same walk alike. Each walk starts from the
# DAC and font the walk before left, on the model as in DOSBox.
# Usage: klvt_dosbox_walk.sh KLVT.COM klvt-run PROBE.COM [WALKS [SEED [ACTIONS]]]
#   WALKS walks (default 2) with the seeds SEED, SEED + 1, ... (default 1),
#   of ACTIONS actions each (default 12).
set -eu
com=$1
run=$2
probe_com=$3
walks=${4:-2}
first_seed=${5:-1}
actions=${6:-12}
limit=$((30 + walks * actions * 5))
here=$(dirname "$0")
. "$here/dosbox_session.sh"

# --- the walks -----------------------------------------------------------
# walk_steps SEED: one step a line, "Alt" or a burst of klvt-run key names
# (a character as "c"). Its own random numbers (Park and Miller's), so that
# a seed makes the same walk with any awk.
walk_steps() {
  awk -v seed="$1" -v actions="$actions" '
    function rnd(n) { x = (x * 16807) % 2147483647; return int(x / 2147483647 * n) }
    function pick(s, a, k) { k = split(s, a, " "); return a[rnd(k) + 1] }
    # A character as "c", "_" as Space.
    function typed(t, i, c, o) {
      for (i = 1; i <= length(t); i++) {
        c = substr(t, i, 1)
        o = o (c == "_" ? " Space" : " \"" c "\"") }
      return o }
    function times(k, n, o) { while (n-- > 0) o = o " " k; return o }
    # At most ten keys a burst: the BIOS keeps fifteen.
    function burst(keys, k, n, i, o) {
      n = split(keys, k, " ")
      for (i = 1; i <= n; i++) {
        o = o (o == "" ? "" : " ") k[i]
        if (i % 10 == 0 || i == n) { print o; o = "" } } }
    # Now and then a name DOS takes otherwise than a host would: in
    # capitals, empty, with a second dot, a blank or a wildcard, a device,
    # eight letters, or an arrow key (a capital letter in the field).
    function name(names) {
      if (rnd(6) == 0) return " Esc"
      if (rnd(3) == 0) {
        names = pick("A KL a.b . a_b _a nul con abcdefgh a* - ^ a+ a;b [")
        if (names == "-") return " Enter"
        if (names == "^") return " \"a\" Up Enter" }
      else names = pick(names)
      return typed(names) " Enter" }
    function value(v) {
      if (rnd(8) == 0) return " Esc \"n\"" value()
      v = pick("12 63 0 7 40 99 x 6")
      return typed(v) " Enter" (v == "99" || v == "x" ? value() : "") }
    function target() {
      return times(pick("Up Down"), rnd(5)) (rnd(5) == 0 ? " Tab" : "") " Enter" }
    function command(m, i) {
      if (m == 1 && i == 1) return name("a b kl zz")
      if (m == 1 && i == 2) return name("a b kl")
      if (m == 1 && i == 6) return " " pick("\"n\" Space Enter")
      if (m == 2 && i == 3) return value() value() value()
      if (m == 2 && (i == 4 || i == 5)) return target()
      if (m == 3 && i == 1 || m == 4) return " Space"
      if (m == 3 && i == 2) return target()
      return "" }
    BEGIN {
      x = seed % 2147483646 + 1
      split("6 6 4 1", items, " ")
      for (a = 0; a < actions; a++) {
        kind = rnd(20)
        if (kind < 11) {
          # Load and Save a third of the time, so that a walk has files.
          m = rnd(4) + 1; i = rnd(items[m]) + 1
          if (rnd(3) == 0) { m = 1; i = rnd(2) + 1 }
          print "Alt"
          burst(times("Right", m - 1) times("Down", i - 1) " Enter" command(m, i))
        } else if (kind < 16) {
          # The chooser and the bars.
          burst(" " pick("Up Down Left Right Tab Home End PgUp PgDn Enter" \
                         " Space Backspace Ins Del F1 \"n\" \"5\"") \
                times(pick("Up Down Left Right Tab"), rnd(4)) \
                times(pick("Right Left \"5\" Down"), rnd(4)))
        } else if (kind < 19) {
          print "Alt"
          keys = times(pick("Right Left Up Down"), rnd(4) + 1)
          if (rnd(2)) burst(keys " Esc")
          else { burst(keys); print "Alt" }
        } else burst("Esc \"" pick("n N") "\"")
      }
    }'
}

# The keysym that xdotool presses for a klvt-run key name.
keysym() {
  case $1 in
    Enter) echo Return ;;
    Esc) echo Escape ;;
    Backspace) echo BackSpace ;;
    Space) echo space ;;
    PgUp) echo Prior ;;
    PgDn) echo Next ;;
    Ins) echo Insert ;;
    Del) echo Delete ;;
    '"*"') echo asterisk ;;
    '"."') echo period ;;
    '"+"') echo plus ;;
    '";"') echo semicolon ;;
    '"["') echo bracketleft ;;
    \"?\") echo "$1" | tr -d '"' ;;
    *) echo "$1" ;;
  esac
}

# model SCRIPT PNG [OPTIONS...]: klvt-run --com KLVT.COM with the walk's
# starting state and an empty folder ($dir/m), after SCRIPT; its exit code
# in $model_code (0 when the program ended, 124 when it waits for keys).
model() {
  script=$1
  png=$2
  shift 2
  rm -rf "$dir/m" "$dir/pc"
  mkdir "$dir/m"
  [ ! -f "$dir/start" ] || cp "$dir/start" "$dir/pc"
  model_code=0
  "$run" --com "$com" --state "$dir/pc" --dir "$dir/m" --keys "$script" \
    --png "$png" "$@" >"$dir/model.out" 2>&1 || model_code=$?
  case $model_code in
    0 | 124) ;;
    *) fail "klvt-run ended with $model_code after: $script
$(cat "$dir/model.out")" ;;
  esac
}

# The files of a folder, "name bytes-in-hexadecimal" a line, the names in
# small letters: DOSBox keeps DOS's capitals on the host.
files_of() {
  for f in "$1"/* "$1"/.[!.]*; do
    [ -f "$f" ] || continue
    printf '%s %s\n' "$(basename "$f" | tr 'A-Z' 'a-z')" "$(od -An -v -tx1 "$f" | tr -d ' \n')"
  done | sort
}

# The DAC of the sixteen colours as klvt-run --dac prints it, from
# PROBE.COM's line.
probe_dac() {
  tr -d '\r' <"$1" | awk '{ for (i = 1; i < NF; i++) if ($i == "dac") d = i
    for (n = 0; n < 16; n++) { v = $(d + 1 + n)
      r = 0; g = 0; b = 0
      for (k = 1; k <= 6; k++) {
        h = index("0123456789ABCDEF", substr(v, k, 1)) - 1
        if (k <= 2) r = r * 16 + h; else if (k <= 4) g = g * 16 + h; else b = b * 16 + h }
      print n, r, g, b } }'
}

# walk NUMBER SEED
walk() {
  number=$1
  seed=$2
  folder=W$number
  walk_steps "$seed" >"$dir/steps"
  echo "walk $number, seed $seed: $(tr '\n' '|' <"$dir/steps")"
  type_line "cd \\$folder"
  type_line "\\KLVT"
  script=
  model "" "$dir/model.png"
  screen_shows "walk seed $seed, the desktop as it starts" pixels_match "$dir/model.png" 25
  step=0
  while read -r keys; do
    step=$((step + 1))
    script="$script $keys"
    if [ "$keys" = Alt ]; then
      # Short presses, down to a tenth of a second: the program, waiting
      # for keys, looks at Alt all the time.
      case $((step % 3)) in
        0) alt 0.1 ;;
        1) alt 0.2 ;;
        2) alt 0.3 ;;
      esac
    else
      syms=
      set -f
      set -- $keys
      set +f
      for key in "$@"; do syms="$syms $(keysym "$key")"; done
      timeout 5 xdotool key --delay 15 $syms
    fi
    # No comparison catches a burst that leaves the screen as it was
    # before the program has taken all of it: the next Alt waits a moment.
    # After an Enter it waits out the program's own waits (" File Error
    # !!!" stands for a second), which the screen may not show: the walk
    # may have given the text the colour of its background.
    case " $keys " in
      *" Enter "*) sleep 1.2 ;;
      *) sleep 0.4 ;;
    esac
    model "$script" "$dir/model.png"
    screen_shows "walk seed $seed, step $step ($keys) of:$script" \
      pixels_match "$dir/model.png" 25
  done <"$dir/steps"

  # The end: Esc and y until the model's program ends.
  ending=
  for try in 1 2 3 4; do
    ending="$ending Esc \"y\""
    model "$script$ending" "$dir/model.png" --dac
    [ "$model_code" -ne 0 ] || break
  done
  [ "$model_code" -eq 0 ] || fail "walk seed $seed: no end after$ending"
  grep -E '^[0-9]+ [0-9]+ [0-9]+ [0-9]+$' "$dir/model.out" >"$dir/model.dac"
  files_of "$dir/m" >"$dir/model.files"
  cp "$dir/pc" "$dir/next"
  set -f
  set -- $ending
  set +f
  syms=
  for key in "$@"; do syms="$syms $(keysym "$key")"; done
  timeout 5 xdotool key --delay 100 $syms
  # The prompt may not show: the walk may have given colours 0 and 7 one
  # value. What is typed once the screen is cleared waits for DOS.
  wait_for "end of the desktop (walk seed $seed)" 15 cleared

  dac_file=$dir/c/DAC$number.TXT
  type_line "\\PROBE \\DAC$number.TXT"
  wait_for "DAC$number.TXT from PROBE.COM" 10 '[ -s "$dac_file" ]'
  probe_dac "$dac_file" >"$dir/seen.dac"
  cmp -s "$dir/seen.dac" "$dir/model.dac" ||
    fail "walk seed $seed: the DAC in DOSBox (left) is not the model's (right):
$(paste "$dir/seen.dac" "$dir/model.dac")"
  files_of "$dir/c/$folder" >"$dir/seen.files"
  cmp -s "$dir/seen.files" "$dir/model.files" ||
    fail "walk seed $seed: the files in DOSBox differ from the model's:
$(diff "$dir/seen.files" "$dir/model.files")"

  # klvt-run's own build of the program, the same walk.
  rm -rf "$dir/h" "$dir/hpc"
  mkdir "$dir/h"
  [ ! -f "$dir/start" ] || cp "$dir/start" "$dir/hpc"
  "$run" --state "$dir/hpc" --dir "$dir/h" --keys "$script$ending" \
    --png "$dir/host.png" --dac >"$dir/host.out" 2>&1 ||
    fail "klvt-run's own build ended with $? (walk seed $seed)"
  grep -E '^[0-9]+ [0-9]+ [0-9]+ [0-9]+$' "$dir/host.out" >"$dir/host.dac"
  cmp -s "$dir/host.dac" "$dir/model.dac" && cmp -s "$dir/host.png" "$dir/model.png" &&
    [ "$(files_of "$dir/h")" = "$(cat "$dir/model.files")" ] ||
    fail "walk seed $seed: klvt-run's own build ends differently from KLVT.COM"
  mv "$dir/next" "$dir/start"
  type_line "cd \\"
  echo "ok: walk $number, seed $seed, $step steps, $(wc -l <"$dir/seen.files") files"
}

cp "$com" "$dir/c/KLVT.COM"
cp "$probe_com" "$dir/c/PROBE.COM"
# The folders exist before DOSBox starts: it need not see them come.
n=1
while [ "$n" -le "$walks" ]; do
  mkdir "$dir/c/W$n"
  n=$((n + 1))
done
dosbox_up
started=$(date +%s)
wait_for "DOS prompt" 15 prompt_alone
n=1
while [ "$n" -le "$walks" ]; do
  walk "$n" $((first_seed + n - 1))
  n=$((n + 1))
done
echo "klvt dosbox walks: $walks passed in $(($(date +%s) - started)) s of DOSBox"
