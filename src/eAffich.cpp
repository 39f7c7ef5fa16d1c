// List states: the chronological and anti-chronological lists, and the two lists by quantity.

#include "EtatAfficherAntiChrono.h"
#include "EtatAfficherChrono.h"
#include "EtatAfficherQtt.h"
#include "EtatAfficherQttFullCan.h"
#include "IdentiteDefaut.h"
#include "LectureAnticipee.h"
#include "TableModeles.h"
#include "TriQuantite.h"
#include "rapport/DialogueChronogramme.h"

#include <debugout/DebugStream.h>
#include <helvo/DonneesAutomateJdd.h>
#include <logscreens/AffichageJDD.h>
#include <logscreens/AffichageJDDFullCan.h>
#include <logscreens/TFenetreJDD.h>
#include <logscreens/TFenetreJDDFullCan.h>
#include <phrasebook/CSentenceExpander.h>
#include <phrasebook/PhraseBook.h>
#include <phrasebook/Phrases.h>
#include <screenbase/DisplayText.h>
#include <win/Win.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace {

const char* const SOURCE = "src\\eAffich";

// The screens show the fault and unit types as 1 or 2.
int typeAffiche(int valeur) {
    return valeur == 1 ? 1 : 2;
}

// A fault of the lists by quantity, and the line of the array that stands for it.
struct Groupe {
    std::size_t hachage;
    IdentiteDefaut identite;
    std::size_t ligne;

    bool convient(const Evenement& e) const { return identite.convient(e); }
};

enum class Comptage { APPARITIONS, OCCURENCES };

// Groups the events by fault, one line per fault in the order of the fault's first counted event,
// then sorts the lines by count, largest first, keeping that order among equal counts. A hash of
// the fault's identity stands for the search of an equal line, so the cost stays linear.
void regrouper(TableauTriQuantite& p_tableau, const TableauEvenements& p_evenements,
               Comptage p_comptage) {
    TableModeles<Groupe> groupes;
    auto groupe = [&groupes](const Evenement& e, std::size_t hachage) {
        return groupes.trouver(hachage, [&e](const Groupe& g) { return g.convient(e); });
    };
    auto nouveauGroupe = [&groupes](const Evenement& e, std::size_t hachage, std::size_t ligne) {
        groupes.ajouter({hachage, IdentiteDefaut::de(e), ligne});
    };
    // Lines already there take part as the first equal entries would.
    for (std::size_t i = 0; i < p_tableau.size(); ++i) {
        if (const Evenement* e = p_tableau[i].evenement()) {
            const std::size_t hachage = IdentiteDefaut::hachage(*e);
            if (groupe(*e, hachage) == TableModeles<Groupe>::AUCUN)
                nouveauGroupe(*e, hachage, i);
        }
    }

    for (std::size_t i = 0; i < p_evenements.size(); ++i) {
        LectureAnticipee::evenement(p_evenements, i + LectureAnticipee::AVANCE);
        Evenement* e = p_evenements[i];
        if (!e)
            continue;
        if (p_comptage == Comptage::APPARITIONS && !e->apparition())
            continue;
        const std::size_t hachage = IdentiteDefaut::hachage(*e);
        const std::size_t g = groupe(*e, hachage);
        TriQuantite* ligne =
            g == TableModeles<Groupe>::AUCUN ? nullptr : &p_tableau[groupes[g].ligne];
        if (!ligne)
            nouveauGroupe(*e, hachage, p_tableau.size());
        if (p_comptage == Comptage::APPARITIONS) {
            if (ligne)
                ligne->apparitions(ligne->apparitions() + 1);
            else
                p_tableau.Add(TriQuantite(1u, e, 0));
        } else {
            if (ligne)
                ligne->occurences(ligne->occurences() + 1);
            else
                p_tableau.Add(TriQuantite(e, 1u));
        }
    }

    if (p_comptage == Comptage::APPARITIONS)
        std::stable_sort(p_tableau.begin(), p_tableau.end(),
                         [](const TriQuantite& a, const TriQuantite& b) {
                             return a.apparitions() > b.apparitions();
                         });
    else
        std::stable_sort(p_tableau.begin(), p_tableau.end(),
                         [](const TriQuantite& a, const TriQuantite& b) {
                             return a.occurences() > b.occurences();
                         });
}

} // namespace

