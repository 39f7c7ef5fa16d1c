#!/usr/bin/env bash
# Usage: bench/flotte.sh BUILD_DIR OUT_DIR [LOGS]
# The fleet view at scale: writes into OUT_DIR/flotte_LOGS/ (once) LOGS generated classic logs
# of 8,192 records (default 2,000; fewer for a quick run), each vehicle with a seed of its own
# over the 5,000 faults of seed 1, and their database; then times, median of
# FLEET_REPETITIONS runs (default 3), on P = nproc processors:
#   helvo fleet --jobs P, xargs -P P helvo dump --summary (one process per log), and
#   helvo fleet --jobs 1, taking turns (one run of each, then again),
# and prints their rows as Markdown. Targets: fleet no slower than xargs, and at least 0.7 x P
# times faster than --jobs 1. A missed target is marked MISSED; the exit code stays 0.
set -euo pipefail
build=$(realpath "$1")
mkdir -p "$2"
out=$(realpath "$2")
n=${3:-2000}
reps=${FLEET_REPETITIONS:-3}
p=$(nproc)
bin=$build/bin
dir=$out/flotte_$n

if [ ! -f "$dir/.complet" ]; then
  rm -rf "$dir"
  "$bin/helvo_generer" --format classique --records 8192 --faults 5000 --seed 1 \
    --vehicles "$n" --log "$dir/logs" --db "$dir/generee.db" >/dev/null
  : >"$dir/vide.ini"
  touch "$dir/.complet"
fi
reglages=(--config "$dir/vide.ini" --db "$dir/generee.db" --table JDD_GENERE --lang fr)

# Wall time of a command in seconds; its output is dropped.
chrono() {
  local debut fin
  debut=$(date +%s.%N)
  "$@" >/dev/null 2>&1 || true
  fin=$(date +%s.%N)
  awk -v a="$debut" -v b="$fin" 'BEGIN { printf "%.3f", b - a }'
}
median() { printf '%s\n' "$@" | sort -n | sed -n "$((($# + 1) / 2))p"; }

cd "$dir"
charge=$(cut -d' ' -f1-3 /proc/loadavg)
# The three commands take turns, each repetition one run of each: on a shared machine whose
# speed drifts over minutes, the ratios then compare runs made in the same minutes.
mp=() mx=() m1=()
for ((i = 0; i < reps; i++)); do
  mp+=("$(chrono "$bin/helvo" fleet "${reglages[@]}" --jobs "$p" logs)")
  mx+=("$(chrono sh -c 'ls logs/* | xargs -P "$0" -n 1 "$@"' "$p" "$bin/helvo" dump \
    "${reglages[@]}" --summary)")
  m1+=("$(chrono "$bin/helvo" fleet "${reglages[@]}" --jobs 1 logs)")
done
tp=$(median "${mp[@]}")
tx=$(median "${mx[@]}")
t1=$(median "${m1[@]}")

parlog() { awk -v t="$1" -v n="$n" 'BEGIN { printf "%.2f", t * 1000 / n }'; }
acc=$(awk -v a="$t1" -v b="$tp" 'BEGIN { printf "%.1f", a / b }')
cible=$(awk -v p="$p" 'BEGIN { printf "%.1f", 0.7 * p }')
etat_x=$(awk -v a="$tp" -v b="$tx" 'BEGIN { print (a <= b) ? "ok" : "MISSED" }')
etat_a=$(awk -v a="$acc" -v b="$cible" 'BEGIN { print (a >= b) ? "ok" : "MISSED" }')
echo "Fleet of $n classic logs of 8,192 records on $p processors (seconds, median of $reps;" \
  "load average before $charge):"
echo
echo "| Run | Seconds | ms per log | Target | |"
echo "|---|---|---|---|---|"
echo "| helvo fleet --jobs $p | $tp | $(parlog "$tp") | at most xargs | $etat_x |"
echo "| xargs -P $p helvo dump --summary | $tx | $(parlog "$tx") | | |"
echo "| helvo fleet --jobs 1 | $t1 | $(parlog "$t1") | | |"
echo "| Speed-up of --jobs $p over --jobs 1 | $acc | | at least $cible | $etat_a |"
