// Significance state: significant sub-contexts of a classic fault, min/max and frequency summary
// of a FullCAN fault.
#include "EtatRechercherSignificativite.h"

#include "DefinitionContexte.h"
#include "GestionnaireContexteJDDFullCan.h"
#include "GroupeJdd.h"

#include <debugout/DebugStream.h>
#include <helvo/DonneesAutomateJdd.h>
#include <logscreens/AffichageContexte.h>
#include <phrasebook/CSentenceExpander.h>
#include <phrasebook/PhraseBook.h>
#include <phrasebook/Phrases.h>
#include <screenbase/DisplayText.h>

#include <cmath>
#include <cstdio>
#include <limits>

namespace {

constexpr const char* kSource = "src\\eCtxtSig";
// Marks an occurrence without a mileage. contexteMinMax leaves such occurrences out of the range,
// though they still count in the number of occurrences.
constexpr unsigned long kKmIndisponible = 0xFFFFFFFFul;
// Starting bound of an empty range: the minimum starts here and the maximum at its negative, so
// the first ordinary reading replaces both. libelleMinMax also reads these two values as "no
// bound".
constexpr float kFloatMax = std::numeric_limits<float>::max();

// The kinds of variables 2 and 3 of a group and the letter that names its counting.
struct VariablesGroupe {
    // Used only in the log message of compterGroupe; the counting itself depends on the two
    // variable kinds.
    char nom;
    ContexteEnum variable2;
    ContexteEnum variable3;
};

// Maps a group letter to its two variable kinds. Any letter other than B to F, including an
// unknown one, is handled as group A, so the caller always gets a usable pair.
VariablesGroupe variablesGroupe(char groupe) {
    switch (groupe) {
    case 'B':
        return {'B', VITESSE_VEHICULE, REGIME};
    case 'C':
        return {'C', TEMP_EXTERIEUR, VITESSE_VEHICULE};
    case 'D':
        return {'D', TEMP_EXTERIEUR, REGIME};
    case 'E':
        return {'E', TEMP_EAU, VITESSE_VEHICULE};
    case 'F':
        return {'F', TEMP_EAU, REGIME};
    default:
        return {'A', TEMP_EXTERIEUR, TEMP_EAU};
    }
}

// Reads the float that belongs to a variable kind. DONNEES_SEV has no case here because
// compterContexte passes it to sousContexte through its own accessor; a kind without a case yields
// 255.
float valeurMesuree(const ValeursContexte& ctx, ContexteEnum type) {
    switch (type) {
    case TENSION_BATTERIE:
        return ctx.tensionBatterie();
    case VITESSE_VEHICULE:
        return ctx.vitesseVehicule();
    case TEMP_EAU:
        return ctx.tempEau();
    case TEMP_EXTERIEUR:
        return ctx.tempExterieur();
    case REGIME:
        return ctx.regime();
    default:
        return 255.0f;
    }
}

// Adds one context to the counters of one side (appearance or disappearance).
void compterContexte(const DefinitionContexte& definition, const ValeursContexte& ctx,
                     const EtatRechercherSignificativite::TableauTypes& types,
                     EtatRechercherSignificativite::CompteursGroupe& compteurs, int cote) {
    for (std::size_t i = 0; i < types.size(); ++i) {
        // Tables are interleaved by side: variable i has its appearance table at 2 * i and its
        // disappearance table at 2 * i + 1. Variable 2 on the disappearance side is therefore
        // table 5. contexteSignificatif relies on the same layout.
        auto& tableau = compteurs[2 * i + static_cast<std::size_t>(cote)];
        int s = types[i] == DONNEES_SEV
                    ? definition.sousContexte(types[i], ctx.donneesSEV())
                    : definition.sousContexte(types[i], valeurMesuree(ctx, types[i]));
        // The last slot collects values that fit no sub-context, whether the index is negative or
        // too large. With 5 sub-contexts the table has 6 slots, so both -1 and 7 land in slot 5.
        // The table is never empty, since compterGroupe sizes it to the number of sub-contexts
        // plus one.
        std::size_t entree = s < 0 ? tableau.size() - 1 : static_cast<std::size_t>(s);
        if (entree >= tableau.size())
            entree = tableau.size() - 1;
        ++tableau[entree];
    }
}

// The VA list that the other contexts of the occurrences are compared with: the appearance's,
// or the disappearance's when there is no appearance; null without any context.
const ValeursContexte* contexteReference(const Evenement* evenement) {
    // A missing event is handled like an event without contexts, so callers can pass the first
    // occurrence unchecked.
    if (evenement == nullptr)
        return nullptr;
    return evenement->apparition() != nullptr ? evenement->apparition() : evenement->disparition();
}

std::string formaterReel(float v) {
    // 64 bytes are enough for any finite float: the largest one takes 39 digits before the point,
    // plus sign, point, one decimal and terminator. 12.34 becomes "12.3".
    char tampon[64];
    std::snprintf(tampon, sizeof tampon, "%.1f", static_cast<double>(v));
    return tampon;
}

// The range text of phrase 15456 of THESAU with its two ends.
std::string texteIntervalle(const std::string& debut, const std::string& fin) {
    CSentenceExpander expander;
    expander.clearText();
    expander.concatCode(phrases::TENSION_BASSE_THESAU, phrases::THESAU);
    // The start has to be inserted before the end: the two calls look alike, and only their order
    // decides which end each number becomes.
    expander.replaceStar(debut.c_str());
    expander.replaceStar(fin.c_str());
    return expander.getText();
}

// What a summary shows for a value of which no occurrence gave a real reading.
std::string texteIndisponible() {
    return GetDisplayText("@P8874-DIAGPH");
}

} // namespace

