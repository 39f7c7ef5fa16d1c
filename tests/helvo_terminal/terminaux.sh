#!/usr/bin/env bash
# Terminals that are not the usual one: a terminal that cannot place the cursor is refused in one
# line before any screen; on a terminal without an alternate screen (the Linux console) the last
# screen does not stay under the shell's prompt.
. "$(dirname "$0")/lib.sh"
demarrer_tmux

for term in dumb unknown-terminal-helvo; do
    etape "TERM=$term"
    TERM_HELVO=$term lancer_helvo --config "$BUILD/helvo.ini"
    attendre_fin
    [ "$code_sortie" = 3 ] || echec "helvo exited with $code_sortie on TERM=$term"
    case $term in
    dumb) attendre "helvo: the terminal (TERM=dumb) cannot place the cursor" ;;
    *) attendre "helvo: ncurses cannot start on this terminal (TERM=$term)" ;;
    esac
    [ "$(ecran | grep -c 'helvo:')" = 1 ] || echec "more than one line on standard error"
    absent "Choix de la présentation"
done

etape "TERM=linux: the screen is cleared on leaving"
TERM_HELVO=linux lancer_helvo --config "$BUILD/helvo.ini"
attendre "Choix de la présentation" "F7 Quitter"
touches Enter
attendre "Ligne 1 / "
touches Escape 7
attendre_fin
verifier_sortie F7
absent "F7 Quitter"
absent "Ligne 1 / "
[ "$(ecran | sed -n 1p)" = HELVO_FINI ] || echec "the prompt does not start at the top"

echo OK
