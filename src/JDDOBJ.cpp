#include <helvo/JddObj.h>

#include "DecodageClassique.h"
#include "GestionnaireContexteJDDFullCan.h"
#include "LectureAnticipee.h"
#include "PetitBoutiste.h"
#include "ReserveObjets.h"
#include "TableDefautJDD.h"
#include "TypeValeurClassique.h"

#include <debugout/DebugStream.h>
#include <faultdb/FDB_JDD.h>
#include <owl/TFile.h>
#include <phrasebook/PhraseBook.h>
#include <phrasebook/Phrases.h>
#include <sqlkit/ConnexionSqlite.h>
#include <sqlkit/PorteeLecture.h>
#include <utilkit/CheminLocal.h>
#include <utilkit/DebugINI.h>
#include <utilkit/TandorINI.h>

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace {

constexpr const char* kSource = "src\\JDDOBJ";
// The file the debug switch selects in place of the one the host names.
constexpr const char* kFichierSimule = "c:\\tmp\\jddtest.bin";
constexpr std::size_t kTailleInitiale = 2;
constexpr std::size_t kCroissance = 256;
// How many records apart the steps are in which the load asks for what the records ahead of it
// will read.
constexpr unsigned int kPasAnticipation = 8;

// Key of the index of open appearances. The reader only ever stores LIDs and absolute numbers
// read from one byte each (FullCAN events carry 0 and 0), so two bytes hold the whole key.
constexpr std::size_t kNbCles = 1 << 16;
std::size_t cleApparition(int numLID, int numAbsolu) {
    return static_cast<std::size_t>(((numLID & 0xFF) << 8) | (numAbsolu & 0xFF));
}

bool lireOctets(TFile& fichier, void* tampon, unsigned nbOctets) {
    return fichier.Read(tampon, nbOctets) == nbOctets;
}

using PetitBoutiste::mot16;
using PetitBoutiste::mot32;

// Writes a read failure, closes the file and gives false, as every field reader does.
bool echec(TFile& fichier, const char* message) {
    DebugStream::acqFlux() << message << std::endl;
    fichier.Close();
    return false;
}

// The mileage and the value count that open a context of either layout; each failed read writes
// its own message.
bool lireEnteteContexte(TFile& fichier, ValeursContexte& contexte, unsigned int& nombre,
                        const char* messageKm, const char* messageNombre) {
    bool ok = true;
    unsigned char octets[4];
    if (lireOctets(fichier, octets, 4))
        contexte.km(static_cast<unsigned long>(mot32(octets)));
    else
        ok = echec(fichier, messageKm);
    nombre = 0;
    if (lireOctets(fichier, octets, 1))
        nombre = octets[0];
    else
        ok = echec(fichier, messageNombre);
    return ok;
}

unsigned char arrondirSEV(float valeur) {
    if (valeur >= -0.5f && valeur < 0.5f)
        return 0;
    if (valeur >= 0.5f && valeur < 1.5f)
        return 1;
    if (valeur >= 1.5f && valeur < 2.5f)
        return 2;
    if (valeur >= 2.5f && valeur < 3.5f)
        return 3;
    return 0xFF;
}

std::string cheminSimuleOuHote() {
    DebugINI debugIni;
    if (debugIni.LireFichierINI("General", "ModeJDD", "Reel") == "Simule") {
        DebugStream::acqFlux(kSource)
            << "JddObj::remplir : Attention jddtest.bin est lu option de debug.ini" << std::endl;
        return cheminLocal(kFichierSimule);
    }
    return TandorINI::jdd_FichierJdd();
}

// A lookup whose query failed ends the load: its events would carry the default labels and the
// default group as if the database did not know them, and the group decides how the contexts
// are read.
bool echecBase(TFile& fichier) {
    DebugStream::acqFlux() << "JddObj : les bases de défauts n'ont pas pu être lues, chargement "
                              "interrompu : "
                           << ConnexionSqlite::derniereErreur() << std::endl;
    fichier.Close();
    return false;
}

// Moves the file on to this position, reading up to it: the records before it were decoded
// ahead. A file that ends before it is left at its end, where the next read fails.
void avancer(TFile& fichier, std::size_t position) {
    unsigned char tampon[4096];
    while (fichier.Position() < position) {
        const auto n = static_cast<unsigned>(
            std::min<std::size_t>(sizeof tampon, position - fichier.Position()));
        if (fichier.Read(tampon, n) != n)
            return;
    }
}

bool ouvrir(TFile& fichier, const std::string& chemin) {
    if (fichier.Open(chemin, TFile::ReadOnly))
        return true;
    DebugStream::acqFlux() << "Erreur ouverture fichier de la com" << std::endl;
    return false;
}

// The answers of the label lookups of one load, by key. A log names a few thousand faults over
// tens of thousands of events, and a lookup answers the same for a key all through a load: the
// databases are read in one transaction, and the vehicle and association text do not change.
// With the debug stream off nothing shows a lookup that did not run, so a key met again takes
// the stored answer; with the stream on, every lookup runs and writes its lines. A lookup in
// which a query failed is told to the reader, which ends the load: the answer is not the
// database's.
//
// A large log names so many faults that one query per fault costs more than reading the whole
// fault table once, as long as the table is not too large for the log: the table is then read
// once, and the lookups of the load are answered from what was read, exactly as the queries
// would answer them.
class ReponsesChargement {
public:
    explicit ReponsesChargement(unsigned int nbEnregistrements)
        : m_nbEnregistrements(nbEnregistrements) {}

    // Each lookup gives false when a query of it failed: the answer is then not the
    // database's.
    bool classique(JddObj& jdd, Evenement& evenement) {
        const unsigned long echecs = ConnexionSqlite::nombreEchecs();
        if (!utilisables(jdd)) {
            jdd.recupererInformationsTable(evenement);
            return ConnexionSqlite::nombreEchecs() == echecs;
        }

        const std::size_t cle = cleApparition(evenement.numLID(), evenement.numAbsolu());
        // Keys outside one byte each are not the reader's and are not kept.
        const bool cleSure = evenement.numLID() >= 0 && evenement.numLID() <= 0xFF &&
                             evenement.numAbsolu() >= 0 && evenement.numAbsolu() <= 0xFF;
        auto repondre = [&] {
            const Classique& r = m_classiques[static_cast<std::size_t>(m_indexClassique[cle])];
            evenement.groupe(r.groupe);
            evenement.codeDefaut(r.code);
            evenement.libelleDefautPartage(r.libelle);
            return true;
        };
        if (cleSure && !m_indexClassique.empty() && m_indexClassique[cle] >= 0)
            return repondre();
        if (const long long nbMax = tableAPrecharger(); nbMax && lireTable(jdd, nbMax) && cleSure)
            return repondre();
        jdd.recupererInformationsTable(evenement);
        if (ConnexionSqlite::nombreEchecs() != echecs)
            return false;
        if (!cleSure)
            return true;
        if (m_indexClassique.empty())
            m_indexClassique.assign(kNbCles, -1);
        m_indexClassique[cle] = static_cast<int>(m_classiques.size());
        m_classiques.push_back(
            {evenement.groupe(), evenement.codeDefaut(), evenement.libelleDefautPartage()});
        return true;
    }

    bool fullCAN(JddObj& jdd, Evenement& evenement, const std::string& nomVehicule,
                 const std::string& assoc) {
        const unsigned long echecs = ConnexionSqlite::nombreEchecs();
        std::uint32_t cle = 0;
        if (!utilisables(jdd) || !cleFullCan(evenement, cle)) {
            jdd.recupererInformationsTableFullCAN(evenement, nomVehicule, assoc);
            return ConnexionSqlite::nombreEchecs() == echecs;
        }

        const auto trouve = m_fullCan.find(cle);
        if (trouve != m_fullCan.end()) {
            const FullCan& r = trouve->second;
            evenement.codeUCE(r.codeUCE);
            evenement.libelleDefautPartage(r.libelle);
            evenement.libelleUCEPartage(r.libelleUCE);
            return true;
        }
        if (const long long nbMax = tableAPrecharger())
            FDB_JDD::prechargerLibelles(nbMax);
        jdd.recupererInformationsTableFullCAN(evenement, nomVehicule, assoc);
        if (ConnexionSqlite::nombreEchecs() != echecs)
            return false;
        m_fullCan.emplace(cle, FullCan{evenement.libelleDefautPartage(),
                                       evenement.libelleUCEPartage(), evenement.codeUCE()});
        return true;
    }

    // Before the first record of a classic log: reads the fault table now when its first lookup
    // would, so that the records are decoded meanwhile (the first one is always looked up).
    void avantPremierEnregistrement(JddObj& jdd) {
        if (!utilisables(jdd))
            return;
        const long long nbMax = tableAPrecharger();
        // The first lookup is still to come.
        m_recherches = 0;
        if (nbMax) {
            m_lueDAvance = true;
            lireTable(jdd, nbMax);
        }
    }

    // Asks the processor for what a lookup of this key (read from one byte each) will read,
    // in steps a few records apart: 0 its place in the index, 1 its answer, 2 the label.
    // Always inlined: a call that only hints could be dropped as doing nothing.
    [[gnu::always_inline]] void anticiper(int numLID, int numAbsolu, unsigned int etape) const {
        if (m_indexClassique.empty())
            return;
        const int* place = &m_indexClassique[cleApparition(numLID, numAbsolu)];
        if (etape == 0) {
            __builtin_prefetch(place);
            return;
        }
        if (*place < 0)
            return;
        const Classique& r = m_classiques[static_cast<std::size_t>(*place)];
        if (etape == 1) {
            __builtin_prefetch(&r);
            __builtin_prefetch(reinterpret_cast<const char*>(&r) + sizeof r - 1);
        } else if (r.libelle)
            __builtin_prefetch(r.libelle.get());
    }

private:
    struct Classique {
        char groupe;
        std::string code;
        Evenement::TextePartage libelle;
    };
    struct FullCan {
        Evenement::TextePartage libelle;
        Evenement::TextePartage libelleUCE;
        std::string codeUCE;
    };

    // The answers of every key of one byte each from one reading of the table, those without a
    // record included: no lookup of such a key queries the database any more.
    bool lireReponses(JddObj& jdd, long long nbMax) {
        std::vector<int> index(kNbCles, -1);
        std::vector<Classique> reponses;
        // At most nbMax records, one answer for each key, and the one for the keys without.
        reponses.reserve(static_cast<std::size_t>(std::min<long long>(nbMax, kNbCles)) + 1);
        auto garder = [&](TableDefautJDD::Reponse r) {
            reponses.push_back({r.groupe, std::move(r.code),
                                std::make_shared<const std::string>(std::move(r.libelle))});
            return static_cast<int>(reponses.size() - 1);
        };
        if (!TableDefautJDD(jdd.nomTable())
                 .lireReponses(nbMax, [&](int numLID, int numAbsolu, TableDefautJDD::Reponse r) {
                     index[cleApparition(numLID, numAbsolu)] = garder(std::move(r));
                 }))
            return false;
        const int absente = garder(TableDefautJDD::reponse(0, {}, {}));
        std::replace(index.begin(), index.end(), -1, absente);
        m_indexClassique.swap(index);
        m_classiques.swap(reponses);
        return true;
    }

    // Reads the whole table at once: into the answers of every key of one byte each when it can
    // (true), else as query results kept for the read run.
    bool lireTable(JddObj& jdd, long long nbMax) {
        if (lireReponses(jdd, nbMax))
            return true;
        TableDefautJDD(jdd.nomTable()).precharger(nbMax);
        return false;
    }

    static bool utilisables(const JddObj& jdd) {
        // Without a table name the lookup only writes its message: nothing to keep.
        return !DebugStream::actif() && !jdd.nomTable().empty();
    }

    // The key of a FullCAN lookup: the fault code (four hexadecimal digits) and the unit code
    // (two) that the event holds before it, the only inputs that vary within a load.
    static bool cleFullCan(const Evenement& evenement, std::uint32_t& cle) {
        const std::string& code = evenement.vueCodeDefaut();
        const std::string& uce = evenement.vueCodeUCE();
        unsigned valeurCode = 0, valeurUCE = 0;
        if (code.size() != 4 || uce.size() != 2 ||
            std::from_chars(code.data(), code.data() + 4, valeurCode, 16).ptr != code.data() + 4 ||
            std::from_chars(uce.data(), uce.data() + 2, valeurUCE, 16).ptr != uce.data() + 2)
            return false;
        cle = (valeurCode << 8) | valeurUCE;
        return true;
    }

    // Before a lookup that no stored answer gives: at most how many records the fault table
    // may hold to be read at once now, 0 for no attempt. Logs from kSeuilPrechargement records
    // on read it at their first lookup when it holds at most a quarter as many records as the
    // log; after that, once the lookups made cost about as much as reading it would (one
    // query costs about as much as reading five records), checked each time their number
    // doubles.
    long long tableAPrecharger() {
        const unsigned int n = m_recherches++;
        if (m_nbEnregistrements < kSeuilPrechargement)
            return 0;
        if (n == 0)
            return m_lueDAvance ? 0 : m_nbEnregistrements / 4;
        if (n >= 256 && (n & (n - 1)) == 0)
            return 5LL * n;
        return 0;
    }

    static constexpr unsigned int kSeuilPrechargement = 4096;
    const unsigned int m_nbEnregistrements;
    unsigned int m_recherches = 0;
    bool m_lueDAvance = false; // the classic table read before the first lookup
    // By cleApparition, the position of the answer in m_classiques, -1 when none.
    std::vector<int> m_indexClassique;
    std::vector<Classique> m_classiques;
    std::unordered_map<std::uint32_t, FullCan> m_fullCan;
};

// The objects of the records a load is about to read, forecast for the reserves while it reads
// them: the blocks they fill are then prepared before they are needed. A record makes at most
// one event; of the contexts, only the second one of an event takes room of its own.
class PrevisionChargement {
public:
    PrevisionChargement(std::size_t evenements, std::size_t contextes) {
        reservePour<Evenement>().prevoir(evenements);
        reservePour<ValeursContexte>().prevoir(contextes);
    }
    ~PrevisionChargement() {
        reservePour<Evenement>().prevoir(0);
        reservePour<ValeursContexte>().prevoir(0);
    }
    PrevisionChargement(const PrevisionChargement&) = delete;
    PrevisionChargement& operator=(const PrevisionChargement&) = delete;
};

} // namespace

