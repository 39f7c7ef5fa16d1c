#!/usr/bin/env bash
# FullCAN sample log: the anti-chronological list, the context of an event with the
# load-shedding table (F6), the FullCAN list by quantity, the min/max summary of a fault, the
# filter choice with the mileage filter only, and F9 out from the menu; then, on a log of its
# own, the notification when the occurrences of a fault differ (F9 back to the list).
. "$(dirname "$0")/lib.sh"
demarrer_tmux

J=$(journal_json "$BUILD/helvo-fullcan.ini")
N=$(requete '.evenements | length' "$J")
KM=$(requete '.kmTotal' "$J")
# The list shows the most recent event first: its line i is the event N-i of the log.
premier=$(requete '.evenements[-1] | "Défaut (\(.codeDefaut))"' "$J")
# The first line whose context has a load-shedding level (variable 7 captured), and its level;
# the first line whose context has none.
read -r ligne_delestage niveau code_delestage < <(requete '.evenements | reverse | to_entries
    | map(select(.value | contexte | .lesVA | any(.typeVA == 7 and .octets != "FF"))) | first
    | "\(.key + 1) \(.value | contexte | .lesVA[] | select(.typeVA == 7) | .octets | hexa) \(.value.codeDefaut)"' "$J")
read -r ligne_sans code_sans < <(requete '.evenements | reverse | to_entries
    | map(select(.value | contexte | .lesVA | all(.typeVA != 7))) | first
    | "\(.key + 1) \(.value.codeDefaut)"' "$J")

# The nine lines of the load-shedding table, and the levels each one marks.
LIGNES_DELESTAGE=("Aucun délestage" "Délestage des équipements de confort" "Délestage du chauffage"
    "Alerte batterie faible" "Délestage de l'éclairage d'ambiance" "Mode économie d'énergie"
    "Délestage de l'audio" "Délestage des fonctions de réveil" "Délestage total")
marque() { # line (0-8), level
    case $1 in
    0) [ "$2" -eq 0 ] ;; 1) [ "$2" -ge 1 ] ;; 2) [ "$2" -ge 2 ] ;; 3) [ "$2" -eq 3 ] ;;
    4) [ "$2" -ge 4 ] ;; 5) [ "$2" -eq 5 ] || [ "$2" -eq 6 ] ;; 6) [ "$2" -ge 7 ] ;;
    7) [ "$2" -ge 8 ] ;; 8) [ "$2" -eq 9 ] ;;
    esac
}
verifier_delestage() {
    local capture i
    capture=$(ecran)
    for i in "${!LIGNES_DELESTAGE[@]}"; do
        if marque "$i" "$1"; then
            grep -qE "^  ${LIGNES_DELESTAGE[$i]} +X\s*$" <<<"$capture" ||
                echec "level $1: \"${LIGNES_DELESTAGE[$i]}\" is not marked"
        else
            grep -qE "^  ${LIGNES_DELESTAGE[$i]}\s*$" <<<"$capture" ||
                echec "level $1: \"${LIGNES_DELESTAGE[$i]}\" is marked or missing"
        fi
    done
}

# The list by quantity: its number of lines and the first line whose occurrences all have the
# same variables (a summary to show).
G=$(requete '[groupes_fullcan[] | {n, code: .premier.codeDefaut, km: [.kms[] | select(. != 4294967295)],
    memes: (.types | unique | length == 1)}]' "$J")