// ---------------------------------------------------------------------------------------------
// StockageVAParQuantite

StockageVAParQuantite::StockageVAParQuantite()
    : m_typeVA(255), m_format(FORMAT_AUCUN), m_min(kFloatMax), m_max(-kFloatMax),
      m_valeurVue(false), m_frequences{} {}

// Delegates to the default constructor so that the range starts empty and the 256 counters start
// at zero; only the type and the format differ.
StockageVAParQuantite::StockageVAParQuantite(unsigned char p_typeVA, int p_format)
    : StockageVAParQuantite() {
    m_typeVA = p_typeVA;
    m_format = p_format;
}

// The members get their values from cloner alone, so a field added to the class must be added
// there too, or copies would carry an indeterminate value.
StockageVAParQuantite::StockageVAParQuantite(const StockageVAParQuantite& autre) {
    cloner(autre);
}

StockageVAParQuantite& StockageVAParQuantite::operator=(const StockageVAParQuantite& autre) {
    if (this != &autre)
        cloner(autre);
    return *this;
}

void StockageVAParQuantite::cloner(const StockageVAParQuantite& autre) {
    m_typeVA = autre.m_typeVA;
    m_format = autre.m_format;
    m_min = autre.m_min;
    m_max = autre.m_max;
    m_valeurVue = autre.m_valeurVue;
    m_frequences = autre.m_frequences;
}

// Before any reading this hands out the starting bounds, with the minimum above the maximum.
// Callers check valeurVue() before showing the result.
void StockageVAParQuantite::getMinMax(float& p_min, float& p_max) const {
    p_min = m_min;
    p_max = m_max;
}

void StockageVAParQuantite::ajouterValeur(float p_valeur) {
    // NaN has to be turned away first: the negated comparisons below are true for NaN, so it would
    // overwrite both bounds.
    if (std::isnan(p_valeur))
        return;
    m_valeurVue = true;
    // Both tests run for each value, because the first reading has to set both ends. Readings 5
    // then 9 give 5..5, then 5..9.
    if (!(p_valeur > m_min))
        m_min = p_valeur;
    if (!(p_valeur < m_max))
        m_max = p_valeur;
}

void StockageVAParQuantite::ajouterOccurrence(unsigned char p_octet) {
    ++m_frequences[p_octet];
}

