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
#include <notifkit/AfficheNotification.h>
#include <owl/TColor.h>
#include <owl/TSize.h>
#include <phrasebook/CThesauRes.h>
#include <phrasebook/PhraseBook.h>
#include <phrasebook/Phrases.h>
#include <screenbase/CDlgTele.h>
#include <screenbase/CTeleCtrl.h>
#include <screenbase/CodesTouches.h>
#include <screenbase/Key.h>
#include <screenbase/SetOfKey.h>
#include <utilkit/Assertion.h>

#include <cstdint>
#include <cstring>
#include <ostream>
#include <string>

namespace {

const char* const kSource = "src\\eFiltres";

// The screens' font sizes, title format and alignments, passed through unchanged.
constexpr int kTaillePolice = 15;
constexpr int kFormatTitre = 18;
constexpr int kAlignement = 2;
constexpr int kLargeurKm = 7;

void entetes(CDlgTele& dialogue, const DonneesAutomateJdd& donnees) {
    dialogue.SetHeaderAllText(donnees.zoneCtx1(), donnees.zoneCtx2(), donnees.zoneCtx3(),
                              donnees.zoneCtx4());
}

// A double label with the colours every line of these screens uses.
int ajouterDoubleLibelle(CDlgTele& dialogue, const std::string& gauche, const std::string& droite,
                         int largeurDroite, const std::string& aide, bool selectionnable,
                         bool visible) {
    // The result is handed back unchanged. Callers take 1 as success and any other value as a
    // failure to build the screen.
    return dialogue.AddSetDoubleLabel(gauche, droite, kTaillePolice, kTaillePolice, kAlignement,
                                      kAlignement, TSize(233, 20), TSize(largeurDroite, 20), aide,
                                      TColor::Black, TColor::Black, TColor::LtYellow, TColor::White,
                                      TColor::White, selectionnable, visible);
}

// What both filter editing screens show around their own lines: the header zones, F1 back to the
// list of filters, the filter's label as title, and the help text.
void preparerEcranFiltre(CDlgTele& dialogue, const DonneesAutomateJdd& donnees,
                         const FiltreJdd& filtre, long phraseAide) {
    entetes(dialogue, donnees);
    dialogue.SetF1Key(true, CThesauRes(phrases::TOUCHE_FILTRER, phrases::DIAGPH), true);
    dialogue.SetTitleText(CThesauRes(filtre.getLibelle()), true);
    dialogue.SetTitleFontSize(kTaillePolice);
    dialogue.SetTitleFormat(kFormatTitre);
    dialogue.SetHelpText(CThesauRes(phraseAide, phrases::DIAGPH));
    dialogue.SetHelpFontSize(kTaillePolice);
}

// The loop of a shown dialog: each key goes to `traiter`, which gives the candidate next state,
// until that is no longer `etat`.
template <class Traiter>
EtatAutomateChoixFlt::EtatAutomate
boucleDialogue(CDlgTele& dialogue, EtatAutomateChoixFlt::EtatAutomate etat, Traiter traiter) {
    // Starting from the state itself makes the body run at least once, so a key is always read
    // before the loop can end. A handler keeps the dialog open by returning `etat`, which is also
    // its answer to keys it does not use.
    EtatAutomateChoixFlt::EtatAutomate candidat = etat;
    while (candidat == etat) {
        // The keys are reset before the wait, so that the key read below belongs to this round and
        // not to the one before.
        dialogue.ResetKeys();
        dialogue.ActiveMessage();
        candidat = traiter(dialogue.GetSelectedKey());
    }
    return candidat;
}

// Shows the dialog, runs its loop for the state `etat` and closes it.
template <class Traiter>
EtatAutomateChoixFlt::EtatAutomate
executerDialogue(CDlgTele& dialogue, EtatAutomateChoixFlt::EtatAutomate etat, Traiter traiter) {
    // The handler runs while the dialog is still open, so it can read and change the lines. The
    // dialog is closed once a different state has been chosen, and before that state is activated.
    dialogue.ExecuteDialog(false);
    const EtatAutomateChoixFlt::EtatAutomate candidat = boucleDialogue(dialogue, etat, traiter);
    dialogue.CloseDialog();
    return candidat;
}

void traceIhmChoixFiltres() {
    DebugStream::acqFlux()
        << "EtatSelectionFiltres::activer : impossible de créer l'IHM de choix des filtres"
        << std::endl;
}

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
// The four measured kinds are spread so that a group records exactly two of them: A has the
// outside and water temperatures, B the engine and vehicle speeds, C the outside temperature and
// vehicle speed, D the outside temperature and engine speed, E the water temperature and vehicle
// speed, F the engine speed and water temperature. masqueSelectionnables depends on this pairing,
// so a change to the groups here has to be weighed against it.
constexpr LigneOfferte kLignesContexte[] = {
    {phrases::TENSION_BATTERIE, TENSION_BATTERIE, 0},
    {phrases::ETAT_SEV, DONNEES_SEV, 0},
    {phrases::TEMP_EXTERIEUR, TEMP_EXTERIEUR, kGroupeA | kGroupeC | kGroupeD},
    {phrases::REGIME, REGIME, kGroupeB | kGroupeD | kGroupeF},
    {phrases::TEMP_EAU, TEMP_EAU, kGroupeA | kGroupeE | kGroupeF},
    {phrases::VITESSE_VEHICULE, VITESSE_VEHICULE, kGroupeB | kGroupeC | kGroupeE},
};

// Starting value of the mask: every bit is set, so no line is locked.
constexpr unsigned int kTousSelectionnables = ~0u;

} // namespace

