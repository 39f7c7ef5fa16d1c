#!/usr/bin/env bash
# Classic sample log: the menu, both lists, the context of an event (F6 from the time-order
# list), the significance of a fault (F6 from the quantity list), F9 back at every depth and
# F7 out from a list, from a context and from the menu.
. "$(dirname "$0")/lib.sh"
demarrer_tmux

J=$(journal_json "$BUILD/helvo.ini")
N=$(requete '.evenements | length' "$J")
KM=$(requete '.kmTotal' "$J")
# Labels as the lists show them, cut to what fits any column.
debut() { cut -c1-20 <<<"$1"; }
premier=$(requete '.evenements[0].libelleDefautTexte' "$J")
second=$(requete '.evenements[1].libelleDefautTexte' "$J")
NQ=$(requete 'groupes_classiques | length' "$J")
# The first event of group B with an appearance: vehicle speed and engine speed at appearance.
read -r ligne_b vitesse_b regime_b < <(requete '.evenements | to_entries
    | map(select(.value.groupe == "B" and .value.apparition != null)) | first
    | "\(.key + 1) \(.value.apparition.vitesseVehicule) \(.value.apparition.regime)"' "$J")
# As the French screens write them: one decimal, a comma.
virgule() { LC_NUMERIC=C printf '%.1f' "$1" | tr . ,; }
premier_qtt=$(requete 'groupes_classiques[0].premier.libelleDefautTexte' "$J")

etape "menu, chronological list, context, back"
lancer_helvo --config "$BUILD/helvo.ini"
attendre "Choix de la présentation" "1. Liste chronologique des événements" \
    "2. Liste des défauts par nombre d'apparitions" "Entrée Valider" "F7 Quitter" "F9 Retour"
touches Enter
attendre "Journal des défauts : ordre chronologique" "Kilométrage : $KM km" \
    "$(debut "$premier")" "Ligne 1 / $N" "F1 Filtres" "F6 Détail" "F9 Menu"
touches Down
attendre "Ligne 2 / $N"
touches F6
attendre "Contexte du défaut" "Défaut : $second" "Tension batterie" "Première apparition :"
absent "F6 Délestage"
touches F9
# Back on the same line.
attendre "Journal des défauts : ordre chronologique" "Ligne 2 / $N"
# Speeds with their units, numbers with the French decimal separator.
aller_ligne "$ligne_b"
touches F6
attendre "Contexte du défaut" "$(virgule "$vitesse_b") km/h" "$(virgule "$regime_b") tr/min"
etape "help box over the context, closed by the next key"
touches F2
attendre "Aide : touches de cet écran" "F7  Quitter" "F9  Retour" "Faire défiler" \
    "Une touche quelconque ferme cette aide"
touches F9
attendre "Contexte du défaut" "$(virgule "$vitesse_b") km/h"
absent "Aide : touches de cet écran"
touches F9
attendre "Journal des défauts : ordre chronologique" "Ligne $ligne_b / $N"
touches F9
attendre "Choix de la présentation"

etape "quantity list, significance, back"
touches Down
touches Enter
attendre "Défauts par nombre d'apparitions" "Ligne 1 / $NQ" "$(debut "$premier_qtt")"
touches F6
attendre "Contexte significatif" "Défaut : $premier_qtt"
touches F9
attendre "Défauts par nombre d'apparitions" "Ligne 1 / $NQ"

etape "filters from the quantity list, back to the menu, F7 from the chronological list"
touches F1
attendre "Choix des filtres"
touches F1
attendre "Défauts par nombre d'apparitions" "Ligne 1 / $NQ"
touches F9
attendre "Choix de la présentation"
touches Enter
attendre "Journal des défauts : ordre chronologique" "Ligne 1 / $N"
touches F7
attendre_fin
verifier_sortie F7
for ligne in EtatAfficherChrono EtatRechercherContexte EtatAfficherContexte EtatAfficherQtt \
    EtatRechercherSignificativite; do
    journal_contient "=== Automate JDD : activation de $ligne ==="
done
journal_contient "EtatAfficherContexte::activer : AFFICHAGE_CHRONO" 2
journal_contient "EtatAfficherContexte::activer : AFFICHAGE_QTT" 1
journal_contient "EtatAfficherQtt::activer : sortie par touche F1 : demande de filtre" 1
journal_contient "EtatAfficherQtt::activer : sortie par touche F9" 1
journal_contient "EtatAfficherChrono::activer : sortie par touche F7" 1
# The trace of the run is complete.
jq -e --argjson n "$N" '.defauts | length == $n' "$TRACE" >/dev/null ||
    echec "the trace does not hold $N faults"

etape "F7 from the context display"
lancer_helvo --config "$BUILD/helvo.ini"
attendre "Choix de la présentation"
touches Enter
attendre "Ligne 1 / $N"
touches F6
attendre "Contexte du défaut"
touches F7
attendre_fin
verifier_sortie F7
journal_contient "EtatAfficherContexte::activer : RETOUR_GENERAL" 1

etape "F7 and F9 from the menu"
lancer_helvo --config "$BUILD/helvo.ini"
attendre "Choix de la présentation"
touches F7
attendre_fin
verifier_sortie F7
lancer_helvo --config "$BUILD/helvo.ini"
attendre "Choix de la présentation"
touches F9
attendre_fin
verifier_sortie F9

etape "a mileage not captured, a fault that never disappeared"
printf '\000\350\003\000\000\001\000\053\003\000\377\377\377\377\000' >"$TMP/sans-km.bin"
lancer_helvo --config "$BUILD/helvo.ini" "$TMP/sans-km.bin"
attendre "Choix de la présentation"
touches Enter
attendre "Journal des défauts : ordre chronologique" "Ligne 1 / 1"
attendre_motif "Oui +– +–"
absent "4294967295"
touches F6
attendre "Première apparition : Non disponible" "Première disparition : Non disponible" \
    "Dernière apparition : Non disponible" "Dernière disparition : Non disponible"
touches F7
attendre_fin
verifier_sortie F7
echo OK
