#!/usr/bin/env bash
# Builds in release mode into build-bench/ (BENCH_BUILD_DIR), makes the generated logs of both
# layouts (1,024, 8,192 and 65,535 records, 5,000 distinct faults, seed 1, with their database),
# and prints one table: every step of a run on the 65,535-record logs in milliseconds (median of
# BENCH_REPETITIONS runs, default 5), the peak memory of a scripted run of helvo through every
# screen, and the load at each size. A step that misses its target is marked MISSED; the exit
# code stays 0 (the table is the result). The raw results stay in build-bench/bench/.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/deps.sh
dir=${BENCH_BUILD_DIR:-build-bench}
reps=${BENCH_REPETITIONS:-5}

# Without -Werror: a release build's optimiser may warn where the checked builds do not (GCC 12
# has given false -Wrestrict and -Wstringop-overflow warnings inside std::string).
BUILD_DIR=$dir ./scripts/build.sh -DCMAKE_BUILD_TYPE=Release -DHELVO_BENCH=ON -DBUILD_TESTING=OFF \
  -DHELVO_WERROR=OFF
bin=$dir/bin
out=$dir/bench

# The logs of each size and their database, made by the generator with the same seed: the same
# bytes as the 65,535-record logs that the build makes into data/bench/.
bench/generer.sh "$dir" "$out" 1024 8192 65535
export HELVO_BENCH_DATA=$PWD/$out

gbench=(--benchmark_repetitions="$reps" --benchmark_report_aggregates_only=true
  --benchmark_out_format=json)
echo "== bench_steps" >&2
"$bin/bench_steps" "${gbench[@]}" --benchmark_out="$out/steps.json" >&2
echo "== bench_trace" >&2
"$bin/bench_trace" "${gbench[@]}" --benchmark_out="$out/trace.json" >&2
echo "== bench_comparaison (two 65,535-record reads compared, beyond their loads)" >&2
"$bin/bench_comparaison" "${gbench[@]}" --benchmark_out="$out/comparaison.json" >&2
echo "== bench_analyses (FullCAN summary of 10,000 occurrences with the same variables)" >&2
"$bin/bench_analyses" "${gbench[@]}" --benchmark_filter=SignificativiteFullCan \
  --benchmark_out="$out/analyses.json" >&2
echo "== bench_report (report page, terminal timeline)" >&2
"$bin/bench_report" "${gbench[@]}" --benchmark_out="$out/report.json" >&2

# helvo report on the 65,535-record logs as a user runs it (wall time and size of the file), and
# headless Chromium printing each page to PDF (wall time), the median of three.
declare -A rapport_s rapport_mo pdf_s
for layout in classique fullcan; do
  mesures=()
  for i in 1 2 3; do
    /usr/bin/time -f "%e" -o "$out/time-report-$layout.txt" \
      "$bin/helvo" report --config "$out/helvo-$layout.ini" -o "$out/report-$layout.html"
    mesures+=("$(tail -1 "$out/time-report-$layout.txt")")
  done
  rapport_s[$layout]=$(printf '%s\n' "${mesures[@]}" | sort -n | sed -n 2p)
  rapport_mo[$layout]=$(stat -c %s "$out/report-$layout.html" | awk '{ printf "%.1f", $1 / 1e6 }')
  pdf_s[$layout]=-
  if command -v chromium-headless-shell >/dev/null; then
    mesures=()
    for i in 1 2 3; do
      /usr/bin/time -f "%e" -o "$out/time-pdf-$layout.txt" chromium-headless-shell --no-sandbox \
        --disable-gpu --user-data-dir="$out/chromium" --no-pdf-header-footer \
        --print-to-pdf="$out/report-$layout.pdf" "file://$PWD/$out/report-$layout.html" \
        >/dev/null 2>&1
      mesures+=("$(tail -1 "$out/time-pdf-$layout.txt")")
    done
    pdf_s[$layout]=$(printf '%s\n' "${mesures[@]}" | sort -n | sed -n 2p)
  fi
done

# Whole scripted runs through every screen: peak resident memory (KiB) and wall time (s) by
# GNU time, the median of three runs.
declare -A pic duree
for layout in classique fullcan; do
  mesures=()
  for i in 1 2 3; do
    ecrans="$out/ecrans-$layout"
    rm -rf "$ecrans"
    /usr/bin/time -f "%M %e" -o "$out/time-$layout.txt" \
      "$bin/helvo" --config "$out/helvo-$layout.ini" --keys "@bench/parcours-$layout.txt" \
      --screens "$ecrans" --trace "$out/trace-$layout.json"
    mesures+=("$(tail -1 "$out/time-$layout.txt")")
  done
  milieu=$(printf '%s\n' "${mesures[@]}" | sort -n | sed -n 2p)
  pic[$layout]=$(awk '{printf "%.1f", $1 / 1024}' <<<"$milieu")
  duree[$layout]=$(awk '{print $2}' <<<"$milieu")