// --- EtatChoisirFiltres ----------------------------------------------------------------------

EtatChoisirFiltres::EtatChoisirFiltres() : EtatAutomateJdd(CHOISIR_FILTRES) {}

// The choice runs to its end in a local automaton, which is destroyed on return. FILTRER therefore
// works from what the choice left in `donnees` and its filters. A result of 1 leaves for the
// general return, and any other result starts the filtering.
EtatAutomateJdd::EtatAutomate EtatChoisirFiltres::activer(DonneesAutomateJdd& donnees,
                                                          EtatAutomate /*etatPrecedent*/) {
    AutomateChoixFiltres automate;
    return automate.activer(donnees) == 1 ? RETOUR_GENERAL : FILTRER;
}

// --- EtatSelectionFiltres --------------------------------------------------------------------

EtatSelectionFiltres::EtatSelectionFiltres() : EtatAutomateChoixFlt(CHOIX_SELECTION) {}

// Shows one line per filter with its state on the right. Validation toggles the current line:
// switching off redraws the line and stays here, while switching on leaves for the editing screen.
// F1 ends the choice.
EtatAutomateChoixFlt::EtatAutomate EtatSelectionFiltres::activer(DonneesAutomateJdd& donnees,
                                                                 EtatAutomate /*etatPrecedent*/) {
    CDlgTele dialogue(true, donnees.fenetreMere());

    entetes(dialogue, donnees);
    dialogue.SetHelpText(CThesauRes(phrases::AIDE_BASCULER_LIGNE, phrases::DIAGPH));
    dialogue.SetHelpFontSize(kTaillePolice);
    dialogue.SetValidKey(true, true);
    dialogue.SetPrintKey(true, true);
    dialogue.SetF1Key(true, CThesauRes(phrases::TOUCHE_FILTRER, phrases::DIAGPH), true);
    dialogue.SetTitleText(CThesauRes(phrases::SELECTION_FILTRES, phrases::DIAGPH), true);
    dialogue.SetTitleFontSize(kTaillePolice);
    dialogue.SetTitleFormat(kFormatTitre);

    // Line i shows filter i: the context filter does not exist on a FullCAN log.
    const unsigned int nbFiltres = donnees.isFullCAN() ? 1 : 2;
    const std::string aide = textePhrase(phrases::AIDE_BASCULER_LIGNE);
    bool lignesCreees = true;
    for (unsigned int i = 0; i < nbFiltres && lignesCreees; ++i) {
        const FiltreJdd* filtre = donnees.getFiltre(i);
        if (filtre == nullptr)
            break;
        lignesCreees = ajouterDoubleLibelle(dialogue, filtre->getLibelle(), filtre->getEtat(), 100,
                                            aide, true, true) == 1;
    }
    // The dialog has not been executed yet, so there is nothing to close, and the remembered line
    // index stays as it was.
    if (!lignesCreees) {
        traceIhmChoixFiltres();
        return CHOIX_SORTIE_F1;
    }

    dialogue.ExecuteDialog(false);
    // Puts the selection back on the line saved at the last exit, so coming back from a filter's
    // editing screen lands on that filter's line.
    dialogue.SetSelIndex(donnees.getIndexItemChoixFiltre(), true);

    const EtatAutomate candidat =
        boucleDialogue(dialogue, CHOIX_SELECTION, [&](int touche) -> EtatAutomate {
            if (touche == CodesTouches::F1)
                return CHOIX_SORTIE_F1;
            if (touche != CodesTouches::VALIDATION)
                return CHOIX_SELECTION;
            const int ligne = dialogue.GetEditLineIndex();
            if (ligne != 0 && ligne != 1) {
                traceIhmChoixFiltres();
                return CHOIX_SORTIE_F1;
            }
            FiltreJdd* filtre = donnees.getFiltre(static_cast<unsigned int>(ligne));
            if (filtre == nullptr)
                return CHOIX_SELECTION;
            // The state is changed before the label is read, since getEtat has to give the new
            // text. The criteria are not touched here.
            if (filtre->actif()) {
                filtre->setActif(false);
                if (CTeleCtrl* item = dialogue.GetItemAt(CDlgTele::LIGNE_COURANTE))
                    item->SetRightText(filtre->getEtat());
                dialogue.SetDirty(true, CDlgTele::LIGNE_COURANTE, true);
                return CHOIX_SELECTION;
            }
            // Switching a filter on always opens its editing screen.
            filtre->setActif(true);
            // The filter is already active when its editing screen opens, and coming back with F1
            // does not switch it off. That takes a second validation on its line.
            return ligne == 0 ? CHOIX_FILTRE_KM : CHOIX_FILTRE_CTX;
        });

    dialogue.CloseDialog();
    // Saved for the next opening of this list, and also read by signalerFiltreChoisi to know which
    // filter to announce.
    donnees.setIndexItemChoixFiltre(dialogue.GetSelIndex());
    return candidat;
}

