#!/usr/bin/env bash
# Synthesise every sound of the game into assets/sounds/ with SoX.
#
# Usage: tools/make_sounds.sh [OUT_DIR]      (default: assets/sounds next to this folder)
#
# Effects are mono 22050 Hz 16-bit WAV; the level music is a 12.8 s loop (150 bpm, 8 bars) as
# OGG Vorbis, 44100 Hz mono, and so is the 16 s menu theme (120 bpm, 8 bars). SoX runs with -R
# (repeatable random numbers) and -D (no dither), so running this twice gives identical files.
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
out="${1:-$here/../assets/sounds}"
mkdir -p "$out"
out="$(cd "$out" && pwd)"
work="$(mktemp -d)"
trap '[ -n "${KEEP_WORK:-}" ] && echo "kept $work" || rm -rf "$work"' EXIT

command -v sox >/dev/null || { echo "make_sounds.sh: sox is not installed (apt-get install sox)" >&2; exit 1; }

SOX=(sox -R -D -V1)
FX=(-r 22050 -c 1 -b 16)

# gen FILE EFFECTS... : synthesise from nothing at the effect format (the format goes on the null
# input; put after it, SoX would synthesise at 48 kHz and resample)
gen() { local f="$1"; shift; "${SOX[@]}" "${FX[@]}" -n "$f" "$@"; }
# finish NAME INPUT PEAK_DB : normalise and write the effect
finish() { "${SOX[@]}" "$2" "${FX[@]}" "$out/$1.wav" highpass 30 norm "$3"; }  # highpass: no DC from narrow pulses

# --- effects -----------------------------------------------------------------------------------
# jump: quick rising square chirp
gen "$work/jump.wav" synth 0.19 square 300:860 0 0 30 fade q 0.004 0.19 0.1 lowpass 5000
finish jump "$work/jump.wav" -4

# land: soft low thump with a puff of dust
gen "$work/land_a.wav" synth 0.11 sine 120:45 fade q 0.002 0.11 0.08
gen "$work/land_b.wav" synth 0.07 brownnoise fade q 0.002 0.07 0.06 lowpass 700
"${SOX[@]}" -m -v 1 "$work/land_a.wav" -v 0.6 "$work/land_b.wav" "$work/land.wav"
finish land "$work/land.wav" -5

# coin: the classic two-note ding
gen "$work/coin_a.wav" synth 0.075 square B5 0 0 50 fade q 0.002 0.075 0.01
gen "$work/coin_b.wav" synth 0.32 square E6 0 0 50 fade q 0.002 0.32 0.28
"${SOX[@]}" "$work/coin_a.wav" "$work/coin_b.wav" "$work/coin.wav" lowpass 6000
finish coin "$work/coin.wav" -6

# stomp: falling square "boink" over a short crunch
gen "$work/stomp_a.wav" synth 0.16 square 560:120 0 0 40 fade q 0.002 0.16 0.1
gen "$work/stomp_b.wav" synth 0.05 whitenoise fade q 0.001 0.05 0.045 lowpass 2500
"${SOX[@]}" -m -v 1 "$work/stomp_a.wav" -v 0.5 "$work/stomp_b.wav" "$work/stomp.wav"
finish stomp "$work/stomp.wav" -4

# hurt: buzzy falling sawtooth with a fast wobble
gen "$work/hurt.wav" synth 0.32 sawtooth 460:170 fade q 0.003 0.32 0.15 tremolo 24 70 lowpass 3500
finish hurt "$work/hurt.wav" -4

# death: sad descending notes ending in a sagging wobble
gen "$work/death_1.wav" synth 0.12 square B4 0 0 50 fade q 0.003 0.12 0.03
gen "$work/death_2.wav" synth 0.12 square F4 0 0 50 fade q 0.003 0.12 0.03
gen "$work/death_3.wav" synth 0.12 square D4 0 0 50 fade q 0.003 0.12 0.03
gen "$work/death_4.wav" synth 0.5 square 262:196 0 0 50 fade q 0.003 0.5 0.35 tremolo 7 60
"${SOX[@]}" "$work/death_"{1,2,3,4}.wav "$work/death.wav" lowpass 4000
finish death "$work/death.wav" -4

# checkpoint: bright rising arpeggio, square with a triangle an octave up
i=0
for n in C5 E5 G5; do
  gen "$work/cp_$i.wav" synth 0.075 square "$n" 0 0 25 synth 0.075 triangle mix "$n" fade q 0.002 0.075 0.02
  i=$((i + 1))