JddObj::JddObj(const std::string& nomTable)
    : m_jddPlein(0), m_kmTotal(0), m_nomTable(nomTable),
      m_listeEvenement(kTailleInitiale, 0, kCroissance),
      m_resultatFiltre(kTailleInitiale, 0, kCroissance), m_groupesPresents(0) {}

JddObj::~JddObj() {
    viderResultatFiltre();
    viderListeEvenement();
}

bool JddObj::initialiserJdd(bool isFullCAN, const std::string& nomVehicule,
                            const std::string& assoc) {
    m_causeEchec = ECHEC_AUCUN;
    m_octetEchec = 0;
    m_nombreAnnonce = m_nombreLu = 0;
    bool ok = (isFullCAN && !nomVehicule.empty()) ? remplirFullCAN(nomVehicule, assoc) : remplir();
    if (!ok) {
        DebugStream::acqFlux() << "JddObj::initialiserJdd : Remplissage KO" << std::endl;
        viderResultatFiltre();
        viderListeEvenement();
        return false;
    }
    if (m_listeEvenement.IsEmpty()) {
        m_causeEchec = ECHEC_AUCUN_EVENEMENT;
        DebugStream::acqFlux()
            << "JddObj::initialiserJdd : aucun evenement dans le journal des défauts" << std::endl;
        return false;
    }
    return true;
}

