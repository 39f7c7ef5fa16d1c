// Context states: the context search of an event, the context display and its load-shedding
// dialog.
#include "EtatAfficherContexte.h"
#include "EtatAfficherInfoDelastage.h"
#include "EtatRechercherContexte.h"

#include "GestionnaireContexteJDDFullCan.h"
#include "GroupeJdd.h"

#include <debugout/DebugStream.h>
#include <helvo/DonneesAutomateJdd.h>
#include <logscreens/AffichageContexte.h>
#include <logscreens/IhmContextFullCan.h>
#include <logscreens/TJDD_CA.h>
#include <owl/TColor.h>
#include <owl/TSize.h>
#include <phrasebook/CSentenceExpander.h>
#include <phrasebook/PhraseBook.h>
#include <phrasebook/Phrases.h>
#include <screenbase/CDlgTele.h>
#include <screenbase/CodesTouches.h>
#include <screenbase/DisplayText.h>
#include <win/Win.h>

#include <cstdio>
#include <new>
#include <vector>

namespace {

// Passed to acqFlux as the tag of the normal progress traces; the traces for an unknown mode, an
// unavailable item or a window that could not be created call acqFlux without it.
constexpr const char* kSource = "src\\eContxt";
// Marker held by a measured value that was not available. 255 is exactly representable as a float,
// so the equality test is reliable: 254.9 is still printed as a number.
constexpr float kValeurIndisponible = 255.0f;

using LecteurValeur = float (ValeursContexte::*)() const;

// The text of one measured value of one context: the not-available text, or the number with
// one decimal and its unit in the order the phrase library asks for.
std::string texteValeurMesuree(const ValeursContexte* ctx, LecteurValeur lire,
                               const std::string& unite, const char* trace) {
    // An absent context gives an empty string, not the not-available text:
    // renseignerValeursContexte uses the emptiness to leave the entry out of its list.
    if (ctx == nullptr)
        return std::string();
    // lire selects the measured quantity, so the five valeurXxx methods that take a unit share
    // this one formatting path.
    const float v = (ctx->*lire)();
    if (v == kValeurIndisponible)
        return textePhrase(phrases::INDISPONIBLE);
    // Room for every float: the largest one has 39 digits before the point, so sign, point,
    // decimal and terminator still fit in 64 characters.
    char nombre[64];
    std::snprintf(nombre, sizeof nombre, "%.1f", static_cast<double>(v));
    DebugStream::acqFlux(kSource) << trace << nombre << std::endl;
    // Setting 1 puts the unit first, every other setting puts it last: 12.5 with unit V gives "V
    // 12.5" or "12.5 V".
    if (PHRASEBOOK_GlobalExternalData::gObj().ordreUnites == 1)
        return unite + " " + nombre;
    return std::string(nombre) + " " + unite;
}

// Formats the same quantity for both sides of an event. Each side is worked out on its own, so an
// event with only one context fills one output and leaves the other empty; whatever the outputs
// held before is overwritten.
void valeursMesurees(const Evenement& evenement, LecteurValeur lire, const std::string& unite,
                     const char* traceApparition, const char* traceDisparition,
                     std::string& apparition, std::string& disparition) {
    apparition = texteValeurMesuree(evenement.apparition(), lire, unite, traceApparition);
    disparition = texteValeurMesuree(evenement.disparition(), lire, unite, traceDisparition);
}

// Counterpart of texteValeurMesuree for a coded status: the code picks a phrase, so there is
// neither number nor unit. A null context gives an empty string here too.
std::string texteDonneesSEV(const ValeursContexte* ctx) {
    if (ctx == nullptr)
        return std::string();
    // Starting value for codes outside 0 to 3, which fall through the switch unchanged and are
    // shown as not available.
    long phrase = phrases::INDISPONIBLE;
    switch (ctx->donneesSEV()) {
    case 0:
        phrase = phrases::ARRETE;
        break;
    case 1:
        phrase = phrases::REVEILLE;
        break;
    case 2:
        phrase = phrases::APC;
        break;
    case 3:
        phrase = phrases::MOTEUR_TOURNANT;
        break;
    default:
        break;
    }
    std::string texte = textePhrase(phrase);
    DebugStream::acqFlux(kSource) << "EtatRechercherContexte::valeurDonneesSEV : valeur : " << texte
                                  << std::endl;
    return texte;
}

// The position of the first entry, walking from debut by pas, that is an occurrence of the fault
// holding the context given by aContexte; -1 when none.
int rechercher(const TableauEvenements& evenements, int numLID, int numAbsolu, bool depuisFin,
               const ValeursContexte* (Evenement::*aContexte)() const) {
    // The size is held as a signed int because the result is an int that must be able to carry -1.
    // An empty table skips the loop and returns -1.
    const int taille = static_cast<int>(evenements.size());
    for (int k = 0; k < taille; ++k) {
        // k counts the steps and i is the real index, so the result is a position from the start
        // in both directions. With 5 entries read from the end, k = 0 looks at index 4 and k = 4
        // at index 0.
        const int i = depuisFin ? taille - 1 - k : k;
        const Evenement* e = evenements[static_cast<std::size_t>(i)];
        // The null test must stay first, since the table may hold null entries. As the requested
        // context is also tested here, callers may dereference both the entry at the returned
        // index and that context without testing them again.
        if (e != nullptr && e->numLID() == numLID && e->numAbsolu() == numAbsolu &&
            (e->*aContexte)() != nullptr)
            return i;
    }
    return -1;
}

// The context position (1 to 8) whose label is replaced by the three lines of a coded status,
// for the digit groups; 0 for none.
int positionSpeciale(char groupe) {
    // The result counts from 1 while libellesPositions counts from 0. Letter groups reach the
    // default and keep their ordinary labels.
    switch (groupe) {
    case '0':
    case '1':
    case '2':
    case '3':
    case '4':
        return 2;
    case '5':
        return 6;
    case '6':
    case '7':
        return 5;
    default:
        return 0;
    }
}

// Builds the labels of four consecutive positions starting at the 0-based debut. The result has
// four labels, or six when the special position lies in the range, so an index in the list is not
// always a position.
StringVector libellesPositions(const GroupeJdd& groupes, char groupe, int debut) {
    const int speciale = positionSpeciale(groupe);
    StringVector libelles;
    for (int i = debut; i < debut + 4; ++i) {
        // i + 1 converts to the 1-based numbering, and is at least 1, so a speciale of 0 never
        // matches. For group '5' with debut 4, i = 5 matches: the list becomes label 4, the three
        // status lines, label 6 and label 7.
        if (i + 1 == speciale) {
            libelles.push_back(textePhrase(phrases::MODE_FONCTIONNEMENT));
            libelles.push_back(textePhrase(phrases::SOURCE_REVEIL));
            libelles.push_back(textePhrase(phrases::DELESTAGE));
        } else {
            libelles.push_back(GetDisplayText(groupes.GetLibelleParam(groupe, i)));
        }
    }
    return libelles;
}

} // namespace

