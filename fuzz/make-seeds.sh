#!/usr/bin/env bash
# Makes the seed corpora of the fuzz targets that read sound files, as committed
# under fuzz/corpus: mpeg/ (the frame walk and the lossless gain), foreign-format/,
# id3v2-tags/ and songs/ (the converter's reading). Each seed is a few frames or a
# tag, well under 8 KB (a FLAC song a little over, as FLAC files carry 8 KB of
# padding for tags to come), so that the
# fuzzers start from every kind of file a player may pick: MPEG-1, 2 and 2.5, Layers
# I, II and III, every channel mode, with and without CRC, constant, variable and
# free bit rates, tags at both ends, and files cut short.
#
# Needs Debian's sox, lame, twolame and ffmpeg (apt-get install sox lame twolame
# ffmpeg) and python3; Layer I frames, which no encoder in Debian makes, and the tags are made
# byte by byte. Running it again makes the same files, and keeps the inputs the
# fuzzers found (found-*) beside them.
#   fuzz/make-seeds.sh
set -euo pipefail
corpus=$(cd "$(dirname "$0")" && pwd)/corpus
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mpeg=$corpus/mpeg
foreign=$corpus/foreign-format
tags=$corpus/id3v2-tags
songs=$corpus/songs
mkdir -p "$mpeg" "$foreign" "$tags" "$songs"

# A fifth of a second of two tones, at each rate the encoders are given; without
# dither, which would make other bytes each time.
tone() {
  sox -D -q -n -r "$1" -c "$2" -b 16 "$work/tone-$1-$2.wav" synth 0.2 sine 440 sine 660 gain -6
  echo "$work/tone-$1-$2.wav"
}

# lame <seed name> <rate> <channels> <lame options>...
mp3() {
  local name=$1 rate=$2 channels=$3
  shift 3
  lame --quiet --noreplaygain "$@" "$(tone "$rate" "$channels")" "$mpeg/$name"
}

mp3 l3-mpeg1-joint-cbr128.mp3 44100 2 -b 128 -m j
mp3 l3-mpeg1-stereo-crc.mp3 48000 2 -b 160 -m s -p
mp3 l3-mpeg1-dual-channel.mp3 44100 2 -b 96 -m d
mp3 l3-mpeg1-mono-32k.mp3 32000 1 -b 48 -m m
mp3 l3-mpeg1-no-info-frame.mp3 44100 2 -b 64 -t
mp3 l3-mpeg1-vbr.mp3 44100 2 -V 5
mp3 l3-mpeg1-vbr-crc-mono.mp3 44100 1 -V 2 -p -m m
mp3 l3-mpeg1-free-format.mp3 44100 2 --freeformat -b 200
mp3 l3-mpeg1-free-format-crc-mono.mp3 32000 1 --freeformat -b 72 -p -m m
mp3 l3-mpeg2-mono-22k.mp3 22050 1 -b 32 -m m
mp3 l3-mpeg2-stereo-crc-24k.mp3 24000 2 -b 64 -m s -p
mp3 l3-mpeg2-joint-vbr-16k.mp3 16000 2 -V 6 -m j
mp3 l3-mpeg25-mono-8k.mp3 8000 1 -b 16 -m m
mp3 l3-mpeg25-joint-11k.mp3 11025 2 -b 32 -m j
mp3 l3-mpeg25-stereo-crc-12k.mp3 12000 2 -b 24 -m s -p
mp3 l3-id3v2-front.mp3 44100 2 -b 64 --id3v2-only --tt "Copper Sky" --ta "Artist"
mp3 l3-id3v1-end.mp3 44100 2 -b 64 --id3v1-only --tt "Copper Sky" --ta "Artist"
mp3 l3-id3v2-and-id3v1.mp3 22050 1 -b 24 -m m --add-id3v2 --tt "Copper Sky" --ta "Artist"

# twolame <seed name> <rate> <channels> <twolame options>...
mp2() {
  local name=$1 rate=$2 channels=$3
  shift 3
  twolame --quiet "$@" "$(tone "$rate" "$channels")" "$mpeg/$name"
}