// Returns the byte counted most often, or -1 when nothing was counted. The strict comparison keeps
// the smallest byte on a tie: if 10 and 20 were each seen three times, the result is 10.
int StockageVAParQuantite::valeurLaPlusFrequente() const {
    int retenue = -1;
    for (int b = 0; b < 256; ++b) {
        if (m_frequences[b] > 0 && (retenue < 0 || m_frequences[b] > m_frequences[retenue]))
            retenue = b;
    }
    return retenue;
}

// Compares the accumulated state as well as type and format, with exact float equality. Bounds are
// never NaN, as ajouterValeur refuses it, so an object always equals its copy.
bool StockageVAParQuantite::operator==(const StockageVAParQuantite& autre) const {
    return m_typeVA == autre.m_typeVA && m_format == autre.m_format && m_min == autre.m_min &&
           m_max == autre.m_max && m_valeurVue == autre.m_valeurVue &&
           m_frequences == autre.m_frequences;
}

// ---------------------------------------------------------------------------------------------
// EtatRechercherSignificativite

EtatRechercherSignificativite::EtatRechercherSignificativite()
    : EtatAutomateJdd(RECHERCHER_SIGNIFICATIVITE) {}

// Gathers the occurrences of the selected fault, builds the context to display from them and
// returns the next state: AFFICHAGE_CONTEXTE when there is something to show, NOTIFIER with a
// phrase set when there is not, AFFICHAGE_QTT when the mode is neither of the two handled here.
EtatAutomateJdd::EtatAutomate EtatRechercherSignificativite::activer(DonneesAutomateJdd& donnees,
                                                                     EtatAutomate) {
    DebugStream::acqFlux(kSource) << "EtatRechercherSignificativite::activer" << std::endl;

    const auto mode = donnees.mode();
    if (mode != DonneesAutomateJdd::MODE_QTT && mode != DonneesAutomateJdd::MODE_QTT_FULL_CAN) {
        DebugStream::acqFlux()
            << "EtatRechercherSignificativite::activer : mode d'affichage des données inconnu"
            << std::endl;
        return AFFICHAGE_QTT;
    }
    const bool fullCan = mode == DonneesAutomateJdd::MODE_QTT_FULL_CAN;

    const int numLID = donnees.numLID();
    const int numAbsolu = donnees.numAbsolu();
    const std::string codeDefaut = donnees.codeDefaut();
    const std::string codeUCE = donnees.codeUCE();

    TableauEvenements occurrences;
    for (Evenement* evenement : donnees.resultatFiltre()) {
        if (evenement == nullptr)
            continue;
        // A FullCAN fault is identified by its fault code together with its ECU code, a classic
        // one by its LID and absolute number. Both parts must match.
        const bool correspond =
            fullCan ? evenement->codeDefaut() == codeDefaut && evenement->codeUCE() == codeUCE
                    : evenement->numLID() == numLID && evenement->numAbsolu() == numAbsolu;
        if (correspond) {
            occurrences.Add(evenement);
            DebugStream::acqFlux(kSource)
                << "EtatRechercherSignificativite::activer : 1 défaut correspondant" << std::endl;
        }
    }

    // Past this point the list holds at least one entry, and null events were skipped above, so
    // the first occurrence can be dereferenced.
    if (occurrences.empty()) {
        donnees.phraseNotification(textePhrase(phrases::AUCUN_CONTEXTE));
        DebugStream::acqFlux() << "EtatRechercherSignificativite::activer : défaut non trouvé!"
                               << std::endl;
        return NOTIFIER;
    }

    // Owned by this method until it is handed to donnees on success; the path without a result has
    // to delete it.
    auto* contexte = new AffichageContexte();
    contexte->titre(textePhrase(phrases::CONTEXTE_SIGNIFICATIF));

    const Evenement& premier = *occurrences[0];
    bool trouve = false;
    if (fullCan) {
        // The FullCAN label is assembled as " (code) : " followed by the fault's wording, the same
        // form that contexteMinMax uses for its fault line.
        CSentenceExpander expander;
        expander.clearText();
        expander.concatFreeText(" (");
        expander.concatFreeText(premier.codeDefaut().c_str());
        expander.concatFreeText(") : ");
        expander << premier.libelleDefaut();
        contexte->libelleDefaut(expander.getText());
        trouve = contexteMinMax(occurrences, contexte);
    } else {
        contexte->libelleDefaut(GetDisplayText(premier.libelleDefaut()));
        const char groupe = premier.groupe();
        GroupeJdd groupes;
        StringVector libelles;
        // The group's eight parameter labels are split in two sets: indices 0 to 3 go to the first
        // context labels and 4 to 7 to the second.
        for (int i = 0; i < 4; ++i)
            libelles.push_back(GetDisplayText(groupes.GetLibelleParam(groupe, i)));
        contexte->libellesContexte(libelles);
        StringVector libelles2;
        for (int i = 4; i < 8; ++i)
            libelles2.push_back(GetDisplayText(groupes.GetLibelleParam(groupe, i)));
        contexte->libellesContexte2(libelles2);
        trouve = contexteSignificatif(occurrences, contexte);
    }

    if (trouve) {
        DebugStream::acqFlux(kSource)
            << "EtatRechercherSignificativite::activer : contexte significatif trouve" << std::endl;
        donnees.contexte(contexte);
        return AFFICHAGE_CONTEXTE;
    }
    DebugStream::acqFlux(kSource)
        << "EtatRechercherSignificativite::activer : pas de contexte significatif" << std::endl;
    delete contexte;
    donnees.phraseNotification(textePhrase(phrases::AUCUN_CONTEXTE));
    return NOTIFIER;
}