// ---------------------------------------------------------------------------------------------
// EtatRechercherContexte

EtatRechercherContexte::EtatRechercherContexte() : EtatAutomateJdd(RECHERCHER_CONTEXTE) {}

// Chooses the search by display mode. Both searches leave the context they build in donnees, where
// EtatAfficherContexte::activer picks it up; the returned value names the next state. A mode other
// than the two handled, quantity modes included, is traced and leads to the chronological list.
EtatAutomateJdd::EtatAutomate EtatRechercherContexte::activer(DonneesAutomateJdd& donnees,
                                                              EtatAutomate) {
    switch (donnees.mode()) {
    case DonneesAutomateJdd::MODE_CHRONO:
        return traiterChronologique(donnees);
    case DonneesAutomateJdd::MODE_ANTI_CHRONO:
        return traiterAntiChronologique(donnees);
    default:
        DebugStream::acqFlux()
            << "EtatRechercherContexte::activer : mode d'affichage des données inconnu"
            << std::endl;
        return AFFICHAGE_CHRONO;
    }
}

EtatAutomateJdd::EtatAutomate
EtatRechercherContexte::traiterChronologique(DonneesAutomateJdd& donnees) {
    const TableauEvenements& resultat = donnees.resultatFiltre();
    const unsigned long n = donnees.numDefaut();
    // Also covers an empty result, where even n = 0 is refused. It must come before the indexing,
    // which has no bounds check of its own.
    if (n >= resultat.size()) {
        DebugStream::acqFlux()
            << "EtatRechercherContexte::activer : demande de contexte sur un item non disponible"
            << std::endl;
        return AFFICHAGE_CHRONO;
    }
    const Evenement* evenement = resultat[n];
    // A position that exists but holds no event is reported to the user through a notification,
    // unlike an index out of range, which goes back to the list.
    if (evenement == nullptr) {
        donnees.phraseNotification(textePhrase(phrases::AUCUN_CONTEXTE));
        return NOTIFIER;
    }

    // Owned by this method until it is handed to donnees at the end; there is no return in
    // between. EtatAfficherContexte::activer deletes it once the display is over.
    auto* contexte = new AffichageContexte();
    contexte->titre(textePhrase(phrases::CONTEXTE_DEFAUT));
    contexte->libelleDefaut(GetDisplayText(evenement->libelleDefaut()));
    renseignerValeursContexte(*evenement, *contexte);

    // These two numbers together identify the fault. The four searches below look for its
    // occurrences in the whole filtered result, so the distances shown may come from entries other
    // than the selected one.
    const int numLID = evenement->numLID();
    const int numAbsolu = evenement->numAbsolu();
    int p = rechercherPremiereApparition(resultat, numLID, numAbsolu);
    // With -1 the distance is left unset in the context. Otherwise the search guarantees that both
    // the entry and its appearance context exist, hence the direct dereference.
    if (p != -1) {
        const unsigned long km = resultat[static_cast<std::size_t>(p)]->apparition()->km();
        contexte->kmPremiereApparition(km);
        for (int fois = 0; fois < 2; ++fois)
            DebugStream::acqFlux(kSource)
                << "EtatRechercherContexte::activer : km pour 1ere apparition : " << km
                << std::endl;
    }
    // Disappearances are searched separately because an entry may hold one context without the
    // other: the first appearance and the first disappearance can be two different entries.
    p = rechercherPremiereDisparition(resultat, numLID, numAbsolu);
    if (p != -1)
        contexte->kmPremiereDisparition(resultat[static_cast<std::size_t>(p)]->disparition()->km());
    p = rechercherDerniereApparition(resultat, numLID, numAbsolu);
    if (p != -1)
        contexte->kmDerniereApparition(resultat[static_cast<std::size_t>(p)]->apparition()->km());
    p = rechercherDerniereDisparition(resultat, numLID, numAbsolu);
    if (p != -1)
        contexte->kmDerniereDisparition(resultat[static_cast<std::size_t>(p)]->disparition()->km());

    contexte->nbApparition(donnees.nbApparition(numLID, numAbsolu));
    // Hands the context over to donnees; from here on it must not be deleted in this method.
    donnees.contexte(contexte);
    return AFFICHAGE_CONTEXTE;
}

