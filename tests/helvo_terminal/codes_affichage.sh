#!/usr/bin/env bash
# Every text on the screens is rendered: no display code ("@P123-DIAGPH", "@T", "@*") shows
# through, on the lists and contexts of both sample logs.
. "$(dirname "$0")/lib.sh"
demarrer_tmux
NC=$(requete '.evenements | length' "$(journal_json "$BUILD/helvo.ini")")
NF=$(requete '.evenements | length' "$(journal_json "$BUILD/helvo-fullcan.ini")")

# Every screen is looked at; the faults are told together at the end.
defauts=""
sans_code() {
    local capture
    capture=$(ecran)
    if grep -qE '@(P[0-9]|T|\\?\*)' <<<"$capture"; then
        defauts+="$1 shows display codes: $(grep -oE '[^ ]*@(P[0-9]|T|\\?\*)[^ ]*' <<<"$capture" |
            sort -u | tr '\n' ' ')"$'\n'
    fi
}

etape "classic log"
lancer_helvo --config "$BUILD/helvo.ini"
attendre "Choix de la présentation"
touches Enter
attendre "Ligne 1 / $NC"
sans_code "the chronological list"
touches Down F6
attendre "Contexte du défaut"
sans_code "the context of an event"
touches F9
attendre "Ligne 2 / $NC"
touches F9
attendre "Choix de la présentation"
touches Down Enter
attendre "Défauts par nombre d'apparitions"
sans_code "the list by quantity"
touches F6
attendre "Contexte significatif"
sans_code "the significance"
touches F7
attendre_fin

etape "FullCAN log"
lancer_helvo --config "$BUILD/helvo-fullcan.ini"
attendre "Choix de la présentation"
touches Enter
attendre "Ligne 1 / $NF"
sans_code "the anti-chronological list"
touches F6
attendre "Contexte de l'événement"
sans_code "the context of a FullCAN event"
touches F9
attendre "Ligne 1 / $NF"
touches F9
attendre "Choix de la présentation"
touches Down Enter
attendre "Défauts par nombre d'apparitions"
sans_code "the FullCAN list by quantity"
# The first fault whose occurrences all have the same variables: it has a summary.
aller_ligne "$(requete 'groupes_fullcan | to_entries | map(select(.value.types | unique | length == 1))
    | first | .key + 1' "$(journal_json "$BUILD/helvo-fullcan.ini")")"
touches F6
attendre "Contexte significatif"
sans_code "the min/max summary"
touches F7
attendre_fin
if [ -n "$defauts" ]; then
    printf 'FAIL: %s' "$defauts" >&2
    exit 1
fi
echo OK
