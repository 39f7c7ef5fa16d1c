#!/usr/bin/env bash
# FullCAN sample log: the anti-chronological list, the context of an event with the
# load-shedding table (F6), the FullCAN list by quantity, the min/max summary of a fault, the
# notification when a fault has no summary (F9 back to the list), the filter choice with the
# mileage filter only, and F9 out from the menu.
. "$(dirname "$0")/lib.sh"
demarrer_tmux

lancer_helvo --config "$BUILD/helvo-fullcan.ini"
attendre "Choix de la présentation" "BERLINE_2010" "1. Liste antichronologique des événements"
touches Enter
etape "anti-chronological list, context, load-shedding table"
attendre "Liste antichronologique des événements" "Ligne 1 / 21" \
    "Défaut (0101) : BSI : tens" "53800"
touches F6
attendre "Contexte de l'événement" "Boîtier de servitude intelligent" \
    "(0101) : BSI : tension d'alimentation trop basse" "53800 km" "Niveau de délestage   3" \
    "F6 Délestage"
touches F6
# Level 3: lines 2, 3 and 4 marked.
attendre "Délestage des équipements de confort  X" "Délestage du chauffage                X" \
    "Alerte batterie faible                X" "F9 Fermer"
ecran | grep -q 'Aucun délestage *X' && echec "level 3 marks the line of level 0"
touches F9
attendre "Contexte de l'événement" "F6 Délestage"
touches F9
attendre "Liste antichronologique des événements" "Ligne 1 / 21"
touches Down F6
# An event without the load-shedding variable offers no F6.
attendre "Contexte de l'événement" "(0103) : BSI : capteur de pluie sans réponse"
absent "F6 Délestage"
touches F9
attendre "Liste antichronologique des événements" "Ligne 2 / 21"
touches F9

etape "FullCAN list by quantity, min/max summary"
attendre "Choix de la présentation"
touches Down Enter
attendre "Défauts par nombre d'apparitions" "Occurrences (4) : Défaut (0101)" "Ligne 1 / 15"
touches Down Down Down
attendre "Ligne 4 / 15"
touches F6
attendre "Contexte significatif" "(8104) : BSI : commande de plafonnier en court-circuit" \
    "de 42800.0 à 42800.0 km" "Nombre d'occurrences   1" "Phase de vie du véhicule"
touches F9
attendre "Défauts par nombre d'apparitions" "Ligne 4 / 15"

etape "a fault whose occurrences differ has no summary"
touches Home
attendre "Ligne 1 / 15"
touches F6
attendre "Information" "Aucun contexte à afficher pour ce défaut."
touches F9
attendre "Défauts par nombre d'apparitions" "Ligne 1 / 15"

etape "filter choice: the mileage filter only"
touches F1
attendre "Choix des filtres" "Filtre kilométrage            Inactif"
absent "Filtre contexte"
touches Enter
attendre "Kilométrage total             54120" "[54120  ]"
touches Down End BSpace BSpace BSpace BSpace BSpace 5 0 0 0 0
attendre "[50000  ]"
touches F1
attendre "Filtre kilométrage            Actif"
touches F1
attendre "Défauts par nombre d'apparitions" "Occurrences (2) : Défaut (0101)" "Ligne 1 / 14"
touches F9
attendre "Choix de la présentation"
touches F9
attendre_fin
verifier_sortie F9
journal_contient "=== Automate JDD : activation de EtatAfficherAntiChrono ===" 3
journal_contient "=== Automate JDD : activation de EtatAfficherQttFullCan ===" 4
journal_contient "EtatAfficherContexte::activer : AFFICHAGE_ANTI_CHRONO" 2
journal_contient "EtatAfficherContexte::activer : AFFICHAGE_QTT_FULL_CAN" 1
jq -e '.journal.parametres.FullCan == "OUI" and (.defauts | length == 21)' "$TRACE" >/dev/null ||
    echec "the trace is not that of the FullCAN log"
echo OK
