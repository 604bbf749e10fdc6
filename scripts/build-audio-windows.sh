#!/usr/bin/env bash
# Builds the audio libraries for 64-bit Windows as static libraries with MinGW-w64,
# from the source of the very packages Debian ships for the Linux build: libmpg123
# and libout123 with its Windows output (mpg123), TagLib, libebur128, LAME's
# libmp3lame, and FFmpeg's libavformat, libavcodec and libswresample with just the
# audio formats a song to convert comes in.
#
# The result is cached beside the static Qt, keyed by the packages' versions and
# the build options, so later runs reuse it. Prints the libraries' prefix last;
# cmake/AudioLibraries.cmake reads it as ZMC_AUDIO_PREFIX.
#   scripts/build-audio-windows.sh   (cache: $ZMC_QT_WINDOWS_CACHE or ~/.cache/zorvan3-music-changer)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
. "$root/scripts/lib/debian-source.sh"
cache=${ZMC_QT_WINDOWS_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/zorvan3-music-changer}
toolchain=$root/cmake/mingw-w64.cmake
jobs=${ZMC_BUILD_JOBS:-$(nproc)}

# The source of each library at the version of the -dev package the Linux build uses.
source_version() {
  dpkg-query -W -f='${source:Version}' "$1"
}
mpg123_version=$(source_version libmpg123-dev)
taglib_version=$(source_version libtag1-dev)
ebur128_version=$(source_version libebur128-dev)
lame_version=$(source_version libmp3lame-dev)
ffmpeg_version=$(source_version libavformat-dev)

# The output module is linked in, as a static library cannot load one at run time.
mpg123_options=(-DBUILD_SHARED_LIBS=OFF -DCHECK_MODULES=win32 -DBUILD_PROGRAMS=OFF)
# Debian takes TagLib's UTF-8 helpers out of its source and has it use libutfcpp-dev,
# whose folder holds those headers alone.
taglib_options=(-DBUILD_SHARED_LIBS=OFF -DWITH_ZLIB=OFF -DBUILD_TESTS=OFF -DBUILD_EXAMPLES=OFF
  -DBUILD_BINDINGS=OFF "-DCMAKE_CXX_FLAGS=-isystem /usr/include/utf8cpp")
ebur128_options=(-DBUILD_SHARED_LIBS=OFF)
# LAME builds with autotools alone. Only its encoder: the program decodes with libmpg123.
lame_options=(--disable-shared --enable-static --disable-frontend --disable-decoder)
# FFmpeg under the LGPL (no --enable-gpl part is needed), reading songs from memory
# the program hands it (no protocol, no network), with only the containers, codecs
# and parsers of the audio people keep, and nothing found on the build machine by
# chance. Without x86 assembly, which would need nasm; the C code is fast enough to
# decode a song many times faster than it plays.
ffmpeg_demuxers=aac,aiff,ape,asf,caf,flac,matroska,mov,mp3,ogg,w64,wav,wv
ffmpeg_decoders=aac,aac_latm,alac,ape,flac,mp1,mp1float,mp2,mp2float,mp3,mp3float,opus,vorbis,wavpack,wmalossless,wmapro,wmav1,wmav2,adpcm_ima_wav,adpcm_ms,pcm_alaw,pcm_mulaw,pcm_f32be,pcm_f32le,pcm_f64be,pcm_f64le,pcm_s16be,pcm_s16le,pcm_s24be,pcm_s24le,pcm_s32be,pcm_s32le,pcm_s8,pcm_u8
ffmpeg_parsers=aac,flac,mpegaudio,opus,vorbis
ffmpeg_options=(--enable-static --disable-shared --disable-programs --disable-doc
  --disable-network --disable-autodetect --disable-everything --disable-x86asm
  --disable-avdevice --disable-avfilter --disable-swscale --disable-postproc --enable-swresample
  --enable-demuxer="$ffmpeg_demuxers" --enable-decoder="$ffmpeg_decoders"
  --enable-parser="$ffmpeg_parsers")

key=$(printf '%s\n' "$mpg123_version" "$taglib_version" "$ebur128_version" "$lame_version" \
  "$ffmpeg_version" "${mpg123_options[@]}" "${taglib_options[@]}" "${ebur128_options[@]}" \
  "${lame_options[@]}" "${ffmpeg_options[@]}" \
  "$(cat "$toolchain")" | sha256sum | cut -c1-12)
