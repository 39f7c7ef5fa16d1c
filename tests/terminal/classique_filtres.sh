#!/usr/bin/env bash
# Classic sample log, the filter choice from a list: the mileage and context filter screens, a
# filtered list, a filter switched off and on again, the notification of an invalid mileage
# range (F9 back to the mileage screen, F7 out of the filter choice) and of an empty result (F9
# back to the filter choice, F7 out).
. "$(dirname "$0")/lib.sh"
demarrer_tmux

ouvrir_filtres() {
    lancer_helvo --config "$BUILD/helvo.ini"
    attendre "Choix de la présentation"
    touches Enter
    attendre "Ligne 1 / 68"
    touches F1
    attendre "Choix des filtres" "Filtre kilométrage            Inactif" \
        "Filtre contexte               Inactif" "F1 Filtrer"
}

etape "both filter screens, a filtered list"
ouvrir_filtres
touches Enter
attendre "Kilométrage total             140255" "[0      ]" "[140255 ]" "F3 +" "F4 -"
touches F1
attendre "Choix des filtres" "Filtre kilométrage            Actif"
touches Down Enter
attendre "Filtre contexte" "Tension batterie              ---" "Vitesse véhicule" \
    "Validez pour changer le critère de la ligne"
touches Enter
attendre "Sous-tension (moins de 12 V)"
touches Enter
attendre "Faible (12 à 12,9 V)"
touches F1
attendre "Choix des filtres" "Filtre contexte               Actif"
touches F1
# The events of the whole mileage range with a low battery voltage.
attendre "Journal des défauts : ordre chronologique" "Ligne 1 / 12" "Thermostat piloté : blocage ouvert"
# The header tells which filter was chosen last.
attendre "Filtre contexte"

etape "a filter switched off and on again keeps its range"
touches F1
attendre "Choix des filtres" "> Filtre contexte               Actif"
touches Up Enter
attendre "Filtre kilométrage            Inactif"
touches Enter
attendre "Filtre kilométrage" "Kilométrage total             140255" "[140255 ]"

etape "invalid range: 500 to 400"
touches 5 0 0 Down End
for _ in 1 2 3 4 5 6; do touches BSpace; done
touches 4 0 0
attendre "[0500   ]" "[400    ]"
touches F1
attendre "Information" "Plage de kilométrage incohérente" "F9 Retour" "F7 Quitter"
touches F9
# The mileage screen again, with the range stored.
attendre "Filtre kilométrage" "[500    ]" "[400    ]"

etape "empty result: 500 to 900 with a low battery voltage"
touches Down End BSpace BSpace BSpace 9 0 0
attendre "[900    ]"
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

etape "F7 from the notification of the filter choice"
ouvrir_filtres
touches Enter
attendre "Kilométrage total             140255"
touches 9 9 9 9 9 9
attendre "[0999999]"
touches F1
attendre "Plage de kilométrage incohérente"
touches F7
attendre_fin
verifier_sortie F7
journal_contient "AutomateChoixFiltres::quitterAutomate : Sortie de l'automate par F7" 1
echo OK
