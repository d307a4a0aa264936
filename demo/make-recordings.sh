#!/usr/bin/env bash
# Makes the model recordings of the demo course with espeak-ng: speaker A and speaker B are two different voices,
# each recording a mono 16-bit PCM 22050 Hz WAVE.
#
#   make-recordings.sh list TRAINER_COURSE SOURCE LIST
#       writes the list of recordings that the course source needs (file of speaker A, file of speaker B, text),
#       leaving LIST untouched when it has not changed, so that the recordings are made again only when the
#       list changes;
#   make-recordings.sh record LIST COURSE_DIR STAMP
#       makes every recording of LIST in COURSE_DIR.
set -euo pipefail

voice_a="es+m3"
voice_b="es+f4"
speed=130 # words per minute: a little slower than the default, for learners

if [ "${1:-}" = list ]; then
    tool=$2 source=$3 list=$4
    "$tool" recordings "$source" > "$list.new"
    if cmp -s "$list.new" "$list"; then
        rm -f "$list.new"
    else
        mv "$list.new" "$list"
    fi
    exit 0
fi
if [ "${1:-}" != record ] || [ $# -ne 4 ]; then
    echo "usage: make-recordings.sh list TRAINER_COURSE SOURCE LIST | record LIST COURSE_DIR STAMP" >&2
    exit 2
fi
list=$2 out=$3 stamp=$4

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# voice, text file, output WAVE; a failure leaves a mark for the end of the script
record() {
    local raw="$3.raw.wav"
    if ! espeak-ng -v "$1" -s "$speed" -f "$2" -w "$raw" || ! sox "$raw" -r 22050 -c 1 -b 16 -e signed-integer "$3"; then
        echo "make-recordings.sh: cannot make $3" >&2
        touch "$work/failed"
    fi
    rm -f "$raw"
}

max_jobs=$(nproc 2>/dev/null || echo 4)
n=0
while IFS=$'\t' read -r file_a file_b text; do
    n=$((n + 1))
    # The text goes to espeak-ng in a file, never through the command line.
    printf '%s\n' "$text" > "$work/$n.txt"
    mkdir -p "$out/$(dirname "$file_a")" "$out/$(dirname "$file_b")"
    record "$voice_a" "$work/$n.txt" "$out/$file_a" &
    record "$voice_b" "$work/$n.txt" "$out/$file_b" &
    while [ "$(jobs -rp | wc -l)" -ge "$max_jobs" ]; do
        wait -n || true
    done
done < "$list"
wait

if [ -e "$work/failed" ]; then
    echo "make-recordings.sh: some recordings could not be made" >&2
    exit 1
fi
echo "$n recordings per speaker" > "$stamp"