// --- EtatNotifierChoixFlt --------------------------------------------------------------------

EtatNotifierChoixFlt::EtatNotifierChoixFlt() : EtatAutomateChoixFlt(CHOIX_NOTIFIER) {}

// Shows the phrase stored by the state that asked for the notification. F7 leaves the filter
// choice and F9 goes back to that state.
EtatAutomateChoixFlt::EtatAutomate EtatNotifierChoixFlt::activer(DonneesAutomateJdd& donnees,
                                                                 EtatAutomate etatPrecedent) {
    const char* titrePhrase = GetDicoMapPhrase(phrases::INFORMATION, phrases::DIAGPH);
    // The lookup can give a null pointer, from which a std::string must not be built, so the title
    // is then empty.
    const std::string titre = titrePhrase != nullptr ? titrePhrase : "";

    std::string message = donnees.phraseNotification();
    // The replacement text is set before the assertion, so there is still something to show if
    // throwAssertion returns.
    if (message.empty()) {
        message = "Libellé de l'erreur ou de l'avertissement inconnu";
        throwAssertion(false, "", kSource, 342, "Message d'erreur non défini");
    }

    // These two keys are the ones offered to the user, and AfficheNotification reports the pressed
    // one through `touche`. The default case below covers any other code by going back to the list
    // of filters.
    SetOfKey touches;
    touches.Add(CodesTouches::F9);
    touches.Add(CodesTouches::F7);
    Key touche;
    AfficheNotification(donnees.fenetreMere(), donnees.zoneCtx1(), donnees.zoneCtx2(),
                        donnees.zoneCtx3(), donnees.zoneCtx4(), message, touches, 0, touche, titre,
                        2, true);

    switch (touche.GetCode()) {
    case CodesTouches::F7:
        return CHOIX_SORTIE_F7;
    case CodesTouches::F9:
        // Back to the state that raised the message, as it left its data.
        return etatPrecedent;
    default:
        throwAssertion(false, "", kSource, 371,
                       "EtatAutomateChoixFlt::EtatAutomate : touche de sortie non gérée");
        return CHOIX_SELECTION;
    }
}

// --- EtatFiltreCtx ---------------------------------------------------------------------------

EtatFiltreCtx::EtatFiltreCtx() : EtatAutomateChoixFlt(CHOIX_FILTRE_CTX) {
    // -1 marks a screen line with no kind. modifierCritere refuses such a line and
    // mettreAJourSelectionnables stops at the first one.
    for (int& ligne : m_lignes)
        ligne = -1;
}