// ---------------------------------------------------------------------------------------------
// TriQuantite

TriQuantite::TriQuantite()
    : m_apparitions(0), m_evenement(nullptr), m_disparitions(0), m_occurences(0) {}

TriQuantite::TriQuantite(unsigned int p_apparitions, Evenement* p_evenement, int p_disparitions)
    : m_apparitions(p_apparitions), m_evenement(p_evenement), m_disparitions(p_disparitions),
      m_occurences(p_apparitions + static_cast<unsigned int>(p_disparitions)) {}

TriQuantite::TriQuantite(Evenement* p_evenement, unsigned int p_occurences)
    : m_apparitions(0), m_evenement(p_evenement), m_disparitions(0), m_occurences(p_occurences) {}

TriQuantite::TriQuantite(const TriQuantite& autre) : TriQuantite() {
    cloner(autre);
}

TriQuantite& TriQuantite::operator=(const TriQuantite& autre) {
    if (this != &autre)
        cloner(autre);
    return *this;
}

TriQuantite::~TriQuantite() {
    m_apparitions = 0;
    m_evenement = nullptr;
    m_disparitions = 0;
    m_occurences = 0;
}

void TriQuantite::cloner(const TriQuantite& autre) {
    m_apparitions = autre.m_apparitions;
    m_evenement = autre.m_evenement;
    m_disparitions = autre.m_disparitions;
    m_occurences = autre.m_occurences;
}

bool TriQuantite::operator==(const TriQuantite& autre) const {
    if (!m_evenement || !autre.m_evenement)
        return false;
    return m_evenement->numLID() == autre.m_evenement->numLID() &&
           m_evenement->numAbsolu() == autre.m_evenement->numAbsolu() &&
           m_evenement->vueCodeDefaut() == autre.m_evenement->vueCodeDefaut() &&
           m_evenement->vueCodeUCE() == autre.m_evenement->vueCodeUCE();
}

// ---------------------------------------------------------------------------------------------
// EtatAfficherQtt: groupings

void EtatAfficherQtt::triParQuantite(TableauTriQuantite& p_tableau,
                                     const TableauEvenements& p_evenements) {
    DebugStream::acqFlux(SOURCE) << "EtatAfficherQtt::triParQuantite" << std::endl;
    regrouper(p_tableau, p_evenements, Comptage::APPARITIONS);
}

void EtatAfficherQtt::triParOccurence(TableauTriQuantite& p_tableau,
                                      const TableauEvenements& p_evenements) {
    DebugStream::acqFlux(SOURCE) << "EtatAfficherQtt::triParOccurence" << std::endl;
    regrouper(p_tableau, p_evenements, Comptage::OCCURENCES);
}

// ---------------------------------------------------------------------------------------------
// The list screen run shared by the four lists

