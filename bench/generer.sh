#!/usr/bin/env bash
# Usage: bench/generer.sh BUILD_DIR OUT_DIR [RECORDS...]
# Writes into OUT_DIR, with the generator of BUILD_DIR (seed 1, 5,000 distinct faults), the
# fault database generee.db and the logs classique_N.bin and fullcan_N.bin for each number of
# records (default 65535), and the helvo settings helvo-classique.ini and helvo-fullcan.ini that
# run helvo on the 65,535-record logs with that database and the dictionaries of BUILD_DIR.
# Used by bench/run.sh and scripts/memcheck.sh.
set -euo pipefail
build=$(realpath "$1")
mkdir -p "$2"
out=$(realpath "$2")
shift 2
tailles=("$@")
[ ${#tailles[@]} -gt 0 ] || tailles=(65535)
gen=("$build/bin/helvo_generer" --faults 5000 --seed 1)

"${gen[@]}" --format classique --records 0 --db "$out/generee.db" >/dev/null
for layout in classique fullcan; do
  for n in "${tailles[@]}"; do
    "${gen[@]}" --format "$layout" --records "$n" --log "$out/${layout}_$n.bin" >/dev/null
  done
  infos=$("${gen[@]}" --format "$layout" --records 0)
  {
    echo "; helvo on the generated $layout log (written by bench/generer.sh)."
    echo "[Journal]"
    echo "Fichier = $out/${layout}_65535.bin"
    echo "[Bases]"
    for cle in Defauts FullCan Thesau; do echo "$cle = $out/generee.db"; done
    echo "Table = $(sed -n 's/^table //p' <<<"$infos")"
    echo "[Langue]"
    echo "Dictionnaires = $build/data/phrases"
    if [ "$layout" = fullcan ]; then
      echo "[FullCan]"
      echo "Actif = 1"
      echo "Vehicule = $(sed -n 's/^vehicle //p' <<<"$infos")"
      echo "Association = $(sed -n 's/^assoc //p' <<<"$infos")"
    fi
  } >"$out/helvo-$layout.ini"
done
