#!/usr/bin/env bash
# Every text on the screens is rendered: no display code ("@P123-DIAGPH", "@T", "@*") shows
# through, on the lists and contexts of both sample logs.
. "$(dirname "$0")/lib.sh"
demarrer_tmux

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
attendre "Ligne 1 / 68"
sans_code "the chronological list"
touches Down F6
attendre "Contexte du défaut"
sans_code "the context of an event"
touches F9
attendre "Ligne 2 / 68"
touches F9
attendre "Choix de la présentation"
touches Down Enter
attendre "Ligne 1 / 33"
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
attendre "Ligne 1 / 21"
sans_code "the anti-chronological list"
touches F6
attendre "Contexte de l'événement"
sans_code "the context of a FullCAN event"
touches F9
attendre "Ligne 1 / 21"
touches F9
attendre "Choix de la présentation"
touches Down Enter
attendre "Ligne 1 / 15"
sans_code "the FullCAN list by quantity"
touches Down Down Down F6
attendre "Contexte significatif"
sans_code "the min/max summary"
touches F7
attendre_fin
if [ -n "$defauts" ]; then
    printf 'FAIL: %s' "$defauts" >&2
    exit 1
fi
echo OK