mp2 l2-mpeg1-stereo.mp2 44100 2 -b 128 -m s
mp2 l2-mpeg1-joint-crc.mp2 48000 2 -b 160 -m j -p
mp2 l2-mpeg1-dual-channel.mp2 32000 2 -b 128 -m d
mp2 l2-mpeg1-mono.mp2 44100 1 -b 64 -m m
mp2 l2-mpeg2-mono-24k.mp2 24000 1 -b 32 -m m
mp2 l2-mpeg2-stereo-crc-16k.mp2 16000 2 -b 48 -m s -p

python3 - "$mpeg" "$foreign" "$tags" <<'PY'
import struct, sys, zlib

mpeg, foreign, tags = sys.argv[1:4]

def write(folder, name, data):
    with open(f"{folder}/{name}", "wb") as f:
        f.write(data)

def read(name):
    with open(f"{mpeg}/{name}", "rb") as f:
        return f.read()

# Layer I: no encoder of Debian's makes it. Frames of silence (no subband given
# any bits) after a header of the given bytes, `size` bytes each.
def layer1(second, third, fourth, size, count):
    frame = bytes([0xFF, second, third, fourth]) + bytes(size - 4)
    return frame * count

# MPEG-1, 32 kbit/s at 32 kHz: 48 bytes; stereo, then mono with CRC.
write(mpeg, "l1-mpeg1-stereo-32k.mp1", layer1(0xFF, 0x18, 0x00, 48, 8))
write(mpeg, "l1-mpeg1-mono-crc.mp1", layer1(0xFE, 0x18, 0xC0, 48, 8))
# MPEG-2, 32 kbit/s at 16 kHz: 96 bytes; joint stereo, padded every other frame.
write(mpeg, "l1-mpeg2-joint-16k.mp1",
      (layer1(0xF7, 0x18, 0x40, 96, 1) + layer1(0xF7, 0x1A, 0x40, 100, 1)) * 4)

synchsafe = lambda n: bytes((n >> s) & 0x7F for s in (21, 14, 7, 0))

def frame(version, name, body, flags=b"\x00\x00"):
    if version == 2:
        return name + len(body).to_bytes(3, "big") + body
    return name + (len(body).to_bytes(4, "big") if version == 3 else synchsafe(len(body))) + flags + body

def text_frame(version, name, latin1):
    return frame(version, name, b"\x00" + latin1)

def tag(version, frames, flags=0):
    return b"ID3" + bytes([version, 0, flags]) + synchsafe(len(frames)) + frames

def ape_tag():
    item = struct.pack("<II", 5, 0) + b"Title\x00Words"
    header = lambda flags: b"APETAGEX" + struct.pack("<IIII", 2000, len(item) + 32, 1, flags) + bytes(8)
    return header(0xA0000000) + item + header(0x80000000)

def id3v1():
    return b"TAG" + b"Copper Sky".ljust(30, b"\0") + b"Artist".ljust(30, b"\0") + bytes(30 + 4 + 30) + b"\xFF"

def lyrics3():
    body = b"LYRICSBEGININD0000200"
    return body + str(len(body)).zfill(6).encode() + b"LYRICS200"

# Where the frames of an MPEG-1 Layer III file at a constant bit rate start.
def frame_offsets(data):
    kbps = [0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320]
    rates = [44100, 48000, 32000]
    offsets, at = [], 0
    while at + 4 <= len(data) and data[at] == 0xFF:
        offsets.append(at)
        at += 144000 * kbps[data[at + 2] >> 4] // rates[(data[at + 2] >> 2) & 3] + ((data[at + 2] >> 1) & 1)
    return offsets

cbr = read("l3-mpeg1-joint-cbr128.mp3")
crc = read("l3-mpeg1-stereo-crc.mp3")
crc_frames = frame_offsets(crc)
write(mpeg, "l3-ape-lyrics3-id3v1.mp3", cbr[:1500] + ape_tag() + lyrics3() + id3v1())
second = text_frame(4, b"TPE1", b"Two")
write(mpeg, "l3-two-id3v2-tags.mp3", tag(3, text_frame(3, b"TIT2", b"One")) + tag(4, second, 0x10) +
      b"3DI\x04\x00\x10" + synchsafe(len(second)) + cbr[:1200])
