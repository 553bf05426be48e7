#!/usr/bin/env bash
# Makes the voice and sound files of the voice table: she speaks the "speech" rows, the other rows are synthesised.
#
#   make-voices.sh TABLE OUTPUT_DIRECTORY [FILE...]
#
# Without FILE names every row is made. A file that cannot be made is reported and left out, and the script still
# succeeds: the program plays the default sound for a missing file, and the build goes on.
set -uo pipefail

if [ $# -lt 2 ]; then
    echo "usage: $0 TABLE OUTPUT_DIRECTORY [FILE...]" >&2
    exit 2
fi
table=$1
output=$2
shift 2

rate=22050
dictionary=/var/lib/mecab/dic/open-jtalk/naist-jdic
jtalk_voice=/usr/share/hts-voice/nitech-jp-atr503-m001/nitech_jp_atr503_m001.htsvoice

work=$(mktemp -d) || exit 1
trap 'rm -rf "$work"' EXIT
mkdir -p "$output" || exit 1

calc() { awk "BEGIN { printf \"%.4f\", $1 }"; }

have_jtalk() { command -v open_jtalk >/dev/null && [ -d "$dictionary" ] && [ -f "$jtalk_voice" ]; }

# The recorded voice is a man's: raise the pitch (-fm, half tones) and the formants (a smaller all-pass constant)
# so it sounds like a young woman, with a little livelier intonation (-jf).
speak() {
    local words=$1 raw=$2
    if have_jtalk; then
        printf '%s\n' "$words" | open_jtalk -x "$dictionary" -m "$jtalk_voice" -fm 12 -a 0.48 -jf 1.2 -ow "$raw"
    elif command -v espeak-ng >/dev/null; then
        espeak-ng -v ja -p 78 -s 150 -w "$raw" "$words"
    else
        echo "make-voices: neither open_jtalk nor espeak-ng is installed" >&2
        return 1
    fi
}

# 16-bit mono at the program's rate, quiet ends trimmed to a short breath, peaks at -1 dB.
finish_speech() {
    sox "$1" -b 16 -e signed-integer -c 1 "$2" highpass 70 \
        silence 1 0.02 0.3% reverse silence 1 0.02 0.3% reverse \
        pad 0.03 0.06 rate "$rate" norm -1
}

finish_sound() {
    sox "$1" -b 16 -e signed-integer -c 1 "$2" rate "$rate" norm -2
}

# One struck bell note starting OFFSET seconds in: a few partials, the higher ones dying away sooner.
bell_note() {
    local out=$1 offset=$2 frequency=$3 length=$4
    local parts=() n=0 harmonic ratio gain share
    for harmonic in "1 1.0 1.0" "2.0 0.45 0.6" "3.0 0.2 0.4" "4.2 0.12 0.25"; do
        read -r ratio gain share <<<"$harmonic"
        local piece="$work/partial$n.$RANDOM.wav" span
        span=$(calc "$length * $share")
        sox -n -r "$rate" -c 1 -b 16 "$piece" synth "$span" sine "$(calc "$frequency * $ratio")" \
            vol "$gain" fade l 0.004 "$span" "$span" || return 1
        parts+=("$piece")
        n=$((n + 1))
    done
    sox -m "${parts[@]}" "$out" pad "$offset"
}

# A soft plucked note (a marimba-like call), starting OFFSET seconds in.
pluck_note() {
    local out=$1 offset=$2 frequency=$3 length=$4
    sox -n -r "$rate" -c 1 -b 16 "$out" synth "$length" pluck "$frequency" fade l 0.002 "$length" "$length" \
        pad "$offset"
}

# A brass-like note for the fanfare: a filtered sawtooth with a quick swell.
brass_note() {
    local out=$1 offset=$2 frequency=$3 length=$4
    sox -n -r "$rate" -c 1 -b 16 "$out" synth "$length" sawtooth "$frequency" lowpass 2400 \
        fade q 0.02 "$length" 0.08 pad "$offset"
}

# A sustained chord like a distant choir: each voice is two slightly detuned tones that beat softly,
# with a slow swell and a long hall.
choir() {
    local out=$1 length=$2
    shift 2
    local parts=() n=0 frequency detune
    for frequency in "$@"; do
        for detune in 1 1.004; do
            local piece="$work/voice$n.wav"
            sox -n -r "$rate" -c 1 -b 16 "$piece" synth "$length" sine "$(calc "$frequency * $detune")" || return 1
            parts+=("$piece")
            n=$((n + 1))
        done
    done
    sox -m "${parts[@]}" "$out" fade q 0.6 "$length" 1.2 pad 0 0.8 reverb 60 50 90
}

mix() {
    local out=$1
    shift
    if [ $# -eq 1 ]; then
        sox "$1" "$out"
    else
        sox -m "$@" "$out"
    fi
}

synthesise() {
    local kind=$1 raw=$2 notes=() n=0 step
    note() { # note MAKER OFFSET FREQUENCY LENGTH
        local file="$work/note$n.wav"
        "$1" "$file" "$2" "$3" "$4" || return 1
        notes+=("$file")
        n=$((n + 1))
    }
    case $kind in
    chime) # the hourly chime: a slow rising arpeggio that settles on the octave
        note bell_note 0 523.25 1.6 && note bell_note 0.45 659.25 1.6 && note bell_note 0.9 783.99 1.6 &&
            note bell_note 1.35 1046.5 2.4 || return 1
        ;;
    alarm) # three bursts of four bright beeps
        for group in 0 1 2; do
            for beep in 0 1 2 3; do
                step=$(calc "$group * 0.9 + $beep * 0.13")
                local file="$work/beep$group$beep.wav"
                sox -n -r "$rate" -c 1 -b 16 "$file" synth 0.08 square 1318.5 lowpass 5000 fade q 0.005 0.08 0.01 \
                    pad "$step" || return 1
                notes+=("$file")
            done
        done
        ;;
    call) # a cheerful "someone is calling" phrase
        note pluck_note 0 783.99 0.5 && note pluck_note 0.14 659.25 0.5 && note pluck_note 0.28 783.99 0.5 &&
            note pluck_note 0.42 1046.5 0.9 && note pluck_note 0.42 1318.5 0.9 || return 1
        ;;
    fanfare) # pa-pa-pa-paan
        note brass_note 0 392 0.14 && note brass_note 0.16 392 0.14 && note brass_note 0.32 392 0.14 &&
            note brass_note 0.48 523.25 0.7 && note brass_note 0.48 659.25 0.7 || return 1
        ;;
    bell) # a small desk bell, struck once
        note bell_note 0 1567.98 1.1 || return 1
        ;;
    swish) # a card sliding over the cloth
        sox -n -r "$rate" -c 1 -b 16 "$raw" synth 0.14 pinknoise band 2600 1800 fade q 0.02 0.14 0.1
        return
        ;;
    tap) # a card laid down
        local body="$work/tap-body.wav" knock="$work/tap-knock.wav"
        sox -n -r "$rate" -c 1 -b 16 "$body" synth 0.07 brownnoise lowpass 1800 fade q 0.002 0.07 0.06 || return 1
        sox -n -r "$rate" -c 1 -b 16 "$knock" synth 0.06 sine 190 fade q 0.002 0.06 0.055 || return 1
        notes+=("$body" "$knock")
        ;;
    sparkle) # the meaning of a card comes up
        note bell_note 0 1046.5 0.6 && note bell_note 0.07 1318.5 0.6 && note bell_note 0.14 1567.98 0.6 &&
            note bell_note 0.21 2093 0.8 || return 1
        ;;
    flip) # a card turned over
        local first="$work/flip1.wav" second="$work/flip2.wav"
        sox -n -r "$rate" -c 1 -b 16 "$first" synth 0.035 whitenoise highpass 1500 fade q 0.002 0.035 0.03 || return 1
        sox -n -r "$rate" -c 1 -b 16 "$second" synth 0.05 whitenoise band 2200 1200 fade q 0.002 0.05 0.045 \
            pad 0.06 || return 1
        notes+=("$first" "$second")
        ;;
    chorus-open) # a hushed minor chord as the reading begins
        choir "$raw" 2.4 220 261.63 329.63 440 493.88
        return
        ;;
    chorus-reveal) # a bright major chord and a shimmer as the spread is revealed
        local chord="$work/chord.wav" shimmer="$work/shimmer.wav"
        choir "$chord" 2.8 293.66 369.99 440 587.33 739.99 || return 1
        note bell_note 0.5 1174.66 1.0 && note bell_note 0.62 1479.98 1.0 && note bell_note 0.74 1760 1.4 || return 1
        mix "$shimmer" "${notes[@]}" || return 1
        notes=("$chord" "$shimmer")
        ;;
    *)
        echo "make-voices: unknown kind '$kind'" >&2
        return 1
        ;;
    esac
    mix "$raw" "${notes[@]}"
}

make_one() {
    local file=$1 kind=$2 words=$3
    local raw="$work/raw.wav" partial="$output/.$file.part.wav"
    rm -f "$raw"
    if [ "$kind" = speech ]; then
        speak "$words" "$raw" && finish_speech "$raw" "$partial"
    else
        synthesise "$kind" "$raw" && finish_sound "$raw" "$partial"
    fi
    local status=$?
    if [ $status -eq 0 ] && [ -s "$partial" ]; then
        mv -f "$partial" "$output/$file"
    else
        rm -f "$partial"
        echo "make-voices: could not make $file; the program will play the default sound for it" >&2
    fi
}

wanted() {
    [ $# -eq 1 ] && return 0
    local file=$1 name
    shift
    for name in "$@"; do
        [ "$name" = "$file" ] && return 0
    done
    return 1
}

while IFS=$'\t' read -r file kind words; do
    case $file in '' | '#'*) continue ;; esac
    wanted "$file" ${1+"$@"} && make_one "$file" "$kind" "$words" </dev/null
done <"$table"
exit 0