// Looks for a dominant sub-context for each of the four variables on each side and writes the two
// label lists into the context. Returns true as soon as one variable on one side has a dominant
// value; the lists are filled in either case.
bool EtatRechercherSignificativite::contexteSignificatif(const TableauEvenements& occurrences,
                                                         AffichageContexte* contexte) {
    if (contexte == nullptr) {
        DebugStream::acqFlux() << "EtatRechercherSignificativite::contexteSignificatif : L'objet "
                                  "contexte n'est pas alloué"
                               << std::endl;
        return false;
    }
    if (occurrences.empty())
        return false;

    const Evenement* premier = occurrences[0];
    TableauTypes types;
    CompteursGroupe compteurs;
    // The first occurrence's group decides which variables are counted for all occurrences; 'A'
    // stands in if that occurrence is null.
    compterGroupe(premier != nullptr ? premier->groupe() : 'A', occurrences, types, compteurs);

    DefinitionContexte definition;
    bool trouve = false;
    StringVector libellesApparition;
    StringVector libellesDisparition;
    for (std::size_t i = 0; i < types.size(); ++i) {
        for (int cote = 0; cote < 2; ++cote) {
            const char* nomCote = cote == 0 ? "apparition" : "disparition";
            StringVector& libelles = cote == 0 ? libellesApparition : libellesDisparition;
            const TableauCompteurs& tableau = compteurs[2 * i + static_cast<std::size_t>(cote)];
            const int t = valeurSignificative(tableau);
            if (t < 0) {
                // An empty label keeps the list aligned with the variables: label i must belong to
                // variable i, even when nothing stands out.
                libelles.push_back("");
                DebugStream::acqFlux(kSource)
                    << "EtatRechercherSignificativite::contexteSignificatif : aucune "
                       "significativité pour "
                    << nomCote << " variable n°" << i << std::endl;
                continue;
            }
            // Set before the slot is examined, so a majority of invalid values also counts as a
            // significant context.
            trouve = true;
            // The last slot is the one for invalid values and has no sub-context label. With 6
            // slots, t = 4 still takes a label from the definition, while t = 5 takes the
            // invalid-value text.
            if (static_cast<std::size_t>(t) + 1 < tableau.size()) {
                const std::string& libelle = definition.libelle(types[i], static_cast<unsigned>(t));
                libelles.push_back(libelle);
                DebugStream::acqFlux(kSource)
                    << "EtatRechercherSignificativite::contexteSignificatif : significativité "
                       "trouvée pour "
                    << nomCote << " variable n°" << i << std::endl;
                DebugStream::acqFlux(kSource)
                    << "                                                            n° item : " << t
                    << ", libelle : " << libelle << std::endl;
            } else {
                libelles.push_back(definition.libelleValeurInvalide());
                DebugStream::acqFlux(kSource)
                    << "EtatRechercherSignificativite::contexteSignificatif : valeur invalide "
                       "significative pour "
                    << nomCote << " variable n°" << i << std::endl;
            }
        }
    }
    contexte->apparition(libellesApparition);
    contexte->disparition(libellesDisparition);
    return trouve;
}