EtatAutomateJdd::EtatAutomate
EtatRechercherContexte::traiterAntiChronologique(DonneesAutomateJdd& donnees) {
    DebugStream::acqFlux(kSource) << "EtatRechercherContexte::traiterAntiChronologique"
                                  << std::endl;
    const TableauEvenements& resultat = donnees.resultatFiltre();
    const unsigned long n = donnees.numDefaut();
    const unsigned long c = resultat.size();
    // Item 0 of the reversed list is the last entry: with 10 entries, n = 3 reads index 6. The n <
    // c test comes first because c - 1 - n is unsigned and would wrap round to a huge index for an
    // empty list or an n too large.
    const Evenement* evenement = n < c ? resultat[c - 1 - n] : nullptr;
    if (evenement == nullptr) {
        DebugStream::acqFlux()
            << "EtatRechercherContexte::activer : demande de contexte sur un item non disponible"
            << std::endl;
        return AFFICHAGE_CHRONO;
    }

    auto* contexte = new AffichageContexte();
    contexte->titre(textePhrase(phrases::CONTEXTE_EVENEMENT_SYNTX, phrases::SYNTX));

    // Parallel lists: label i goes with value i, so each push on one needs its push on the other,
    // in the same order.
    StringVector libelles;
    StringVector valeurs;
    CSentenceExpander expander;

    libelles.push_back(textePhrase(phrases::CALCULATEUR));
    // The same expander composes several texts, so it is cleared before each; otherwise the fault
    // text would follow on from the control unit text.
    expander.clearText();
    expander << evenement->libelleUCE();
    const std::string uce = expander.getText();
    // A control unit whose label expands to nothing is shown by its code, so that the row is not
    // blank.
    valeurs.push_back(uce.empty() ? evenement->codeUCE() : uce);

    libelles.push_back(textePhrase(phrases::DEFAUT));
    expander.clearText();
    // Assembled in reading order: code P1 with label Sensor gives " (P1) : Sensor". The result
    // serves both as a row value and as the fault label of the context.
    expander.concatFreeText(" (");
    expander.concatFreeText(evenement->codeDefaut().c_str());
    expander.concatFreeText(") : ");
    expander << evenement->libelleDefaut();
    const std::string defaut = expander.getText();
    valeurs.push_back(defaut);
    contexte->libelleDefaut(defaut);

    libelles.push_back(textePhrase(phrases::KILOMETRAGE));
    valeurs.push_back(evenement->kmDefautStr());

    libelles.push_back(textePhrase(phrases::TYPE_EVENEMENT));
    // Two-way choice: every event type other than APPARITION is shown as a disappearance.
    valeurs.push_back(textePhrase(evenement->typeEvenement() == Evenement::APPARITION
                                      ? phrases::APPARITION
                                      : phrases::DISPARITION));

    // The display mode must agree with what is filled in: letter-code units get no variable rows,
    // the others get theirs from renseignerLibelleValeur. That method writes to the second label
    // list and to valeurCtx, so the fixed rows stored below are left alone.
    if (evenement->typeCalculateur() == Evenement::CALCULATEUR_CODE_LETTRE) {
        contexte->modeAffichageFullCan(AffichageContexte::MODE_FULLCAN_SANS_VA);
    } else {
        contexte->modeAffichageFullCan(AffichageContexte::MODE_FULLCAN_AVEC_VA);
        renseignerLibelleValeur(*evenement, *contexte);
    }

    contexte->libellesContexte(libelles);
    contexte->valeurFixe(valeurs);
    donnees.contexte(contexte);
    return AFFICHAGE_CONTEXTE;
}

