#!/usr/bin/env bash
# Classic sample log, the filter choice from a list: the mileage and context filter screens, a
# filtered list, a filter switched off and on again, the notification of an invalid mileage
# range (F9 back to the mileage screen, F7 out of the filter choice) and of an empty result (F9
# back to the filter choice, F7 out).
. "$(dirname "$0")/lib.sh"
demarrer_tmux

J=$(journal_json "$BUILD/helvo.ini")
N=$(requete '.evenements | length' "$J")
KM=$(requete '.kmTotal' "$J")
# A mileage at which nothing was logged: the range from it to itself retains nothing.
VIDE=$(requete '[.evenements[] | .kmDefaut, (.apparition, .disparition | select(. != null) | .km)]
    as $kms | first(range(1; .kmTotal) | select(. as $v | $kms | index($v) | not))' "$J")

ouvrir_filtres() {
    lancer_helvo --config "$BUILD/helvo.ini"
    attendre "Choix de la présentation"
    touches Enter
    attendre "Ligne 1 / $N"
    touches F1
    attendre "Choix des filtres" "Filtre kilométrage            Inactif" \
        "Filtre contexte               Inactif" "F1 Filtrer"
}

# Empties the current edit line of the mileage screen (the caret is at its end) and types the
# number.
saisir() {
    local i
    for ((i = 0; i < 7; i++)); do touches BSpace; done
    texte "$1"
}

etape "both filter screens, a filtered list"
ouvrir_filtres
touches Enter
attendre "Kilométrage total             $KM" "[0      ]" "[$KM" "F3 +" "F4 -"
touches F1
attendre "Choix des filtres" "Filtre kilométrage            Actif"
touches Down Enter
attendre "Filtre contexte" "Tension batterie              ---" "Validez pour changer le critère de la ligne"
touches Enter
attendre "Sous-tension (moins de 12 V)"
touches Enter
attendre "Faible (12 à 12,9 V)"
touches F1
attendre "Choix des filtres" "Filtre contexte               Actif"
touches F1
# Fewer events than in the whole log, and the header tells which filter was chosen last.
attendre "Journal des défauts : ordre chronologique" "Filtre contexte"
attendre_motif "Ligne 1 / [0-9]+"
m=$(ecran | sed -n 's|.*Ligne 1 / \([0-9]*\).*|\1|p')
[ "$m" -lt "$N" ] || echec "the filtered list shows $m events of $N"

etape "a filter switched off and on again keeps its range"
touches F1
attendre "Choix des filtres" "> Filtre contexte               Actif"
touches Up Enter
attendre "Filtre kilométrage            Inactif"
touches Enter
attendre "Filtre kilométrage" "Kilométrage total             $KM" "[$KM"

etape "invalid range: 500 to 400"
touches 5 0 0 Down
saisir 400
attendre "[500    ]" "[400    ]"
touches F1
attendre "Information" "Plage de kilométrage incohérente" "F9 Retour" "F7 Quitter"
touches F9
# The mileage screen again, with the range stored.
attendre "Filtre kilométrage" "[500    ]" "[400    ]"

etape "empty result: $VIDE to $VIDE km"
saisir "$VIDE"
touches Down
saisir "$VIDE"
attendre_motif "minimum +\\[$VIDE +\\]"
attendre_motif "maximum +\\[$VIDE +\\]"
touches F1
attendre "Choix des filtres" "Filtre kilométrage            Actif"
touches F1
attendre "Information" "Aucun événement ne correspond aux filtres."
touches F9
attendre "Choix des filtres"
touches F1
attendre "Aucun événement ne correspond aux filtres."
touches F7
attendre_fin
verifier_sortie F7
journal_contient "AutomateChoixFiltres::quitterAutomate : Sortie de l'automate par F1" 3
journal_contient "=== Automate JDD : activation de EtatNotifier ===" 2
journal_contient "=== Automate choix filtres : activation de EtatFiltreCtx ===" 1
journal_contient "=== Automate choix filtres : activation de EtatFiltreKm ===" 3

etape "F3 and F4 step a digit; F7 from the notification of the filter choice"
ouvrir_filtres
touches Enter
attendre "Kilométrage total             $KM" "[0      ]"
# Past the last digit F3 appends a 0; the digit then steps round without carry.
touches F3
attendre "[00     ]"
touches F4 F4
attendre "[08     ]"
touches Left F3
attendre "[18     ]"
touches Right Right
saisir 9999999
attendre "[9999999]"
# A line takes as many digits as the largest mileage has.
texte 999
attendre "[9999999999]"
touches F1
attendre "Plage de kilométrage incohérente"
touches F7
attendre_fin
verifier_sortie F7
journal_contient "AutomateChoixFiltres::quitterAutomate : Sortie de l'automate par F7" 1
echo OK
