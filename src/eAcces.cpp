// Loading and menu states of the fault-log automaton.
#include "EtatChoisirPresentation.h"
#include "EtatInitialiser.h"
#include "GestionnaireContexteJDDFullCan.h"
#include "comparaison/EntreeComparaison.h"

#include <debugout/DebugStream.h>
#include <helvo/DonneesAutomateJdd.h>
#include <helvo/FiltreJdd.h>
#include <helvo/JddObj.h>
#include <notifkit/Notification.h>
#include <owl/TApplication.h>
#include <phrasebook/CThesauRes.h>
#include <screenbase/DoDlgMenu.h>
#include <screenbase/SetOfKey.h>
#include <tracerec/CItemJdd.h>
#include <tracerec/CTraceItemDefaut.h>
#include <tracerec/LignesContexte.h>
#include <tracerec/RenduNombre.h>
#include <tracerec/TraceRecorder.h>
#include <utilkit/StringVector.h>
#include <utilkit/ToString.h>
#include <win/Win.h>

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace {

const char* const kSource = "src\\eAcces";

// Menu keys: a line validated, F7, F9.
constexpr int kToucheLigne = 32;
constexpr int kToucheF7 = 64;
constexpr int kToucheF9 = 128;

constexpr int kChapitreJdd = 5;
constexpr int kAfficherFenetre = 5;

// The rendered label and value lines of the variables of one trace. Each line is what formaterVA
// gives, rendered by the phrase book: the same texts, in the same order, with the same debug
// lines, as a context rendered line by line. What repeats is kept for the trace, which starts
// with nothing kept (the dictionaries and the unit order do not change while it is written):
// the lines of every byte of a one-byte type, the label and the number presentation of the
// other types. That is at most the number of types times 256 entries.
class LignesVariables {
public:
    void ajouter(const VaJDD& va, unsigned j, bool apparition, LignesContexte& lignes) {
        const unsigned n = va.getNbOctetValeur();
        if (DebugStream::actif())
            DebugStream::acqFlux(kSource)
                << (apparition ? "A lesVA[" : "B lesVA[") << j << "] nbOctet = " << n << std::endl;
        const unsigned char type = va.getTypeVA();
        // The bytes as the variable gives them, zeros beyond what it holds.
        constexpr unsigned kOctetsMax = 8;
        char octets[kOctetsMax] = {};
        if (n == 0 || n > kOctetsMax || n != GestionnaireContexteJDDFullCan::tailleConnue(type)) {
            ajouterSansMemoire(va, type, n, lignes);
            return;
        }
        va.getValeurVA(octets);
        if (n == 1 && type < kTypesRetenus) {
            ajouterOctet(type, octets[0], lignes);
            return;
        }
        const std::string* libelle = nullptr;
        const std::string* code = nullptr;
        char nombre[GestionnaireContexteJDDFullCan::kTailleNombre];
        unsigned longueur = 0;
        if (!GestionnaireContexteJDDFullCan::decouperValeurVA(type, octets, n, libelle, code,
                                                              nombre, longueur)) {
            ajouterSansMemoire(va, type, n, lignes);
            return;
        }
        Numerique& num = m_numeriques[type];
        if (num.libelle != libelle) {
            num.libelle = libelle;
            num.libelleJson = TraceRecorder::instance().rendu(*libelle);
        }
        lignes.ajouterLibelles(num.libelleJson);
        if (longueur == 0) {
            lignes.ajouterValeurs(TraceRecorder::instance().rendu(*code));
            return;
        }
        if (!num.valeur || num.valeur->prefixe() != *code)
            num.valeur = std::make_unique<RenduNombre>(*code);
        num.valeur->ajouter(lignes.nouvelleValeur(), std::string_view(nombre, longueur));
    }

private:
    // The one-byte types whose lines are kept (every known type is below).
    static constexpr unsigned kTypesRetenus = 32;
    static constexpr std::uint32_t kAbsent = 0xFFFFFFFF;
    // Where the lines of one byte of a one-byte type are kept in m_textes, the labels and the
    // values. Each text is kept once however many bytes show it (the labels of a type are the
    // same for all its bytes): the table and the texts are read for nearly every variable of
    // the log, and stay small.
    struct Rendu {
        std::uint32_t libelles = kAbsent;
        std::uint32_t valeurs = 0;
        std::uint16_t longueurLibelles = 0;
        std::uint16_t longueurValeurs = 0;
    };
    struct Numerique {
        const std::string* libelle = nullptr;
        std::string libelleJson;
        std::unique_ptr<RenduNombre> valeur;
    };

    // The lines of one byte of a one-byte type, formatted and rendered the first time.
    void ajouterOctet(unsigned char type, char octet, LignesContexte& lignes) {
        if (m_rendus.empty())
            m_rendus.resize(kTypesRetenus * 256);
        Rendu& r = m_rendus[type * 256u + static_cast<unsigned char>(octet)];
        if (r.libelles == kAbsent) {
            formater(type, &octet, 1);
            const std::string_view l = m_rendu.libelles();
            const std::string_view v = m_rendu.valeurs();
            constexpr std::size_t kLongueurMax = 0xFFFF;
            if (l.size() > kLongueurMax || v.size() > kLongueurMax ||
                m_textes.size() + l.size() + v.size() >= kAbsent) {
                // Phrases too long to be kept: rendered each time.
                lignes.ajouterLibelles(l);
                lignes.ajouterValeurs(v);
                return;
            }
            r.libelles = garder(l);
            r.valeurs = garder(v);
            r.longueurLibelles = static_cast<std::uint16_t>(l.size());
            r.longueurValeurs = static_cast<std::uint16_t>(v.size());
        }
        const std::string_view textes(m_textes);
        lignes.ajouterLibelles(textes.substr(r.libelles, r.longueurLibelles));
        lignes.ajouterValeurs(textes.substr(r.valeurs, r.longueurValeurs));
    }

    // Where the text is in m_textes, added when it is not there yet.
    std::uint32_t garder(std::string_view texte) {
        auto [it, nouveau] = m_positions.try_emplace(std::string(texte),
                                                     static_cast<std::uint32_t>(m_textes.size()));
        if (nouveau)
            m_textes += texte;
        return it->second;
    }

    // Unknown types, byte counts that do not match the type: formatted each time, as they may
    // write to the debug stream.
    void ajouterSansMemoire(const VaJDD& va, unsigned char type, unsigned n,
                            LignesContexte& lignes) {
        m_octetsLongs.assign(n, 0);
        if (n > 0)
            va.getValeurVA(m_octetsLongs.data());
        formater(type, n > 0 ? m_octetsLongs.data() : nullptr, n);
        lignes.ajouterLibelles(m_rendu.libelles());
        lignes.ajouterValeurs(m_rendu.valeurs());
    }

    // The lines of one variable, rendered into m_rendu.
    void formater(unsigned char type, const char* octets, unsigned n) {
        m_libelles.clear();
        m_valeurs.clear();
        m_rendu.vider();
        GestionnaireContexteJDDFullCan::formaterVA(type, octets, n, m_libelles, m_valeurs);
        TraceRecorder& recorder = TraceRecorder::instance();
        for (const std::string& l : m_libelles)
            m_rendu.ajouterLibelles(recorder.rendu(l));
        for (const std::string& v : m_valeurs)
            m_rendu.ajouterValeurs(recorder.rendu(v));
    }

    std::vector<Rendu> m_rendus;
    std::string m_textes;
    std::unordered_map<std::string, std::uint32_t> m_positions;
    std::array<Numerique, 256> m_numeriques;
    StringVector m_libelles;
    StringVector m_valeurs;
    LignesContexte m_rendu;
    std::vector<char> m_octetsLongs;
};

// A classic event pairs an appearance with the disappearance read long after it: the event,
// its label and its two contexts lie apart in memory, and the trace reads each once. What the
// next events need is fetched while one event is traced: the event two steps ahead, its label
// and contexts one step ahead. (A FullCAN event is one record and keeps its context beside
// it; fetching ahead only slows it down.)
void precharger(const TableauEvenements& liste, std::size_t i) {
    if (i + 2 < liste.size())
        __builtin_prefetch(liste[i + 2]);
    if (i + 1 < liste.size() && liste[i + 1]) {
        const Evenement& e = *liste[i + 1];
        __builtin_prefetch(e.vueLibelleDefaut().data());
        for (const ValeursContexte* c : {e.apparition(), e.disparition()})
            if (c)
                __builtin_prefetch(c);
    }
}

void tracerContexte(bool fullCAN, const Evenement& evenement, const ValeursContexte& contexte,
                    bool apparition, CTraceItemDefaut& item, LignesVariables& variables,
                    LignesContexte& lignes) {
    if (!fullCAN) {
        item.SetContext(apparition, evenement.groupe(), contexte.km(), contexte.tensionBatterie(),
                        contexte.donneesSEV(), contexte.vitesseVehicule(), contexte.tempEau(),
                        contexte.tempExterieur(), contexte.regime());
        return;
    }
    lignes.vider();
    const ValeursContexte::TableauVA& lesVA = contexte.lesVA();
    for (unsigned j = 0; j < lesVA.size(); ++j)
        variables.ajouter(lesVA[j], j, apparition, lignes);
    item.SetContext(apparition, contexte.km(), lignes);
}

} // namespace