namespace {

struct LignesTrace {
    const char* nom;
    const char* f1;
    const char* f6;
    const char* f7;
    const char* f9;
};

// Builds the window as every list does, up to its title: parent, client zone and header zones.
template <class Fenetre> void preparerFenetre(Fenetre& fenetre, const DonneesAutomateJdd& donnees) {
    fenetre.InitWindow(1);
    fenetre.InitZoneClient();
    fenetre.SetHeaderAllText(donnees.zoneCtx1(), donnees.zoneCtx2(), donnees.zoneCtx3(),
                             donnees.zoneCtx4());
}

// A classic list shows the vehicle's mileage and whether the log is full above its columns.
void preparerFenetreClassique(TFenetreJDD& fenetre, const DonneesAutomateJdd& donnees) {
    preparerFenetre(fenetre, donnees);
    fenetre.kmCourant(donnees.kmTotal());
    fenetre.journalPlein(donnees.jddPlein());
}

// What every list does first: its trace line, then a copy of the filter result it lists.
TableauEvenements entrer(const LignesTrace& lignes, const DonneesAutomateJdd& donnees) {
    DebugStream::acqFlux(SOURCE) << lignes.nom << std::endl;
    return donnees.resultatFiltre();
}

// A row of a classic fault as both classic lists show it: its LID, absolute number and label.
AffichageJDD ligneClassique(const Evenement& e) {
    AffichageJDD ligne;
    ligne.numLID(e.numLID());
    ligne.numAbsolu(e.numAbsolu());
    ligne.libelleDefaut(GetDisplayText(e.vueLibelleDefaut()));
    return ligne;
}

// What a row of a FullCAN fault shows in both FullCAN lists: the shown code, the unit and the
// two types.
void remplirLigneFullCan(AffichageJDDFullCan& ligne, const Evenement& e) {
    ligne.codeFormate(e.vueCodeDefautFormate());
    ligne.libelleUCE(e.vueLibelleUCE());
    ligne.codeUCE(e.vueCodeUCE());
    ligne.typeDefaut(typeAffiche(e.typeDefaut()));
    ligne.typeCalculateur(typeAffiche(e.typeCalculateur()));
}

// The end of a FullCAN row's label in both FullCAN lists: the fault, its code and its label.
void ajouterLibelleFullCan(CSentenceExpander& expandeur, const Evenement& e) {
    expandeur.concatCode(phrases::DEFAUT, phrases::DIAGPH);
    expandeur.concatFreeText(" (");
    expandeur.concatFreeText(e.vueCodeDefaut().c_str());
    expandeur.concatFreeText(") : ");
    expandeur << e.vueLibelleDefaut();
}

// Saved on F6 by the classic lists: the selected fault's LID and absolute number.
void sauverIdentite(DonneesAutomateJdd& donnees, const TFenetreJDD& fenetre) {
    donnees.numLID(fenetre.numLID());
    donnees.numAbsolu(fenetre.numAbsolu());
}

// Saved on F6 by the FullCAN lists: the selected fault's code and unit.
void sauverCodes(DonneesAutomateJdd& donnees, const TFenetreJDDFullCan& fenetre) {
    donnees.codeDefaut(fenetre.codeDefaut());
    donnees.codeUCE(fenetre.codeUCE());
}

// F8: the timeline of the filter result, the fault of the selected row first.
void ouvrirChronogramme(const TFenetreJDD& fenetre, const DonneesAutomateJdd& donnees) {
    DialogueChronogramme::executer(donnees.fenetreMere(), donnees, false, fenetre.numLID(),
                                   fenetre.numAbsolu(), "", "");
}

void ouvrirChronogramme(const TFenetreJDDFullCan& fenetre, const DonneesAutomateJdd& donnees) {
    std::string code = fenetre.codeDefaut();
    std::string uce = fenetre.codeUCE();
    // The rows of the time-order list do not hold the fault code: row i stands for the event
    // c-1-i of the filter result, as its context search reads it.
    const TableauEvenements& resultat = donnees.resultatFiltre();
    const std::size_t i = static_cast<std::size_t>(std::max(0, fenetre.selection()));
    if (code.empty() && i < resultat.size() && resultat[resultat.size() - 1 - i]) {
        code = resultat[resultat.size() - 1 - i]->vueCodeDefaut();
        uce = resultat[resultat.size() - 1 - i]->vueCodeUCE();
    }
    DialogueChronogramme::executer(donnees.fenetreMere(), donnees, true, 0, 0, code, uce);
}

// Shows the window with the line of the last F6 selected and runs the message loop until one of
// the list's keys decides the next state. F6 leads to the context search in the first mode of the
// list's pair and to the significance search in the second; then `sauver` keeps the selected
// fault. The loop ending on the quit message ends the run as F9 in the menu does.
template <class Fenetre, class Sauver>
EtatAutomateJdd::EtatAutomate
executerListe(Fenetre& fenetre, DonneesAutomateJdd& donnees, const LignesTrace& lignes,
              DonneesAutomateJdd::ModeAffichage modeContexte,
              DonneesAutomateJdd::ModeAffichage modeSignificativite, Sauver sauver) {
    fenetre.offreChronogramme(true);
    fenetre.Create();
    fenetre.selection(static_cast<int>(donnees.numDefaut()));

    EtatAutomateJdd::EtatAutomate suivant = EtatAutomateJdd::RETOUR_MENU;
    bool choisi = false;
    MSG msg;
    while (!choisi && GetMessageA(&msg, 0, 0, 0)) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
        switch (fenetre.GetKey()) {
        case VK_F1:
            DebugStream::acqFlux(SOURCE) << lignes.f1 << std::endl;
            suivant = EtatAutomateJdd::CHOISIR_FILTRES;
            choisi = true;
            break;
        case VK_F6:
            DebugStream::acqFlux(SOURCE) << lignes.f6 << std::endl;
            if (donnees.mode() == modeContexte)
                suivant = EtatAutomateJdd::RECHERCHER_CONTEXTE;
            else if (donnees.mode() == modeSignificativite)
                suivant = EtatAutomateJdd::RECHERCHER_SIGNIFICATIVITE;
            else
                suivant = EtatAutomateJdd::RETOUR_MENU;
            if (suivant != EtatAutomateJdd::RETOUR_MENU) {
                donnees.numDefaut(static_cast<unsigned int>(fenetre.selection()));
                sauver(fenetre, suivant);
            }
            choisi = true;
            break;
        case VK_F7:
            DebugStream::acqFlux(SOURCE) << lignes.f7 << std::endl;
            suivant = EtatAutomateJdd::RETOUR_GENERAL;
            choisi = true;
            break;
        case VK_F9:
            DebugStream::acqFlux(SOURCE) << lignes.f9 << std::endl;
            suivant = EtatAutomateJdd::CHOISIR_PRESENTATION;
            choisi = true;
            break;
        case VK_F8:
            // The timeline over the list; the list stays as it was, selection included.
            fenetre.ResetKey();
            ouvrirChronogramme(fenetre, donnees);
            break;
        default:
            break;
        }
    }
    fenetre.Destroy(0);
    return suivant;
}

} // namespace