// Offers the kinds recorded by this log and steps the criterion of the current line on validation.
// A step is written to the filter at once, so F1 has nothing left to store or check.
EtatAutomateChoixFlt::EtatAutomate EtatFiltreCtx::activer(DonneesAutomateJdd& donnees,
                                                          EtatAutomate /*etatPrecedent*/) {
    CDlgTele dialogue(true, donnees.fenetreMere());

    FiltreContexte* filtreCtx = dynamic_cast<FiltreContexte*>(donnees.getFiltre(1));
    // The cast gives null both for a missing filter and for one of another type. The test that
    // follows covers the case where throwAssertion returns, and goes back to the list.
    throwAssertion(filtreCtx != nullptr, "filtreCtx != NULL", kSource, 414,
                   "EtatFiltreCtx::activer, paramètre invalide");
    if (filtreCtx == nullptr)
        return CHOIX_SELECTION;

    preparerEcranFiltre(dialogue, donnees, *filtreCtx, phrases::AIDE_BASCULER_LIGNE);
    dialogue.ShowKeys(CodesTouches::VALIDATION, true, true);

    const std::vector<Ligne> lignes = lignesOffertes(donnees.journalDftCom()->getGroupesPresents());
    // m_lignes[i] must describe screen line i, so the labels below are added in the same order as
    // this copy. The second bound keeps the copy inside the array.
    for (std::size_t i = 0; i < lignes.size() && i < kNbLignes; ++i)
        m_lignes[i] = lignes[i].contexte;

    const std::string aide = textePhrase(phrases::AIDE_FILTRE_CONTEXTE);
    bool lignesCreees = true;
    for (std::size_t i = 0; i < lignes.size() && lignesCreees; ++i) {
        lignesCreees = ajouterDoubleLibelle(dialogue, textePhrase(lignes[i].phrase),
                                            filtreCtx->libelleContexte(lignes[i].contexte), 200,
                                            aide, true, true) == 1;
    }
    // This needs the items to exist, so it comes after the labels, and it runs before the dialog
    // is shown so that criteria kept from an earlier visit lock their lines from the start.
    mettreAJourSelectionnables(dialogue, *filtreCtx);
    if (!lignesCreees) {
        traceIhmChoixFiltres();
        return CHOIX_SELECTION;
    }

    return executerDialogue(dialogue, CHOIX_FILTRE_CTX, [&](int touche) -> EtatAutomate {
        if (touche == CodesTouches::F1)
            return CHOIX_SELECTION;
        if (touche == CodesTouches::VALIDATION)
            modifierCritere(dialogue, *filtreCtx);
        return CHOIX_FILTRE_CTX;
    });
}

// Moves the current line to the next value of its criterion. The filter changes first, because
// both the label and the set of selectable lines are computed from its new criteria.
void EtatFiltreCtx::modifierCritere(CDlgTele& dialogue, FiltreContexte& filtre) {
    CTeleCtrl* item = dialogue.GetItemAt(CDlgTele::LIGNE_COURANTE);
    const int ligne = dialogue.GetEditLineIndex();
    // A line without a kind of its own is treated as a missing item: nothing is stepped.
    if (item == nullptr || ligne < 0 || ligne >= kNbLignes || m_lignes[ligne] == -1) {
        DebugStream::acqFlux()
            << "EtatFiltreCtx::modifierCritere, impossible de récupérer l'item courant "
            << std::endl;
        return;
    }
    const ContexteEnum contexte = static_cast<ContexteEnum>(m_lignes[ligne]);
    filtre.affecterValeurSuivante(contexte);
    item->SetRightText(filtre.libelleContexte(contexte));
    // One step can affect other lines: a second criterion locks the two remaining measured kinds,
    // and removing it frees them again.
    mettreAJourSelectionnables(dialogue, filtre);
    dialogue.SetDirty(true, CDlgTele::LIGNE_COURANTE, true);
}

// Applies the mask to the lines on screen. It is recomputed in full from the criteria on every
// call, so no lock is left over from an earlier step.
void EtatFiltreCtx::mettreAJourSelectionnables(CDlgTele& dialogue, const FiltreContexte& filtre) {
    const unsigned int masque = masqueSelectionnables(filtre.criteres());
    // The kinds are stored from index 0 without gaps, so the first -1 ends the lines in use.
    for (int i = 0; i < kNbLignes && m_lignes[i] != -1; ++i) {
        CTeleCtrl* item = dialogue.GetItemAt(i);
        if (item == nullptr)
            continue;
        // The battery voltage and the SEV data can always take a criterion.
        const unsigned int bit = bitSelectionnable(m_lignes[i]);
        if (bit != 0)
            item->setSelectable((masque & bit) != 0);
        // The colour follows the item's own flag, so lines without a bit, whose flag is not
        // changed here, are coloured by the same rule.
        item->SetColor(item->IsSelectable() ? TColor::White : TColor::Gray);
    }
}