// Fills types with the four variables of the group and compteurs with one table per variable and
// side. Earlier content of both is discarded, so the results cover this call's occurrences only.
void EtatRechercherSignificativite::compterGroupe(char groupe, const TableauEvenements& occurrences,
                                                  TableauTypes& types, CompteursGroupe& compteurs) {
    DefinitionContexte definition;
    const VariablesGroupe variables = variablesGroupe(groupe);

    types.clear();
    // The order matters: battery voltage, SEV data, then the group's variables 2 and 3. It fixes
    // the table indices and the order of the labels that contexteSignificatif produces.
    types.push_back(TENSION_BATTERIE);
    types.push_back(DONNEES_SEV);
    types.push_back(variables.variable2);
    types.push_back(variables.variable3);

    for (std::size_t i = 0; i < types.size(); ++i) {
        // One slot more than there are sub-contexts, for the values that fit none of them.
        const std::size_t taille = definition.nbSousContexte(types[i]) + 1;
        compteurs[2 * i].assign(taille, 0);
        compteurs[2 * i + 1].assign(taille, 0);
    }

    for (const Evenement* evenement : occurrences) {
        if (evenement == nullptr) {
            // Group A's message has always read "defauts"; the others "defaut".
            DebugStream::acqFlux()
                << "EtatRechercherSignificativite::compterGroupe" << variables.nom << " : "
                << (variables.nom == 'A' ? "defauts" : "defaut") << " non alloué!" << std::endl;
            continue;
        }
        // The sides are counted independently, so an occurrence lacking one of them adds nothing
        // to that side. Its percentages are then taken over the contexts that exist, not over the
        // number of occurrences.
        if (const ValeursContexte* ctx = evenement->apparition())
            compterContexte(definition, *ctx, types, compteurs, 0);
        if (const ValeursContexte* ctx = evenement->disparition())
            compterContexte(definition, *ctx, types, compteurs, 1);
    }
}

// Returns the index of the slot holding a clear majority, -1 if none does and -2 if nothing was
// counted. contexteSignificatif treats both negative results alike.
int EtatRechercherSignificativite::valeurSignificative(const TableauCompteurs& compteurs) {
    // A 64-bit sum avoids wrapping when several 32-bit counters are added, and the zero check
    // below also protects the division.
    std::uint64_t total = 0;
    for (std::uint32_t c : compteurs)
        total += c;
    if (total == 0) {
        DebugStream::acqFlux(kSource)
            << "EtatRechercherSignificativite::valeurSignificative : AUCUN_EVENEMENT " << std::endl;
        return -2;
    }
    int resultat = -1;
    for (std::size_t i = 0; i < compteurs.size(); ++i) {
        // Integer division drops the fraction before the test, so the share must reach 51 percent.
        // 2 of 3 gives 66 and passes; 2 of 4 gives 50 and fails, and so does 101 of 200, which is
        // cut from 50.5 to 50. The multiplication is done in 64 bits so that a large counter
        // cannot overflow.
        const std::uint64_t p = static_cast<std::uint64_t>(compteurs[i]) * 100u / total;
        const float pourcentage = static_cast<float>(p);
        DebugStream::acqFlux(kSource)
            << "EtatRechercherSignificativite::valeurSignificative : significativite : "
            << pourcentage << std::endl;
        if (pourcentage > 50.0f) {
            DebugStream::acqFlux(kSource) << "EtatRechercherSignificativite::valeurSignificative "
                                             ": significativité trouvée item "
                                          << i << std::endl;
            // The loop can run on without a break: two slots cannot both exceed half of the total,
            // so this is assigned at most once.
            resultat = static_cast<int>(i);
        }
    }
    if (resultat == -1)
        DebugStream::acqFlux(kSource)
            << "EtatRechercherSignificativite::valeurSignificative : Aucune significativité trouvée"
            << std::endl;
    return resultat;
}

