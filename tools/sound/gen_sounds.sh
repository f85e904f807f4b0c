#!/bin/bash
# Synthesises every sound of the game with sox into data/sound/ and writes
# data/sound/catalogue.json (effect names -> clips, music per kind of place).
#
#   tools/sound/gen_sounds.sh
#
# sox runs in repeatable mode (-R), so the same script writes the same files.
set -euo pipefail

root=$(cd "$(dirname "$0")/../.." && pwd)
out="$root/data/sound"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
RATE=22050
SOX="sox -R -V1"

mkdir -p "$out/sfx" "$out/music"
rm -f "$out"/sfx/*.ogg "$out"/music/*.ogg

# ------------------------------------------------------------------ helpers

# gen NAME effects...   one effect clip from an effects chain on silence input
gen() {
  local name=$1
  shift
  $SOX -n -r $RATE -c 1 "$tmp/$name.wav" "$@"
}

# fin NAME [QUALITY]     normalise, trim trailing silence, encode to data/sound/sfx/NAME.ogg
fin() {
  local name=$1 q=${2:-4}
  $SOX "$tmp/$name.wav" -C "$q" "$out/sfx/$name.ogg" gain -n -1.5
}

# mixdown OUT IN...      mix several wav files (equal length or not) into one
mixdown() {
  local o=$1
  shift
  $SOX -m "$@" "$o"
}

# note name (C4, F#5, Bb3) -> semitones from A4, as sox's %n notation wants
semi() {
  awk -v n="$1" 'BEGIN {
    base["C"]=0; base["D"]=2; base["E"]=4; base["F"]=5; base["G"]=7; base["A"]=9; base["B"]=11;
    l = substr(n, 1, 1); rest = substr(n, 2); acc = 0;
    if (substr(rest, 1, 1) == "#") { acc = 1; rest = substr(rest, 2) }
    else if (substr(rest, 1, 1) == "b") { acc = -1; rest = substr(rest, 2) }
    printf "%d", (rest - 4) * 12 + base[l] + acc - 9 }'
}

# voice OUT BPM WAVE GAIN "NOTE:BEATS ..."   a monophonic line; r is a rest.
# WAVE is a sox synth type (square, triangle, sawtooth, sine, pluck); each note gets a
# short attack and a release so notes do not click.
voice() {
  local o=$1 bpm=$2 wave=$3 g=$4 notes=$5
  local args=() first=1 tok n b d rel
  for tok in $notes; do
    n=${tok%%:*}
    b=${tok#*:}
    d=$(awk -v b="$b" -v bpm="$bpm" 'BEGIN { printf "%.5f", b * 60 / bpm }')
    rel=$(awk -v d="$d" 'BEGIN { r = d * 0.45; if (r > 0.12) r = 0.12; printf "%.5f", r }')
    [ $first -eq 1 ] || args+=(":")
    first=0
    if [ "$n" = r ]; then
      args+=(synth "$d" sine 10 gain -120)
    else
      args+=(synth "$d" "$wave" "%$(semi "$n")" fade 0.006 "$d" "$rel" gain "$g")
    fi
  done
  $SOX -n -r $RATE -c 1 "$o" "${args[@]}"
}

# drums OUT BPM "k:1 s:1 h:0.5 r:0.5 ..."   kick, snare, hat, tom, rest
drums() {
  local o=$1 bpm=$2 pattern=$3
  local args=() first=1 tok n b d
  for tok in $pattern; do
    n=${tok%%:*}
    b=${tok#*:}
    d=$(awk -v b="$b" -v bpm="$bpm" 'BEGIN { printf "%.5f", b * 60 / bpm }')
    [ $first -eq 1 ] || args+=(":")
    first=0
    case $n in
      k) args+=(synth "$d" sine 160:45 fade 0.002 "$d" "$(awk -v d="$d" 'BEGIN{printf "%.5f", d*0.8}')" gain -2) ;;
      s) args+=(synth "$d" whitenoise lowpass 5000 highpass 900 fade 0.001 "$d" "$(awk -v d="$d" 'BEGIN{r=d*0.9; if(r>0.16)r=0.16; printf "%.5f", d}')" gain -9) ;;
      h) args+=(synth "$d" whitenoise highpass 7000 fade 0.001 "$d" "$(awk -v d="$d" 'BEGIN{printf "%.5f", d*0.95}')" gain -16) ;;
      t) args+=(synth "$d" sine 220:90 fade 0.002 "$d" "$(awk -v d="$d" 'BEGIN{printf "%.5f", d*0.8}')" gain -4) ;;
      r) args+=(synth "$d" sine 10 gain -120) ;;
    esac
  done
  $SOX -n -r $RATE -c 1 "$o" "${args[@]}"
}

# rep N "tokens"   repeats a token list
rep() {
  local n=$1 s=$2 r="" i
  for ((i = 0; i < n; i++)); do r="$r $s"; done
  echo "$r"
}

# arp CHORD... BEATS_PER_NOTE NOTES_PER_CHORD   arpeggiates chords given as "C4,E4,G4"
arp() {
  local per=$1 count=$2
  shift 2
  local r="" ch i
  for ch in "$@"; do
    IFS=, read -ra ns <<<"$ch"
    for ((i = 0; i < count; i++)); do r="$r ${ns[$((i % ${#ns[@]}))]}:$per"; done
  done
  echo "$r"
}

# track NAME QUALITY files...   mixes voices into a looping music track
track() {
  local name=$1 q=$2
  shift 2
  # every voice must last exactly as long as the first, or the loop would stumble
  local want f
  want=$(soxi -D "$1")
  for f in "$@"; do
    if ! awk -v a="$want" -v b="$(soxi -D "$f")" 'BEGIN { exit !(a - b < 0.01 && b - a < 0.01) }'; then
      echo "track $name: $(basename "$f") lasts $(soxi -D "$f") s, expected $want s" >&2
      exit 1
    fi
  done
  mixdown "$tmp/$name.mix.wav" "$@"
  $SOX "$tmp/$name.mix.wav" -C "$q" "$out/music/$name.ogg" gain -n -2
}

# ------------------------------------------------------------------ effects

# taps: a short plucky thwack, three pitches so repeated taps do not drone
for i in 1 2 3; do
  f=$((700 + i * 120))
  gen tap_$i synth 0.09 square $f:$((f / 3)) fade 0.001 0.09 0.08 gain -6 : synth 0.03 whitenoise highpass 2000 fade 0 0.03 0.03 gain -12
  fin tap_$i
done

# sword hits: a whoosh and a metal ring
for i in 1 2 3; do
  ring=$((1800 + i * 260))
  gen sword_w$i synth 0.12 whitenoise bandpass $((1200 + i * 300)) 600 fade 0.02 0.12 0.08 gain -4
  gen sword_r$i synth 0.35 sine $ring sine $((ring * 3 / 2)) channels 1 fade 0.001 0.35 0.33 gain -10
  $SOX "$tmp/sword_w$i.wav" "$tmp/sword_r$i.wav" "$tmp/sword_$i.wav"
  fin sword_$i
done

# staff zap: a falling buzzy sweep with a shimmer
gen staff_a synth 0.35 sawtooth 1400:250 tremolo 30 60 fade 0.005 0.35 0.2 gain -8
gen staff_b synth 0.35 sine 2600:900 fade 0.005 0.35 0.3 gain -14
mixdown "$tmp/staff.wav" "$tmp/staff_a.wav" "$tmp/staff_b.wav"
fin staff

# bow twang: a low plucked string and the arrow's whoosh
gen bow_a synth 0.3 pluck %-21 fade 0 0.3 0.25 gain -3
gen bow_b synth 0.18 whitenoise bandpass 2500 1500 fade 0.01 0.18 0.16 gain -14
mixdown "$tmp/bow.wav" "$tmp/bow_a.wav" "$tmp/bow_b.wav"
fin bow

# coin pickup: the classic two-note blip
gen coin_1 synth 0.06 square %14 gain -10 : synth 0.22 square %19 fade 0 0.22 0.2 gain -10
fin coin_1
gen coin_2 synth 0.06 square %16 gain -10 : synth 0.22 square %21 fade 0 0.22 0.2 gain -10
fin coin_2

# button press: a soft wooden click
gen button synth 0.05 sine 900:500 fade 0.001 0.05 0.045 gain -4 : synth 0.02 whitenoise highpass 3000 fade 0 0.02 0.02 gain -18
fin button

# purchase: a cash-register ring, coins and a bell
gen purchase_a synth 0.05 square %12 gain -10 : synth 0.05 square %16 gain -10 : synth 0.4 square %19 fade 0 0.4 0.35 gain -10
gen purchase_b synth 0.5 sine %31 sine %38 channels 1 fade 0.001 0.5 0.48 gain -12
mixdown "$tmp/purchase.wav" "$tmp/purchase_a.wav" "$tmp/purchase_b.wav"
fin purchase

# gem: a glassy rising sparkle
gen gems synth 0.07 sine %24 gain -6 : synth 0.07 sine %28 gain -6 : synth 0.07 sine %31 gain -6 : synth 0.35 sine %36 fade 0 0.35 0.3 gain -6
fin gems

# build / upgrade: two hammer knocks and a rising chime
gen build_a synth 0.09 sine 180:60 fade 0 0.09 0.08 gain -2 : synth 0.06 sine 10 gain -120 : synth 0.09 sine 200:70 fade 0 0.09 0.08 gain -2 : synth 0.04 sine 10 gain -120
gen build_b synth 0.08 triangle %3 gain -6 : synth 0.08 triangle %7 gain -6 : synth 0.3 triangle %10 fade 0 0.3 0.25 gain -6
$SOX "$tmp/build_a.wav" "$tmp/build_b.wav" "$tmp/build.wav"
fin build

# level up: a quick major run
gen level_up synth 0.07 square %3 gain -12 : synth 0.07 square %7 gain -12 : synth 0.07 square %10 gain -12 : synth 0.3 square %15 fade 0 0.3 0.25 gain -12
fin level_up

# boss appears: a low swelling drone over a timpani roll
gen boss_a synth 2.2 sawtooth %-33 sawtooth %-26 channels 1 lowpass 900 fade 0.6 2.2 0.8 gain -10
drums "$tmp/boss_b.wav" 200 "t:0.5 t:0.5 t:0.5 t:0.5 t:0.5 t:0.5 t:0.5 t:0.5 k:1 r:1 r:1 r:1"
mixdown "$tmp/boss_appear.wav" "$tmp/boss_a.wav" "$tmp/boss_b.wav"
fin boss_appear

# victory fanfare
voice "$tmp/victory_a.wav" 150 square -10 "C5:0.5 C5:0.5 C5:0.5 C5:1.5 Ab4:1.5 Bb4:1.5 C5:1 Bb4:0.5 C5:3"
voice "$tmp/victory_b.wav" 150 triangle -6 "C3:1.5 C3:1.5 Ab2:1.5 Bb2:1.5 C3:4"
mixdown "$tmp/victory.wav" "$tmp/victory_a.wav" "$tmp/victory_b.wav"
fin victory

# defeat: a sad falling line
voice "$tmp/defeat_a.wav" 90 triangle -6 "G4:1 F#4:1 F4:1 E4:3"
voice "$tmp/defeat_b.wav" 90 sine -8 "C3:3 C2:3"
mixdown "$tmp/defeat.wav" "$tmp/defeat_a.wav" "$tmp/defeat_b.wav"
fin defeat

# spells and curses
gen spell_cast synth 0.5 sawtooth 220:1800 lowpass 2600 tremolo 24 50 fade 0.05 0.5 0.3 gain -8 : synth 0.2 sine %27 fade 0 0.2 0.18 gain -12
fin spell_cast
gen explosion synth 0.9 brownnoise lowpass 1200 fade 0.001 0.9 0.85 gain 2 : synth 0.01 sine 10 gain -120
fin explosion
gen freeze synth 0.6 sine %36 sine %40 channels 1 tremolo 18 70 fade 0.02 0.6 0.4 gain -10
fin freeze
gen thunder synth 1.2 brownnoise lowpass 500 tremolo 9 60 fade 0.001 1.2 1.0 gain 2
fin thunder
gen sheep synth 0.5 sawtooth 330 tremolo 7 40 bandpass 900 500 fade 0.04 0.5 0.2 gain -2
fin sheep
gen swap synth 0.6 pinknoise highpass 400 lowpass 3000 tremolo 3 80 fade 0.15 0.6 0.3 gain -4 : synth 0.25 sine 400:1200 fade 0 0.25 0.2 gain -12
fin swap
gen chest synth 0.12 sine 140:80 fade 0 0.12 0.1 gain -3 : synth 0.08 sine %24 gain -8 : synth 0.08 sine %28 gain -8 : synth 0.4 sine %31 fade 0 0.4 0.35 gain -8
fin chest
gen error synth 0.12 square 150 gain -12 : synth 0.05 sine 10 gain -120 : synth 0.2 square 120 fade 0 0.2 0.1 gain -12
fin error
gen notify synth 0.5 sine %27 sine %34 channels 1 fade 0.001 0.5 0.45 gain -8
fin notify

# ------------------------------------------------------------------ music (loops)

# road (Good): bright and bouncy, C major, 132 bpm, 8 bars
bpm=132
voice "$tmp/rg_lead.wav" $bpm square -17 "$(rep 1 'E5:1 G5:0.5 E5:0.5 D5:1 C5:1 D5:1 E5:0.5 D5:0.5 B4:2 C5:1 E5:0.5 C5:0.5 A4:1 C5:1 F5:1 E5:1 D5:1 C5:1') \
  $(rep 1 'E5:1 G5:0.5 E5:0.5 D5:1 C5:1 D5:1 E5:0.5 G5:0.5 A5:2 G5:1 E5:0.5 C5:0.5 A4:1 C5:1 D5:1 B4:1 C5:2')"
voice "$tmp/rg_bass.wav" $bpm triangle -6 "$(rep 2 'C3:1 G3:1 C3:1 G3:1 G2:1 D3:1 G2:1 D3:1 A2:1 E3:1 A2:1 E3:1 F2:1 C3:1 G2:1 D3:1')"
voice "$tmp/rg_arp.wav" $bpm pluck -14 "$(arp 0.5 8 C4,E4,G4,E4 G3,B3,D4,B3 A3,C4,E4,C4 F3,A3,C4,A3 C4,E4,G4,E4 G3,B3,D4,B3 A3,C4,E4,C4 F3,A3,C4,A3)"
drums "$tmp/rg_drums.wav" $bpm "$(rep 8 'k:0.5 h:0.5 s:0.5 h:0.5 k:0.5 k:0.5 s:0.5 h:0.5')"
track road_good 3 "$tmp/rg_lead.wav" "$tmp/rg_bass.wav" "$tmp/rg_arp.wav" "$tmp/rg_drums.wav"

# road (Evil): A minor, 116 bpm, a marching stomp, 8 bars
bpm=116
voice "$tmp/re_lead.wav" $bpm sawtooth -22 "$(rep 1 'A4:1.5 C5:0.5 B4:1 A4:1 F4:1.5 A4:0.5 G4:2 E4:1 G4:1 A4:1 B4:1 G#4:3 r:1') \
  $(rep 1 'A4:1.5 C5:0.5 E5:1 D5:1 C5:1.5 B4:0.5 A4:2 F4:1 G4:1 A4:1 B4:1 A4:3 r:1')"
voice "$tmp/re_bass.wav" $bpm square -16 "$(rep 2 'A2:0.5 A2:0.5 A2:0.5 A2:0.5 A2:0.5 A2:0.5 E2:0.5 G2:0.5 F2:0.5 F2:0.5 F2:0.5 F2:0.5 G2:0.5 G2:0.5 G2:0.5 G2:0.5 C3:0.5 C3:0.5 C3:0.5 C3:0.5 D3:0.5 D3:0.5 D3:0.5 D3:0.5 E2:0.5 E2:0.5 E2:0.5 E2:0.5 E2:0.5 E2:0.5 G#2:0.5 B2:0.5')"
drums "$tmp/re_drums.wav" $bpm "$(rep 8 'k:1 s:1 k:0.5 k:0.5 s:0.5 t:0.5')"
track road_evil 3 "$tmp/re_lead.wav" "$tmp/re_bass.wav" "$tmp/re_drums.wav"

# castle / home: calm plucked arpeggios, F major, 84 bpm, 6 bars
bpm=84
voice "$tmp/h_arp.wav" $bpm pluck -10 "$(arp 0.5 8 F3,A3,C4,F4 D3,F3,A3,D4 Bb2,D3,F3,Bb3 C3,E3,G3,C4 F3,A3,C4,F4 C3,E3,G3,Bb3)"
voice "$tmp/h_mel.wav" $bpm sine -12 "A4:2 C5:1 A4:1 F4:2 A4:2 D5:3 C5:1 Bb4:2 G4:2 A4:4 r:4"
voice "$tmp/h_bass.wav" $bpm triangle -8 "F2:4 D2:4 Bb1:4 C2:4 F2:4 C2:4"
track home 3 "$tmp/h_arp.wav" "$tmp/h_mel.wav" "$tmp/h_bass.wav"

# battlefield: driving D minor, 152 bpm, 8 bars
bpm=152
voice "$tmp/b_bass.wav" $bpm sawtooth -18 "$(rep 2 "$(rep 8 'D2:0.5') $(rep 8 'Bb1:0.5') $(rep 8 'C2:0.5') $(rep 4 'A1:0.5') $(rep 4 'C#2:0.5')")"
voice "$tmp/b_lead.wav" $bpm square -18 "D5:1 A4:1 D5:1 E5:1 F5:2 E5:1 D5:1 C5:1 G4:1 C5:1 D5:1 E5:2 C#5:2 \
  D5:1 A4:1 D5:1 F5:1 G5:2 F5:1 E5:1 F5:1 E5:1 D5:1 C5:1 A4:2 C#5:2"
drums "$tmp/b_drums.wav" $bpm "$(rep 8 'k:0.5 h:0.5 s:0.5 k:0.5 k:0.5 h:0.5 s:0.5 t:0.5')"
track battle 3 "$tmp/b_bass.wav" "$tmp/b_lead.wav" "$tmp/b_drums.wav"

# shop / event: a jaunty G major bounce, 126 bpm, 8 bars
bpm=126
voice "$tmp/s_lead.wav" $bpm triangle -8 "B4:0.5 D5:0.5 G5:1 F#5:0.5 E5:0.5 D5:1 C5:0.5 E5:0.5 A5:1 G5:0.5 F#5:0.5 E5:1 \
  D5:0.5 B4:0.5 G4:1 A4:0.5 B4:0.5 C5:1 D5:1.5 C5:0.5 B4:1 A4:1 \
  B4:0.5 D5:0.5 G5:1 F#5:0.5 E5:0.5 D5:1 C5:0.5 E5:0.5 A5:1 G5:0.5 F#5:0.5 E5:1 \
  D5:0.5 B4:0.5 G4:1 A4:0.5 F#4:0.5 A4:1 G4:3 r:1"
voice "$tmp/s_bass.wav" $bpm pluck -8 "$(rep 2 'G2:1 D3:1 G2:1 D3:1 A2:1 E3:1 A2:1 E3:1 G2:1 D3:1 C3:1 G3:1 D3:1 A3:1 D3:1 F#3:1')"
drums "$tmp/s_drums.wav" $bpm "$(rep 8 'k:1 h:0.5 h:0.5 s:1 h:0.5 h:0.5')"
track shop 3 "$tmp/s_lead.wav" "$tmp/s_bass.wav" "$tmp/s_drums.wav"

# ------------------------------------------------------------------ catalogue

cat >"$out/catalogue.json" <<'EOF'
{
 "about": "Clip files are relative to data/sound. Each effect lists one or more clips; a list is played by picking one at random. Music tracks loop.",
 "effects": {
  "button": ["sfx/button.ogg"],
  "build": ["sfx/build.ogg"],
  "purchase": ["sfx/purchase.ogg"],
  "gems": ["sfx/gems.ogg"],
  "tap": ["sfx/tap_1.ogg", "sfx/tap_2.ogg", "sfx/tap_3.ogg"],
  "staff": ["sfx/staff.ogg"],
  "sword": ["sfx/sword_1.ogg", "sfx/sword_2.ogg", "sfx/sword_3.ogg"],
  "bow": ["sfx/bow.ogg"],
  "coin": ["sfx/coin_1.ogg", "sfx/coin_2.ogg"],
  "levelUp": ["sfx/level_up.ogg"],
  "bossAppear": ["sfx/boss_appear.ogg"],
  "victory": ["sfx/victory.ogg"],
  "defeat": ["sfx/defeat.ogg"],
  "spellCast": ["sfx/spell_cast.ogg"],
  "explosion": ["sfx/explosion.ogg"],
  "freeze": ["sfx/freeze.ogg"],
  "thunder": ["sfx/thunder.ogg"],
  "sheep": ["sfx/sheep.ogg"],
  "swap": ["sfx/swap.ogg"],
  "chest": ["sfx/chest.ogg"],
  "error": ["sfx/error.ogg"],
  "notify": ["sfx/notify.ogg"]
 },
 "music": {
  "roadGood": "music/road_good.ogg",
  "roadEvil": "music/road_evil.ogg",
  "home": "music/home.ogg",
  "battle": "music/battle.ogg",
  "shop": "music/shop.ogg"
 },
 "locationMusic": {
  "GoodMain": "roadGood", "GoodBarracks": "home", "GoodPrison": "home", "GoodLab": "home", "GoodHermit": "shop",
  "GoodBattle": "battle", "GoodHome": "home", "GoodShop": "shop", "GoodEvent": "shop", "GoodSeasonal": "shop",
  "EvilMain": "roadEvil", "EvilCurses": "home", "EvilPrison": "home", "EvilPit": "home", "EvilHermit": "shop",
  "EvilBattle": "battle", "EvilHome": "home", "EvilShop": "shop", "EvilEvent": "shop", "EvilSeasonal": "shop"
 }
}
EOF

total=$(du -cb "$out"/sfx/*.ogg "$out"/music/*.ogg | tail -1 | cut -f1)
echo "wrote $(ls "$out"/sfx/*.ogg | wc -l) effects and $(ls "$out"/music/*.ogg | wc -l) music tracks, $total bytes"
for f in "$out"/music/*.ogg; do printf '  %s %.1f s\n' "$(basename "$f")" "$(soxi -D "$f")"; done
