// The list of changes since the previous read.
#include "ListeComparaison.h"

#include "EtatAfficherContexte.h"
#include "EtatChoisirFiltres.h"
#include "EtatFiltrer.h"
#include "EtatNotifier.h"
#include "EtatRechercherContexte.h"
#include "IdentiteDefaut.h"
#include "TableModeles.h"

#include <debugout/DebugStream.h>
#include <helvo/DonneesAutomateJdd.h>
#include <helvo/LectureJdd.h>
#include <logscreens/TFenetreComparaison.h>
#include <phrasebook/PhraseBook.h>
#include <phrasebook/Phrases.h>
#include <screenbase/DisplayText.h>
#include <win/Win.h>

#include <algorithm>
#include <string>

namespace {

// Runs the list of changes as a small automaton inside activer: filter the current read, compare
// it with the previous one, show the rows, then go to the filters or to one fault's context and
// back. A filter pass that succeeds is followed by a new comparison, while a return from the
// context reuses the rows and the selection. The steps share m_comparaison, which owns the
// compared lines, and m_lignes, which points into it. The way out travels in `fin`. The context
// step borrows the shared filter result, mode and fault number, so it restores the first and
// resets the other two before returning.
const char* const kSource = "src\\comparaison";

// Fills the stars of a phrase from left to right, one value per star: "* / *" with 1200 and 1500
// gives "1200 / 1500". Values beyond the last star are dropped, and stars beyond the last value
// stay in the text.
std::string remplacerEtoiles(std::string texte, std::initializer_list<std::string> valeurs) {
    std::size_t depuis = 0;
    for (const std::string& v : valeurs) {
        const std::size_t p = texte.find('*', depuis);
        if (p == std::string::npos)
            break;
        texte.replace(p, 1, v);
        // The search resumes after the inserted value, so a star inside a value is not taken for
        // the next place to fill.
        depuis = p + v.size();
    }
    return texte;
}

// A fault of the previous read that the filtered current read does not hold.
struct Absent {
    std::size_t hachage;
    IdentiteDefaut identite;
    // Set when the whole current log still holds the fault, which means the filters hid it.
    bool dansCourant;
};

} // namespace

// Both reads are held by reference and must outlive this object.
ListeComparaison::ListeComparaison(DonneesAutomateJdd& donnees, const LectureJdd& precedente)
    : m_donnees(donnees), m_precedente(precedente) {}

// Loops over the steps until one of them ends the run, and returns the state that step put in
// `fin`.
EtatAutomateJdd::EtatAutomate ListeComparaison::activer() {
    DebugStream::acqFlux(kSource) << "ListeComparaison::activer" << std::endl;
    m_donnees.mode(DonneesAutomateJdd::MODE_AUCUN);
    Etape etape = FILTRER;
    EtatAutomateJdd::EtatAutomate fin = EtatAutomateJdd::RETOUR_MENU;
    for (;;) {
        switch (etape) {
        case FILTRER:
            // Any result other than NOTIFIER counts as a filtered read ready to compare.
            if (EtatFiltrer().activer(m_donnees, EtatAutomateJdd::CHOISIR_FILTRES) ==
                EtatAutomateJdd::NOTIFIER) {
                etape = NOTIFIER;
            } else {
                comparer();
                // The rows have just been rebuilt, so an index kept from the former list could
                // point at another fault or past the end.
                m_selection = 0;
                etape = LISTE;
            }
            break;
        case NOTIFIER:
            fin = EtatNotifier().activer(m_donnees, EtatAutomateJdd::FILTRER);
            // From the notification, only the way to the filters keeps the run going; any other
            // state is handed to the caller.
            if (fin != EtatAutomateJdd::CHOISIR_FILTRES)
                return fin;
            etape = CHOISIR_FILTRES;
            break;
        case CHOISIR_FILTRES:
            fin = EtatChoisirFiltres().activer(m_donnees, EtatAutomateJdd::CHOISIR_PRESENTATION);
            if (fin != EtatAutomateJdd::FILTRER)
                return fin;
            etape = FILTRER;
            break;
        case LISTE:
            etape = afficher(fin);
            // LISTE coming back from afficher does not mean "show again": it marks an exit, with
            // the state to return already in `fin`.
            if (etape == LISTE)
                return fin;
            break;
        case CONTEXTE:
            if (!contexte(fin))
                return fin;
            etape = LISTE;
            break;
        }
    }
}

