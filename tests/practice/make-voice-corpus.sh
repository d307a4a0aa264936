#!/usr/bin/env bash
# Makes the recordings that the voice comparison is checked against: the first 40 sentences of the demo course,
# each said by three espeak-ng voices, and variants of them made with sox (slower and faster, higher and lower,
# quieter and louder, with half a second of silence before or after).
#
#   make-voice-corpus.sh UNITS_DIR OUT_DIR
#
# For sentence N (1 to 40), OUT_DIR/N/ holds
#   model.wav   voice 1                         the model
#   voice2.wav  voice 2
#   voice3.wav  voice 3
#   tempo.wav   voice 2 at another speed        (0.8, 0.9, 1.1, 1.25 by turns; the pitch stays)
#   pitch.wav   voice 3 at another pitch        (-3, -1.5, +1.5, +3 semitones by turns; the speed stays)
#   gain.wav    voice 2 quieter or louder       (-12, -6, +3, +6 dB by turns)
#   pad.wav     voice 2 with 0.5 s of silence   (before for odd N, after for even N)
# and OUT_DIR/sentences.txt the sentences, one a line. All are mono 16-bit PCM at 22 050 Hz. The folder is made
# anew only when the sentences or this script have changed since it was last made (OUT_DIR/stamp).
set -euo pipefail

if [ $# -ne 2 ]; then
    echo "usage: make-voice-corpus.sh UNITS_DIR OUT_DIR" >&2
    exit 2
fi
units=$1 out=$2
count=40
voices=(es+m3 es+f4 es-419+m2)
tempos=(0.8 0.9 1.1 1.25)
pitches=(-300 -150 150 300)
gains=(-12 -6 3 6)

# The "text" column of every unit file, in the order of the files and their lines.
all=$(for f in "$units"/*.tsv; do
    awk -F'\t' 'NR == 1 { for (i = 1; i <= NF; i++) if ($i == "text") c = i; next } c && $c != "" { print $c }' "$f"
done)
sentences=$(printf '%s\n' "$all" | sed -n "1,${count}p")
if [ "$(printf '%s\n' "$sentences" | wc -l)" -lt "$count" ]; then
    echo "make-voice-corpus.sh: fewer than $count sentences in $units" >&2
    exit 1
fi
stamp=$( (printf '%s\n' "$sentences"; cat "$0") | sha256sum | cut -d' ' -f1)
if [ -f "$out/stamp" ] && [ "$(cat "$out/stamp")" = "$stamp" ]; then
    exit 0
fi

rm -rf "$out"
mkdir -p "$out"
printf '%s\n' "$sentences" > "$out/sentences.txt"

# sentence number, text file: every recording of the sentence
make_sentence() {
    local n=$1 text=$2 dir="$out/$1" k=$(( ($1 - 1) % 4 ))
    mkdir -p "$dir"
    local v
    for v in 1 2 3; do
        espeak-ng -v "${voices[v - 1]}" -f "$text" -w "$dir/raw$v.wav"
    done
    sox -D -V1 "$dir/raw1.wav" -r 22050 -c 1 -b 16 -e signed-integer "$dir/model.wav"
    sox -D -V1 "$dir/raw2.wav" -r 22050 -c 1 -b 16 -e signed-integer "$dir/voice2.wav"
    sox -D -V1 "$dir/raw3.wav" -r 22050 -c 1 -b 16 -e signed-integer "$dir/voice3.wav"
    sox -D -V1 "$dir/voice2.wav" "$dir/tempo.wav" tempo -s "${tempos[k]}"
    sox -D -V1 "$dir/voice3.wav" "$dir/pitch.wav" pitch "${pitches[k]}"
    # Louder than full scale clips, as a microphone turned up too far does.
    sox -D -V1 "$dir/voice2.wav" "$dir/gain.wav" gain "${gains[k]}"
    if [ $(( n % 2 )) -eq 1 ]; then
        sox -D -V1 "$dir/voice2.wav" "$dir/pad.wav" pad 0.5 0
    else
        sox -D -V1 "$dir/voice2.wav" "$dir/pad.wav" pad 0 0.5
    fi
    rm -f "$dir"/raw?.wav
}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
jobs_max=4
n=0
while IFS= read -r sentence; do
    n=$((n + 1))
    # The text goes to espeak-ng in a file, never through the command line.
    printf '%s\n' "$sentence" > "$work/$n.txt"
    make_sentence "$n" "$work/$n.txt" || touch "$work/failed" &
    while [ "$(jobs -rp | wc -l)" -ge "$jobs_max" ]; do
        wait -n || true
    done
done <<< "$sentences"
wait
if [ -e "$work/failed" ]; then
    echo "make-voice-corpus.sh: some recordings could not be made" >&2
    exit 1
fi
echo "$stamp" > "$out/stamp"