// ---------------------------------------------------------------------------------------------
// EtatAfficherChrono

namespace {

const LignesTrace LIGNES_CHRONO = {
    "EtatAfficherChrono::activer",
    "EtatAfficherChrono::activer : sortie par touche F1 : demande de filtre",
    "EtatAfficherChrono::activer : sortie par touche F6",
    "EtatAfficherChrono::activer : sortie par touche F7",
    "EtatAfficherChrono::activer : sortie par touche F9",
};

} // namespace

EtatAfficherChrono::EtatAfficherChrono() : EtatAutomateJdd(AFFICHAGE_CHRONO) {}

EtatAutomateJdd::EtatAutomate EtatAfficherChrono::activer(DonneesAutomateJdd& donnees,
                                                          EtatAutomate /*etatPrecedent*/) {
    const TableauEvenements evenements = entrer(LIGNES_CHRONO, donnees);

    auto fenetre = std::make_unique<TFenetreJDD>(donnees.fenetreMere());
    preparerFenetreClassique(*fenetre, donnees);
    fenetre->titre(textePhrase(phrases::TITRE_CHRONO));
    fenetre->afficheKm(true);
    ajouterLignes(*fenetre, evenements);

    return executerListe(*fenetre, donnees, LIGNES_CHRONO, DonneesAutomateJdd::MODE_CHRONO,
                         DonneesAutomateJdd::MODE_QTT,
                         [&donnees](TFenetreJDD& f, EtatAutomate) { sauverIdentite(donnees, f); });
}

