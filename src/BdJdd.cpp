// Fault labels: the classic fault table (TableDefautJDD) and the two lookups of the journal,
// classic by LID and absolute number, FullCAN by fault code and control unit.
#include "TableDefautJDD.h"

#include <helvo/JddObj.h>

#include <debugout/DebugStream.h>
#include <faultdb/FDB_JDD.h>
#include <sqlkit/SqlQuery.h>
#include <tracerec/MapperNomFamilleThesau.h>
#include <utilkit/ReglagesHote.h>
#include <utilkit/ToString.h>

#include <algorithm>
#include <charconv>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace {

// Source given to acqFlux by the trace lines of normal progress; the lines about a missing table
// or a failed lookup call acqFlux without one.
const char* const kSource = "src\\BdJdd";
const char* const kSourceJdd = "src\\JDDOBJ";

// The query as the table knows it; the query that runs binds the LID text and the absolute
// number instead of writing them in, and takes the records of a key in the order they were
// stored (the first one is used).
const char* const kRequeteTexte = "SELECT * FROM %N WHERE LID = '%L' AND NUM_ABSOLU = %A";
// ?1 is the LID text and ?2 the absolute number as an integer; the parameters of fixeInfoDefaut
// and the key columns of precharger are listed in that same order and must follow any change made
// here.
const std::string kRequetePreparee =
    "SELECT * FROM %N WHERE LID = ?1 AND NUM_ABSOLU = ?2 ORDER BY rowid";
// Every record with its key first, in the order the query gives the records of one key.
const std::string kRequeteTout = "SELECT LID, NUM_ABSOLU, * FROM %N ORDER BY rowid";

// 33 blanks: the continuation lines of the integrity report line up under its first line.
const char* const kMarge = "                                 ";

const char* const kCodeDefautInconnu = "ZZZ";
// The backslash is doubled, so the text holds a backslash followed by n and not a line feed; the
// FullCAN label below holds a backslash and a t in the same way.
const char* const kLibelleClassiqueInconnu = "@P2617-thesau@\\n@P482-diagph";
const char* const kLibelleFullCanInconnu = "@P2617-thesau@\\t@P482-diagph";
const char kGroupeParDefaut = 'A';

const std::string kCodeBSI = "12";
// An association entry with this name counts as found but gives an empty ECU name.
const std::string kSansNomECU = "NEW_VERSION";

// The ECU name that the association text (entries "family:ECU name" separated by '|') gives a
// family; false, leaving the name as it was, when the family is not in the text.
bool nomECUDeFamille(const std::string& assoc, const std::string& famille, std::string& nomECU) {
    // With "F1:ABC|F2:DEF" and family "F2", the family is found at 7 and the colon at 9, so the
    // name runs from 10 to the end: "DEF". For "F1" it stops before the '|' and gives "ABC".
    const std::string::size_type position = assoc.find(famille);
    if (position == std::string::npos)
        return false;
    const std::string::size_type deuxPoints = assoc.find(':', position);
    // A family with no colon after it is still reported as found, with an empty name.
    if (deuxPoints == std::string::npos) {
        nomECU.clear();
    } else {
        const std::string::size_type debut = deuxPoints + 1;
        const std::string::size_type fin = assoc.find('|', debut);
        nomECU = assoc.substr(debut, fin == std::string::npos ? std::string::npos : fin - debut);
    }
    DebugStream::acqFlux(kSourceJdd) << "===> nom ECU = " << nomECU << std::endl;
    if (nomECU == kSansNomECU)
        nomECU.clear();
    return true;
}

// The LID as a lookup writes it: "0x" and the number as "%x" prints it (lower case, no leading
// zeros).
class TexteLID {
public:
    // The digits are written after the "0x" that m_octets already holds, and the size counts from
    // the start of the buffer, prefix included: 26 gives "0x1a" and a size of 4.
    explicit TexteLID(unsigned int numLID)
        : m_taille(static_cast<std::size_t>(
              std::to_chars(m_octets + 2, m_octets + sizeof m_octets, numLID, 16).ptr - m_octets)) {
    }
    // The view points into this object and has no final NUL, so the object must outlive each use
    // of the view.
    std::string_view texte() const { return {m_octets, m_taille}; }
    std::string_view hexadecimal() const { return texte().substr(2); }

private:
    // Must stay declared before m_taille: members are initialised in declaration order, and the
    // initialiser of m_taille writes the digits here. The size is the prefix plus two digits per
    // byte, which the largest unsigned int fills exactly.
    char m_octets[2 + 2 * sizeof(unsigned int)] = {'0', 'x'};
    std::size_t m_taille;
};

} // namespace

