# shellcheck shell=bash
# Shell functions for the scripts that cross-build libraries for Windows from the
# source of the very packages Debian ships for the Linux build: Debian has no such
# libraries for Windows, but its archive carries their source. Sourced, not run:
#   . "$root/scripts/lib/debian-source.sh"

# Runs apt-get on the private apt kept in WORK/apt, never on the machine's own lists.
debian_source_apt_get() {
  local apt=$1/apt
  shift
  # As root, apt would hand the downloads to its sandbox user, who cannot write to
  # this folder, and say so at every file.
  apt-get -o APT::Sandbox::User=root \
    -o Dir::Etc::SourceList=/dev/null -o Dir::Etc::SourceParts="$apt/sources" \
    -o Dir::State::Lists="$apt/lists" -o Dir::Cache="$apt/cache" "$@"
}

# Makes the private apt of WORK: source entries from the machine's own Debian
# entries, so no host is named here, and their lists read.
debian_source_prepare() {
  local work=$1
  local apt=$work/apt
  mkdir -p "$apt/lists/partial" "$apt/cache/archives/partial" "$apt/sources"
  local f
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] || continue
    awk 'BEGIN { RS = ""; ORS = "\n\n" }
         /debian-archive-keyring/ { sub(/Types:[^\n]*/, "Types: deb-src"); print }' "$f" \
      >"$apt/sources/$(basename "$f")"
  done
  if [ -f /etc/apt/sources.list ]; then
    grep -E '^deb [^#]*debian' /etc/apt/sources.list | sed 's/^deb /deb-src /' >"$apt/sources/main.list" || true
  fi
  debian_source_apt_get "$work" update -q >/dev/null
}

# Downloads the source package PACKAGE at VERSION through the private apt of WORK
# and unpacks it into the folder DEST with Debian's patches applied, so the Windows
# library is built from what the Linux one was. A fifth argument, upstream-only,
# lets a package whose Debian part the mirror lacks unpack from its original
# tarball alone: only for a package whose Debian revision patches no source.
debian_source_fetch() {
  local work=$1 package=$2 version=$3 dest=$4 fallback=${5:-}
  local download=$work/download/$package
  local log=$work/fetch-$package.log
  mkdir -p "$download" "$(dirname "$dest")"
  # apt checks each file it gets against the signed index; a file it could not get
  # is looked at below.
  (cd "$download" &&
    debian_source_apt_get "$work" source --download-only -q "$package=$version" >"$log" 2>&1) || true
  local dsc
  dsc=$(find "$download" -maxdepth 1 -name '*.dsc' | head -n 1)
  [ -n "$dsc" ] || { tail -40 "$log" >&2; return 1; }

  local sum name orig='' without_debian_part=''
  while read -r sum name; do
    case $name in *.orig.tar.*) orig=$download/$name ;; esac
    if [ -f "$download/$name" ] && sha256sum --check --status <<<"$sum  $download/$name"; then
      continue
    fi
    case $name in
      # Upstream's signature of the original tarball: only upstream's key checks it,
      # and some mirrors leave it out.
      *.asc) ;;
      *.debian.tar.*)
        if [ "$fallback" != upstream-only ]; then
          tail -40 "$log" >&2
          return 1
        fi
        without_debian_part=yes
        ;;
      *)
        tail -40 "$log" >&2
        return 1
        ;;
    esac
  done < <(awk '/^Checksums-Sha256:/ { listed = 1; next } /^[^ ]/ { listed = 0 }
                listed { print $1, $3 }' "$dsc")

  if [ -n "$without_debian_part" ]; then
    echo "$package: the mirror lacks Debian's part; unpacking the original tarball alone" >&2
    mkdir -p "$dest"
    tar -xf "$orig" -C "$dest" --strip-components=1
    return 0
  fi
  # dpkg-source warns about Debian's own patch files; only a failure is worth showing.
  (cd "$download" && dpkg-source --no-check -x "$dsc" "$dest" >>"$log" 2>&1) ||
    { tail -40 "$log" >&2; return 1; }
}

# Runs a command with its output in LOG. A build takes minutes and would look hung,
# so every 30 seconds the last line of LOG goes to standard error after LABEL; the
# scripts print only their result on standard output. On failure LOG's end is shown.
run_logged() {
  local log=$1 label=$2
  shift 2
  "$@" >"$log" 2>&1 &
  local pid=$! seconds=0
  while kill -0 "$pid" 2>/dev/null; do
    sleep 1
    if ((++seconds % 30 == 0)); then
      echo "$label: $(tail -n 1 "$log" | cut -c1-120)" >&2
    fi
  done
  if wait "$pid"; then
    return 0
  fi
  tail -40 "$log" >&2
  echo "$label failed; the whole output is in $log" >&2
  return 1
}