bool JddObj::remplir() {
    TFile fichier;
    const std::string chemin = cheminSimuleOuHote();
    if (!ouvrir(fichier, chemin))
        return echecOuverture(chemin);
    m_cheminJdd = chemin;
    std::error_code erreur;
    const auto taille = std::filesystem::file_size(chemin, erreur);
    // Every label lookup of the load reads inside one transaction of the databases.
    PorteeLecture lecture;

    bool ok = lireJddPlein(fichier);
    ok = lireKmTotal(fichier) && ok;
    unsigned int nombre = 0;
    ok = lireNbDefaut(fichier, nombre) && ok;
    m_listeEvenement.Reserve(m_listeEvenement.size() + nombre);
    m_ouvertePrecedente.reserve(m_ouvertePrecedente.size() + nombre);
    // An appearance and its disappearance make one event holding two contexts.
    const PrevisionChargement prevision(nombre, nombre / 2);
    // One context for every record, emptied before each: the events keep copies of it.
    const ValeursContexte vierge;
    ValeursContexte contexte;
    ReponsesChargement reponses(nombre);
    // The records are decoded ahead, on a thread of their own, while this loop labels and
    // stores them; from the first one that could not be decoded, the loop reads the file itself.
    DecodageClassique decodage(fichier, fichier.Position(), nombre);
    bool decode = true;
    // The context of the record read, its values sent to the fields of the group.
    auto lireContexte = [&](const EnregistrementClassique* lu, char groupe) {
        if (!lu)
            return remplirContexte(fichier, groupe, contexte);
        contexte.km(static_cast<unsigned long>(lu->km));
        for (unsigned int position = 0; position < lu->nbValeurs; ++position)
            affecterVA(groupe,
                       position < EnregistrementClassique::kValeursGardees ? lu->valeurs[position]
                                                                           : 0.0f,
                       position, contexte);
        return true;
    };
    // Where the last record read without an earlier failure began, to tell why a load failed
    // (only the records read from the file can fail).
    std::size_t debut = fichier.Position();
    unsigned int entame = 0;
    bool echecDeBase = false;

    if (ok && nombre > 0)
        reponses.avantPremierEnregistrement(*this);
    for (unsigned int i = 0; i < nombre; ++i) {
        const EnregistrementClassique* lu = decode ? decodage.enregistrement(i) : nullptr;
        if (decode && !lu) {
            decode = false;
            avancer(fichier, decodage.fin());
        }
        // What the records a few places on will read was written long before and has left the
        // caches: the answer of a lookup, and for a disappearance the appearance heading its
        // key's chain. Each is asked for in steps a few records apart, the next once what the
        // one before asked for has come.
        if (lu) {
            for (unsigned int etape = 0; etape < 3; ++etape)
                if (const EnregistrementClassique* s =
                        decodage.dejaDecode(i + (3 - etape) * kPasAnticipation)) {
                    reponses.anticiper(s->numLID, s->numAbsolu, etape);
                    if (!s->apparition)
                        LectureAnticipee::fermeture(m_apparitionsOuvertes,
                                                    cleApparition(s->numLID, s->numAbsolu),
                                                    m_ouvertePrecedente, m_listeEvenement, etape);
                }
        }
        if (ok) {
            debut = fichier.Position();
            entame = i;
        }
        int numLID = 0;
        int numAbsolu = 0;
        bool apparition = false;
        if (lu) {
            numLID = lu->numLID;
            numAbsolu = lu->numAbsolu;
            apparition = lu->apparition;
        } else {
            numLID = lireCodeLidAbsolu(fichier);
            numAbsolu = lireCodeLidAbsolu(fichier);
            // Both numbers read 0 on failure; the closed file tells a failure from a real 0.
            ok = ok && fichier.IsOpen();
            if (!lireApparition(fichier, apparition)) {
                ok = false;
                break;
            }
        }

        contexte = vierge;
        if (apparition) {
            auto evenement = std::make_unique<Evenement>();
            evenement->numLID(numLID);
            evenement->numAbsolu(numAbsolu);
            if (!reponses.classique(*this, *evenement)) {
                echecDeBase = true;
                ok = echecBase(fichier);
                break;
            }
            ok = lireContexte(lu, evenement->groupe()) && ok;
            evenement->apparition(&contexte);
            char groupe = evenement->groupe();
            ajouterEvenement(evenement.release(), true);
            setGroupesPresents(groupe);
            continue;
        }

        int position = fermerApparition(numLID, numAbsolu);
        if (position >= 0) {
            Evenement* ouvert = m_listeEvenement[static_cast<std::size_t>(position)];
            ok = lireContexte(lu, ouvert->groupe()) && ok;
            ouvert->disparition(&contexte);
            continue;
        }

        auto evenement = std::make_unique<Evenement>();
        evenement->numLID(numLID);
        evenement->numAbsolu(numAbsolu);
        DebugStream::acqFlux(kSource) << "cas disp seul" << std::endl;
        if (!reponses.classique(*this, *evenement)) {
            echecDeBase = true;
            ok = echecBase(fichier);
            break;
        }
        DebugStream::acqFlux(kSource) << "cas disp seul1" << std::endl;
        DebugStream::acqFlux(kSource) << "cas disp seul2" << std::endl;
        ok = lireContexte(lu, evenement->groupe()) && ok;
        DebugStream::acqFlux(kSource) << "cas disp seul3" << std::endl;
        evenement->disparition(&contexte);
        char groupe = evenement->groupe();
        ajouterEvenement(evenement.release(), false);
        setGroupesPresents(groupe);
    }

    const std::size_t position = fichier.Position();
    fichier.Close();
    if (echecDeBase)
        m_causeEchec = ECHEC_BASE;
    else if (!ok)
        noterEchecLecture(erreur ? 0 : static_cast<std::size_t>(taille), position, debut, entame,
                          nombre);
    return ok;
}