EtatInitialiser::EtatInitialiser() : EtatAutomateJdd(INITIALISER) {}

EtatAutomateJdd::EtatAutomate EtatInitialiser::activer(DonneesAutomateJdd& donnees,
                                                       EtatAutomate etatPrecedent) {
    (void)etatPrecedent;
    SetOfKey touches;
    touches.Flush();
    std::string texteAttente = CThesauRes(2105, "DIAGPH").GetText();
    auto attente =
        std::make_unique<Notification>(SetOfKey(touches), donnees.fenetreMere(), texteAttente, 2);
    attente->InitWindow(1);
    attente->InitZoneClient();
    attente->SetHeaderAllText(donnees.zoneCtx1(), donnees.zoneCtx2(), donnees.zoneCtx3(),
                              donnees.zoneCtx4());
    attente->SetHelpText(std::string());
    attente->ResetKey();
    attente->Create();
    attente->ShowWindow(kAfficherFenetre);
    UpdateWindow(attente->GetHandle());
    SetFocus(attente->GetHandle());

    JddObj* journal = donnees.journalDftCom();
    bool charge =
        journal->initialiserJdd(donnees.isFullCAN(), donnees.nomVehicule(), donnees.assoc());

    GetApplicationObject()->PumpWaitingMessages();
    attente->Destroy(0);

    EtatAutomate suivant;
    if (!charge) {
        suivant = NOTIFIER;
        // Under the message, the file and what the reader met in it.
        std::string message = CThesauRes(8388, "DIAGPH").GetText();
        if (journal != nullptr)
            if (const std::string raison = journal->texteEchec(); !raison.empty())
                message += "\n" + raison;
        donnees.phraseNotification(message);
        DebugStream::acqFlux(kSource)
            << "EtatInitialiser::activer : le fichier de la com est vide." << std::endl;
    } else {
        suivant = CHOISIR_PRESENTATION;
        DebugStream::acqFlux(kSource)
            << "EtatInitialiser::activer : fichier de com chargé." << std::endl;
        tracerJournal(donnees);
    }
    return suivant;
}