done
gen "$work/cp_$i.wav" synth 0.34 square C6 0 0 25 synth 0.34 triangle mix C6 fade q 0.002 0.34 0.3
"${SOX[@]}" "$work/cp_"{0,1,2,3}.wav "$work/checkpoint.wav" lowpass 6000
finish checkpoint "$work/checkpoint.wav" -4

# win: short fanfare, melody over a harmony a third below, 1.5 s
win_track() { # FILE WAVE NOTE:SECONDS...
  local f="$1" wave="$2" parts=() k=0 tok
  shift 2
  for tok in "$@"; do
    local n="${tok%%:*}" d="${tok##*:}"
    gen "$work/w_${f}_$k.wav" synth "$d" "$wave" "$n" fade q 0.003 "$d" "$(awk "BEGIN{print $d*0.5}")"
    parts+=("$work/w_${f}_$k.wav")
    k=$((k + 1))
  done
  "${SOX[@]}" "${parts[@]}" "$work/$f.wav"
}
win_track win_hi square G4:0.12 C5:0.12 E5:0.12 G5:0.24 E5:0.12 G5:0.78
win_track win_lo triangle E4:0.12 G4:0.12 C5:0.12 E5:0.24 C5:0.12 E5:0.78
gen "$work/win_bass.wav" synth 0.72 triangle C3 fade q 0.005 0.72 0.2 synth 0.72 sine mix G3 pad 0 0.78
"${SOX[@]}" -m -v 0.55 "$work/win_hi.wav" -v 0.5 "$work/win_lo.wav" -v 0.4 "$work/win_bass.wav" \
  "$work/win.wav" lowpass 6000 fade q 0 1.5 0.4
finish win "$work/win.wav" -3

# click: tiny interface tick
gen "$work/click.wav" synth 0.03 sine 1900 fade q 0.001 0.03 0.026
finish click "$work/click.wav" -8

# splash: a burst of water as the character drops into deep water
gen "$work/splash_a.wav" synth 0.35 pinknoise fade q 0.004 0.35 0.3 lowpass 1800 highpass 200
gen "$work/splash_b.wav" synth 0.18 sine 700:260 fade q 0.002 0.18 0.15
"${SOX[@]}" -m -v 1 "$work/splash_a.wav" -v 0.4 "$work/splash_b.wav" "$work/splash.wav"
finish splash "$work/splash.wav" -5

# swim: a stroke, two quick rising bubbles
gen "$work/swim_a.wav" synth 0.06 sine 380:900 fade q 0.002 0.06 0.03
gen "$work/swim_b.wav" synth 0.09 sine 520:1300 fade q 0.002 0.09 0.06
"${SOX[@]}" "$work/swim_a.wav" "$work/swim_b.wav" "$work/swim.wav" lowpass 4000
finish swim "$work/swim.wav" -7

# --- music loop ----------------------------------------------------------------------------------
# 150 bpm: an eighth note is 0.2 s = 8820 samples at 44100 Hz, so every track is sample-exact and
# the 64-eighth loop joins without a click. No echo or reverb, nothing rings past the loop end.
MR=(-r 44100 -c 1 -b 16)
E=8820

mnote() { # FILE NOTE|r EIGHTHS WAVE DUTY SUSTAIN(0-1)
  local f="$1" n="$2" len=$(($3 * E)) wave="$4" duty="$5"
  if [ "$n" = r ]; then
    "${SOX[@]}" "${MR[@]}" -n "$f" trim 0 "${len}s"
  else
    local rel=$(awk "BEGIN{printf \"%d\", $len*(1-$6*0.5)}")
    "${SOX[@]}" "${MR[@]}" -n "$f" synth "${len}s" "$wave" "$n" 0 0 "$duty" fade q 80s "${len}s" "${rel}s"
  fi
}

track() { # NAME WAVE DUTY SUSTAIN NOTE:EIGHTHS...
  local name="$1" wave="$2" duty="$3" sus="$4" parts=() k=0 tok
  shift 4
  for tok in "$@"; do
    mnote "$work/${name}_$k.wav" "${tok%%:*}" "${tok##*:}" "$wave" "$duty" "$sus"
    parts+=("$work/${name}_$k.wav")
    k=$((k + 1))
  done
  "${SOX[@]}" "${parts[@]}" "$work/$name.wav"
}