prefix=$cache/audio-mingw-$key

if [ -f "$prefix/.complete" ]; then
  echo "$prefix"
  exit 0
fi

# Two builds at once (a test and a script) would build into the same folders.
mkdir -p "$cache"
exec 9>"$cache/audio-mingw-$key.lock"
flock 9
if [ -f "$prefix/.complete" ]; then
  echo "$prefix"
  exit 0
fi

work=$cache/audio-work-$key
rm -rf "$work" "$prefix"
mkdir -p "$work"
say() {
  echo "audio libraries for Windows: $*" >&2
}

say "fetching Debian's source of mpg123, TagLib, libebur128, LAME and FFmpeg"
debian_source_prepare "$work"
debian_source_fetch "$work" mpg123 "$mpg123_version" "$work/src/mpg123"
debian_source_fetch "$work" taglib "$taglib_version" "$work/src/taglib"
# Debian's libebur128 1.2.6-1 patches no source (its changelog names no patch), and
# some mirrors lack its Debian part.
debian_source_fetch "$work" libebur128 "$ebur128_version" "$work/src/libebur128" upstream-only
debian_source_fetch "$work" lame "$lame_version" "$work/src/lame"
debian_source_fetch "$work" ffmpeg "$ffmpeg_version" "$work/src/ffmpeg"

# Configures, builds and installs one CMake project with the project's toolchain.
build_cmake() {
  local name=$1 source=$2
  shift 2
  local build=$work/build/$name started=$SECONDS
  say "building $name"
  run_logged "$work/$name-configure.log" "$name" \
    cmake -S "$source" -B "$build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" "$@"
  run_logged "$work/$name-build.log" "$name" cmake --build "$build" --parallel "$jobs"
  run_logged "$work/$name-install.log" "$name" cmake --install "$build"
  say "$name built in $((SECONDS - started)) s"
}

build_cmake mpg123 "$work/src/mpg123/ports/cmake" "${mpg123_options[@]}"
# The Windows output that libout123 links in; its install step leaves it out.
find "$work/build/mpg123" -name libdefaultmodule.a -exec cp {} "$prefix/lib/" \;
[ -f "$prefix/lib/libdefaultmodule.a" ] || { say "mpg123 made no libdefaultmodule.a"; exit 1; }

build_cmake TagLib "$work/src/taglib" "${taglib_options[@]}"
build_cmake libebur128 "$work/src/libebur128" "${ebur128_options[@]}"

# LAME with the compiler the toolchain file names, read from it so the two agree.
# shellcheck disable=SC2016 # ${CMAKE_C_COMPILER} is CMake's to expand
printf 'include(%s)\nmessage("${CMAKE_C_COMPILER}")\n' "$toolchain" >"$work/compiler.cmake"
cc=$(cmake -P "$work/compiler.cmake" 2>&1)
host=$("$cc" -dumpmachine)
say "building LAME"
started=$SECONDS
mkdir -p "$work/build/lame"
cd "$work/build/lame"
run_logged "$work/lame-configure.log" LAME \
  "$work/src/lame/configure" --host="$host" CC="$cc" --prefix="$prefix" "${lame_options[@]}"
run_logged "$work/lame-build.log" LAME make -j "$jobs"
run_logged "$work/lame-install.log" LAME make install
say "LAME built in $((SECONDS - started)) s"

say "building FFmpeg"
started=$SECONDS
mkdir -p "$work/build/ffmpeg"
cd "$work/build/ffmpeg"
run_logged "$work/ffmpeg-configure.log" FFmpeg \
  "$work/src/ffmpeg/configure" --target-os=mingw32 --arch=x86_64 --cross-prefix="$host-" \
  --cc="$cc" --prefix="$prefix" "${ffmpeg_options[@]}"
grep -q 'FFMPEG_LICENSE "LGPL' config.h || { say "FFmpeg is not configured under the LGPL"; exit 1; }
run_logged "$work/ffmpeg-build.log" FFmpeg make -j "$jobs"
run_logged "$work/ffmpeg-install.log" FFmpeg make install
say "FFmpeg built in $((SECONDS - started)) s"

touch "$prefix/.complete"
cd "$cache"
rm -rf "$work"
say "done: $(du -sh "$prefix" | cut -f1) in $prefix"
echo "$prefix"