void EtatAfficherChrono::ajouterLignes(TFenetreJDD& p_fenetre,
                                       const TableauEvenements& p_evenements) {
    // The rows of one fault (LID, absolute number and label) differ only in the contexts of their
    // event: each is a copy of a model row filled once for the fault, and shares its texts. The
    // models wait for the appearance count of their LID and absolute number, known once every
    // event was met; what a row needs of its event is kept in the walk that counts, so that each
    // event is read once.
    struct Modele {
        std::size_t hachage; // of the LID and absolute number
        std::uint64_t lidAbsolu;
        std::string libelle;      // the fault's label, as the events store it
        unsigned int apparitions; // of this model's events
        AffichageJDD ligne;
    };
    struct Ligne {
        std::size_t modele;
        unsigned long kmApparition;
        unsigned long kmDisparition;
        bool apparu;
        bool disparu;
    };
    std::vector<Ligne> lignes;
    lignes.reserve(p_evenements.size());
    TableModeles<Modele> modeles;
    for (std::size_t i = 0; i < p_evenements.size(); ++i) {
        LectureAnticipee::evenement(p_evenements, i + LectureAnticipee::AVANCE);
        LectureAnticipee::libelle(p_evenements, i + LectureAnticipee::AVANCE / 2);
        LectureAnticipee::contextes(p_evenements, i + LectureAnticipee::AVANCE / 2);
        const Evenement* e = p_evenements[i];
        if (!e)
            continue;
        const std::uint64_t lidAbsolu = IdentiteDefaut::cleLidAbsolu(*e);
        const std::size_t hachage = hacher(lidAbsolu);
        const std::string& libelle = e->vueLibelleDefaut();
        std::size_t modele = modeles.trouver(hachage, [&](const Modele& m) {
            return m.lidAbsolu == lidAbsolu && m.libelle == libelle;
        });
        if (modele == TableModeles<Modele>::AUCUN)
            modele = modeles.ajouter({hachage, lidAbsolu, libelle, 0, ligneClassique(*e)});
        const ValeursContexte* apparition = e->apparition();
        const ValeursContexte* disparition = e->disparition();
        if (apparition)
            ++modeles[modele].apparitions;
        lignes.push_back({modele, apparition ? apparition->km() : 0,
                          disparition ? disparition->km() : 0, apparition != nullptr,
                          disparition != nullptr});
    }
    // The count is that of the LID and absolute number, whatever the label of their events.
    std::unordered_map<std::uint64_t, unsigned int> apparitions;
    for (const Modele& m : modeles.modeles())
        apparitions[m.lidAbsolu] += m.apparitions;
    for (Modele& m : modeles.modeles())
        m.ligne.nbApparitions(apparitions[m.lidAbsolu]);

    p_fenetre.reserverLignes(static_cast<std::size_t>(p_fenetre.nombreLignes()) + lignes.size());
    for (const Ligne& l : lignes) {
        AffichageJDD ligne = modeles[l.modele].ligne;
        ligne.defautPermanent(!l.disparu);
        ligne.estApparu(l.apparu);
        ligne.kmApparition(l.kmApparition);
        ligne.aDisparu(l.disparu);
        ligne.kmDisparition(l.kmDisparition);
        p_fenetre.ajouteDefaut(std::move(ligne));
    }
}

// ---------------------------------------------------------------------------------------------
// EtatAfficherAntiChrono

namespace {

const LignesTrace LIGNES_ANTI_CHRONO = {
    "EtatAfficherAntiChrono::activer",
    "EtatAfficherAntiChrono::activer : sortie par touche F1 : demande de filtre",
    "EtatAfficherAntiChrono::activer : sortie par touche F6",
    "EtatAfficherAntiChrono::activer : sortie par touche F7",
    "EtatAfficherAntiChrono::activer : sortie par touche F9",
};

} // namespace

EtatAfficherAntiChrono::EtatAfficherAntiChrono() : EtatAutomateJdd(AFFICHAGE_ANTI_CHRONO) {}

EtatAutomateJdd::EtatAutomate EtatAfficherAntiChrono::activer(DonneesAutomateJdd& donnees,
                                                              EtatAutomate /*etatPrecedent*/) {
    const TableauEvenements evenements = entrer(LIGNES_ANTI_CHRONO, donnees);

    auto fenetre = std::make_unique<TFenetreJDDFullCan>(donnees.fenetreMere(),
                                                        AffichageJDDFullCan::AFFICHAGE_EVENEMENTS);
    preparerFenetre(*fenetre, donnees);
    fenetre->titre(textePhrase(phrases::MENU_ANTI_CHRONO));
    ajouterLignes(*fenetre, evenements);

    return executerListe(
        *fenetre, donnees, LIGNES_ANTI_CHRONO, DonneesAutomateJdd::MODE_ANTI_CHRONO,
        DonneesAutomateJdd::MODE_QTT_FULL_CAN,
        [&donnees](TFenetreJDDFullCan& f, EtatAutomate) { sauverCodes(donnees, f); });
}