bool JddObj::remplirFullCAN(const std::string& nomVehicule, const std::string& assoc) {
    TFile fichier;
    const std::string chemin = TandorINI::jdd_FichierJdd();
    if (!ouvrir(fichier, chemin))
        return echecOuverture(chemin);
    m_cheminJdd = chemin;
    std::error_code erreur;
    const auto taille = std::filesystem::file_size(chemin, erreur);
    // Every label lookup of the load reads inside one transaction of the databases.
    PorteeLecture lecture;

    unsigned int nombre = 0;
    bool ok = lireJddPlein(fichier);
    ok = ok && lireKmTotal(fichier);
    ok = ok && lireNbDefaut(fichier, nombre);
    m_listeEvenement.Reserve(m_listeEvenement.size() + nombre);
    m_ouvertePrecedente.reserve(m_ouvertePrecedente.size() + nombre);
    // Every record is an event of its own, holding its one context.
    const PrevisionChargement prevision(nombre, 0);
    const ValeursContexte vierge;
    ValeursContexte contexte;
    ReponsesChargement reponses(nombre);
    std::size_t debut = fichier.Position();
    unsigned int entame = 0;
    bool echecDeBase = false;

    for (unsigned int i = 0; i < nombre; ++i) {
        if (ok) {
            debut = fichier.Position();
            entame = i;
        }
        Evenement::TypeCalculateur typeCalculateur = Evenement::CALCULATEUR_INDEFINI;
        unsigned short code = 0;
        unsigned char octetUCE = 0;
        bool apparition = false;
        bool entete = lireTypeCalculateur(fichier, typeCalculateur);
        entete = entete && lireCodeDefaut(fichier, code);
        entete = entete && lireCodeUCE(fichier, octetUCE);
        entete = entete && lireApparition(fichier, apparition);
        if (!entete) {
            ok = false;
            break;
        }

        auto evenement = std::make_unique<Evenement>();
        evenement->numLID(0);
        evenement->numAbsolu(0);
        evenement->codeFullCan(code, octetUCE, typeCalculateur);
        if (!reponses.fullCAN(*this, *evenement, nomVehicule, assoc)) {
            echecDeBase = true;
            ok = echecBase(fichier);
            break;
        }
        contexte = vierge;
        ok = remplirContexteFullCAN(fichier, contexte) && ok;
        evenement->kmDefaut(contexte.km());
        if (apparition)
            evenement->apparition(&contexte);
        else
            evenement->disparition(&contexte);
        // A FullCAN appearance has no disappearance either: the list's search would find it.
        ajouterEvenement(evenement.release(), apparition);
    }

    const std::size_t position = fichier.Position();
    fichier.Close();
    if (echecDeBase)
        m_causeEchec = ECHEC_BASE;
    else if (!ok)
        noterEchecLecture(erreur ? 0 : static_cast<std::size_t>(taille), position, debut, entame,
                          nombre);
    return ok;
}