// Fills the labels and the values of a chronological context from the group of the event. Labels
// are set for every group, values only for the letter groups A to F; for other groups both value
// lists are stored empty.
void EtatRechercherContexte::renseignerValeursContexte(const Evenement& evenement,
                                                       AffichageContexte& contexte) {
    const char g = evenement.groupe();
    GroupeJdd groupes;

    // The eight positions are split over two zones: 0 to 3 here, 4 to 7 in the second one.
    contexte.libellesContexte(libellesPositions(groupes, g, 0));
    contexte.libellesContexte2(libellesPositions(groupes, g, 4));

    StringVector apparitions;
    StringVector disparitions;
    // Positions 0 and 1 are the same for all six letter groups; only the quantities at positions 2
    // and 3 depend on the letter.
    if (g >= 'A' && g <= 'F') {
        using OperationValeur =
            void (*)(const Evenement&, const std::string&, std::string&, std::string&);
        OperationValeur position2 = nullptr;
        OperationValeur position3 = nullptr;
        switch (g) {
        case 'A':
            position2 = &valeurTempExterieur;
            position3 = &valeurTempEau;
            break;
        case 'B':
            position2 = &valeurVitesseVehicule;
            position3 = &valeurRegime;
            break;
        case 'C':
            position2 = &valeurTempExterieur;
            position3 = &valeurVitesseVehicule;
            break;
        case 'D':
            position2 = &valeurTempExterieur;
            position3 = &valeurRegime;
            break;
        case 'E':
            position2 = &valeurTempEau;
            position3 = &valeurVitesseVehicule;
            break;
        // Only 'F' can arrive here, because the range test above has let through nothing but A to
        // F.
        default:
            position2 = &valeurTempEau;
            position3 = &valeurRegime;
            break;
        }
        // Indexed by position. Slot 1 is null because valeurDonneesSEV takes no unit and so has a
        // different signature; the loop must keep handling position 1 apart, or it would call a
        // null pointer.
        const OperationValeur operations[4] = {&valeurTensionBatterie, nullptr, position2,
                                               position3};
        for (int position = 0; position < 4; ++position) {
            std::string apparition;
            std::string disparition;
            if (position == 1)
                valeurDonneesSEV(evenement, apparition, disparition);
            else
                operations[position](evenement, GetDisplayText(groupes.GetUniteParam(g, position)),
                                     apparition, disparition);
            // An event without an appearance context yields an empty text at all four positions,
            // so its list stays empty instead of holding four blanks. The same goes for
            // disappearances.
            if (!apparition.empty())
                apparitions.push_back(apparition);
            if (!disparition.empty())
                disparitions.push_back(disparition);
        }
    }
    contexte.apparition(apparitions);
    contexte.disparition(disparitions);
    // The second zone carries labels only; its value lists are explicitly set to empty.
    contexte.apparition2(StringVector());
    contexte.disparition2(StringVector());
}

