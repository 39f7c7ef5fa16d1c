#!/usr/bin/env bash
# A fault log that cannot be read: the notification of the loading state, left by F9 (the run
# ends as by F9) and by F7; an empty log file gives the same notification.
. "$(dirname "$0")/lib.sh"
demarrer_tmux

etape "missing log file, F9"
lancer_helvo --config "$BUILD/helvo.ini" "$TMP/absent.bin"
attendre "Information" "Le journal des défauts est vide ou n'a pas pu être lu." \
    "absent.bin: le fichier n'existe pas" "F9 Retour" "F7 Quitter"
touches F9
attendre_fin
verifier_sortie F9
journal_contient "EtatInitialiser::activer : le fichier de la com est vide." 1
# Nothing was loaded, so nothing was traced.
[ ! -e "$TRACE" ] || echec "a trace was written for a log that could not be read"

etape "empty log file, F7"
: >"$TMP/vide.bin"
lancer_helvo --config "$BUILD/helvo.ini" "$TMP/vide.bin"
attendre "Le journal des défauts est vide ou n'a pas pu être lu." "vide.bin: le fichier est vide"
touches F7
attendre_fin
verifier_sortie F7

etape "a log cut inside its first record, in English"
printf '\000\350\003\000\000\001\000\053\003' >"$TMP/coupe.bin"
lancer_helvo --config "$BUILD/helvo.ini" --lang en "$TMP/coupe.bin"
attendre "The fault log is empty or could not be read." "coupe.bin: the file is cut at byte 9"
touches F7
attendre_fin
verifier_sortie F7
echo OK