TableDefautJDD::TableDefautJDD(const std::string& nomTable) {
    SetTableName(nomTable);
    initDonnees();
}

// Also called when a lookup fails, so that the getters then return empty values and not those of
// the record read before.
void TableDefautJDD::initDonnees() {
    DebugStream::acqFlux(kSource)
        << "TableDefautJDD::initDonnees : initialisation des données de la table" << std::endl;
    m_numLID = 0;
    m_numAbsolu = 0;
    m_codeDefaut.clear();
    m_famille.clear();
    m_phrase.clear();
    m_groupe = 0;
}

// The two queries must agree: the full one starts with the columns named in cles, in the order in
// which the prepared one binds them.
bool TableDefautJDD::precharger(long long nbMax) {
    static const char* const cles[] = {"LID", "NUM_ABSOLU"};
    return InterrogationTable::precharger(kRequetePreparee, kRequeteTout, cles, nbMax);
}

// Completes a record for the journal, for the lookup of one event as for the bulk read of
// lireReponses, so both give the same defaults. A group of 0 with empty code and phrase becomes
// 'A', "ZZZ" and the unknown-fault label.
TableDefautJDD::Reponse TableDefautJDD::reponse(char groupe, std::string code, std::string phrase) {
    Reponse r{groupe ? groupe : kGroupeParDefaut, std::move(code), std::move(phrase)};
    if (r.code.empty())
        r.code = kCodeDefautInconnu;
    if (r.libelle.empty())
        r.libelle = kLibelleClassiqueInconnu;
    return r;
}

// Gives the visitor the answer a lookup by key would give, once for each key whose LID and
// absolute number both lie between 0 and 255. Records that a lookup could not find, or that come
// second for their key, are passed over.
bool TableDefautJDD::lireReponses(long long nbMax, const VisiteurReponses& visiteur) {
    static const char* const cles[] = {"LID", "NUM_ABSOLU"};
    // The order fixes the indexes used below: valeurs[0] is the code, valeurs[1] the phrase,
    // valeurs[2] the group.
    static const char* const lues[] = {"CODE_DEFAUT", "PHRASE", "GROUPE"};
    // One flag for each pair of LID and absolute number, 256 times 256.
    std::vector<bool> vues(std::size_t{1} << 16);
    auto lire = [&](std::span<const ConnexionSqlite::Parametre> cle,
                    std::span<const std::string_view> valeurs) {
        // A lookup binds the LID as a text and the absolute number as an integer: the records
        // of other kinds are not compared as it compares them.
        const auto* lid = std::get_if<std::string_view>(&cle[0]);
        const auto* absolu = std::get_if<long long>(&cle[1]);
        if (!lid || !absolu)
            return false;
        // A record whose LID is not written as a lookup writes it is never found: the number
        // read from it must give its text back.
        unsigned int numLID = 0;
        // The bound on the start matters for a LID shorter than two characters, where substr(2)
        // would throw. Such a text leaves the number at 0, whose text "0x0" differs from it, so
        // the record is skipped.
        const std::string_view hexa = lid->substr(std::min<std::size_t>(2, lid->size()));
        std::from_chars(hexa.data(), hexa.data() + hexa.size(), numLID, 16);
        // "0x1a" reads as 26 and gives "0x1a" back, so it is kept; "0x1A", "0x01a" and "0x1ag"
        // also read as 26 but differ from that text and are skipped. The range checks also keep
        // the index below inside vues.
        if (numLID > 0xFF || *absolu < 0 || *absolu > 0xFF || TexteLID(numLID).texte() != *lid)
            return true;
        const auto numAbsolu = static_cast<unsigned int>(*absolu);
        // The first record of a key answers it.
        const std::size_t place = numLID << 8 | numAbsolu;
        if (vues[place])
            return true;
        vues[place] = true;
        const std::string_view groupe = valeurs[2];
        visiteur(static_cast<int>(numLID), static_cast<int>(numAbsolu),
                 reponse(groupe.empty() ? '\0' : groupe.front(), std::string(valeurs[0]),
                         std::string(valeurs[1])));
        return true;
    };
    return InterrogationTable::parcourir(kRequeteTout, cles, lues, nbMax, lire);
}