// Turns the variables recorded with an event into label and value rows. It reads a single context,
// the appearance one when there is one, otherwise the disappearance one; with neither, it traces
// the fact and leaves the display context as it was.
void EtatRechercherContexte::renseignerLibelleValeur(const Evenement& evenement,
                                                     AffichageContexte& contexte) {
    const ValeursContexte* ctx =
        evenement.apparition() != nullptr ? evenement.apparition() : evenement.disparition();
    if (ctx == nullptr) {
        DebugStream::acqFlux() << "EtatRechercherContexte::renseignerLibelleValeur : "
                                  "lesDonneesContexte == NULL"
                               << std::endl;
        return;
    }
    const ValeursContexte::TableauVA lesVA = ctx->getLesVA();
    StringVector libelles;
    StringVector valeurs;
    for (const VaJDD& va : lesVA) {
        const unsigned int nbOctets = va.getNbOctetValeur();
        // Zeroed, so that a variable whose bytes are missing never reads stale memory.
        std::vector<char> octets(nbOctets, 0);
        // The buffer already has the size announced by the variable, which getValeurVA needs to
        // write into. A variable of no bytes skips the copy and is passed on as a null pointer
        // with length 0.
        if (nbOctets > 0)
            va.getValeurVA(octets.data());
        // Both lists are shared by all the passes of the loop, so the rows follow the order of the
        // variables.
        GestionnaireContexteJDDFullCan::formaterVA(
            va.getTypeVA(), nbOctets > 0 ? octets.data() : nullptr, nbOctets, libelles, valeurs);
        // The first byte of a type 7 variable is the load-shedding level. The cast keeps it in 0
        // to 255: where char is signed, byte 0xC8 would otherwise become -56 instead of 200. If
        // several such variables exist, the last one wins.
        if (va.getTypeVA() == 7 && nbOctets > 0)
            contexte.valeurDelestage(static_cast<unsigned char>(octets[0]));
    }
    // Bounded by both sizes so that lists of unequal length are never read past their end. The
    // texts are converted in place once all the rows are collected.
    for (std::size_t i = 0; i < libelles.size() && i < valeurs.size(); ++i) {
        libelles[i] = GetDisplayText(libelles[i]);
        valeurs[i] = GetDisplayText(valeurs[i]);
    }
    contexte.libellesContexte2(libelles);
    contexte.valeurCtx(valeurs);
}

// This method and the four after it differ only in the quantity read and the trace text. They must
// keep identical parameters, since renseignerValeursContexte stores their addresses in one table.
void EtatRechercherContexte::valeurTensionBatterie(const Evenement& evenement,
                                                   const std::string& unite,
                                                   std::string& apparition,
                                                   std::string& disparition) {
    valeursMesurees(evenement, &ValeursContexte::tensionBatterie, unite,
                    "EtatRechercherContexte::valeurTensionBatterie apparition : ",
                    "EtatRechercherContexte::valeurTensionBatterie disparition : ", apparition,
                    disparition);
}

void EtatRechercherContexte::valeurTempExterieur(const Evenement& evenement,
                                                 const std::string& unite, std::string& apparition,
                                                 std::string& disparition) {
    valeursMesurees(evenement, &ValeursContexte::tempExterieur, unite,
                    "EtatRechercherContexte::valeurTempExterieur apparition : ",
                    "EtatRechercherContexte::valeurTempExterieur disparition : ", apparition,
                    disparition);
}

void EtatRechercherContexte::valeurTempEau(const Evenement& evenement, const std::string& unite,
                                           std::string& apparition, std::string& disparition) {
    valeursMesurees(evenement, &ValeursContexte::tempEau, unite,
                    "EtatRechercherContexte::valeurTempEau apparition : ",
                    "EtatRechercherContexte::valeurTempEau disparition : ", apparition,
                    disparition);
}

void EtatRechercherContexte::valeurVitesseVehicule(const Evenement& evenement,
                                                   const std::string& unite,
                                                   std::string& apparition,
                                                   std::string& disparition) {
    valeursMesurees(evenement, &ValeursContexte::vitesseVehicule, unite,
                    "EtatRechercherContexte::valeurVitesseVehicule : apparition ",
                    "EtatRechercherContexte::valeurVitesseVehicule disparition : ", apparition,
                    disparition);
}

void EtatRechercherContexte::valeurRegime(const Evenement& evenement, const std::string& unite,
                                          std::string& apparition, std::string& disparition) {
    valeursMesurees(evenement, &ValeursContexte::regime, unite,
                    "EtatRechercherContexte::valeurRegime apparition: ",
                    "EtatRechercherContexte::valeurRegime disparition : ", apparition, disparition);
}

