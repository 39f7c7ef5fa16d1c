#!/usr/bin/env bash
# SIGTERM, SIGINT, SIGHUP, SIGQUIT, SIGPIPE and SIGXFSZ at several screens, and during the load
# of the largest log: the terminal is restored (prompt back, alternate screen left, canonical
# mode and echo), the debug log is flushed up to the screen that was showing, the trace is either
# complete under its final name or absent, never left half-written, and helvo exits with 128 +
# the signal. SIGABRT takes the fatal path: the terminal restored and the debug log flushed all
# the same, then the signal's own ending.
. "$(dirname "$0")/lib.sh"
demarrer_tmux
NC=$(requete '.evenements | length' "$(journal_json "$BUILD/helvo.ini")")
NF=$(requete '.evenements | length' "$(journal_json "$BUILD/helvo-fullcan.ini")")

# The exit code of a run ended by the signal named, as the shells give it.
code_signal() { echo $((128 + $(kill -l "$1"))); }

# After helvo ended on a signal: the checks common to every case. $1: the last activation
# line the debug log must hold; $2: the number of faults of a complete trace; $3: the signal.
verifier_apres_signal() {
    attendre_fin
    [ "$code_sortie" = "$(code_signal "$3")" ] ||
        echec "helvo ended by SIG$3 exited with $code_sortie, not $(code_signal "$3")"
    [ -s "$DEBUG_LOG" ] || echec "the debug log is empty"
    journal_contient "=== Automate JDD : activation de $1 ==="
    journal_contient "AutomateJdd::quitterAutomate : Sortie de l'automate du JDD par"
    if [ -e "$TRACE" ]; then
        jq -e --argjson n "$2" '.defauts | length == $n' "$TRACE" >/dev/null ||
            echec "the trace under its final name is not complete"
    fi
    local restes
    restes=$(find "$TMP" -name 'trace.json.part*' | head -n 1)
    [ -z "$restes" ] || echec "a partial trace was left: $restes"
}

tuer() { kill "-$1" "$(pid_helvo)"; }

nouveau_lancement() {
    rm -f "$DEBUG_LOG" "$TRACE"
    lancer_helvo "$@"
}

etape "SIGTERM at the menu"
nouveau_lancement --config "$BUILD/helvo.ini"
attendre "Choix de la présentation"
tuer TERM
verifier_apres_signal EtatChoisirPresentation "$NC" TERM
[ -e "$TRACE" ] || echec "the trace of a loaded log is missing"

etape "SIGINT on the chronological list"
nouveau_lancement --config "$BUILD/helvo.ini"
attendre "Choix de la présentation"
touches Enter
attendre "Ligne 1 / $NC"
tuer INT
verifier_apres_signal EtatAfficherChrono "$NC" INT

etape "SIGHUP on the context display"
nouveau_lancement --config "$BUILD/helvo.ini"
attendre "Choix de la présentation"
touches Enter
attendre "Ligne 1 / $NC"
touches F6
attendre "Contexte du défaut"
tuer HUP
verifier_apres_signal EtatAfficherContexte "$NC" HUP

etape "SIGTERM on the mileage filter screen"
nouveau_lancement --config "$BUILD/helvo.ini"
attendre "Choix de la présentation"
touches Enter
attendre "Ligne 1 / $NC"
touches F1
attendre "Choix des filtres"
touches Enter
attendre "Kilométrage total"
tuer TERM
verifier_apres_signal EtatChoisirFiltres "$NC" TERM
journal_contient "=== Automate choix filtres : activation de EtatFiltreKm ==="

etape "SIGINT on the load-shedding table"
nouveau_lancement --config "$BUILD/helvo-fullcan.ini"
attendre "Choix de la présentation"
touches Enter
attendre "Ligne 1 / $NF"
touches F6
attendre "F6 Délestage"
touches F6
attendre "F9 Fermer"
tuer INT
verifier_apres_signal EtatAfficherContexte "$NF" INT

# SIGQUIT (Ctrl-\), and the two signals that a failed write raises.
for cas in "QUIT EtatAfficherChrono" "PIPE EtatChoisirPresentation" "XFSZ EtatAfficherChrono"; do
    read -r sig etat <<<"$cas"
    etape "SIG$sig at $etat"
    nouveau_lancement --config "$BUILD/helvo.ini"
    attendre "Choix de la présentation"
    if [ "$etat" = EtatAfficherChrono ]; then
        touches Enter
        attendre "Ligne 1 / $NC"
    fi
    tuer "$sig"
    verifier_apres_signal "$etat" "$NC" "$sig"
done

etape "SIGABRT on the chronological list"
nouveau_lancement --config "$BUILD/helvo.ini"
attendre "Choix de la présentation"
touches Enter
attendre "Ligne 1 / $NC"
tuer ABRT
attendre_fin
[ "$code_sortie" = "$(code_signal ABRT)" ] || echec "helvo exited with $code_sortie after SIGABRT"
journal_contient "=== Automate JDD : activation de EtatAfficherChrono ==="

etape "SIGHUP on a notification"
nouveau_lancement --config "$BUILD/helvo.ini" "$TMP/absent.bin"
attendre "Le journal des défauts est vide ou n'a pas pu être lu."
tuer HUP
verifier_apres_signal EtatNotifier 0 HUP
[ ! -e "$TRACE" ] || echec "a trace was written for a log that could not be read"

# The largest log, unless the build is too slow for it (the sanitizer build takes a smaller one).
ENREGISTREMENTS=${HELVO_TEST_ENREGISTREMENTS:-65535}
etape "SIGTERM while a log of $ENREGISTREMENTS records loads"
"$BUILD/bin/helvo_generer" --format classique --records "$ENREGISTREMENTS" --faults 5000 \
    --seed 7 --table JDD_GRAND --log "$TMP/grand.bin" --db "$TMP/grand.db" >/dev/null
for attente in 0 0.1 0.3; do
    nouveau_lancement --config "$BUILD/helvo.ini" --db "$TMP/grand.db" --table JDD_GRAND \
        "$TMP/grand.bin"
    # Once the screen is up (the waiting notification, or already the menu on a fast machine).
    fin=$((SECONDS + DELAI))
    until ecran | grep -qE 'veuillez patienter|Choix de la présentation'; do
        [ $SECONDS -lt $fin ] || echec "helvo shows nothing"
        sleep 0.01
    done
    sleep "$attente"
    tuer TERM
    attendre_fin
    [ "$code_sortie" = "$(code_signal TERM)" ] || echec "helvo exited with $code_sortie"
    [ -s "$DEBUG_LOG" ] || echec "the debug log is empty"
    if [ -e "$TRACE" ]; then
        # As many fault items as events, which the debug log counts ("Def no i/n-1").
        n=$(sed -n 's|.*EtatInitialiser::activer Def no [0-9]*/\([0-9]*\)$|\1|p' "$DEBUG_LOG" |
            tail -n 1)
        jq -e --argjson n "$((n + 1))" '.defauts | length == $n' "$TRACE" >/dev/null ||
            echec "the trace under its final name is not complete"
    fi
    [ -z "$(find "$TMP" -name 'trace.json.part*')" ] || echec "a partial trace was left"
done
echo OK