# Cut short: inside the last frame's side information, and inside its CRC.
write(mpeg, "l3-cut-in-side-information.mp3", crc[:crc_frames[2] + 20])
write(mpeg, "l3-cut-in-crc-before-id3v1.mp3", crc[:crc_frames[1] + 5] + id3v1())
# Damage along the way, padding at the end, and a file of another format after it.
write(mpeg, "l3-damaged-frame.mp3", cbr[:800] + bytes(4) + cbr[804:1600])
write(mpeg, "l3-zero-padded.mp3", cbr[:1200] + bytes(600))
write(mpeg, "l3-then-layer2.mp3", cbr[:1300] + read("l2-mpeg1-stereo.mp2")[:1300])
# Free-format frames whose size, learnt from mono frames, is too short for the
# side information of the stereo frame and the CRC frame after them.
mono_free = b"\xFF\xFB\x00\xC0" + b"\x5A" * 17
write(mpeg, "l3-free-format-short-frames.mp3",
      mono_free * 2 + b"\xFF\xFB\x00\x00" + b"\x5A" * 17 + b"\xFF\xFA\x00\xC0" + b"\x5A" * 17 + id3v1())

# The first bytes of files of other formats, as the check sniffs them.
write(foreign, "wav", b"RIFF\x24\x08\x00\x00WAVEfmt \x10\x00\x00\x00\x01\x00\x02\x00\x44\xAC\x00\x00"
      b"\x10\xB1\x02\x00\x04\x00\x10\x00data\x00\x08\x00\x00" + bytes(64))
write(foreign, "ogg", b"OggS\x00\x02" + bytes(20) + b"\x01\x1E\x01vorbis" + bytes(23))
write(foreign, "flac", b"fLaC\x00\x00\x00\x22" + bytes(34))
write(foreign, "flac-after-id3v2", tag(3, text_frame(3, b"TIT2", b"Song")) + b"fLaC\x80\x00\x00\x22" + bytes(34))
write(foreign, "mp4", b"\x00\x00\x00\x20ftypM4A \x00\x00\x00\x00M4A mp42isom" + bytes(8))
write(foreign, "text", "Playlist:\r\n\tTrack 1 \u2013 Copper Sky\n".encode())
write(foreign, "mp3-start", cbr[:512])
write(foreign, "binary", bytes(range(256)))

# ID3v2 tags of every version, text encoding and flag that TagLib reads.
frames3 = text_frame(3, b"TIT2", b"Copper Sky") + text_frame(3, b"TPE1", b"Artist")
frames4 = text_frame(4, b"TIT2", b"Copper Sky") + text_frame(4, b"TPE1", b"Artist")
write(tags, "v22-latin1", tag(2, text_frame(2, b"TT2", b"Copper Sky") + text_frame(2, b"TP1", b"Artist")))
write(tags, "v23-latin1-padded", tag(3, frames3 + bytes(64)))
write(tags, "v23-utf16", tag(3, frame(3, b"TIT2", b"\x01\xFF\xFEC\x00o\x00p\x00p\x00\x00\x00") +
                          text_frame(3, b"TPE1", b"Artist")))
write(tags, "v24-utf8", tag(4, frame(4, b"TIT2", b"\x03T\xC3\xB6ne\x00Two") + text_frame(4, b"TPE1", b"Artist")))
write(tags, "v24-utf16be", tag(4, frame(4, b"TPE1", b"\x02\x00A\x00r\x00t")))
write(tags, "v24-footer", b"ID3\x04\x00\x10" + synchsafe(len(frames4)) + frames4 + b"3DI\x04\x00\x10" +
      synchsafe(len(frames4)))
# The whole tag unsynchronised: a zero after each 0xFF that a sync could follow.
write(tags, "v23-unsynchronised",
      tag(3, (text_frame(3, b"TIT2", b"\xFF\xE0 sync") + frames3).replace(b"\xFF\xE0", b"\xFF\x00\xE0"), 0x80))