// ---------------------------------------------------------------------------------------------
// FullCAN summary

bool EtatRechercherSignificativite::contexteMinMax(const TableauEvenements& occurrences,
                                                   AffichageContexte* contexte) {
    // The FullCAN summary runs in a fixed order: check that the variable lists agree, prepare one
    // store per variable and side, accumulate all occurrences, then turn the totals into text. A
    // false return makes activer discard the context.
    const std::size_t n = occurrences.size();
    if (n == 0 || contexte == nullptr)
        return false;
    if (!verifierIntegrite(occurrences)) {
        DebugStream::acqFlux()
            << "EtatRechercherSignificativite::contexteMinMax, les données ne sont pas correctes"
            << std::endl;
        return false;
    }
    DebugStream::acqFlux(kSource) << "    Intégrité des données respectée" << std::endl;

    TableauStockage stockageApparition;
    TableauStockage stockageDisparition;
    // The reference list serves as the template: store i takes the type and format of its variable
    // i. Both sides receive the same layout, which lets one set of labels serve both.
    if (const ValeursContexte* reference = contexteReference(occurrences[0])) {
        for (const VaJDD& va : reference->lesVA()) {
            const StockageVAParQuantite stockage(
                va.getTypeVA(), GestionnaireContexteJDDFullCan::getFormatQuantite(va.getTypeVA()));
            stockageApparition.push_back(stockage);
            stockageDisparition.push_back(stockage);
        }
    }

    // Mileages are whole numbers up to 2^32 - 2, which a float would round.
    bool kmVu = false;
    unsigned long kmMin = 0;
    unsigned long kmMax = 0;
    for (const Evenement* evenement : occurrences) {
        if (evenement == nullptr)
            continue;
        if (const unsigned long km = evenement->kmDefaut(); km != kKmIndisponible) {
            // kmVu forces the first known mileage into both bounds; without it the initial 0 would
            // remain the minimum. Mileages 120, 80 and 300 give 80 to 300.
            if (!kmVu || km < kmMin)
                kmMin = km;
            if (!kmVu || km > kmMax)
                kmMax = km;
            kmVu = true;
        }
        if (const ValeursContexte* ctx = evenement->apparition())
            cumulerVA(ctx->lesVA(), stockageApparition);
        if (const ValeursContexte* ctx = evenement->disparition())
            cumulerVA(ctx->lesVA(), stockageDisparition);
    }

    // verifierIntegrite refuses a missing first occurrence only when there are two or more.
    const Evenement* premier = occurrences[0];
    if (premier == nullptr)
        return false;

    StringVector noms;
    StringVector valeurs;
    CSentenceExpander expander;

    noms.push_back(textePhrase(phrases::CALCULATEUR));
    expander.clearText();
    expander << premier->libelleUCE();
    std::string uce = expander.getText();
    // The ECU code is the fallback when the label expands to nothing, so the line is not left
    // blank.
    valeurs.push_back(uce.empty() ? premier->codeUCE() : uce);

    noms.push_back(textePhrase(phrases::DEFAUT));
    expander.clearText();
    expander.concatFreeText(" (");
    expander.concatFreeText(premier->codeDefaut().c_str());
    expander.concatFreeText(") : ");
    expander << premier->libelleDefaut();
    valeurs.push_back(expander.getText());

    noms.push_back(textePhrase(phrases::KILOMETRAGE));
    expander.clearText();
    // Without any known mileage the text for an unavailable value is shown, without the unit.
    if (kmVu) {
        expander.concatFreeText(
            texteIntervalle(std::to_string(kmMin), std::to_string(kmMax)).c_str());
        expander.concatCode(phrases::UNITE_KM_CTX, phrases::DIAGPH);
    } else {
        expander.concatFreeText(texteIndisponible().c_str());
    }
    valeurs.push_back(expander.getText());

    noms.push_back(textePhrase(phrases::NOMBRE_OCCURRENCES));
    char nombre[16];
    std::snprintf(nombre, sizeof nombre, "%u", static_cast<unsigned>(n));
    // Counts the whole list, including occurrences that have no mileage or lack a context on one
    // side.
    valeurs.push_back(nombre);

    contexte->libellesContexte(noms);
    contexte->valeurFixe(valeurs);

    // For this ECU type the summary ends with the four fixed lines; no variable labels or side
    // summaries are set in the context.
    if (premier->typeCalculateur() == Evenement::CALCULATEUR_CODE_LETTRE) {
        contexte->modeAffichageFullCan(AffichageContexte::MODE_FULLCAN_MINMAX_SANS_VA);
        return true;
    }
    contexte->modeAffichageFullCan(AffichageContexte::MODE_FULLCAN_MINMAX_AVEC_VA);
    StringVector libelles;
    StringVector resumes;
    getLibellesValeursMinMaxFreq(stockageApparition, libelles, resumes, contexte);
    contexte->libellesContexte2(libelles);
    contexte->apparition(resumes);
    libelles.clear();
    resumes.clear();
    // Only the values of this second call are used. Its labels are dropped, since both sides were
    // built from the same template and the appearance labels are already in place.
    getLibellesValeursMinMaxFreq(stockageDisparition, libelles, resumes, contexte);
    contexte->disparition(resumes);
    return true;
}