// No unit parameter, since the status is shown as a phrase; this is why it is called outside the
// table of operations.
void EtatRechercherContexte::valeurDonneesSEV(const Evenement& evenement, std::string& apparition,
                                              std::string& disparition) {
    apparition = texteDonneesSEV(evenement.apparition());
    disparition = texteDonneesSEV(evenement.disparition());
}

// First and last mean order in the table, not a comparison of dates or distances. For a fault
// present at indexes 2 and 7 with an appearance context in both, this returns 2 and
// rechercherDerniereApparition returns 7; with one occurrence they agree.
int EtatRechercherContexte::rechercherPremiereApparition(const TableauEvenements& evenements,
                                                         int numLID, int numAbsolu) {
    return rechercher(evenements, numLID, numAbsolu, false, &Evenement::apparition);
}

int EtatRechercherContexte::rechercherPremiereDisparition(const TableauEvenements& evenements,
                                                          int numLID, int numAbsolu) {
    return rechercher(evenements, numLID, numAbsolu, false, &Evenement::disparition);
}

int EtatRechercherContexte::rechercherDerniereApparition(const TableauEvenements& evenements,
                                                         int numLID, int numAbsolu) {
    return rechercher(evenements, numLID, numAbsolu, true, &Evenement::apparition);
}

int EtatRechercherContexte::rechercherDerniereDisparition(const TableauEvenements& evenements,
                                                          int numLID, int numAbsolu) {
    return rechercher(evenements, numLID, numAbsolu, true, &Evenement::disparition);
}

// ---------------------------------------------------------------------------------------------
// EtatAfficherInfoDelastage

namespace {

// One row of the load-shedding dialog: its phrase and the range of levels, both ends included, for
// which it is marked. Ranges may stop before 9, so a higher level does not simply add marks: level
// 5 marks rows 2, 3, 5 and 6, but not row 4, which belongs to level 3 alone.
struct LigneDelestage {
    long phrase;
    int niveauMin;
    int niveauMax;
};

// Line i is marked for the levels niveauMin to niveauMax.
constexpr LigneDelestage kLignesDelestage[9] = {
    {phrases::SANS_DELESTAGE, 0, 0},      {phrases::DELESTAGE_CONFORT, 1, 9},
    {phrases::DELESTAGE_CHAUFFAGE, 2, 9}, {phrases::ALERTE_BATTERIE, 3, 3},
    {phrases::DELESTAGE_AMBIANCE, 4, 9},  {phrases::MODE_ECONOMIE, 5, 6},
    {phrases::DELESTAGE_AUDIO, 7, 9},     {phrases::DELESTAGE_REVEIL, 8, 9},
    {phrases::DELESTAGE_TOTAL, 9, 9},
};

// Brings any level into the 0 to 9 covered by the table: -1 becomes 0 and 200 becomes 9. Every
// level therefore marks at least one row, row 1 for 0 and row 2 from 1 upwards.
int bornerNiveau(int niveau) {
    return niveau < 0 ? 0 : (niveau > 9 ? 9 : niveau);
}

} // namespace

// The level is limited once here, so the rest of the class can rely on 0 to 9. The parent window
// stays null until activer takes it from donnees.
EtatAfficherInfoDelastage::EtatAfficherInfoDelastage(int p_niveau, const std::string& p_zoneCtx1,
                                                     const std::string& p_zoneCtx2,
                                                     const std::string& p_zoneCtx3,
                                                     const std::string& p_zoneCtx4)
    : m_fenetreMere(nullptr), m_zoneCtx1(p_zoneCtx1), m_zoneCtx2(p_zoneCtx2),
      m_zoneCtx3(p_zoneCtx3), m_zoneCtx4(p_zoneCtx4), m_niveau(bornerNiveau(p_niveau)) {}

EtatAfficherInfoDelastage::~EtatAfficherInfoDelastage() = default;

// ligne counts from 1, as the rows do on screen, hence the - 1 on the table index. A row outside 1
// to 9 gives a blank rather than a read outside the table.
const char* EtatAfficherInfoDelastage::marque(int ligne, int niveau) {
    if (ligne < 1 || ligne > 9)
        return " ";
    const LigneDelestage& l = kLignesDelestage[ligne - 1];
    return niveau >= l.niveauMin && niveau <= l.niveauMax ? "X" : " ";
}

