#!/usr/bin/env bash
# The timeline (F8, or Esc 8) over the lists: the classic time-order and quantity lists, the
# FullCAN time-order list, and a 65,535-record log; the list's selected fault first, arrows
# moving through the faults, the mileage scale and the legend, F9 back to the list with its
# selection. A run through the timeline leaves the same debug log and trace as the same run
# without it.
. "$(dirname "$0")/lib.sh"
demarrer_tmux

LEGENDE="apparu → disparu   ▒ toujours actif   ┃ disparition seule"
J=$(journal_json "$BUILD/helvo.ini")
N=$(requete '.evenements | length' "$J")
KM=$(requete '.kmTotal' "$J")
# The faults of the timeline: those of the list by quantity and those that only disappeared.
NF=$(requete '[.evenements[] | [.numLID, .numAbsolu]] | unique | length' "$J")

lancer_helvo --config "$BUILD/helvo.ini"
attendre "Choix de la présentation"
touches Enter
etape "classic time-order list: F8 on line 3"
attendre "Journal des défauts : ordre chronologique" "Ligne 1 / $N" "F8 Chronogramme"
aller_ligne 3
touches F8
attendre "Chronogramme des défauts" "Ligne 1 / $NF" "$LEGENDE" "F9 Fermer"
# The selected event's fault first, the scale from 0 in km.
attendre_motif "^> 10 2 Injecteur cylindre 2"
attendre_motif "^ +0 +[0-9 ]+km\\s*$"
absent "F8 Chronogramme"
touches Down
attendre "Ligne 2 / $NF"
attendre_motif "^> 10 1 Injecteur cylindre 1"
touches End
attendre "Ligne $NF / $NF"
touches F9
attendre "Journal des défauts : ordre chronologique" "Ligne 3 / $N"
etape "Esc 8 opens it too; F6 still acts on the list's selection afterwards"
touches Escape 8
attendre "Chronogramme des défauts" "Ligne 1 / $NF"
touches F9
attendre "Ligne 3 / $N"
touches F6
attendre "Contexte du défaut" "Injecteur cylindre 2"
touches F9
attendre "Ligne 3 / $N"
touches F9

etape "classic list by quantity"
attendre "Choix de la présentation"
touches Down Enter
attendre "Défauts par nombre d'apparitions" "F8 Chronogramme"
aller_ligne 2
touches F8
attendre "Chronogramme des défauts"
attendre_motif "^> 31 3 "
touches F9
attendre "Défauts par nombre d'apparitions" "Ligne 2 / "
touches F7
attendre_fin
verifier_sortie F7

etape "FullCAN time-order list"
JF=$(journal_json "$BUILD/helvo-fullcan.ini")
premier=$(requete '.evenements[-1].codeDefaut' "$JF")
lancer_helvo --config "$BUILD/helvo-fullcan.ini"
attendre "Choix de la présentation"
touches Enter
attendre "Liste antichronologique des événements" "F8 Chronogramme"
touches F8
attendre "Chronogramme des défauts" "$LEGENDE"
attendre_motif "^> $premier "
touches F9
attendre "Liste antichronologique des événements" "Ligne 1 / "
touches F7
attendre_fin
verifier_sortie F7

etape "the same debug log and trace with and without the timeline"
for cles in "Enter,Down,Down,F8,Down,End,F9,F6,F9,F9,Down,Enter,F8,F9,F7" \
    "Enter,Down,Down,F6,F9,F9,Down,Enter,F7"; do
    nom=${#cles}
    "$HELVO" --config "$BUILD/helvo.ini" --keys "$cles" --debug-log "$TMP/d$nom.log" \
        --trace "$TMP/t$nom.json" >/dev/null || echec "the key script $cles failed"
    # The times of the run apart.
    jq -S 'walk(if type == "object" then del(.date, .heure, .debut, .fin, .duree) else . end)' \
        "$TMP/t$nom.json" >"$TMP/t$nom.norm"
done
set -- "$TMP"/d*.log
diff "$1" "$2" >&2 || echec "the timeline changed the debug log"
set -- "$TMP"/t*.norm
diff "$1" "$2" >&2 || echec "the timeline changed the trace"

ENREGISTREMENTS=${HELVO_TEST_ENREGISTREMENTS:-65535}
etape "a log of $ENREGISTREMENTS records"
"$BUILD/bin/helvo_generer" --format classique --records "$ENREGISTREMENTS" --faults 5000 \
    --seed 7 --table JDD_GRAND --log "$TMP/grand.bin" --db "$TMP/grand.db" >/dev/null
lancer_helvo --config "$BUILD/helvo.ini" --db "$TMP/grand.db" --table JDD_GRAND "$TMP/grand.bin"
attendre "Choix de la présentation"
touches Enter
attendre "Journal des défauts : ordre chronologique" "F8 Chronogramme"
touches End
attendre_motif "Ligne ([0-9]+) / \\1\\s*$"
touches F8
attendre "Chronogramme des défauts" "Ligne 1 / " "$LEGENDE"
attendre_motif "^ +0 +[0-9 ]+km\\s*$"
touches End
attendre_motif "Ligne ([0-9]+) / \\1\\s*$"
touches PgUp F9
attendre "Journal des défauts : ordre chronologique"
attendre_motif "Ligne ([0-9]+) / \\1\\s*$"
touches F7
attendre_fin
verifier_sortie F7
echo "ok"