// Turns each store into labels and summary texts, appended to the two output lists in store order:
// a range with its unit for the min/max format, the most frequent value for the frequency format.
// Stores of any other format add nothing.
void EtatRechercherSignificativite::getLibellesValeursMinMaxFreq(const TableauStockage& stockage,
                                                                 StringVector& libelles,
                                                                 StringVector& valeurs,
                                                                 AffichageContexte* contexte) {
    for (const StockageVAParQuantite& variable : stockage) {
        const unsigned char type = variable.typeVA();
        StringVector l;
        StringVector v;
        if (variable.format() == StockageVAParQuantite::FORMAT_MIN_MAX) {
            const unsigned int n = GestionnaireContexteJDDFullCan::getNbOctetValeur(type);
            if (n == 0) {
                DebugStream::acqFlux(kSource)
                    << "EtatRechercherSignificativite::getLibellesValeursMinMaxFreq : pb "
                       "allocation. nbOctet = "
                    << n << std::endl;
                continue;
            }
            // formaterVA is called on dummy zero bytes only to obtain the labels. The value it
            // produces is cleared, and the accumulated range takes its place.
            const std::vector<char> zeros(n, 0);
            GestionnaireContexteJDDFullCan::formaterVA(type, zeros.data(), n, l, v);
            v.clear();
            for (std::string& libelle : l)
                libelle = GetDisplayText(libelle);
            float vmin = 0.0f;
            float vmax = 0.0f;
            variable.getMinMax(vmin, vmax);
            // Both ends come from real readings, whatever their values.
            v.push_back(variable.valeurVue()
                            ? texteIntervalle(formaterReel(vmin), formaterReel(vmax)) +
                                  GestionnaireContexteJDDFullCan::getUnite(type)
                            : texteIndisponible());
        } else if (variable.format() == StockageVAParQuantite::FORMAT_FREQUENCE) {
            const int m = variable.valeurLaPlusFrequente();
            // With no counted byte (m is -1), 255 is formatted merely to get the labels; the value
            // text is replaced below by the one for an unavailable value.
            const char octet = static_cast<char>(m < 0 ? 255 : m & 0xFF);
            GestionnaireContexteJDDFullCan::formaterVA(type, &octet, 1, l, v);
            // Receives m itself and not the substituted byte, so -1 reaches the context when
            // nothing was counted.
            if (type == 7 && contexte != nullptr)
                contexte->valeurDelestage(m);
            for (std::size_t j = 0; j < l.size() && j < v.size(); ++j) {
                l[j] = GetDisplayText(l[j]);
                v[j] = m < 0 ? texteIndisponible() : GetDisplayText(v[j]);
            }
        } else {
            continue;
        }
        for (std::size_t j = 0; j < l.size(); ++j) {
            libelles.push_back(l[j]);
            if (j < v.size())
                valeurs.push_back(v[j]);
        }
    }
}