// Builds the readable query of the last lookup on first demand and keeps it; the reference holds
// until the next fixeInfoDefaut drops the text. For table T, LID 26 and number 5 it ends with
// "FROM T WHERE LID = '0x1a' AND NUM_ABSOLU = 5". This text is not the one executed.
const std::string& TableDefautJDD::requete() const {
    if (!m_requete) {
        std::string requete = kRequeteTexte;
        const TexteLID lid(static_cast<unsigned int>(m_requeteLID));
        SqlQuery::remplacer(requete, "%N", nomTable());
        SqlQuery::remplacer(requete, "%L", std::string(lid.texte()));
        SqlQuery::remplacer(requete, "%A", toString(m_requeteAbsolu));
        m_requete = std::move(requete);
    }
    return *m_requete;
}

// Loads the record of a key into the members that the getters return. On failure or when no record
// exists, the members are cleared and the result is false; several records are only reported, and
// the first one is used.
bool TableDefautJDD::fixeInfoDefaut(const int& numLID, const int& numAbsolu) {
    const TexteLID texteLID(static_cast<unsigned int>(numLID));
    DebugStream::acqFlux(kSource) << "TableDefautJDD::fixeInfoDefaut : numero LID " << numLID
                                  << " en hexa : " << texteLID.hexadecimal() << std::endl;
    const std::string_view lid = texteLID.texte();
    // The text is written only when asked for.
    m_requeteLID = numLID;
    m_requeteAbsolu = numAbsolu;
    m_requete.reset();

    // The first parameter is a view into texteLID, which therefore has to live until the query has
    // run.
    const ConnexionSqlite::Parametre parametres[] = {std::string_view(lid),
                                                     static_cast<long long>(numAbsolu)};
    if (!executeRequete(kRequetePreparee, parametres)) {
        DebugStream::acqFlux() << "TableDefautJDD::fixeInfoDefaut : l'exécution de la sQuery a "
                                  "échouée."
                               << std::endl;
        initDonnees();
        return false;
    }
    CTable_48F& resultat = table();
    const long nbEnregistrements = resultat.GetRecordCount();
    if (nbEnregistrements == 0) {
        DebugStream::acqFlux() << "TableDefautJDD::fixeInfoDefaut : aucun enregistrement trouvé."
                               << std::endl;
        initDonnees();
        return false;
    }
    if (nbEnregistrements >= 2) {
        DebugStream::acqFlux()
            << "TableDefautJDD::fixeInfoDefaut : problème d'intégrité de la base jdd.bin :"
            << std::endl;
        DebugStream::acqFlux() << kMarge
                               << "plusieurs enregistrements ont été trouvé pour la clé : "
                               << std::endl;
        DebugStream::acqFlux() << kMarge << "sLid : " << numLID << " et sNumAbsolu : " << numAbsolu
                               << std::endl;
    }
    resultat.MoveFirst();
    // The key is recorded only once a record is there, because the getters rely on it to skip the
    // query.
    m_numLID = numLID;
    m_numAbsolu = numAbsolu;
    resultat.GetStringValueAt(m_codeDefaut, "CODE_DEFAUT");
    resultat.GetStringValueAt(m_famille, "FAMILLE");
    resultat.GetStringValueAt(m_phrase, "PHRASE");
    std::string groupe;
    resultat.GetStringValueAt(groupe, "GROUPE");
    // Only the first character of the column is kept; an empty column gives 0, which reponse later
    // turns into the default group.
    m_groupe = groupe.empty() ? 0 : groupe.front();
    DebugStream::acqFlux(kSource) << "TableDefautJDD::fixeInfoDefaut : informations du défaut "
                                     "chargées"
                                  << std::endl;
    return true;
}

// The getters share one pattern: use the members when cleChargee accepts the key, otherwise run
// fixeInfoDefaut. When that fails they return what initDonnees left, here an empty string.
std::string TableDefautJDD::codeDefaut(const int& numLID, const int& numAbsolu) {
    if (cleChargee(numLID, numAbsolu)) {
        DebugStream::acqFlux(kSource)
            << "TableDefautJDD::codeDefaut : Infos déjà chargées, code du défaut : " << m_codeDefaut
            << std::endl;
    } else if (fixeInfoDefaut(numLID, numAbsolu)) {
        DebugStream::acqFlux(kSource)
            << "TableDefautJDD::codeDefaut : Infos chargées, code du défaut : " << m_codeDefaut
            << std::endl;
    } else {
        DebugStream::acqFlux()
            << "TableDefautJDD::codeDefaut : impossibilité de récupérer le code défaut"
            << std::endl;
    }
    return m_codeDefaut;
}