NQ=$(jq length <<<"$G")
read -r ligne_resume code_resume n_resume km_min km_max < <(jq -r 'to_entries
    | map(select(.value.memes)) | first | "\(.key + 1) \(.value.code) \(.value.n) \(.value.km | min) \(.value.km | max)"' <<<"$G")
# Filtered on 0 to 50000 km: the lines left.
NQ_FILTRE=$(requete '[.evenements[] | select(.kmDefaut <= 50000)] | {evenements: .} | groupes_fullcan | length' "$J")

lancer_helvo --config "$BUILD/helvo-fullcan.ini"
attendre "Choix de la présentation" "BERLINE_2010" "1. Liste antichronologique des événements"
touches Enter
etape "anti-chronological list, context, load-shedding table (level $niveau)"
attendre "Liste antichronologique des événements" "Ligne 1 / $N" "$premier"
# The fault's own label shows beyond the count and code: at least 24 columns of it.
propre=$(requete '.evenements[-1].libelleDefautTexte' "$J")
attendre "$premier : ${propre:0:24}"
etape "help box over the list, closed by the next key"
touches F2
attendre "Aide : touches de cet écran" "F1  Filtres" "F6  Détail" "Déplacer la sélection"
touches Down
attendre "Ligne 1 / $N" "$premier : ${propre:0:24}"
absent "Aide : touches de cet écran"
# Filters with none on: the same list again.
touches F1
attendre "Choix des filtres"
touches F1
attendre "Liste antichronologique des événements" "Ligne 1 / $N"
aller_ligne "$ligne_delestage"
touches F6
attendre "Contexte de l'événement" "($code_delestage)" "F6 Délestage"
attendre_motif "Niveau de délestage +$niveau\\s*$"
touches F6
attendre "F9 Fermer" "${LIGNES_DELESTAGE[8]}"
verifier_delestage "$niveau"
touches F9
attendre "Contexte de l'événement" "F6 Délestage"
touches F9
attendre "Liste antichronologique des événements" "Ligne $ligne_delestage / $N"
aller_ligne "$ligne_sans"
touches F6
# An event without the load-shedding variable offers no F6.
attendre "Contexte de l'événement" "($code_sans)"
absent "F6 Délestage"
touches F9
attendre "Liste antichronologique des événements" "Ligne $ligne_sans / $N"
touches F9

etape "FullCAN list by quantity, min/max summary"
attendre "Choix de la présentation"
touches Down Enter
attendre "Défauts par nombre d'apparitions" "Ligne 1 / $NQ"
aller_ligne "$ligne_resume"
touches F6
attendre "Contexte significatif" "($code_resume)" "de $km_min à $km_max km"
attendre_motif "Nombre d'occurrences +$n_resume\\s*$"
touches F9
attendre "Défauts par nombre d'apparitions" "Ligne $ligne_resume / $NQ"

etape "every fault logged more than once has its summary"
while read -r ligne code n; do
    aller_ligne "$ligne"
    touches F6
    attendre "Contexte significatif" "($code)"
    attendre_motif "Nombre d'occurrences +$n\\s*$"
    touches F9
    attendre "Défauts par nombre d'apparitions" "Ligne $ligne / $NQ"
done < <(jq -r 'to_entries | map(select(.value.n > 1))[] | "\(.key + 1) \(.value.code) \(.value.n)"' <<<"$G")

etape "filter choice: the mileage filter only"
touches F1
attendre "Choix des filtres" "Filtre kilométrage            Inactif"
absent "Filtre contexte"
touches Enter
attendre "Kilométrage total             $KM" "[$KM"
touches Down
for ((i = 0; i < ${#KM}; i++)); do touches BSpace; done
touches 5 0 0 0 0
attendre "[50000  ]"
touches F1
attendre "Filtre kilométrage            Actif"
touches F1
attendre "Défauts par nombre d'apparitions" "Ligne 1 / $NQ_FILTRE"
touches F9
attendre "Choix de la présentation"
touches F9
attendre_fin
verifier_sortie F9
journal_contient "EtatAfficherAntiChrono::activer : sortie par touche F1 : demande de filtre" 1
journal_contient "EtatAfficherContexte::activer : AFFICHAGE_ANTI_CHRONO" 2
journal_contient "EtatAfficherContexte::activer : AFFICHAGE_QTT_FULL_CAN" \
    $((1 + $(jq '[.[] | select(.n > 1)] | length' <<<"$G")))
jq -e --argjson n "$N" '.journal.parametres.FullCan == "OUI" and (.defauts | length == $n)' \
    "$TRACE" >/dev/null || echec "the trace is not that of the FullCAN log"

etape "a fault whose occurrences differ has no summary"
# A log of its own: the fault 0101 of the body computer logged twice with other variables.
cat >"$TMP/differe.json" <<'JSON'
{"format": "fullcan", "kmTotal": 30000, "enregistrements": [
  {"codeDefaut": "0101", "octetUCE": "12", "km": 21000, "valeurs": [{"type": 1, "valeur": 12.6}]},
  {"codeDefaut": "0101", "octetUCE": "12", "km": 22000, "valeurs": [{"type": 6, "valeur": 40}]}]}
JSON
"$HELVO" mklog "$TMP/differe.json" "$TMP/differe.bin" || echec "mklog refused the description"
lancer_helvo --config "$BUILD/helvo-fullcan.ini" "$TMP/differe.bin"
attendre "Choix de la présentation"
touches Down Enter
attendre "Défauts par nombre d'apparitions" "Ligne 1 / 1"
touches F6
attendre "Information" "Aucun contexte à afficher pour ce défaut."
touches F9
attendre "Défauts par nombre d'apparitions" "Ligne 1 / 1"
touches F7
attendre_fin
verifier_sortie F7
journal_contient "EtatRechercherSignificativite::contexteMinMax, les données ne sont pas correctes" 1

etape "F7 from both FullCAN lists"
lancer_helvo --config "$BUILD/helvo-fullcan.ini"
attendre "Choix de la présentation"
touches Enter
attendre "Liste antichronologique des événements"
touches F7
attendre_fin
verifier_sortie F7
journal_contient "EtatAfficherAntiChrono::activer : sortie par touche F7" 1
lancer_helvo --config "$BUILD/helvo-fullcan.ini"
attendre "Choix de la présentation"
touches Down Enter
attendre "Défauts par nombre d'apparitions"
touches F7
attendre_fin
verifier_sortie F7
journal_contient "EtatAfficherQttFullCan::activer : sortie par touche F7" 1

etape "an event without variables"
printf '\000\020\047\000\000\001\000\000\001\006\022\000\020\047\000\000\000' >"$TMP/sans-va.bin"
lancer_helvo --config "$BUILD/helvo-fullcan.ini" "$TMP/sans-va.bin"
attendre "Choix de la présentation"
touches Enter
attendre "Liste antichronologique des événements" "Ligne 1 / 1"
touches F6
attendre "Contexte de l'événement" "Variables associées" "Aucune variable associée"
touches F7
attendre_fin
verifier_sortie F7
echo OK