void EtatAfficherAntiChrono::ajouterLignes(TFenetreJDDFullCan& p_fenetre,
                                           const TableauEvenements& p_evenements) {
    // The rows of one fault differ only in their mileage and event type: each is a copy of a
    // model row filled once for the fault as the list shows it (shown code, unit, types, and the
    // label built from the fault code and the fault's label), and shares its texts. Models are
    // found by a hash of the fault code, then compared with the event in all the row shows.
    struct Modele {
        std::size_t hachage;       // of the fault code
        std::string codeDefaut;    // the row is given none
        std::string libelleDefaut; // the fault's label, as the events store it
        AffichageJDDFullCan ligne;

        bool convient(const Evenement& e) const {
            return codeDefaut == e.vueCodeDefaut() && libelleDefaut == e.vueLibelleDefaut() &&
                   ligne.codeUCE() == e.vueCodeUCE() && ligne.libelleUCE() == e.vueLibelleUCE() &&
                   ligne.codeFormate() == e.vueCodeDefautFormate() &&
                   ligne.typeDefaut() == typeAffiche(e.typeDefaut()) &&
                   ligne.typeCalculateur() == typeAffiche(e.typeCalculateur());
        }
    };
    TableModeles<Modele> modeles;
    CSentenceExpander expandeur;
    p_fenetre.reserverLignes(static_cast<std::size_t>(p_fenetre.nombreLignes()) +
                             p_evenements.size());
    for (std::size_t i = p_evenements.size(); i-- > 0;) {
        if (i >= LectureAnticipee::AVANCE)
            LectureAnticipee::evenement(p_evenements, i - LectureAnticipee::AVANCE);
        if (i >= LectureAnticipee::AVANCE / 2)
            LectureAnticipee::libelle(p_evenements, i - LectureAnticipee::AVANCE / 2);
        const Evenement* e = p_evenements[i];
        if (!e)
            continue;
        const std::size_t hachage = std::hash<std::string>{}(e->vueCodeDefaut());
        std::size_t modele =
            modeles.trouver(hachage, [e](const Modele& m) { return m.convient(*e); });
        if (modele == TableModeles<Modele>::AUCUN) {
            AffichageJDDFullCan ligne;
            remplirLigneFullCan(ligne, *e);
            expandeur.clearText();
            ajouterLibelleFullCan(expandeur, *e);
            ligne.libelleDefaut(expandeur.getText());
            modele = modeles.ajouter(
                {hachage, e->vueCodeDefaut(), e->vueLibelleDefaut(), std::move(ligne)});
        }
        AffichageJDDFullCan ligne = modeles[modele].ligne;
        ligne.typeEvenement(typeAffiche(e->typeEvenement()));
        ligne.kmDefaut(e->kmDefaut());
        p_fenetre.ajouteDefaut(std::move(ligne));
    }
}

// ---------------------------------------------------------------------------------------------
// EtatAfficherQtt

namespace {

const LignesTrace LIGNES_QTT = {
    "EtatAfficherQtt::activer",
    "EtatAfficherQtt::activer : sortie par touche F1 : demande de filtre",
    "EtatAfficherQtt::activer : sortie par touche F6",
    "EtatAfficherQtt::activer : sortie par touche F7",
    "EtatAfficherQtt::activer : sortie par touche F9",
};

// Faults of these LIDs are never shown as permanent in the list by quantity.
bool lidNonPermanent(int numLID) {
    return numLID == 0x83 || numLID == 0x85 || numLID == 0x88;
}

} // namespace

EtatAfficherQtt::EtatAfficherQtt() : EtatAutomateJdd(AFFICHAGE_QTT) {}

EtatAutomateJdd::EtatAutomate EtatAfficherQtt::activer(DonneesAutomateJdd& donnees,
                                                       EtatAutomate /*etatPrecedent*/) {
    const TableauEvenements evenements = entrer(LIGNES_QTT, donnees);

    auto fenetre = std::make_unique<TFenetreJDD>(donnees.fenetreMere());
    preparerFenetreClassique(*fenetre, donnees);
    fenetre->titre(textePhrase(phrases::TITRE_QUANTITE));
    fenetre->afficheKm(false);

    TableauTriQuantite lignes;
    triParQuantite(lignes, evenements);
    ajouterLignes(*fenetre, lignes);

    return executerListe(*fenetre, donnees, LIGNES_QTT, DonneesAutomateJdd::MODE_CHRONO,
                         DonneesAutomateJdd::MODE_QTT,
                         [&donnees](TFenetreJDD& f, EtatAutomate suivant) {
                             sauverIdentite(donnees, f);
                             if (suivant == RECHERCHER_SIGNIFICATIVITE)
                                 DebugStream::acqFlux(SOURCE)
                                     << "EtatAfficherQtt::activer LID : " << f.numLID()
                                     << ", absolu : " << f.numAbsolu() << std::endl;
                         });
}