// The family is neither used by recupererInformationsTable nor read by lireReponses.
std::string TableDefautJDD::famille(const int& numLID, const int& numAbsolu) {
    if (cleChargee(numLID, numAbsolu)) {
        DebugStream::acqFlux(kSource)
            << "TableDefautJDD::famille : Infos déjà chargées, famille du défaut : " << m_famille
            << std::endl;
    } else if (fixeInfoDefaut(numLID, numAbsolu)) {
        DebugStream::acqFlux(kSource)
            << "TableDefautJDD::famille : Infos chargées, famille du défaut : " << m_famille
            << std::endl;
    } else {
        DebugStream::acqFlux() << "TableDefautJDD::famille : impossibilité de récupérer la famille"
                               << std::endl;
    }
    return m_famille;
}

std::string TableDefautJDD::phrase(const int& numLID, const int& numAbsolu) {
    if (cleChargee(numLID, numAbsolu)) {
        DebugStream::acqFlux(kSource)
            << "TableDefautJDD::phrase : Infos déjà chargées, phrase du défaut : " << m_phrase
            << std::endl;
    } else if (fixeInfoDefaut(numLID, numAbsolu)) {
        DebugStream::acqFlux(kSource)
            << "TableDefautJDD::phrase : Infos chargées, phrase du défaut : " << m_phrase
            << std::endl;
    } else {
        DebugStream::acqFlux()
            << "TableDefautJDD::phrase : impossibilité de récupérer la phrase défaut" << std::endl;
    }
    return m_phrase;
}

// Returns 0 both when the lookup fails and when the column is empty; the caller cannot tell the
// two apart.
char TableDefautJDD::groupe(const int& numLID, const int& numAbsolu) {
    // A group of 0 (empty column) adds nothing to the line: a NUL byte has no place in the log.
    auto lettre = [this] { return std::string_view(&m_groupe, m_groupe ? 1 : 0); };
    if (cleChargee(numLID, numAbsolu)) {
        DebugStream::acqFlux(kSource)
            << "TableDefautJDD::groupe : Infos déjà chargées, groupe du défaut : " << lettre()
            << std::endl;
    } else if (fixeInfoDefaut(numLID, numAbsolu)) {
        DebugStream::acqFlux(kSource)
            << "TableDefautJDD::groupe : Infos chargées, groupe du défaut : " << lettre()
            << std::endl;
    } else {
        DebugStream::acqFlux()
            << "TableDefautJDD::groupe : impossibilité de récupérer le groupe défaut" << std::endl;
    }
    return m_groupe;
}

// False only when the journal has no table name. A fault missing from the table still gives true,
// and the event then receives the default group, code and label.
bool JddObj::recupererInformationsTable(Evenement& evenement) {
    if (m_nomTable.empty()) {
        DebugStream::acqFlux() << "JddObj::recupererInformationsTable : nom de la table inconnu!"
                               << std::endl;
        return false;
    }
    // The table object lives for this one event. When the record exists, the call to groupe loads
    // it and the next two calls read the same members without another query.
    TableDefautJDD table(m_nomTable);
    const int numLID = evenement.numLID();
    const int numAbsolu = evenement.numAbsolu();

    const char groupe = table.groupe(numLID, numAbsolu);
    std::string code = table.codeDefaut(numLID, numAbsolu);
    std::string phrase = table.phrase(numLID, numAbsolu);
    TableDefautJDD::Reponse r = TableDefautJDD::reponse(groupe, std::move(code), std::move(phrase));
    evenement.groupe(r.groupe);
    evenement.codeDefaut(std::move(r.code));
    evenement.libelleDefaut(std::move(r.libelle));
    return true;
}