bool JddObj::echecOuverture(const std::string& chemin) {
    m_cheminJdd = chemin;
    std::error_code erreur;
    const auto etat = std::filesystem::status(chemin, erreur);
    if (chemin.empty() || !std::filesystem::exists(etat))
        m_causeEchec = ECHEC_FICHIER_ABSENT;
    else if (!std::filesystem::is_regular_file(etat))
        m_causeEchec = ECHEC_PAS_UN_FICHIER;
    else
        m_causeEchec = ECHEC_ILLISIBLE;
    return false;
}

void JddObj::noterEchecLecture(std::size_t taille, std::size_t position, std::size_t debut,
                               unsigned int i, unsigned int annonces) {
    m_nombreAnnonce = annonces;
    m_nombreLu = i;
    m_octetEchec = static_cast<unsigned long>(position);
    if (taille == 0) {
        m_causeEchec = ECHEC_FICHIER_VIDE;
    } else if (position < taille) {
        // Only a value type of unknown size stops the reading before the end of the file; the
        // type byte is the last one read.
        m_causeEchec = ECHEC_TYPE_INCONNU;
        m_octetEchec = static_cast<unsigned long>(position - 1);
    } else if (debut == taille && i < annonces) {
        m_causeEchec = ECHEC_NOMBRE_TROP_GRAND;
    } else {
        m_causeEchec = ECHEC_COUPE;
    }
}