write(tags, "v24-frame-unsynchronised",
      tag(4, frame(4, b"TIT2", synchsafe(5) + b"\x00\xFF\x00\xE0ab", b"\x00\x03") + text_frame(4, b"TPE1", b"Artist")))
write(tags, "v23-extended-header", tag(3, b"\x00\x00\x00\x06" + bytes(6) + frames3, 0x40))
write(tags, "v24-extended-header", tag(4, synchsafe(6) + b"\x01\x00" + frames4, 0x40))
for version, flags, claim in ((3, b"\x00\x80", lambda n: n.to_bytes(4, "big")), (4, b"\x00\x09", synchsafe)):
    content = b"\x00Copper Sky"
    packed = claim(len(content)) + zlib.compress(content, 9)
    write(tags, f"v2{version}-compressed-title",
          tag(version, frame(version, b"TIT2", packed, flags) + text_frame(version, b"TPE1", b"Artist")))
# A title that inflates to 7 MB, far past what the read inflates.
packed = (7 << 20).to_bytes(4, "big") + zlib.compress(b"\x00" + b"A" * (7 << 20), 9)
write(tags, "v23-compressed-title-inflates-far",
      tag(3, frame(3, b"TIT2", packed, b"\x00\x80") + text_frame(3, b"TPE1", b"Artist")))
write(tags, "v23-itunes-v22-frames", tag(3, frame(3, b"TT2\x00", b"\x00One")))
write(tags, "v23-comment-and-picture",
      tag(3, frames3 + frame(3, b"COMM", b"\x00eng\x00A note") +
          frame(3, b"APIC", b"\x00image/png\x00\x03\x00\x89PNG\r\n\x1a")))
write(tags, "v23-user-text-and-date",
      tag(3, frame(3, b"TXXX", b"\x00key\x00val") + text_frame(3, b"TYER", b"1999") + text_frame(3, b"TDAT", b"3112")))
write(tags, "lame-id3v2", read("l3-id3v2-front.mp3")[:2048])
PY

# A 25th of a second of a song in each container and codec the converter reads,
# tagged, made by ffmpeg without its own version in the bytes.
# [seconds=S] song <seed name> <channel layout> <rate> <ffmpeg output options>...
song() {
  local name=$1 layout=$2 rate=$3
  shift 3
  ffmpeg -nostdin -v error -y -f lavfi -i "aevalsrc=0.2*sin(2*PI*440*t)|0.2*sin(2*PI*660*t):c=stereo:s=$rate:d=${seconds:-0.04}" \
    -af "aformat=channel_layouts=$layout" -fflags +bitexact -flags:a +bitexact -map_metadata -1 \
    -metadata title="Copper Sky" -metadata artist=Artist "$@" "$songs/$name"
}
song flac-16.flac stereo 8000 -c:a flac -sample_fmt s16
song flac-24-mono.flac mono 16000 -c:a flac -sample_fmt s32 -bits_per_raw_sample 24
song vorbis.ogg stereo 44100 -c:a libvorbis -q:a 0
song opus.opus stereo 48000 -c:a libopus -b:a 24k
song aac.m4a stereo 44100 -c:a aac -b:a 32k
song alac.m4a stereo 44100 -c:a alac
song float.wav stereo 22050 -c:a pcm_f32le
# AIFF keeps the artist in its author chunk.
song s24.aiff mono 16000 -c:a pcm_s24be -metadata author=Artist
song surround.flac 5.1 8000 -c:a flac
# WMA's decoder holds back its first block: a longer song leaves it some sound.
seconds=0.3 song wma.wma mono 8000 -c:a wmav2 -b:a 24k
song mp2.mka stereo 32000 -c:a mp2 -b:a 64k
song adpcm.wav mono 8000 -c:a adpcm_ms
song wavpack.wv stereo 22050 -c:a wavpack
song alaw.caf mono 8000 -c:a pcm_alaw

ls -l "$mpeg" "$foreign" "$tags" | awk '$5 > 8192 { print "seed over 8 KB: " $0; bad = 1 } END { exit bad }'
ls -l "$songs" | awk '$5 > 12288 { print "song seed over 12 KB: " $0; bad = 1 } END { exit bad }'
du -sh "$corpus"