// Shows the dialog and returns only once it is closed, so the caller's own message loop is
// suspended meanwhile; the loop here dispatches the messages in its place.
void EtatAfficherInfoDelastage::activer(DonneesAutomateJdd& donnees) {
    m_fenetreMere = donnees.fenetreMere();
    auto* dialogue = new CDlgTele(true, m_fenetreMere);
    dialogue->SetHeaderAllText(m_zoneCtx1, m_zoneCtx2, m_zoneCtx3, m_zoneCtx4);
    dialogue->ShowKeys(CodesTouches::FERMETURE, true, true);
    // All nine rows are always listed; only the mark in the second column changes with the level.
    for (int ligne = 1; ligne <= 9; ++ligne)
        dialogue->AddSetDoubleLabel(1, textePhrase(kLignesDelestage[ligne - 1].phrase),
                                    marque(ligne, m_niveau), 15, 15, 2, 2, TSize(0, 0), TSize(0, 0),
                                    "", TColor::Black, TColor::Black, TColor::White, TColor::White,
                                    TColor::LtRed, false, true);
    dialogue->ExecuteDialog(false);
    dialogue->Invalidate(true);

    for (;;) {
        MSG msg{};
        if (PeekMessageA(&msg, 0, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        } else if (msg.message == WM_QUIT) {
            // The input has ended: no key will ever close the dialog, so close it as its
            // second closing key would.
            break;
        }
        // Read on every pass, whether or not a message was handled. Confirming and closing have
        // the same effect, as the dialog only informs and returns no choice.
        const int touche = dialogue->GetSelectedKey();
        if (touche == CodesTouches::VALIDATION || touche == CodesTouches::FERMETURE)
            break;
    }
    dialogue->CloseDialog();
    delete dialogue;
}

// ---------------------------------------------------------------------------------------------
// EtatAfficherContexte

EtatAfficherContexte::EtatAfficherContexte() : EtatAutomateJdd(AFFICHAGE_CONTEXTE) {}

// Shows the context left in donnees, runs the window's message loop and returns the next state. It
// takes over the context: on every path where one exists, it is deleted and the pointer in donnees
// is reset, so a new display needs a new search.
EtatAutomateJdd::EtatAutomate EtatAfficherContexte::activer(DonneesAutomateJdd& donnees,
                                                            EtatAutomate) {
    DebugStream::acqFlux(kSource) << "EtatAfficherContexte::activer" << std::endl;
    AffichageContexte* contexte = donnees.contexte();
    if (contexte == nullptr) {
        donnees.phraseNotification(textePhrase(phrases::AUCUN_CONTEXTE));
        DebugStream::acqFlux(kSource) << "EtatAfficherContexte::activer : NOTIFIER" << std::endl;
        return NOTIFIER;
    }

    const DonneesAutomateJdd::ModeAffichage mode = donnees.mode();
    // These two modes use the full CAN window, the others the plain one. Both are handled through
    // the TJDD_CA pointer, so the code that follows is common.
    const bool fullCan = mode == DonneesAutomateJdd::MODE_ANTI_CHRONO ||
                         mode == DonneesAutomateJdd::MODE_QTT_FULL_CAN;
    TJDD_CA* fenetre = nullptr;
    if (fullCan) {
        // The nothrow form returns null when memory runs out, which is what the test below relies
        // on; plain new would throw and bypass the notification.
        fenetre = new (std::nothrow) IhmContextFullCan(donnees.fenetreMere());
        DebugStream::acqFlux(kSource)
            << " EtatAfficherContexte:: creation IhmContextFullCan " << std::endl;
    } else {
        fenetre = new (std::nothrow) TJDD_CA(donnees.fenetreMere());
    }
    if (fenetre == nullptr) {
        DebugStream::acqFlux() << "EtatAfficherContexte::activer : Impossible de creer l'IHM"
                               << std::endl;
        donnees.phraseNotification(textePhrase(phrases::AFFICHAGE_IMPOSSIBLE) +
                                   textePhrase(phrases::FENETRE_CONTEXTE_IMPOSSIBLE));
        // The context is consumed even though nothing was shown. Resetting the pointer keeps
        // donnees from holding a deleted object, which the next activation would take for a valid
        // one.
        delete contexte;
        donnees.contexte(nullptr);
        return NOTIFIER;
    }

    fenetre->InitWindow(1);
    fenetre->SetHeaderAllText(donnees.zoneCtx1(), donnees.zoneCtx2(), donnees.zoneCtx3(),
                              donnees.zoneCtx4());
    switch (mode) {
    case DonneesAutomateJdd::MODE_CHRONO:
    case DonneesAutomateJdd::MODE_ANTI_CHRONO:
        DebugStream::acqFlux(kSource)
            << "EtatAfficherContexte::activer : Mode Chronologique" << std::endl;
        // Distances are shown in every mode except the two quantity modes.
        fenetre->afficheKm(true);
        break;
    case DonneesAutomateJdd::MODE_QTT:
    case DonneesAutomateJdd::MODE_QTT_FULL_CAN:
        DebugStream::acqFlux(kSource)
            << "EtatAfficherContexte::activer : Mode par quantite" << std::endl;
        fenetre->afficheKm(false);
        break;
    default:
        DebugStream::acqFlux(kSource)
            << "EtatAfficherContexte::activer : Mode par défaut" << std::endl;
        fenetre->afficheKm(true);
        break;
    }
    // The window receives its settings and data before it is created, and is shown last, so its
    // first display already has its content.
    fenetre->affecteDonnees(*contexte);
    fenetre->InitZoneClient();
    fenetre->Create();
    // F6 opens the load-shedding dialog, so it is offered only with a usable level: negative
    // values and 255 are excluded, 0 is accepted. Levels from 10 to 254 pass here and are limited
    // to 9 by the dialog.
    if (fullCan && contexte->valeurDelestage() >= 0 && contexte->valeurDelestage() < 255)
        fenetre->SetAvailableF6(true);
    fenetre->Affiche();
    // Clears any key recorded during the set-up, so that the loop reacts only to keys pressed from
    // now on.
    fenetre->ResetKey();

    // The application quitting ends the loop without a key: back to the menu, as F9 would
    // from a screen that has no list to go back to.
    EtatAutomate resultat = RETOUR_MENU;
    MSG msg{};
    bool fini = false;
    while (!fini && GetMessageA(&msg, 0, 0, 0)) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
        // The key is looked at after each dispatched message, since it is the dispatching that
        // lets the window record it.
        switch (fenetre->GetKey()) {
        case VK_F6: {
            auto* dialogue = new EtatAfficherInfoDelastage(contexte->valeurDelestage(),
                                                           donnees.zoneCtx1(), donnees.zoneCtx2(),
                                                           donnees.zoneCtx3(), donnees.zoneCtx4());
            dialogue->activer(donnees);
            // F6 does not leave the loop, so the key has to be forgotten here; otherwise the next
            // message, whatever it is, would find F6 again and reopen the dialog.
            fenetre->ResetKey();
            delete dialogue;
            break;
        }
        case VK_F7:
            DebugStream::acqFlux(kSource)
                << "EtatAfficherContexte::activer : RETOUR_GENERAL" << std::endl;
            resultat = RETOUR_GENERAL;
            fini = true;
            break;
        case VK_F9:
            // F9 goes back to the list that matches the mode, whereas F7 gives the same general
            // return in all modes.
            resultat = retourParF9(mode);
            fini = true;
            break;
        default:
            break;
        }
    }

    fenetre->Destroy(0);
    delete fenetre;
    // Deleted after the window, which was given this context by affecteDonnees. The mode and the
    // result are local copies, so nothing needs the context after this.
    delete contexte;
    donnees.contexte(nullptr);
    return resultat;
}

