#!/usr/bin/env bash
# Checks the generated sound folder: every clip is 16-bit PCM at 44100 Hz, of a sensible
# length for its kind, not clipped, not silent; loops and music join without a click;
# bank.json lists at least 34 clips that all exist. Needs sox.
set -u

dir=${1:?usage: check_sounds.sh <generated sounds dir>}
min_bank=34
peak_max=0.999     # below 0 dBFS
rms_min=0.01       # about -40 dBFS: anything quieter is as good as silent
failures=0

fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

command -v sox >/dev/null || { echo "FAIL: sox is not installed"; exit 1; }
[ -d "$dir" ] || { echo "FAIL: $dir is not a folder"; exit 1; }

# Prints "<min> <max> <rms>" of all channels together.
levels() {
    sox "$1" -n stat 2>&1 | awk -F: '
        /^Minimum amplitude/ {mn = $2}
        /^Maximum amplitude/ {mx = $2}
        /^RMS +amplitude/    {rms = $2}
        END {print mn + 0, mx + 0, rms + 0}'
}

# A seamless loop: the step from the last frame to the first is no bigger than the steps
# next to it (three times the largest, plus a little for noise).
check_seam() {
    local f=$1
    local result
    # Each dump starts with two header lines: `part` is 1 in the tail and 2 in the head.
    result=$( { sox "$f" -t dat - trim -0.005; sox "$f" -t dat - trim 0 0.005; } 2>/dev/null | awk '
        /^;/ { part += 0.5; next }
        {
            n = NF - 1
            for (c = 1; c <= n; c++) {
                v = $(c + 1)
                if (seen[c]) { d = v - prev[c]; if (d < 0) d = -d;
                               if (part == 2 && !joined[c]) { seam[c] = d; joined[c] = 1 }
                               else if (d > big) big = d }
                prev[c] = v; seen[c] = 1
            }
        }
        END {
            worst = 0
            for (c in seam) if (seam[c] > worst) worst = seam[c]
            printf "%s %.5f %.5f\n", (worst <= 3 * big + 0.01) ? "ok" : "click", worst, big
        }')
    case $result in
        ok*) ;;
        *) fail "$(basename "$f" .wav): loop seam jumps ($result)" ;;
    esac
}

check_clip() {
    local f=$1 name kind rate bits enc chans dur
    name=$(basename "$f" .wav)
    rate=$(soxi -r "$f") bits=$(soxi -b "$f") enc=$(soxi -e "$f") chans=$(soxi -c "$f") dur=$(soxi -D "$f")
    [ "$rate" = 44100 ] || fail "$name: sample rate $rate"
    [ "$bits" = 16 ] && [ "$enc" = "Signed Integer PCM" ] || fail "$name: not 16-bit PCM ($bits, $enc)"
    case $name in
        music_*) kind=music lo=30 hi=600 ;;
        *_loop) kind=loop lo=0.5 hi=30 ;;
        *) kind=effect lo=0.05 hi=4 ;;
    esac
    if [ "$kind" = music ]; then
        [ "$chans" = 1 ] || [ "$chans" = 2 ] || fail "$name: $chans channels"
    else
        [ "$chans" = 1 ] || fail "$name: effects are mono, found $chans channels"
    fi
    awk -v d="$dur" -v lo=$lo -v hi=$hi 'BEGIN { exit !(d >= lo && d <= hi) }' ||
        fail "$name: $kind length $dur s outside $lo..$hi s"
    read -r mn mx rms < <(levels "$f")
    awk -v a="$mn" -v b="$mx" -v p=$peak_max 'BEGIN { if (a < 0) a = -a; exit !(a < p && b < p) }' ||
        fail "$name: peak reaches full scale (min $mn, max $mx)"
    awk -v r="$rms" -v m=$rms_min 'BEGIN { exit !(r > m) }' || fail "$name: too quiet (RMS $rms)"
    [ "$kind" = effect ] || check_seam "$f"
}

shopt -s nullglob
clips=("$dir"/*.wav)
[ ${#clips[@]} -gt 0 ] || fail "no WAV files in $dir"
for f in "${clips[@]}"; do check_clip "$f"; done

for extra in click music_menu music_level; do
    [ -f "$dir/$extra.wav" ] || fail "$extra.wav is missing"
done

bank="$dir/bank.json"
if [ -f "$bank" ]; then
    mapfile -t names < <(tr -d ' \t\r\n' < "$bank" | sed -n 's/.*"clips":\[\([^]]*\)\].*/\1/p' | tr ',' '\n' | tr -d '"' | sed '/^$/d')
    [ ${#names[@]} -ge $min_bank ] || fail "bank.json lists ${#names[@]} clips, needs at least $min_bank"
    for n in "${names[@]}"; do
        [ -f "$dir/$n.wav" ] || fail "bank clip $n has no $n.wav"
        case $n in click | music_*) fail "bank lists $n, which plays outside the bank" ;; esac
    done
else
    fail "bank.json is missing"
fi

if [ $failures -gt 0 ]; then
    echo "$failures problem(s) in $dir"
    exit 1
fi
echo "sound clips OK: ${#clips[@]} files, ${#names[@]} in the bank"