// Rebuilds the comparison, then the rows in two passes: the first gathers the faults missing from
// the filtered read and marks those the whole log still holds, the second keeps the other lines in
// their order.
void ListeComparaison::comparer() {
    const JddObj& precedent = m_precedente.journal();
    const TableauEvenements& filtre = m_donnees.resultatFiltre();
    m_comparaison =
        std::make_unique<ComparaisonJdd>(precedent.listeEvenement(), precedent.kmTotal(), filtre,
                                         m_donnees.kmTotal(), m_donnees.isFullCAN());
    // The pointers kept here led into the comparison just replaced, so they are dropped before
    // anything reads them.
    m_lignes.clear();
    // The filters restrict the current read: a fault they leave out of it is not listed, where
    // the comparison would take it for one the log no longer holds.
    TableModeles<Absent> absents;
    for (const ComparaisonJdd::Ligne& l : m_comparaison->lignes())
        if (!l.courante.present())
            absents.ajouter(
                {IdentiteDefaut::hachage(*l.evenement), IdentiteDefaut::de(*l.evenement), false});
    // Equal sizes mean that the filters left nothing out, and the walk through the whole log is
    // skipped. It is skipped too when no fault is missing.
    if (absents.size() > 0 && filtre.size() != m_donnees.listeEvenement().size()) {
        for (const Evenement* e : m_donnees.listeEvenement()) {
            if (!e)
                continue;
            const std::size_t i =
                absents.trouver(IdentiteDefaut::hachage(*e),
                                [e](const Absent& a) { return a.identite.convient(*e); });
            if (i != TableModeles<Absent>::AUCUN)
                absents[i].dansCourant = true;
        }
    }
    for (const ComparaisonJdd::Ligne& l : m_comparaison->lignes()) {
        if (!l.courante.present()) {
            const std::size_t i =
                absents.trouver(IdentiteDefaut::hachage(*l.evenement), [&l](const Absent& a) {
                    return a.identite.convient(*l.evenement);
                });
            // A fault of the previous read that is in the current log but filtered out is skipped
            // here; one that is in neither the filtered read nor the log stays, as a real
            // disappearance.
            if (i != TableModeles<Absent>::AUCUN && absents[i].dansCourant)
                continue;
        }
        // Points into m_comparaison, so the row is valid until the next call of comparer.
        m_lignes.push_back(&l);
    }
}

// Fills the window in the order of m_lignes, so that the row selected on screen is also the index
// contexte uses.
ListeComparaison::Etape ListeComparaison::afficher(EtatAutomateJdd::EtatAutomate& fin) {
    DebugStream::acqFlux(kSource) << "ListeComparaison::afficher" << std::endl;
    const bool fullCAN = m_donnees.isFullCAN();
    std::vector<AffichageComparaison> lignes;
    lignes.reserve(m_lignes.size());
    for (const ComparaisonJdd::Ligne* l : m_lignes)
        lignes.push_back({textePhrase(ComparaisonJdd::phraseClasse(l->classe)),
                          ComparaisonJdd::codeAffiche(*l->evenement, fullCAN),
                          GetDisplayText(l->evenement->vueLibelleDefaut()),
                          l->precedente.nbEvenements, l->courante.nbEvenements,
                          static_cast<unsigned int>(l->depuisPrecedente.size())});

    auto fenetre = std::make_unique<TFenetreComparaison>(m_donnees.fenetreMere());
    fenetre->InitWindow(1);
    fenetre->InitZoneClient();
    fenetre->SetHeaderAllText(m_donnees.zoneCtx1(), m_donnees.zoneCtx2(), m_donnees.zoneCtx3(),
                              m_donnees.zoneCtx4());
    fenetre->titre(textePhrase(phrases::CHANGEMENTS));
    fenetre->kmCourant(m_donnees.kmTotal());
    fenetre->journalPlein(m_donnees.jddPlein());
    // The phrase takes the current mileage at its first star and the previous one at its second.
    if (m_comparaison->compteurRecule())
        fenetre->avertissement(remplacerEtoiles(textePhrase(phrases::RECUL_KM),
                                                {std::to_string(m_comparaison->kmCourant()),
                                                 std::to_string(m_comparaison->kmPrecedent())}));
    fenetre->lignes(std::move(lignes));
    fenetre->Create();
    fenetre->selection(m_selection);

    Etape suivante = LISTE;
    // Stands if the loop ends on the quit message, with no key chosen: `suivante` is then still
    // LISTE, and the run ends with RETOUR_MENU.
    fin = EtatAutomateJdd::RETOUR_MENU;
    bool choisi = false;
    MSG msg;
    while (!choisi && GetMessageA(&msg, 0, 0, 0)) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
        switch (fenetre->GetKey()) {
        case VK_F1:
            DebugStream::acqFlux(kSource) << "ListeComparaison::afficher : F1" << std::endl;
            suivante = CHOISIR_FILTRES;
            choisi = true;
            break;
        case VK_F6:
            // With no row there is no fault to open: F6 is ignored and the loop goes on, since
            // contexte indexes m_lignes without a check.
            if (m_lignes.empty())
                break;
            DebugStream::acqFlux(kSource) << "ListeComparaison::afficher : F6" << std::endl;
            // Read before the window is destroyed; it serves contexte and then selects the same
            // row when the list is shown again.
            m_selection = fenetre->selection();
            suivante = CONTEXTE;
            choisi = true;
            break;
        case VK_F7:
            DebugStream::acqFlux(kSource) << "ListeComparaison::afficher : F7" << std::endl;
            // `suivante` keeps its value LISTE, which tells activer to leave with this state. F9
            // works the same way.
            fin = EtatAutomateJdd::RETOUR_GENERAL;
            choisi = true;
            break;
        case VK_F9:
            DebugStream::acqFlux(kSource) << "ListeComparaison::afficher : F9" << std::endl;
            fin = EtatAutomateJdd::CHOISIR_PRESENTATION;
            choisi = true;
            break;
        default:
            break;
        }
    }
    fenetre->Destroy(0);
    return suivante;
}