void EtatAfficherQtt::ajouterLignes(TFenetreJDD& p_fenetre, const TableauTriQuantite& p_lignes) {
    p_fenetre.reserverLignes(static_cast<std::size_t>(p_fenetre.nombreLignes()) + p_lignes.size());
    for (const TriQuantite& t : p_lignes) {
        const Evenement* e = t.evenement();
        AffichageJDD ligne = ligneClassique(*e);
        ligne.defautPermanent(!lidNonPermanent(e->numLID()));
        ligne.nbApparitions(t.apparitions());
        p_fenetre.ajouteDefaut(std::move(ligne));
    }
}

// ---------------------------------------------------------------------------------------------
// EtatAfficherQttFullCan

namespace {

const LignesTrace LIGNES_QTT_FULL_CAN = {
    "EtatAfficherQttFullCan::activer",
    "EtatAfficherQttFullCan::activer : sortie par touche F1 : demande de filtre",
    "EtatAfficherQttFullCan::activer : sortie par touche F6",
    "EtatAfficherQttFullCan::activer : sortie par touche F7",
    "EtatAfficherQttFullCan::activer : sortie par touche F9",
};

} // namespace

EtatAfficherQttFullCan::EtatAfficherQttFullCan() : EtatAutomateJdd(AFFICHAGE_QTT_FULL_CAN) {}

EtatAutomateJdd::EtatAutomate EtatAfficherQttFullCan::activer(DonneesAutomateJdd& donnees,
                                                              EtatAutomate /*etatPrecedent*/) {
    const TableauEvenements evenements = entrer(LIGNES_QTT_FULL_CAN, donnees);

    auto fenetre = std::make_unique<TFenetreJDDFullCan>(donnees.fenetreMere(),
                                                        AffichageJDDFullCan::AFFICHAGE_QUANTITE);
    preparerFenetre(*fenetre, donnees);
    fenetre->titre(textePhrase(phrases::TITRE_QUANTITE));
    fenetre->afficheKm(false);

    TableauTriQuantite lignes;
    EtatAfficherQtt::triParOccurence(lignes, evenements);
    if (lignes.empty()) {
        donnees.phraseNotification(textePhrase(phrases::LISTE_VIDE));
        return NOTIFIER;
    }
    ajouterLignes(*fenetre, lignes);

    return executerListe(
        *fenetre, donnees, LIGNES_QTT_FULL_CAN, DonneesAutomateJdd::MODE_ANTI_CHRONO,
        DonneesAutomateJdd::MODE_QTT_FULL_CAN,
        [&donnees](TFenetreJDDFullCan& f, EtatAutomate) { sauverCodes(donnees, f); });
}

void EtatAfficherQttFullCan::ajouterLignes(TFenetreJDDFullCan& p_fenetre,
                                           const TableauTriQuantite& p_lignes) {
    CSentenceExpander expandeur;
    char nombre[16];
    p_fenetre.reserverLignes(static_cast<std::size_t>(p_fenetre.nombreLignes()) + p_lignes.size());
    for (const TriQuantite& t : p_lignes) {
        const Evenement* e = t.evenement();
        AffichageJDDFullCan ligne;
        ligne.nbrDefaut(t.occurences());
        ligne.codeDefaut(e->vueCodeDefaut());
        remplirLigneFullCan(ligne, *e);
        std::snprintf(nombre, sizeof nombre, "%u", t.occurences());
        expandeur.clearText();
        expandeur.concatCode(phrases::NOMBRE, phrases::DIAGPH);
        expandeur.concatFreeText(" (");
        expandeur.concatFreeText(nombre);
        expandeur.concatFreeText(") : ");
        ajouterLibelleFullCan(expandeur, *e);
        ligne.libelleDefaut(expandeur.getText());
        p_fenetre.ajouteDefaut(std::move(ligne));
    }
}