done

# helvo dump of the 65,535-record logs, whole process, into a file (ms, median of the
# repetitions), against a plain script that decodes the same log (bench/decodage_simple.py, once).
declare -A dump simple
# The clock is bash's own ($EPOCHREALTIME, in microseconds; the decimal mark is the locale's):
# reading it starts no process, whose start-up would be counted with the run's.
ms() { awk -v d="$(($2 - $1))" 'BEGIN { printf "%.1f", d / 1000 }'; }
# A dump takes a tenth of a second: eleven runs at least, so that the median is steady.
repsDump=$(( reps > 11 ? reps : 11 ))
for layout in classique fullcan; do
  mesures=()
  for ((i = 0; i < repsDump; i++)); do
    # The output of the run before is removed first: truncating it (tens of MB in the page
    # cache) is not the dump's work, and a first run into a new file does not pay it.
    rm -f "$out/dump-$layout.json"
    debut=${EPOCHREALTIME/[.,]/}
    "$bin/helvo" dump --config "$out/helvo-$layout.ini" >"$out/dump-$layout.json"
    fin=${EPOCHREALTIME/[.,]/}
    mesures+=("$(ms "$debut" "$fin")")
  done
  dump[$layout]=$(printf '%s\n' "${mesures[@]}" | sort -n | sed -n "$(( (repsDump + 1) / 2 ))p")
  debut=${EPOCHREALTIME/[.,]/}
  python3 bench/decodage_simple.py "$layout" "$out/${layout}_65535.bin" >"$out/simple-$layout.json"
  fin=${EPOCHREALTIME/[.,]/}
  simple[$layout]=$(ms "$debut" "$fin")
done

# Median of a benchmark (its name as run), in its unit, or of one of its counters.
median() {
  jq -r --arg n "$2" --arg c "${3:-real_time}" \
    '.benchmarks[] | select(.run_name == $n and .aggregate_name == "median") | .[$c]' \
    "$out/$1.json" | awk 'NF { printf($1 < 1 ? "%.3f" : "%.1f", $1); exit }'
}
# Prints one row: label, classic value, FullCAN value, target (a number for "below", or empty).
ligne() {
  local libelle=$1 c=$2 f=$3 cible=$4 etat=
  [ -z "$cible" ] || etat=ok
  for v in $c $f; do
    if [ -n "$cible" ] && [ "$v" != "-" ] && awk -v v="$v" -v t="$cible" 'BEGIN { exit !(v >= t) }'; then
      etat=MISSED
    fi
  done
  printf '| %s | %s | %s | %s | %s |\n' "$libelle" "$c" "$f" "${cible:+< $cible}" "$etat"
}