// Checks that each context present, on either side, lists the same variable types in the same
// order as the reference. A single occurrence passes without a check, while two or more need a
// first occurrence that has a context.
bool EtatRechercherSignificativite::verifierIntegrite(const TableauEvenements& occurrences) {
    if (occurrences.size() < 2)
        return true;
    const ValeursContexte* premier = contexteReference(occurrences[0]);
    if (premier == nullptr)
        return false;
    const ValeursContexte::TableauVA& reference = premier->lesVA();
    for (std::size_t i = 1; i < occurrences.size(); ++i) {
        const Evenement* evenement = occurrences[i];
        // Null occurrences are tolerated after the first one, and the accumulation loop of
        // contexteMinMax skips them as well.
        if (evenement == nullptr)
            continue;
        if (evenement->apparition() != nullptr &&
            !memesTypesVA(reference, evenement->apparition()->lesVA()))
            return false;
        if (evenement->disparition() != nullptr &&
            !memesTypesVA(reference, evenement->disparition()->lesVA()))
            return false;
    }
    return true;
}

// Compares position by position, so the same types in another order are refused: 1, 2 does not
// match 2, 1. cumulerVA pairs values with stores by index and would otherwise mix different
// variables.
bool EtatRechercherSignificativite::memesTypesVA(const ValeursContexte::TableauVA& reference,
                                                 const ValeursContexte::TableauVA& autres) {
    if (reference.size() != autres.size())
        return false;
    for (std::size_t i = 0; i < reference.size(); ++i) {
        if (reference[i].getTypeVA() != autres[i].getTypeVA())
            return false;
    }
    return true;
}

// Adds one context's values to the stores, value i going to store i. The format of the store, not
// of the value, decides how it is accumulated.
void EtatRechercherSignificativite::cumulerVA(const ValeursContexte::TableauVA& lesVA,
                                              TableauStockage& stockage) {
    for (std::size_t i = 0; i < lesVA.size(); ++i) {
        const VaJDD& va = lesVA[i];
        const unsigned int nbOctets = va.getNbOctetValeur();
        // Stores added here are default-built with FORMAT_AUCUN, so values beyond the reference
        // list get a slot but are not accumulated, and they produce no line in the summary.
        if (stockage.size() <= i)
            stockage.resize(i + 1);
        StockageVAParQuantite& cumul = stockage[i];
        const char* octets = va.valeurVA();
        if (cumul.format() == StockageVAParQuantite::FORMAT_MIN_MAX) {
            // A value that was not captured is no reading: it would stretch the range to 2^32.
            const float valeur =
                GestionnaireContexteJDDFullCan::getFloatValeur(va.getTypeVA(), octets, nbOctets);
            if (GestionnaireContexteJDDFullCan::estLectureReelle(va.getTypeVA(), octets, nbOctets))
                cumul.ajouterValeur(valeur);
        } else if (cumul.format() == StockageVAParQuantite::FORMAT_FREQUENCE) {
            // Only the first byte is counted, as the frequency table is indexed by a single byte.
            // Empty or missing data is left out, so it cannot influence the most frequent value.
            if (nbOctets > 0 && octets != nullptr)
                cumul.ajouterOccurrence(static_cast<unsigned char>(octets[0]));
        }
    }
}

// Formats a range whose ends may be missing, which is recognised by the starting bounds. With both
// missing the result is empty; with one missing, that end is inserted as empty text. A minimum of
// 3 without a maximum gives "3.0" and an empty end.
std::string EtatRechercherSignificativite::libelleMinMax(float p_min, float p_max) {
    const bool avecMin = p_min != kFloatMax;
    const bool avecMax = p_max != -kFloatMax;
    if (!avecMin && !avecMax)
        return std::string();
    const std::string smin = avecMin ? formaterReel(p_min) : std::string();
    const std::string smax = avecMax ? formaterReel(p_max) : std::string();
    return texteIntervalle(smin, smax);
}
