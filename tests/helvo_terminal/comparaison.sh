#!/usr/bin/env bash
# Both sample logs with their previous read: the third line of the menu, the list of changes
# grouped by class, the context of a fault still in the log and of one no longer there (F6, F9
# back), the filters (F1), F9 back to the menu, F7 from the list; and a previous read that
# cannot be loaded, whose line cannot be chosen.
. "$(dirname "$0")/lib.sh"
demarrer_tmux

parcourir() { # settings, previous read, log, title of the context screen
    local ini=$1 precedent=$2 courant=$3 titre=$4 J N KM PREMIERE EFFACE
    J=$("$HELVO" compare --config "$ini" --json "$precedent" "$courant")
    N=$(jq '.lignes | length' <<<"$J")
    KM=$(jq '.precedent.kmTotal' <<<"$J")
    PREMIERE=$(jq -r '.lignes[0].classeTexte' <<<"$J")
    # The first fault that the current read no longer holds.
    EFFACE=$(jq '[.lignes[].classe] | index("efface") + 1' <<<"$J")

    lancer_helvo --config "$ini" --previous "$precedent"
    attendre "Choix de la présentation" "3. Changements depuis la lecture précédente ($KM km)"
    touches Down Down Enter
    attendre "Changements depuis la lecture précédente" "Ligne 1 / $N" "> $PREMIERE"
    touches F6
    attendre "$titre"
    touches F9
    attendre "Changements depuis la lecture précédente" "Ligne 1 / $N"
    aller_ligne "$EFFACE"
    attendre "> Effacé"
    touches F6
    attendre "$titre"
    touches F9
    attendre "Ligne $EFFACE / $N"
    touches F1
    attendre "Choix des filtres"
    touches F1
    attendre "Changements depuis la lecture précédente" "Ligne 1 / $N"
    touches F9
    attendre "Choix de la présentation"
    touches F9
    attendre_fin
    verifier_sortie F9
    journal_contient "ListeComparaison::afficher : F6" 2
}

etape "classic sample and its previous read"
parcourir "$BUILD/helvo.ini" "$BUILD/data/samples/classique-precedent.bin" \
    "$BUILD/data/samples/classique.bin" "Contexte du défaut"
etape "FullCAN sample and its previous read"
parcourir "$BUILD/helvo-fullcan.ini" "$BUILD/data/samples/fullcan-precedent.bin" \
    "$BUILD/data/samples/fullcan.bin" "Contexte de l'événement"

etape "F7 from the list of changes"
lancer_helvo --config "$BUILD/helvo.ini" --previous "$BUILD/data/samples/classique-precedent.bin"
attendre "3. Changements depuis la lecture précédente"
touches Down Down Enter
attendre "Changements depuis la lecture précédente" "Ligne 1 / "
touches F7
attendre_fin
verifier_sortie F7

etape "a previous read that cannot be loaded"
lancer_helvo --config "$BUILD/helvo.ini" --previous "$TMP/absent.bin"
attendre "3. Changements depuis la lecture précédente : absent.bin illisible"
touches Down Down Enter
# The menu stays, on the same line.
attendre "> 3. Changements depuis la lecture précédente : "
touches F7
attendre_fin
verifier_sortie F7
journal_contient "EntreeComparaison::parcourir" 0