void EtatInitialiser::tracerJournal(DonneesAutomateJdd& donnees) {
    const JddObj* journal = donnees.journalDftCom();
    const bool fullCAN = donnees.isFullCAN();
    // The log item lives until every fault item is added; its end completes the trace.
    CItemJdd itemJdd(toString(journal->kmTotal()), journal->jddPlein() != 0);
    itemJdd.SetParam("FullCan", fullCAN ? "OUI" : "NON");
    itemJdd.AddTraceItem();

    LignesVariables variables;
    LignesContexte lignes;
    const TableauEvenements& liste = journal->listeEvenement();
    const long n = static_cast<long>(liste.size());
    for (long i = 0; i < n; ++i) {
        if (DebugStream::actif())
            DebugStream::acqFlux(kSource)
                << "EtatInitialiser::activer Def no " << i << "/" << n - 1 << std::endl;
        if (!fullCAN)
            precharger(liste, static_cast<std::size_t>(i));
        const Evenement* evenement = liste[static_cast<std::size_t>(i)];
        if (!evenement)
            continue;
        CTraceItemDefaut item(static_cast<CTraceItem::E_ID_CHAPITRE>(kChapitreJdd));
        item.SetCodeDef(evenement->vueCodeDefaut());
        item.SetLibelleDefautP(new CTraceObjetPhrase(static_cast<CTraceObjetPhrase::E_TYPE_DICO>(0),
                                                     evenement->vueLibelleDefaut()));
        if (evenement->apparition())
            tracerContexte(fullCAN, *evenement, *evenement->apparition(), true, item, variables,
                           lignes);
        if (evenement->disparition())
            tracerContexte(fullCAN, *evenement, *evenement->disparition(), false, item, variables,
                           lignes);
        item.AddTraceItem();
        item.ForcerCloture();
    }
}