// Keeps the table's order and drops the kinds that no present group records. With groups A and B
// (mask 3), all six lines are offered. With A alone (mask 1), the battery voltage, the SEV data
// and the two temperatures remain. With no group, just the first two do.
std::vector<EtatFiltreCtx::Ligne> EtatFiltreCtx::lignesOffertes(unsigned int groupesPresents) {
    std::vector<Ligne> lignes;
    for (const LigneOfferte& ligne : kLignesContexte) {
        if (ligne.groupes == 0 || (ligne.groupes & groupesPresents) != 0)
            lignes.push_back({ligne.phrase, ligne.contexte});
    }
    return lignes;
}

// These bits are private to the selection mask and unrelated to the group bits: 1 is group A there
// and the vehicle speed here. The values must stay distinct powers of two, and 0 means that the
// mask has no say over the kind.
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

// With no criterion or a single one, nothing is locked. With vehicle speed (1) and engine speed
// (2) set, `paire` is 3 and the bits 15 & ~3 = 12 are cleared, which locks both temperatures. This
// matches the table of lines, where group B is the one recording both speeds and it records
// neither temperature.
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
    // Starting j after i visits each of the six pairs once and never pairs a kind with itself.
    for (unsigned int i = 0; i < 4; ++i) {
        for (unsigned int j = i + 1; j < 4; ++j) {
            if (mesures[i].critere && mesures[j].critere) {
                const unsigned int paire =
                    bitSelectionnable(mesures[i].contexte) | bitSelectionnable(mesures[j].contexte);
                // Only bits among the four measured kinds are cleared, and the pair keeps its own,
                // so the user can still change or remove either criterion. Clearings add up over
                // the pairs: three criteria at once would lock all four kinds.
                masque &= ~(tousMesures & ~paire);
            }
        }
    }
    return masque;
}

// --- EtatFiltreKm ----------------------------------------------------------------------------

EtatFiltreKm::EtatFiltreKm() : EtatAutomateChoixFlt(CHOIX_FILTRE_KM) {}

// Edits the lower and upper mileage digit by digit with F3 and F4. The values live in the dialog
// until F1, which stores them in the filter and checks them.
EtatAutomateChoixFlt::EtatAutomate EtatFiltreKm::activer(DonneesAutomateJdd& donnees,
                                                         EtatAutomate /*etatPrecedent*/) {
    CDlgTele dialogue(true, donnees.fenetreMere());

    FiltreKm* filtreKm = dynamic_cast<FiltreKm*>(donnees.getFiltre(0));
    throwAssertion(filtreKm != nullptr, "filtreKm != NULL", kSource, 731,
                   "EtatFiltreKm::activer, paramètre invalide");
    if (filtreKm == nullptr)
        return CHOIX_SELECTION;

    // The mileage of a log is written on 32 bits.
    const unsigned long kmTotal = donnees.journalDftCom()->kmTotal();
    // A filter with no criteria starts with the whole log: for a total of 45000 the range is 0 to
    // 45000. Criteria already present are kept, including an inconsistent range that the user has
    // come back to correct.
    if (filtreKm->criteresVides())
        filtreKm->criteres(0, static_cast<unsigned int>(kmTotal));

    preparerEcranFiltre(dialogue, donnees, *filtreKm, phrases::AIDE_FILTRE_KM);
    dialogue.SetF3Key(true, CThesauRes(std::string("+")), true);
    dialogue.SetF4Key(true, CThesauRes(std::string("-")), true);
    dialogue.SetPrintKey(true, true);

    bool lignesCreees =
        ajouterDoubleLibelle(dialogue, textePhrase(phrases::KM_TOTAL), std::to_string(kmTotal), 200,
                             textePhrase(phrases::AIDE_FILTRE_KM), false, false) == 1;
    // The short-circuit stops the building at the first failure, and one test after the three
    // lines covers them all.
    lignesCreees = lignesCreees &&
                   dialogue.AddEditLine(textePhrase(phrases::KM_MINIMUM), kLargeurKm,
                                        std::to_string(filtreKm->criteres().kmMin()), false) == 1;
    lignesCreees = lignesCreees &&
                   dialogue.AddEditLine(textePhrase(phrases::KM_MAXIMUM), kLargeurKm,
                                        std::to_string(filtreKm->criteres().kmMax()), false) == 1;
    if (!lignesCreees) {
        DebugStream::acqFlux()
            << "EtatFiltreKm::activer : impossible de créer l'IHM de filtre par kilométrage"
            << std::endl;
        return CHOIX_SELECTION;
    }

    return executerDialogue(dialogue, CHOIX_FILTRE_KM, [&](int touche) -> EtatAutomate {
        switch (touche) {
        case CodesTouches::F1:
            if (validerKm(dialogue, *filtreKm, kmTotal))
                return CHOIX_SELECTION;
            // The phrase has to be stored before leaving, as EtatNotifierChoixFlt takes its
            // message from the shared data.
            donnees.phraseNotification(textePhrase(phrases::PLAGE_KM_INCOHERENTE));
            return CHOIX_NOTIFIER;
        case CodesTouches::F3:
            modifierChiffre(dialogue, true);
            break;
        case CodesTouches::F4:
            modifierChiffre(dialogue, false);
            break;
        // Any other key leaves the values alone and keeps the screen open.
        default:
            break;
        }
        return CHOIX_FILTRE_KM;
    });
}