# C - Am - F - G, twice; the last bar rests so the loop lands back on bar 1.
track melody square 25 0.6 \
  E5:1 G5:1 C6:2 B5:1 G5:1 E5:2 \
  A5:1 C6:1 E6:2 D6:1 C6:1 A5:2 \
  F5:1 A5:1 C6:2 A5:1 F5:1 A5:1 C6:1 \
  B5:2 D6:1 B5:1 G5:2 r:2 \
  E5:1 G5:1 C6:2 E6:1 D6:1 C6:2 \
  C6:1 B5:1 A5:2 E5:2 A5:2 \
  F5:1 A5:1 C6:1 F6:1 D6:2 B5:2 \
  C6:3 G5:1 E5:2 r:2

bass=()
for bar in "C3 C4" "A2 A3" "F2 F3" "G2 G3" "C3 C4" "A2 A3" "F2 F3 G2 G3" "C3 C4"; do
  set -- $bar
  if [ $# -eq 2 ]; then
    for _ in 1 2 3 4; do bass+=("$1:1" "$2:1"); done
  else
    bass+=("$1:1" "$2:1" "$1:1" "$2:1" "$3:1" "$4:1" "$3:1" "$4:1")
  fi
done
track bass triangle 50 0.7 "${bass[@]}"

# drums: kick on 1 and 3, snare on 2 and 4, closed hat on the off-beats
# (fade cuts the audio at its stop position; pad + trim put each hit back in a full eighth)
slot=(pad 0 "${E}s" trim 0 "${E}s")
"${SOX[@]}" "${MR[@]}" -n "$work/kick.wav" synth "${E}s" sine 150:42 fade q 20s 5300s 5000s "${slot[@]}"
"${SOX[@]}" "${MR[@]}" -n "$work/snare.wav" synth "${E}s" whitenoise synth "${E}s" triangle mix 190 \
  fade q 20s 4400s 4300s bandpass 1800 1.2 "${slot[@]}"
"${SOX[@]}" "${MR[@]}" -n "$work/hat.wav" synth "${E}s" whitenoise fade q 10s 1300s 1250s highpass 7000 \
  "${slot[@]}"
drums=()
for _ in $(seq 8); do
  drums+=("$work/kick.wav" "$work/hat.wav" "$work/snare.wav" "$work/hat.wav")
  drums+=("$work/kick.wav" "$work/hat.wav" "$work/snare.wav" "$work/hat.wav")
done
"${SOX[@]}" "${drums[@]}" "$work/drums.wav"

"${SOX[@]}" -m -v 0.42 "$work/melody.wav" -v 0.5 "$work/bass.wav" -v 0.32 "$work/drums.wav" \
  "$work/music.wav" highpass 30 lowpass 10000 norm -2
"${SOX[@]}" "$work/music.wav" -C 4 "$out/music_level.ogg"

# --- menu theme ----------------------------------------------------------------------------------
# Calmer than the level: 120 bpm, so an eighth is 0.25 s = 11025 samples, 8 bars of F, Dm, Bb, C
# (16 s). Triangle melody, soft square arpeggio, sine bass, hat and a light kick; sample-exact like
# the level loop, so it joins without a click.
E=11025

track m_melody triangle 50 0.8 \
  A5:2 C6:2 F6:3 E6:1 \
  D6:2 A5:2 F5:3 r:1 \
  D6:2 C6:2 Bb5:2 A5:1 G5:1 \
  G5:3 A5:1 C6:4 \
  A5:2 C6:2 F6:3 G6:1 \
  F6:2 E6:1 D6:1 A5:4 \
  Bb5:2 D6:2 C6:2 Bb5:1 G5:1 \
  F5:6 r:2

arp=()
for chord in "F4 A4 C5 A4" "D4 F4 A4 F4" "Bb3 D4 F4 D4" "C4 E4 G4 E4" \
             "F4 A4 C5 A4" "D4 F4 A4 F4" "Bb3 D4 F4 D4" "C4 E4 G4 C5"; do
  set -- $chord
  for _ in 1 2; do arp+=("$1:1" "$2:1" "$3:1" "$4:1"); done
done
track m_arp square 12 0.3 "${arp[@]}"

m_bass=()
for root in F2 D2 Bb1 C2 F2 D2 Bb1 C2; do m_bass+=("$root:3" "$root:1" "$root:2" "$root:2"); done
track m_bass sine 50 0.8 "${m_bass[@]}"

slot=(pad 0 "${E}s" trim 0 "${E}s")
"${SOX[@]}" "${MR[@]}" -n "$work/m_kick.wav" synth "${E}s" sine 120:45 fade q 20s 6000s 5600s "${slot[@]}"
"${SOX[@]}" "${MR[@]}" -n "$work/m_hat.wav" synth "${E}s" whitenoise fade q 10s 1200s 1150s highpass 8000 \
  "${slot[@]}"
"${SOX[@]}" "${MR[@]}" -n "$work/m_rest.wav" trim 0 "${E}s"
m_drums=()
for _ in $(seq 8); do
  m_drums+=("$work/m_kick.wav" "$work/m_hat.wav" "$work/m_rest.wav" "$work/m_hat.wav")
  m_drums+=("$work/m_kick.wav" "$work/m_hat.wav" "$work/m_rest.wav" "$work/m_hat.wav")
done
"${SOX[@]}" "${m_drums[@]}" "$work/m_drums.wav"

"${SOX[@]}" -m -v 0.5 "$work/m_melody.wav" -v 0.22 "$work/m_arp.wav" -v 0.5 "$work/m_bass.wav" \
  -v 0.22 "$work/m_drums.wav" "$work/menu.wav" highpass 30 lowpass 9000 norm -3
"${SOX[@]}" "$work/menu.wav" -C 4 "$out/music_menu.ogg"

# --- level 4: high in the sky ---------------------------------------------------------------------
# Brighter and quicker: 140 bpm, an eighth is 9450 samples, 8 bars of D, Bm, G, A (13.71 s); a
# half-duty square melody over a bouncing triangle bass, kick, snare and hat.
E=9450

track s_melody square 50 0.5 \
  F#5:1 A5:1 D6:2 C#6:1 A5:1 F#5:2 \
  D6:1 F#6:1 E6:2 D6:1 B5:1 F#5:2 \
  G5:1 B5:1 D6:2 E6:1 D6:1 B5:2 \
  A5:2 C#6:1 E6:1 A5:2 r:2 \
  F#5:1 A5:1 D6:2 F#6:1 E6:1 D6:2 \
  B5:1 D6:1 F#6:2 E6:2 D6:2 \
  G5:1 B5:1 E6:1 G6:1 F#6:2 E6:2 \
  D6:3 A5:1 F#5:2 r:2

s_bass=()
for root in "D3 D4" "B2 B3" "G2 G3" "A2 A3" "D3 D4" "B2 B3" "G2 G3" "D3 D4"; do
  set -- $root
  for _ in 1 2; do s_bass+=("$1:1" "$2:1" "$2:1" "$1:1"); done
done
track s_bass triangle 50 0.7 "${s_bass[@]}"

slot=(pad 0 "${E}s" trim 0 "${E}s")
"${SOX[@]}" "${MR[@]}" -n "$work/s_kick.wav" synth "${E}s" sine 160:45 fade q 20s 5600s 5300s "${slot[@]}"
"${SOX[@]}" "${MR[@]}" -n "$work/s_snare.wav" synth "${E}s" whitenoise synth "${E}s" triangle mix 210 \
  fade q 20s 4400s 4300s bandpass 2000 1.2 "${slot[@]}"
"${SOX[@]}" "${MR[@]}" -n "$work/s_hat.wav" synth "${E}s" whitenoise fade q 10s 1200s 1150s highpass 7500 \
  "${slot[@]}"
s_drums=()
for _ in $(seq 16); do s_drums+=("$work/s_kick.wav" "$work/s_hat.wav" "$work/s_snare.wav" "$work/s_hat.wav"); done
"${SOX[@]}" "${s_drums[@]}" "$work/s_drums.wav"

"${SOX[@]}" -m -v 0.36 "$work/s_melody.wav" -v 0.5 "$work/s_bass.wav" -v 0.3 "$work/s_drums.wav" \
  "$work/sky.wav" highpass 30 lowpass 10000 norm -2
"${SOX[@]}" "$work/sky.wav" -C 4 "$out/music_level4.ogg"

# --- level 5: under water ------------------------------------------------------------------------
# Slow and round: 100 bpm, an eighth is 13230 samples, 8 bars of Am, F, C, G (19.2 s); a triangle
# melody over a rippling sine arpeggio and a sine bass, only a soft hat for time.
E=13230

track u_melody triangle 50 0.8 \
  E5:2 A5:2 C6:3 B5:1 \
  A5:2 F5:2 C5:3 r:1 \
  G5:2 E5:2 C5:2 D5:1 E5:1 \
  D5:3 G5:1 B5:4 \
  C6:2 B5:2 A5:3 E5:1 \
  F5:2 A5:2 C6:2 A5:2 \
  G5:2 E5:1 G5:1 C6:2 B5:2 \
  A5:6 r:2

u_arp=()
for chord in "A3 C4 E4 C4" "F3 A3 C4 A3" "C4 E4 G4 E4" "G3 B3 D4 B3" \
             "A3 C4 E4 C4" "F3 A3 C4 A3" "C4 E4 G4 E4" "E3 G#3 B3 E4"; do
  set -- $chord
  for _ in 1 2; do u_arp+=("$1:1" "$2:1" "$3:1" "$4:1"); done
done
track u_arp sine 50 0.4 "${u_arp[@]}"

u_bass=()
for root in A1 F1 C2 G1 A1 F1 C2 E1; do u_bass+=("$root:4" "$root:2" "$root:2"); done
track u_bass sine 50 0.9 "${u_bass[@]}"

"${SOX[@]}" "${MR[@]}" -n "$work/u_hat.wav" synth "${E}s" whitenoise fade q 10s 1600s 1550s highpass 6000 \
  pad 0 "${E}s" trim 0 "${E}s"
"${SOX[@]}" "${MR[@]}" -n "$work/u_rest.wav" trim 0 "${E}s"
u_drums=()
for _ in $(seq 32); do u_drums+=("$work/u_rest.wav" "$work/u_hat.wav"); done
"${SOX[@]}" "${u_drums[@]}" "$work/u_drums.wav"

"${SOX[@]}" -m -v 0.5 "$work/u_melody.wav" -v 0.3 "$work/u_arp.wav" -v 0.55 "$work/u_bass.wav" \
  -v 0.15 "$work/u_drums.wav" "$work/under.wav" highpass 30 lowpass 7000 norm -3
"${SOX[@]}" "$work/under.wav" -C 4 "$out/music_level5.ogg"

# --- README ------------------------------------------------------------------------------------
describe() { # FILE WHAT
  printf '| `%s` | %s | %s Hz, %s s |\n' "$1" "$2" "$(sox --i -r "$out/$1")" \
    "$(printf '%.2f' "$(sox --i -D "$out/$1")")"
}
{
  cat <<'TEXT'
# Sounds

Every file here is synthesised by `tools/make_sounds.sh` with SoX (no recordings, no samples); regenerate
with `bash tools/make_sounds.sh` from the repository root (needs `sox` with Vorbis support: the Debian
package `sox` brings it through `libsox-fmt-base`). The script rewrites all files and this README, and
two runs give byte-identical output, the OGG included. Effects are mono 16-bit WAV at 22050 Hz, peak-normalised to
between -3 and -8 dB. The music is mono OGG Vorbis at 44100 Hz: 8 bars at 150 bpm (C, Am, F, G twice;
square-wave melody, triangle bass, kick/snare/hat), 12.8 s exactly, and nothing rings past the loop
point, so play it looped as it is. The menu theme is calmer: 8 bars at 120 bpm (F, Dm, Bb, C twice;
triangle melody, soft square arpeggio, sine bass, kick and hat), 16 s exactly, looped the same way.
Level 4 has its own: 8 bars at 140 bpm (D, Bm, G, A), 13.71 s; level 5 too: 8 bars at 100 bpm
(Am, F, C, G; triangle melody over a rippling sine arpeggio), 19.2 s.

| file | what | format, length |
|---|---|---|
TEXT
  describe jump.wav "player jumps: rising chirp"
  describe land.wav "player lands: soft thump"
  describe coin.wav "coin picked up: two-note ding"
  describe stomp.wav "enemy stomped: falling boink with a crunch"
  describe hurt.wav "player hurt: buzzy falling wobble"
  describe death.wav "player dies: sad falling notes"
  describe checkpoint.wav "checkpoint flag raised: rising arpeggio"
  describe win.wav "level won: short fanfare"
  describe click.wav "interface button click"
  describe splash.wav "player drops into deep water: splash"
  describe swim.wav "swimming stroke: two rising bubbles"
  describe music_level.ogg "level music, loops seamlessly"
  describe music_menu.ogg "menu theme, loops seamlessly"
  describe music_level4.ogg "level 4 music (sky), loops seamlessly"
  describe music_level5.ogg "level 5 music (under water), loops seamlessly"
} >"$out/README.md"

echo "wrote $(ls "$out" | grep -c -E '\.(wav|ogg)$') sounds to $out"
