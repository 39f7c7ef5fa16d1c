// States of the filter choice: state 6 of the main automaton, the list of filters, the editing
// screens of the context and mileage filters, and the notification of an invalid range.
#include "EtatChoisirFiltres.h"
#include "EtatFiltreCtx.h"
#include "EtatFiltreKm.h"
#include "EtatNotifierChoixFlt.h"
#include "EtatSelectionFiltres.h"

#include "AutomateChoixFiltres.h"
#include "ContexteEnum.h"
#include "CriteresFiltreCtx.h"
#include "FiltreContexte.h"
#include "FiltreKm.h"

#include <helvo/DonneesAutomateJdd.h>
#include <helvo/JddObj.h>

#include <debugout/DebugStream.h>
#include <utilkit/Assertion.h>

#include <cstring>
#include <ostream>
#include <string>

namespace {

// Bits of the groups present (JddObj::getGroupesPresents).
constexpr unsigned int kGroupeA = 1;
constexpr unsigned int kGroupeB = 2;
constexpr unsigned int kGroupeC = 4;
constexpr unsigned int kGroupeD = 8;
constexpr unsigned int kGroupeE = 16;
constexpr unsigned int kGroupeF = 32;

// The lines of the context screen in screen order, with the groups that record their kind.
struct LigneOfferte {
    long phrase;
    ContexteEnum contexte;
    unsigned int groupes; // 0: always offered
};
constexpr LigneOfferte kLignesContexte[] = {
    {3126, TENSION_BATTERIE, 0},
    {8437, DONNEES_SEV, 0},
    {5743, TEMP_EXTERIEUR, kGroupeA | kGroupeC | kGroupeD},
    {5424, REGIME, kGroupeB | kGroupeD | kGroupeF},
    {6066, TEMP_EAU, kGroupeA | kGroupeE | kGroupeF},
    {5423, VITESSE_VEHICULE, kGroupeB | kGroupeC | kGroupeE},
};

constexpr unsigned int kTousSelectionnables = ~0u;

} // namespace

// --- EtatFiltreCtx ---------------------------------------------------------------------------

std::vector<EtatFiltreCtx::Ligne> EtatFiltreCtx::lignesOffertes(unsigned int groupesPresents) {
    std::vector<Ligne> lignes;
    for (const LigneOfferte& ligne : kLignesContexte) {
        if (ligne.groupes == 0 || (ligne.groupes & groupesPresents) != 0)
            lignes.push_back({ligne.phrase, ligne.contexte});
    }
    return lignes;
}

unsigned int EtatFiltreCtx::bitSelectionnable(int contexte) {
    switch (contexte) {
    case VITESSE_VEHICULE:
        return 1;
    case REGIME:
        return 2;
    case TEMP_EAU:
        return 4;
    case TEMP_EXTERIEUR:
        return 8;
    default:
        return 0;
    }
}

unsigned int EtatFiltreCtx::masqueSelectionnables(const CriteresFiltreCtx& criteres) {
    const unsigned int tousMesures = bitSelectionnable(VITESSE_VEHICULE) |
                                     bitSelectionnable(REGIME) | bitSelectionnable(TEMP_EAU) |
                                     bitSelectionnable(TEMP_EXTERIEUR);
    const struct {
        int contexte;
        bool critere;
    } mesures[] = {
        {VITESSE_VEHICULE, criteres.vitesseVehicule() != -1},
        {REGIME, criteres.regime() != -1},
        {TEMP_EAU, criteres.tempEau() != -1},
        {TEMP_EXTERIEUR, criteres.tempExterieur() != -1},
    };
    // Two kinds with a criterion name the groups that can still match; the two other kinds
    // are recorded by none of those groups.
    unsigned int masque = kTousSelectionnables;
    for (unsigned int i = 0; i < 4; ++i) {
        for (unsigned int j = i + 1; j < 4; ++j) {
            if (mesures[i].critere && mesures[j].critere) {
                const unsigned int paire =
                    bitSelectionnable(mesures[i].contexte) | bitSelectionnable(mesures[j].contexte);
                masque &= ~(tousMesures & ~paire);
            }
        }
    }
    return masque;
}

// --- EtatFiltreKm ----------------------------------------------------------------------------

char EtatFiltreKm::chiffreVoisin(char c, bool p_haut) {
    if (p_haut)
        return c >= '0' && c <= '8' ? static_cast<char>(c + 1) : '0';
    return c >= '1' && c <= '9' ? static_cast<char>(c - 1) : '9';
}

std::string EtatFiltreKm::texteModifie(const std::string& texte, int p_position, bool p_haut) {
    if (p_position < 0 || p_position >= kTailleTampon)
        return texte;
    char tampon[kTailleTampon] = {};
    texte.copy(tampon, kTailleTampon - 1);
    tampon[p_position] = chiffreVoisin(tampon[p_position], p_haut);
    return std::string(tampon, strnlen(tampon, kTailleTampon));
}

bool EtatFiltreKm::plageValide(unsigned int p_kmMin, unsigned int p_kmMax,
                               unsigned long p_kmTotal) {
    return p_kmMin <= p_kmMax && p_kmMin <= p_kmTotal;
}