// Replaces the digit at the caret: the text of the current line is read, changed by texteModifie
// and written back whole. Without a current item nothing is changed.
void EtatFiltreKm::modifierChiffre(CDlgTele& dialogue, bool p_haut) {
    CTeleCtrl* item = dialogue.GetItemAt(CDlgTele::LIGNE_COURANTE);
    if (item == nullptr) {
        DebugStream::acqFlux()
            << "EtatFiltreKm::modifierChiffre, impossible de récupérer l'item courant "
            << std::endl;
        return;
    }
    const int position = item->GetCaretPos();
    char tampon[kTailleTampon] = {};
    dialogue.GetEditValueAtLine(CDlgTele::LIGNE_COURANTE, tampon, kTailleTampon);
    const std::string modifie = texteModifie(tampon, position, p_haut);
    dialogue.SetEditValueAtLine(CDlgTele::LIGNE_COURANTE, modifie.c_str(), true);
}

// Copies the two edited values into the filter and tells whether they form an acceptable range.
// The result is the caller's only sign of a bad range, since the filter holds the values either
// way.
bool EtatFiltreKm::validerKm(CDlgTele& dialogue, FiltreKm& filtre, unsigned long p_kmTotal) {
    std::uint32_t kmMin = 0;
    std::uint32_t kmMax = 0;
    dialogue.GetEditValueAtLine(1, kmMin);
    dialogue.GetEditValueAtLine(2, kmMax);
    // Stored even when inconsistent: the notification's F9 reopens the screen with them.
    filtre.criteres(kmMin, kmMax);
    return plageValide(kmMin, kmMax, p_kmTotal);
}

// Steps a digit and wraps at the ends: up turns 9 into 0, and down turns 0 into 9. Any other
// character, including the zero that ends a text, becomes '0' going up and '9' going down, so an
// empty position gets a digit on the first press.
char EtatFiltreKm::chiffreVoisin(char c, bool p_haut) {
    if (p_haut)
        return c >= '0' && c <= '8' ? static_cast<char>(c + 1) : '0';
    return c >= '1' && c <= '9' ? static_cast<char>(c - 1) : '9';
}

// "00125" at position 2 going up gives "00225". At the position just after the end, "125" going up
// becomes "1250". Further out the text comes back unchanged, because the new digit lies behind a
// zero that ends the string. A position outside the buffer is refused before any write.
std::string EtatFiltreKm::texteModifie(const std::string& texte, int p_position, bool p_haut) {
    if (p_position < 0 || p_position >= kTailleTampon)
        return texte;
    char tampon[kTailleTampon] = {};
    // std::string::copy adds no final zero, so the end of the text comes from the zeroed buffer.
    texte.copy(tampon, kTailleTampon - 1);
    tampon[p_position] = chiffreVoisin(tampon[p_position], p_haut);
    // The last position of the buffer may have been overwritten with a digit, leaving no final
    // zero. The bounded length stops the read at the end of the buffer.
    return std::string(tampon, strnlen(tampon, kTailleTampon));
}

// The upper bound is not compared with the total. For a total of 45000, the range 40000 to 50000
// is accepted, while 46000 to 50000 is refused because it starts beyond the log. Equal bounds are
// accepted.
bool EtatFiltreKm::plageValide(unsigned int p_kmMin, unsigned int p_kmMax,
                               unsigned long p_kmTotal) {
    return p_kmMin <= p_kmMax && p_kmMin <= p_kmTotal;
}