std::string JddObj::texteEchec() const {
    auto remplacer = [](std::string phrase, std::initializer_list<std::string> valeurs) {
        std::size_t depuis = 0;
        for (const std::string& v : valeurs) {
            const std::size_t p = phrase.find('*', depuis);
            if (p == std::string::npos)
                break;
            phrase.replace(p, 1, v);
            depuis = p + v.size();
        }
        return phrase;
    };
    std::string raison;
    switch (m_causeEchec) {
    case ECHEC_AUCUN:
        return {};
    case ECHEC_FICHIER_ABSENT:
        raison = textePhrase(phrases::ECHEC_ABSENT);
        break;
    case ECHEC_PAS_UN_FICHIER:
        raison = textePhrase(phrases::ECHEC_PAS_UN_FICHIER);
        break;
    case ECHEC_ILLISIBLE:
        raison = textePhrase(phrases::ECHEC_ILLISIBLE);
        break;
    case ECHEC_FICHIER_VIDE:
        raison = textePhrase(phrases::ECHEC_VIDE);
        break;
    case ECHEC_COUPE:
        raison = remplacer(textePhrase(phrases::ECHEC_COUPE), {std::to_string(m_octetEchec)});
        break;
    case ECHEC_NOMBRE_TROP_GRAND:
        raison = remplacer(textePhrase(phrases::ECHEC_NOMBRE),
                           {std::to_string(m_nombreAnnonce), std::to_string(m_nombreLu)});
        break;
    case ECHEC_TYPE_INCONNU:
        raison =
            remplacer(textePhrase(phrases::ECHEC_TYPE_INCONNU), {std::to_string(m_octetEchec)});
        break;
    case ECHEC_AUCUN_EVENEMENT:
        raison = textePhrase(phrases::ECHEC_AUCUN_EVENEMENT);
        break;
    case ECHEC_BASE:
        raison = textePhrase(phrases::ECHEC_BASES);
        break;
    }
    return m_cheminJdd + ": " + raison;
}

void JddObj::ajouterEvenement(Evenement* evenement, bool ouvert) {
    const int position = static_cast<int>(m_listeEvenement.size());
    m_listeEvenement.Add(evenement);
    int precedente = -1;
    if (ouvert) {
        if (m_apparitionsOuvertes.empty())
            m_apparitionsOuvertes.assign(kNbCles, -1);
        int& derniere =
            m_apparitionsOuvertes[cleApparition(evenement->numLID(), evenement->numAbsolu())];
        precedente = derniere;
        derniere = position;
    }
    m_ouvertePrecedente.push_back(precedente);
}

int JddObj::fermerApparition(int numLID, int numAbsolu) {
    if (m_apparitionsOuvertes.empty())
        return -1;
    int& derniere = m_apparitionsOuvertes[cleApparition(numLID, numAbsolu)];
    // The most recent open appearance heads the chain; one that has been closed or changed by
    // someone else since is no longer open and is passed over.
    while (derniere >= 0) {
        const int position = derniere;
        derniere = m_ouvertePrecedente[static_cast<std::size_t>(position)];
        const Evenement* e = m_listeEvenement[static_cast<std::size_t>(position)];
        if (e && e->disparition() == nullptr && e->numLID() == numLID &&
            e->numAbsolu() == numAbsolu)
            return position;
    }
    return -1;
}

bool JddObj::lireJddPlein(TFile& fichier) {
    unsigned char octet = 0;
    if (!lireOctets(fichier, &octet, 1))
        return echec(fichier, "JddObj::lireJddPlein : erreur recuperation jdd plein");
    m_jddPlein = octet;
    return true;
}