// Lends the selected fault to the context states of the other lists by setting the mode and fault
// number they expect, then resets both. Needs m_selection to be a valid index of m_lignes.
bool ListeComparaison::contexte(EtatAutomateJdd::EtatAutomate& fin) {
    const ComparaisonJdd::Ligne& l = *m_lignes[static_cast<std::size_t>(m_selection)];
    const bool courant = l.courante.present();
    const Evenement* evenement = courant ? l.courante.dernier : l.precedente.dernier;
    JddObj* journal = m_donnees.journalDftCom();
    // The context search reads the filter result: for a fault of the previous read only, the
    // previous read's events stand there while its context is shown.
    TableauEvenements filtre = m_donnees.resultatFiltre();
    // A copy, so the position worked out below does not depend on what the states do to the filter
    // result.
    TableauEvenements recherche = courant ? filtre : m_precedente.journal().listeEvenement();
    if (!courant)
        journal->setResultatFiltre(recherche);
    // The arrays hold pointers: the search is for that very event, not for an equal one.
    const auto it = std::find(recherche.begin(), recherche.end(), evenement);
    const auto position = static_cast<unsigned int>(it - recherche.begin());
    if (m_donnees.isFullCAN()) {
        m_donnees.mode(DonneesAutomateJdd::MODE_ANTI_CHRONO);
        // The anti-chronological list shows the last event first, so the number counts from the
        // end: with 10 events, position 7 gives 10 - 1 - 7 = 2.
        m_donnees.numDefaut(static_cast<unsigned int>(recherche.size()) - 1 - position);
    } else {
        m_donnees.mode(DonneesAutomateJdd::MODE_CHRONO);
        m_donnees.numDefaut(position);
    }

    EtatAutomateJdd::EtatAutomate suivant =
        EtatRechercherContexte().activer(m_donnees, EtatAutomateJdd::AFFICHAGE_CHRONO);
    if (suivant == EtatAutomateJdd::AFFICHAGE_CONTEXTE)
        suivant = EtatAfficherContexte().activer(m_donnees, EtatAutomateJdd::RECHERCHER_CONTEXTE);
    else if (suivant == EtatAutomateJdd::NOTIFIER)
        suivant = EtatNotifier().activer(m_donnees, EtatAutomateJdd::AFFICHAGE_CONTEXTE);

    // Done before any return, otherwise the next screens would take the previous read's events for
    // the filtered current read.
    if (!courant)
        journal->setResultatFiltre(filtre);
    m_donnees.mode(DonneesAutomateJdd::MODE_AUCUN);
    m_donnees.numDefaut(0);
    // Just these two states end the run. Any other one, such as a return to a chronological list,
    // brings back the list of changes.
    if (suivant == EtatAutomateJdd::RETOUR_GENERAL || suivant == EtatAutomateJdd::RETOUR_MENU) {
        fin = suivant;
        return false;
    }
    return true;
}