// Labels an event from its fault code and control unit. A label that stays empty is replaced by
// the unknown-fault text, and a missing unit label by the unit's code, so the result is false only
// without a table name.
bool JddObj::recupererInformationsTableFullCAN(Evenement& evenement, const std::string& nomVehicule,
                                               const std::string& assoc) {
    // The table is not used here, but a journal without one is not set up for lookups.
    if (m_nomTable.empty()) {
        DebugStream::acqFlux() << "JddObj::recupererInformationsTable : nom de la table inconnu!"
                               << std::endl;
        return false;
    }
    const std::string codeDefaut = evenement.codeDefaut();
    // A copy, so that the search below can change the event's unit while the unit read from the
    // log stays available for the unit label.
    const std::string codeUCE = evenement.codeUCE();
    std::string libelle;
    std::string nomECU;
    FDB_JDD base;

    const std::string famille = base.getFamilleCodeDefaut(codeUCE, nomVehicule);
    // The result is not tested: when the association does not name the family, the ECU name stays
    // empty.
    nomECUDeFamille(assoc, famille, nomECU);
    DebugStream::acqFlux(kSourceJdd)
        << "JddObj::recupererInformationsTableFullCAN : Association = " << assoc << std::endl;

    long nbLibelles = 0;
    libelle =
        base.getPhraseCodeDefautEx(codeDefaut, codeUCE, nomVehicule, nbLibelles, true, nomECU);

    // Only this unit falls back on the satellites, and only when it has no label of its own.
    if (codeUCE == kCodeBSI && libelle.empty()) {
        DebugStream::acqFlux(kSourceJdd)
            << "Le BSI ne possède pas de défaut" << codeDefaut << std::endl;
        DebugStream::acqFlux(kSourceJdd)
            << "Recherche de libellé sur les calculateurs satellites..." << std::endl;
        std::string libelleTrouve;
        // The event keeps this unit unless exactly one satellite answers.
        std::string uceTrouve = kCodeBSI;
        bool unique = true;
        for (const std::string& satellite : ReglagesHote::instance().satellites) {
            if (!unique)
                break;
            const std::string familleSatellite = base.getFamilleCodeDefaut(satellite, nomVehicule);
            nomECUDeFamille(assoc, familleSatellite, nomECU);
            const std::string reponse = base.getPhraseCodeDefautEx(
                codeDefaut, satellite, nomVehicule, nbLibelles, true, nomECU);
            if (reponse.empty())
                continue;
            DebugStream::acqFlux(kSourceJdd)
                << "calculateur " << satellite << " remonte " << reponse << std::endl;
            // Say 07 answers X and 2C nothing. If no other unit answers, the event gets X and unit
            // 07. If 08 then also answers X, the label stays X but the unit goes back to 12. If 08
            // answers Y, the label is emptied and the unit is 12. The second answer ends the
            // search in both cases.
            if (libelleTrouve.empty()) {
                libelleTrouve = reponse;
                uceTrouve = satellite;
            } else if (libelleTrouve != reponse) {
                DebugStream::acqFlux(kSourceJdd) << "Libellé non unique" << std::endl;
                unique = false;
                libelleTrouve.clear();
                uceTrouve = kCodeBSI;
            } else {
                DebugStream::acqFlux(kSourceJdd)
                    << "Libellé unique mais plusieurs calculateurs ont répondu" << std::endl;
                unique = false;
                uceTrouve = kCodeBSI;
            }
        }
        evenement.codeUCE(uceTrouve);
        libelle = libelleTrouve;
        DebugStream::acqFlux(kSourceJdd) << "[[ Réponse finale : " << evenement.codeUCE()
                                         << "abrite " << libelle << "]]" << std::endl;
    }

    // The count only decides this trace line; the label is replaced below whenever it is empty,
    // whatever the count.
    if (nbLibelles > 1)
        DebugStream::acqFlux() << "JddObj::recupererInformationsTableFullCAN, libellé vide car "
                                  "plusieurs libellés pour le défaut"
                               << std::endl;
    if (libelle.empty())
        libelle = kLibelleFullCanInconnu;
    evenement.libelleDefaut(std::move(libelle));

    // The unit's label is the one of the unit read from the log, even when a satellite answered.
    std::string libelleUCE;
    MapperNomFamilleThesau familles;
    if (!familles.RecupererThesauSurFamille(famille, libelleUCE)) {
        DebugStream::acqFlux()
            << "JddObj::recupererInformationsTableFullCAN, erreur récupération libellé UCE"
            << std::endl;
        libelleUCE = codeUCE;
    }
    // A successful lookup can still leave the label empty, so the code is used here too.
    if (libelleUCE.empty())
        libelleUCE = codeUCE;
    evenement.libelleUCE(std::move(libelleUCE));
    return true;
}