bool JddObj::lireKmTotal(TFile& fichier) {
    unsigned char octets[4];
    if (!lireOctets(fichier, octets, 4))
        return echec(fichier, "JddObj::lireKmTotal : erreur recuperation km total");
    m_kmTotal = mot32(octets);
    DebugStream::acqFlux(kSource) << "JddObj::lireKmTotal : " << m_kmTotal << std::endl;
    return true;
}

bool JddObj::lireNbDefaut(TFile& fichier, unsigned int& nombre) const {
    unsigned char octets[2];
    if (!lireOctets(fichier, octets, 2)) {
        nombre = 0;
        return echec(fichier, "JddObj::nbDefaut : erreur recuperation nb evenement");
    }
    nombre = mot16(octets);
    DebugStream::acqFlux(kSource) << "JddObj::lireNbDefaut : " << nombre << std::endl;
    return true;
}

int JddObj::lireCodeLidAbsolu(TFile& fichier) const {
    unsigned char octet = 0;
    if (!lireOctets(fichier, &octet, 1)) {
        echec(fichier, "JddObj::lireCodeLidAbsolu : erreur recuperation code LID ou absolu");
        return 0;
    }
    return octet;
}

bool JddObj::lireApparition(TFile& fichier, bool& apparition) const {
    unsigned char octet = 0;
    if (!lireOctets(fichier, &octet, 1))
        return echec(fichier, "JddObj::lireApparition : erreur recuperation apparition");
    apparition = octet == 0;
    return true;
}

bool JddObj::lireTypeCalculateur(TFile& fichier, Evenement::TypeCalculateur& type) const {
    unsigned char octet = 0;
    if (!lireOctets(fichier, &octet, 1))
        return echec(fichier, "JddObj::lireTypeCalculateur : erreur recuperation type calculateur");
    switch (octet) {
    case 0:
        type = Evenement::CALCULATEUR_CODE_HEXA;
        break;
    case 1:
        type = Evenement::CALCULATEUR_CODE_LETTRE;
        break;
    default:
        type = Evenement::CALCULATEUR_INDEFINI;
        break;
    }
    return true;
}

bool JddObj::lireCodeDefaut(TFile& fichier, unsigned short& code) const {
    unsigned char octets[2];
    if (!lireOctets(fichier, octets, 2))
        return echec(fichier, "JddObj::lireCodeDefaut : erreur recuperation code Defaut");
    // The one big-endian number of the file.
    code = static_cast<unsigned short>((octets[0] << 8) | octets[1]);
    DebugStream::acqFlux(kSource) << "JddObj::lireCodeDefaut : rempli correcte : " << code
                                  << std::endl;
    return true;
}

bool JddObj::lireCodeUCE(TFile& fichier, unsigned char& code) const {
    unsigned char octet = 0;
    if (!lireOctets(fichier, &octet, 1))
        return echec(fichier, "JddObj::lireCodeUCE : erreur recuperation code UCE");
    code = octet;
    return true;
}

bool JddObj::remplirContexte(TFile& fichier, const char groupe, ValeursContexte& contexte) {
    unsigned int nombre = 0;
    bool ok = lireEnteteContexte(fichier, contexte, nombre,
                                 "JddObj::remplirContexte : erreur recuperation kilométrage",
                                 "JddObj::remplirContexte : erreur recuperation nb va");
    auto lire = [&fichier](unsigned char* octets, unsigned int n) {
        return lireOctets(fichier, octets, n);
    };

    for (unsigned int position = 0; position < nombre; ++position) {
        unsigned char type = 0;
        if (!lireOctets(fichier, &type, 1))
            ok = echec(fichier, "JddObj::remplirContexte : erreur recuperation type va");
        float valeur = 0.0f;
        switch (TypeValeurClassique::lire(type, lire, position, valeur)) {
        case TypeValeurClassique::Lecture::LUE:
            affecterVA(groupe, valeur, position, contexte);
            break;
        case TypeValeurClassique::Lecture::NON_LUE:
            ok = echec(fichier, TypeValeurClassique::messageLecture(type));
            break;
        case TypeValeurClassique::Lecture::TYPE_INCONNU:
            // The size of an unknown value cannot be told, so nothing after it can be decoded.
            ok = echec(fichier, "JddObj::remplirContexte : erreur type va inconnu");
            break;
        }
    }
    return ok;
}

bool JddObj::remplirContexteFullCAN(TFile& fichier, ValeursContexte& contexte) {
    unsigned int nombre = 0;
    bool ok = lireEnteteContexte(fichier, contexte, nombre,
                                 "JddObj::remplirContexteFullCAN : erreur recuperation kilométrage",
                                 "JddObj::remplirContexteFullCAN : erreur recuperation nb va");

    for (unsigned int i = 0; i < nombre; ++i) {
        unsigned char type = 0;
        if (!lireOctets(fichier, &type, 1)) {
            ok = echec(fichier, "JddObj::remplirContexteFullCAN : erreur recuperation va type");
            continue;
        }
        // An unknown type has no value bytes: only its type byte is consumed.
        unsigned int taille = GestionnaireContexteJDDFullCan::getNbOctetValeur(type);
        char valeur[8] = {};
        if (taille >= sizeof valeur || !lireOctets(fichier, valeur, taille)) {
            DebugStream::acqFlux()
                << "JddObj::remplirContexteFullCAN : erreur recuperation va type " << type
                << std::endl;
            fichier.Close();
            ok = false;
            continue;
        }
        VaJDD va;
        va.setTypeVA(type);
        va.setNbOctetValeur(taille);
        va.setValeurVA(valeur, taille);
        contexte.addLesVA(va);
    }
    return ok;
}

