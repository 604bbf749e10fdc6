#!/usr/bin/env bash
# Builds the Debian package from this build and looks inside: exactly the files a
# user's system should get, dependencies read off the programs, stripped programs, a
# desktop entry and metainfo that the freedesktop tools accept together with the
# icons, a sound module the installed program finds, and a demo maker that works
# from where the package puts it.
#   check-package.sh BUILD_DIR DESKTOP_ID
set -euo pipefail
build=$1
id=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() {
  echo "check-package: $*" >&2
  exit 1
}

cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1 ||
  { cat "$work/cpack.log" >&2; fail "cpack failed"; }
debs=("$work"/out/*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || fail "expected one .deb, found: ${debs[*]}"
deb=${debs[0]}

expected=(
  ./usr/bin/zorvan3-make-demo-game
  ./usr/bin/zorvan3-music-changer
  ./usr/lib/zorvan3-music-changer/converter.so
  ./usr/lib/zorvan3-music-changer/sound.so
  "./usr/share/applications/$id.desktop"
  ./usr/share/doc/zorvan3-music-changer/LICENSE
  ./usr/share/doc/zorvan3-music-changer/THIRD-PARTY-NOTICES.md
  ./usr/share/icons/hicolor/128x128/apps/zorvan3-music-changer.png
  ./usr/share/icons/hicolor/16x16/apps/zorvan3-music-changer.png
  ./usr/share/icons/hicolor/256x256/apps/zorvan3-music-changer.png
  ./usr/share/icons/hicolor/32x32/apps/zorvan3-music-changer.png
  ./usr/share/icons/hicolor/48x48/apps/zorvan3-music-changer.png
  ./usr/share/icons/hicolor/64x64/apps/zorvan3-music-changer.png
  ./usr/share/icons/hicolor/scalable/apps/zorvan3-music-changer.svg
  "./usr/share/metainfo/$id.metainfo.xml"
)
files=$(dpkg-deb --fsys-tarfile "$deb" | tar -t | grep -v '/$' | sort)
if [ "$files" != "$(printf '%s\n' "${expected[@]}" | sort)" ]; then
  diff <(printf '%s\n' "${expected[@]}" | sort) <(echo "$files") >&2 || true
  fail "the package's files differ from the expected ones (< expected, > packaged)"
fi

depends=$(dpkg-deb --field "$deb" Depends)
# libmp3lame0: the converter module encodes converted songs with LAME, and the demo
# maker its tunes. libmpg123-0, libout123-0, libtag1v5, libebur128-1: the tool's sound
# module decodes, plays, reads tags and measures with them; libavformat59,
# libavcodec59, libswresample4, libavutil57: the converter module reads songs of other
# formats with FFmpeg's; mpg123: the output modules libout123 loads.
for needed in libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6 qt6-qpa-plugins qt6-wayland libmp3lame0 \
  libmpg123-0 libout123-0 libtag1v5 libebur128-1 libavformat59 libavcodec59 libswresample4 libavutil57 mpg123; do
  # Package names hold "+" and ".", which a pattern would read as operators.
  pattern=$(sed 's/[+.]/\\&/g' <<<"$needed")
  grep -Eq "(^|, )$pattern( |,|$)" <<<"$depends" || fail "Depends lacks $needed: $depends"
done

dpkg-deb --extract "$deb" "$work/root"
for program in bin/zorvan3-music-changer bin/zorvan3-make-demo-game lib/zorvan3-music-changer/sound.so \
  lib/zorvan3-music-changer/converter.so; do
  file "$work/root/usr/$program" | grep -q ', stripped' || fail "$program is not stripped"
done

# The installed program finds its sound module by the path from its own folder: the
# test that checks so in the build, put where the installed program is, checks it
# for the package's layout and its stripped module.
cp "$build/app/program_sound_tests" "$work/root/usr/bin/"
"$work/root/usr/bin/program_sound_tests" >"$work/sound.log" 2>&1 ||
  { cat "$work/sound.log" >&2; fail "the installed program cannot load its sound module"; }
rm "$work/root/usr/bin/program_sound_tests"

desktop=$work/root/usr/share/applications/$id.desktop
grep -qx 'Exec=zorvan3-music-changer' "$desktop" || fail "the desktop entry does not start the installed program"
"$(dirname "$0")/validate.sh" "$desktop" "$work/root/usr/share/metainfo/$id.metainfo.xml" ||
  fail "the installed desktop entry or metainfo is rejected"
# The metainfo, the desktop entry it launches and the icon it names, as installed.
appstreamcli validate-tree --no-net --no-color "$work/root" >"$work/tree.log" 2>&1 ||
  { cat "$work/tree.log" >&2; fail "appstreamcli rejects the installed tree"; }

"$work/root/usr/bin/zorvan3-make-demo-game" "$work/game" >/dev/null
[ -f "$work/game/Zorvan3.exe" ] || fail "the installed demo maker made no game"
# Its tracks hold whole tunes unless a size is asked for: far more than 4 KiB.
[ "$(stat -c %s "$work/game/data/music/tovi.mus")" -gt 20000 ] || fail "the installed demo maker made no tunes"
