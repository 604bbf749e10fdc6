#!/usr/bin/env bash
# Tries the Windows program as a user would, under Wine on a virtual X server:
# Project1.exe opens its main window with its caption and icon, takes a demo game's
# folder typed with Wine's drive Z:, lists the tracks, backs them up and restores
# them. Checks the files on disk after each step, and saves pictures of the windows.
#   scripts/try-windows.sh [FOLDER]   (pictures: FOLDER, default build-windows/try-windows)
# Needs the Windows build (scripts/build-windows.sh) and the Linux build's demo game
# maker (build/tools/make-demo-game, from scripts/test.sh; built here if missing).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
pictures=$(realpath -m "${1:-$root/build-windows/try-windows}")
program=$root/build-windows/app/Project1.exe
maker=$root/build/tools/make-demo-game
wine=/usr/lib/wine/wine64

"$root/scripts/install-deps.sh" windows
[ -f "$program" ] || { echo "try-windows: $program is missing: run scripts/build-windows.sh" >&2; exit 1; }
if [ ! -x "$maker" ]; then
  (cd "$root" && cmake --preset default >/dev/null && cmake --build --preset default --target make-demo-game >/dev/null)
fi

fail() {
  echo "try-windows: FAILED: $*" >&2
  exit 1
}

work=$(mktemp -d /tmp/zmc-try-windows.XXXXXX)
mkdir -p "$pictures"
# A prefix of its own, so the test runs' server and this one never meet. Wine draws
# the windows' frames itself (no window manager runs here), caption and icon included.
# Wine turns file names into Windows names through the locale's character set; with
# no locale set (as in many containers) that is ASCII, and names such as "über.mus"
# cannot be made at all. C.UTF-8 is in every Debian system.
export LC_ALL=C.UTF-8
export WINEPREFIX=$root/build-windows/wineprefix-try WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
xvfb=
cleanup() {
  wineserver -k >/dev/null 2>&1 || true
  [ -z "$xvfb" ] || kill "$xvfb" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

exec 3>"$work/display"
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb=$!
exec 3>&-
for _ in $(seq 50); do [ -s "$work/display" ] && break; sleep 0.2; done
[ -s "$work/display" ] || fail "the virtual X server did not start"
export DISPLAY=:$(cat "$work/display")

# The server first, its output sent away: programs it starts would hold our pipes.
wineserver -p >/dev/null 2>&1 || true
"$wine" wineboot --init >/dev/null 2>&1
"$wine" reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null 2>&1

# The demo game, and what its tracks hold before the program touches them.
game=$work/Zorvan3
music=$game/data/music
"$maker" "$game" >/dev/null
(cd "$music" && sha256sum -- *.mus) >"$work/tracks.sha256"
windows_game="Z:${game//\//\\}"

# Waits until the window of the given title is up; prints its X id.
window_named() {
  local id
  id=$(timeout 120 xdotool search --sync --onlyvisible --name "^$(printf '%s' "$1" | sed 's/[][().\\^$*+?{}|]/\\&/g')\$" |
    head -n 1) || true
  [ -n "$id" ] || fail "no window \"$1\" appeared"
  echo "$id"
}

picture() {
  xwd -silent -id "$1" | xwdtopnm 2>/dev/null | pnmtopng >"$2"
}

# Mean grey of a part of a window (0 black .. 255 white).
mean_grey() {
  local id=$1 left=$2 top=$3 width=$4 height=$5
  xwd -silent -id "$id" | xwdtopnm 2>/dev/null |
    pamcut -left "$left" -top "$top" -width "$width" -height "$height" | ppmtopgm | pamsumm -mean -brief
}

# Clicks the point x,y of the main window's client area (its designed coordinates).
click() {
  xdotool mousemove --window "$main" $((client_left + $1)) $((client_top + $2)) click 1
}

# Presses OK in the message box that answers a button; the box's picture is kept.
answer_message() {
  local box
  box=$(window_named "Zorvan3 Music Changer V.03 (Quibbed)")
  sleep 0.5
  picture "$box" "$pictures/$1.png"
  xdotool mousemove --window "$box" 20 20 key Return
  for _ in $(seq 100); do
    xdotool search --onlyvisible --name "^Zorvan3 Music Changer" >/dev/null 2>&1 || return 0
    sleep 0.1
  done
  fail "the message box did not close"
}

"$wine" "$program" >"$work/program.log" 2>&1 &

# Caption and icon.
caption="Zorvan 3 - Music Changer V.03 (Quibbed)"
main=$(window_named "$caption")
xprop -id "$main" _NET_WM_ICON | grep -q 'Icon (32 x 32)' || fail "the main window has no 32 x 32 icon"
echo "try-windows: the main window is up, titled \"$caption\", with its icon"

# The window's frame is Wine's; the client area, 518 x 438, sits inside it, the
# menu bar on top, then the panel of 417 pixels that holds the controls.
eval "$(xdotool getwindowgeometry --shell "$main")"
client_left=$(((WIDTH - 518) / 2))
client_top=$((HEIGHT - 438 - client_left))
panel_top=$((438 - 417))
list_grey() {  # the track list's inside, above its last row and left of its scroll bar
  mean_grey "$main" $((client_left + 18)) $((client_top + panel_top + 90)) 190 200
}
# The list is drawn white and empty before any folder is taken.
for _ in $(seq 100); do
  empty=$(list_grey)
  [ "${empty%.*}" -ge 240 ] && break
  sleep 0.1
done
[ "${empty%.*}" -ge 240 ] || fail "the track list is not drawn empty at start (grey $empty)"

# Step one: the demo game's folder, as Windows names it, then OK!.
click 180 $((panel_top + 44))
xdotool key ctrl+a
xdotool type --delay 30 "$windows_game"
click 456 $((panel_top + 44))
for _ in $(seq 100); do
  listed=$(list_grey)
  [ "${listed%.*}" -lt $((${empty%.*} - 10)) ] && break
  sleep 0.1
done
[ "${listed%.*}" -lt $((${empty%.*} - 10)) ] || fail "no tracks listed after OK! (grey $empty, then $listed)"
click 120 $((panel_top + 88 + 8 + 13 * 8))  # the ninth track, lupsy.mus
sleep 1
picture "$main" "$pictures/main-window.png"
echo "try-windows: $windows_game taken, its tracks listed"

# Step two: BackUp makes a copy of every track beside it.
click 376 $((panel_top + 108))
answer_message backup-message
for track in "$music"/*.mus; do
  cmp -s "$track" "${track%.mus}.bak" || fail "no whole backup copy of $(basename "$track")"
done
echo "try-windows: BackUp made $(find "$music" -name '*.bak' | wc -l) backup copies, each equal to its track"

# A track changed behind the program's back, as a switch would; Restore puts it back.
printf 'not the original' >"$music/tovi.mus"
click 376 $((panel_top + 308))
answer_message restore-message
(cd "$music" && sha256sum --quiet -c "$work/tracks.sha256") || fail "the tracks are not as they were after Restore"
echo "try-windows: Restore put every track back as it was"
echo "try-windows: pictures in $pictures"