{
  echo "Machine: $(nproc) processors, $(sed -n 's/^model name[[:space:]]*: //p' /proc/cpuinfo | head -1)," \
    "$(awk '/MemTotal/ { printf "%.1f GiB", $2 / 1048576 }' /proc/meminfo) of memory;" \
    "load average at the end $(cut -d' ' -f1-3 /proc/loadavg); $(date -u '+%Y-%m-%d %H:%M UTC')"
  echo
  echo "65,535-record logs, 5,000 distinct faults; milliseconds, median of $reps runs."
  echo
  echo "| Step | Classic | FullCAN | Target | |"
  echo "|---|---|---|---|---|"
  ligne "Load with labels" "$(median steps Chargement/Classique/65535)" - 30
  ligne "Load with labels" - "$(median steps Chargement/FullCan/65535)" 60
  # Comparing two reads costs at most their two loads plus 20 %: beyond the loads, 0.4 load.
  ligne "Comparison of two 65,535-record reads, beyond their loads" \
    "$(median comparaison BM_Comparaison/Classique)" - \
    "$(awk -v c="$(median steps Chargement/Classique/65535)" 'BEGIN { printf "%.1f", 0.4 * c }')"
  ligne "Comparison of two 65,535-record reads, beyond their loads" - \
    "$(median comparaison BM_Comparaison/FullCan)" \
    "$(awk -v c="$(median steps Chargement/FullCan/65535)" 'BEGIN { printf "%.1f", 0.4 * c }')"
  ligne "Trace (loading state)" "$(median trace Trace/Classique/65535/manual_time)" \
    "$(median trace Trace/FullCan/65535/manual_time)" 100
  ligne "Rows of the time-order list" "$(median steps Lignes/Chrono)" \
    "$(median steps Lignes/AntiChrono)" 30
  ligne "Rows of the list by quantity" "$(median steps Lignes/Qtt)" \
    "$(median steps Lignes/QttFullCan)" 30
  ligne "Filtering, mileage filter on" "$(median steps Filtrage/Classique/Km)" \
    "$(median steps Filtrage/FullCan/Km)" 30
  ligne "Filtering, context filter on" "$(median steps Filtrage/Classique/Contexte)" - 30
  ligne "Filtering, both filters on" "$(median steps Filtrage/Classique/LesDeux)" - 30
  ligne "Context search (middle event)" "$(median steps RechercheContexte/Classique)" \
    "$(median steps RechercheContexte/FullCan)" 30
  ligne "Significance search, most frequent fault" "$(median steps Significativite/Classique)" - 30
  ligne "FullCAN summary, most frequent fault (generated log)" - \
    "$(median steps MinMax/FullCan)" 30
  ligne "FullCAN summary, 10,000 occurrences with the same variables" - \
    "$(median analyses BM_SignificativiteFullCan)" 30
  ligne "Report page built in memory" "$(median report BM_Rapport/Classique)" \
    "$(median report BM_Rapport/FullCan)" 500
  ligne "Timeline opened (F8: model and first drawing, 80x24)" \
    "$(median report BM_Chronogramme/Classique)" "$(median report BM_Chronogramme/FullCan)" 30
  echo
  echo "helvo report on the same logs, median of 3 (s, MB), and headless Chromium printing the page:"
  echo
  echo "| Report | Classic | FullCAN | Target | |"
  echo "|---|---|---|---|---|"
  ligne "helvo report, load and page written (s)" "${rapport_s[classique]}" "${rapport_s[fullcan]}" 0.5
  ligne "Size of the page (MB)" "${rapport_mo[classique]}" "${rapport_mo[fullcan]}" 15
  ligne "Chromium prints it to PDF (s)" "${pdf_s[classique]}" "${pdf_s[fullcan]}" 5
  echo
  echo "Memory of the trace beyond the loaded journal (MiB, bench_trace: heap and pools):" \
    "classic $(median trace Trace/Classique/65535/manual_time trace_extra_MiB)," \
    "FullCAN $(median trace Trace/FullCan/65535/manual_time trace_extra_MiB)" \
    "(journal $(median trace Trace/Classique/65535/manual_time journal_MiB) and" \
    "$(median trace Trace/FullCan/65535/manual_time journal_MiB))."
  echo
  echo "Whole scripted run of helvo through every screen (bench/parcours-*.txt), median of 3:"
  echo
  echo "| Run | Classic | FullCAN | Target | |"
  echo "|---|---|---|---|---|"
  ligne "Peak memory (MiB)" "${pic[classique]}" "${pic[fullcan]}" 64
  ligne "Wall time (s)" "${duree[classique]}" "${duree[fullcan]}" ""
  echo
  echo "helvo dump of the 65,535-record logs, whole process, JSON into a file (ms, median of $repsDump):"
  echo
  echo "| Run | Classic | FullCAN | Target | |"
  echo "|---|---|---|---|---|"
  ligne "helvo dump" "${dump[classique]}" - 40
  ligne "helvo dump" - "${dump[fullcan]}" 120
  echo "| Plain script (bench/decodage_simple.py), once | ${simple[classique]} | ${simple[fullcan]} | | |"
  rs=$(awk -v a="${simple[classique]}" -v b="${dump[classique]}" 'BEGIN { printf "%.0f", a / b }')
  rsf=$(awk -v a="${simple[fullcan]}" -v b="${dump[fullcan]}" 'BEGIN { printf "%.0f", a / b }')
  etat=ok
  awk -v a="$rs" -v b="$rsf" 'BEGIN { exit !(a < 100 || b < 100) }' && etat=MISSED
  echo "| Plain script / helvo dump | $rs | $rsf | at least 100 | $etat |"
  echo
  echo "Load with labels by size (ms):"
  echo
  echo "| Records | Classic | FullCAN |"
  echo "|---|---|---|"
  for n in 1024 8192 65535; do
    echo "| $n | $(median steps Chargement/Classique/$n) | $(median steps Chargement/FullCan/$n) |"
  done
  rapport() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.1f", a / b }'; }
  rc=$(rapport "$(median steps Chargement/Classique/65535)" "$(median steps Chargement/Classique/8192)")
  rf=$(rapport "$(median steps Chargement/FullCan/65535)" "$(median steps Chargement/FullCan/8192)")
  echo
  echo "| 65,535 / 8,192 records (8 times the records) | $rc | $rf | target at most 10 |"
  awk -v a="$rc" -v b="$rf" 'BEGIN { exit !(a > 10 || b > 10) }' && echo && echo "Load growth: MISSED"
  echo
  echo "Trace by size (ms):"
  echo
  echo "| Records | Classic | FullCAN |"
  echo "|---|---|---|"
  for n in 8192 65535; do
    echo "| $n | $(median trace Trace/Classique/$n/manual_time) | $(median trace Trace/FullCan/$n/manual_time) |"
  done
  echo
  # BENCH_FLEET_LOGS: fewer logs for a quick run.
  bench/flotte.sh "$dir" "$out" "${BENCH_FLEET_LOGS:-2000}"
} | tee "$out/results.md"