// Maps the display mode to the list state it was opened from and traces the choice. A mode with no
// list of its own keeps the initial RETOUR_MENU.
EtatAutomateJdd::EtatAutomate
EtatAfficherContexte::retourParF9(DonneesAutomateJdd::ModeAffichage mode) {
    const char* ligne = "EtatAfficherContexte::activer : RETOUR_MENU";
    EtatAutomate resultat = RETOUR_MENU;
    switch (mode) {
    case DonneesAutomateJdd::MODE_CHRONO:
        ligne = "EtatAfficherContexte::activer : AFFICHAGE_CHRONO";
        resultat = AFFICHAGE_CHRONO;
        break;
    case DonneesAutomateJdd::MODE_QTT:
        ligne = "EtatAfficherContexte::activer : AFFICHAGE_QTT";
        resultat = AFFICHAGE_QTT;
        break;
    case DonneesAutomateJdd::MODE_ANTI_CHRONO:
        ligne = "EtatAfficherContexte::activer : AFFICHAGE_ANTI_CHRONO";
        resultat = AFFICHAGE_ANTI_CHRONO;
        break;
    case DonneesAutomateJdd::MODE_QTT_FULL_CAN:
        ligne = "EtatAfficherContexte::activer : AFFICHAGE_QTT_FULL_CAN";
        resultat = AFFICHAGE_QTT_FULL_CAN;
        break;
    default:
        break;
    }
    DebugStream::acqFlux(kSource) << ligne << std::endl;
    return resultat;
}