EtatChoisirPresentation::EtatChoisirPresentation() : EtatAutomateJdd(CHOISIR_PRESENTATION) {}

EtatAutomateJdd::EtatAutomate EtatChoisirPresentation::activer(DonneesAutomateJdd& donnees,
                                                               EtatAutomate etatPrecedent) {
    const bool fullCAN = donnees.isFullCAN();
    // Every entry starts from the whole log.
    donnees.getFiltre(0)->setActif(false);
    if (!fullCAN)
        donnees.getFiltre(1)->setActif(false);
    donnees.mode(DonneesAutomateJdd::MODE_AUCUN);

    // A previous read named in the settings adds a third line, loaded when the menu first
    // opens in the run.
    const bool comparaison = EntreeComparaison::demandee();
    if (comparaison && etatPrecedent == INITIALISER)
        EntreeComparaison::charger(donnees);

    CThesauRes titre(3759, "DIAGPH");
    CThesauRes lignes[3] = {CThesauRes(fullCAN ? 21115 : 15457, "DIAGPH"),
                            CThesauRes(15458, "DIAGPH"),
                            comparaison ? EntreeComparaison::ligneMenu() : CThesauRes()};
    int ligne = 0;
    int touche = 0;
    do {
        DoDlgMenu(titre, lignes, comparaison ? 3 : 2, ligne, touche, donnees.zoneCtx1(),
                  donnees.zoneCtx2(), donnees.zoneCtx3(), donnees.zoneCtx4(), donnees.fenetreMere(),
                  SetOfKey());
        // The line of a previous read that could not be loaded cannot be chosen.
    } while (comparaison && touche == kToucheLigne && ligne == 2 &&
             !EntreeComparaison::disponible());

    EtatAutomate suivant = RETOUR_MENU;
    if (touche == kToucheLigne) {
        donnees.numDefaut(0);
        if (ligne == 0) {
            donnees.mode(fullCAN ? DonneesAutomateJdd::MODE_ANTI_CHRONO
                                 : DonneesAutomateJdd::MODE_CHRONO);
            suivant = FILTRER;
        } else if (ligne == 1) {
            donnees.mode(fullCAN ? DonneesAutomateJdd::MODE_QTT_FULL_CAN
                                 : DonneesAutomateJdd::MODE_QTT);
            suivant = FILTRER;
        } else if (ligne == 2 && comparaison) {
            suivant = EntreeComparaison::parcourir(donnees);
        } else {
            donnees.mode(DonneesAutomateJdd::MODE_AUCUN);
            DebugStream::acqFlux() << "EtatChoisirPresentation::activer  index de menu " << ligne
                                   << " non géré" << std::endl;
            suivant = RETOUR_MENU;
        }
    } else if (touche == kToucheF7) {
        donnees.mode(DonneesAutomateJdd::MODE_AUCUN);
        suivant = RETOUR_GENERAL;
    } else if (touche == kToucheF9) {
        donnees.mode(DonneesAutomateJdd::MODE_AUCUN);
        suivant = RETOUR_MENU;
    } else {
        donnees.mode(DonneesAutomateJdd::MODE_AUCUN);
        DebugStream::acqFlux() << "EtatChoisirPresentation::activer  touche " << touche
                               << " non gérée" << std::endl;
        suivant = RETOUR_MENU;
    }
    return suivant;
}