void JddObj::affecterVA(const char groupe, const float valeur, const unsigned int index,
                        ValeursContexte& contexte) {
    if (groupe < 'A' || groupe > 'F') {
        DebugStream::acqFlux()
            << "JddObj::affecterVA : groupe inconnu : impossible d'affecter les valeurs"
            << std::endl;
        return;
    }
    switch (index) {
    case 0:
        contexte.tensionBatterie(valeur);
        return;
    case 1:
        contexte.donneesSEV(arrondirSEV(valeur));
        return;
    case 2:
        switch (groupe) {
        case 'A':
        case 'C':
        case 'D':
            contexte.tempExterieur(valeur);
            return;
        case 'B':
            contexte.vitesseVehicule(valeur);
            return;
        default: // 'E', 'F'
            contexte.tempEau(valeur);
            return;
        }
    case 3:
        switch (groupe) {
        case 'A':
            contexte.tempEau(valeur);
            return;
        case 'C':
        case 'E':
            contexte.vitesseVehicule(valeur);
            return;
        default: // 'B', 'D', 'F'
            contexte.regime(valeur);
            return;
        }
    default:
        DebugStream::acqFlux() << "JddObj::affecterVA : nombre de variables associées dépassé"
                               << std::endl;
        return;
    }
}

int JddObj::rechercherApparition(const int& numLID, const int& numAbsolu) const {
    for (std::size_t i = m_listeEvenement.size(); i-- > 0;) {
        const Evenement* e = m_listeEvenement[i];
        if (e == nullptr) {
            DebugStream::acqFlux()
                << "JddObj::rechercherApparition : un élément de la liste est NULL" << std::endl;
            continue;
        }
        if (e->numLID() == numLID && e->numAbsolu() == numAbsolu && e->disparition() == nullptr)
            return static_cast<int>(i);
    }
    return -1;
}

void JddObj::setGroupesPresents(const char groupe) {
    if (groupe >= 'A' && groupe <= 'F')
        m_groupesPresents |= 1u << (groupe - 'A');
}

unsigned int JddObj::getGroupesPresents() const {
    return m_groupesPresents;
}

const TableauEvenements& JddObj::listeEvenement() const {
    return m_listeEvenement;
}

unsigned long JddObj::kmTotal() const {
    return m_kmTotal;
}

unsigned char JddObj::jddPlein() const {
    return m_jddPlein;
}

void JddObj::viderListeEvenement() {
    for (Evenement*& e : m_listeEvenement) {
        delete e;
        e = nullptr;
    }
    m_listeEvenement.Flush();
    m_apparitionsOuvertes.clear();
    m_ouvertePrecedente.clear();
}

void JddObj::viderResultatFiltre() {
    for (Evenement*& e : m_resultatFiltre)
        e = nullptr;
    m_resultatFiltre.Flush();
}

const TableauEvenements& JddObj::resultatFiltre() const {
    return m_resultatFiltre;
}

void JddObj::setResultatFiltre(TableauEvenements& resultat) {
    m_resultatFiltre.vecteur() = resultat.vecteur();
}

namespace {
template <class Critere>
unsigned int compter(const TableauEvenements& evenements, Critere critere) {
    unsigned int nombre = 0;
    for (const Evenement* e : evenements) {
        if (e == nullptr) {
            DebugStream::acqFlux() << "JddObj::nbApparition : élément non allouée" << std::endl;
            continue;
        }
        if (critere(*e))
            ++nombre;
    }
    return nombre;
}
} // namespace

unsigned int JddObj::nbApparition(const int numLID, const int numAbsolu) const {
    return compter(m_resultatFiltre, [&](const Evenement& e) {
        return e.numLID() == numLID && e.numAbsolu() == numAbsolu && e.apparition() != nullptr;
    });
}

unsigned int JddObj::nbApparition(const std::string& codeDefaut, const std::string& codeUCE) const {
    return compter(m_resultatFiltre, [&](const Evenement& e) {
        return e.codeDefaut() == codeDefaut && e.codeUCE() == codeUCE && e.apparition() != nullptr;
    });
}

unsigned int JddObj::nbOccurence(const std::string& codeDefaut, const std::string& codeUCE) const {
    return compter(m_resultatFiltre, [&](const Evenement& e) {
        return e.codeDefaut() == codeDefaut && e.codeUCE() == codeUCE;
    });
}
