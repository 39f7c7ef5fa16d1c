// A fault met again in a load is labelled as its first event was, whether the debug stream is on
// (every lookup runs and writes its lines) or off (the load answers a known fault itself).
#include "EnvironnementJdd.h"

#include <generator/GenerateurJdd.h>

#include <sstream>

namespace {

// Every field of every event, contexts included, one line per event.
std::vector<std::string> releve(const JddObj& jdd) {
    auto contexte = [](std::ostringstream& o, const ValeursContexte* c) {
        if (!c) {
            o << " -";
            return;
        }
        o << " km=" << c->km() << " bat=" << c->tensionBatterie() << " sev=" << int(c->donneesSEV())
          << " vit=" << c->vitesseVehicule() << " eau=" << c->tempEau()
          << " ext=" << c->tempExterieur() << " reg=" << c->regime();
        for (const VaJDD& va : c->lesVA()) {
            o << " va" << int(va.getTypeVA()) << "/" << va.getNbOctetValeur() << ":";
            const char* v = va.valeurVA();
            for (unsigned i = 0; v && i < va.getNbOctetValeur(); ++i)
                o << int(static_cast<unsigned char>(v[i])) << ".";
        }
    };
    std::vector<std::string> lignes;
    for (const Evenement* e : jdd.listeEvenement()) {
        std::ostringstream o;
        o << e->numLID() << "/" << e->numAbsolu() << " g=" << int(e->groupe()) << " "
          << e->codeDefaut() << " " << e->codeUCE() << " " << e->codeDefautFormate() << " ["
          << e->libelleDefaut() << "] [" << e->libelleUCE() << "] t=" << e->typeEvenement()
          << " c=" << e->typeCalculateur() << " d=" << e->typeDefaut() << " km=" << e->kmDefaut();
        contexte(o, e->apparition());
        contexte(o, e->disparition());
        lignes.push_back(o.str());
    }
    return lignes;
}

struct Chargement {
    std::vector<std::string> evenements;
    unsigned int groupes = 0;
    bool ok = false;
    unsigned long executions = 0;
};

Chargement charger(const ParametresGenerateur& p) {
    Chargement c;
    const unsigned long avant = ConnexionSqlite::nombreExecutions();
    JddObj jdd(p.nomTable);
    c.ok = jdd.initialiserJdd(p.fullCAN, p.vehicule, assocGeneree());
    c.executions = ConnexionSqlite::nombreExecutions() - avant;
    c.evenements = releve(jdd);
    c.groupes = jdd.getGroupesPresents();
    return c;
}

} // namespace

TEST(ReponsesRepetees, TheLoadGivesTheSameEventsWithTheDebugStreamOnAndOff) {
    struct Cas {
        const char* nom;
        bool fullCAN;
        // Run on the generated database: faults it does not know, faults with two records.
        const char* retouche;
        bool sansBase;
        // A log this large reads the whole classic table at once when the debug stream is off.
        unsigned int nbEnregistrements = 3000;
        unsigned int nbDefauts = 300;
        // Lookups that still query the database one by one before the table is read at once.
        unsigned long avantLecture = 0;
        // Whether the lookups are all answered from one reading of the table.
        bool uneLecture = true;
    };
    // The generated table made again with other declarations, then its records changed.
    auto refaite = [](const char* colonnes, const char* valeurs, const char* retouches) {
        return std::string("CREATE TABLE T (") + colonnes + "); INSERT INTO T SELECT " + valeurs +
               " FROM JDD_GENERE; DROP TABLE JDD_GENERE; ALTER TABLE T RENAME TO JDD_GENERE;" +
               retouches;
    };
    const std::string exacte =
        refaite("LID TEXT COLLATE BINARY, NUM_ABSOLU INTEGER, CODE_DEFAUT TEXT, FAMILLE TEXT,"
                " PHRASE TEXT, GROUPE TEXT",
                "*",
                // Found under an exact comparison: only the LIDs written as a lookup writes them.
                "UPDATE JDD_GENERE SET LID = upper(LID) WHERE rowid % 5 = 0;"
                "UPDATE JDD_GENERE SET LID = '0x0' || substr(LID, 3) WHERE rowid % 5 = 1;"
                "UPDATE JDD_GENERE SET LID = NULL WHERE rowid % 5 = 2;"
                "UPDATE JDD_GENERE SET CODE_DEFAUT = NULL, PHRASE = '' WHERE rowid % 7 = 3;"
                "INSERT INTO JDD_GENERE VALUES ('0x1ff', 1, 'X1', 'F', 'hors clé', 'B'),"
                " ('0x1', 300, 'X2', 'F', 'hors clé', 'B'), ('0x1', NULL, 'X3', 'F', 'nul', 'B');");
    const std::string sansGroupe =
        refaite("LID TEXT COLLATE NOCASE, NUM_ABSOLU INTEGER, CODE_DEFAUT TEXT, FAMILLE TEXT,"
                " PHRASE TEXT",
                "LID, NUM_ABSOLU, CODE_DEFAUT, FAMILLE, PHRASE",
                "UPDATE JDD_GENERE SET LID = '0X' || substr(LID, 3) WHERE rowid % 3 = 0;");
    // A text column compares an integer as a text: the lookups query the database one by one.
    const std::string numerosTextes =
        refaite("LID TEXT COLLATE NOCASE, NUM_ABSOLU TEXT, CODE_DEFAUT TEXT, FAMILLE TEXT,"
                " PHRASE TEXT, GROUPE TEXT",
                "*", "");
    const Cas cas[] = {
        {"classic", false, "", false},
        {"classic, gaps and doubles", false,
         "DELETE FROM JDD_GENERE WHERE rowid % 5 = 0;"
         "INSERT INTO JDD_GENERE SELECT LID, NUM_ABSOLU, CODE_DEFAUT || 'b', FAMILLE,"
         " PHRASE || ' bis', 'F' FROM JDD_GENERE WHERE rowid % 7 = 1;"
         "UPDATE JDD_GENERE SET GROUPE = '' WHERE rowid % 11 = 2;",
         false},
        {"classic, no database", false, "", true},
        {"classic, large log", false, "", false, 8000},
        {"classic, large log, gaps, doubles and codes in upper case", false,
         "DELETE FROM JDD_GENERE WHERE rowid % 5 = 0;"
         "INSERT INTO JDD_GENERE SELECT LID, NUM_ABSOLU, CODE_DEFAUT || 'b', FAMILLE,"
         " PHRASE || ' bis', 'F' FROM JDD_GENERE WHERE rowid % 7 = 1;"
         "UPDATE JDD_GENERE SET LID = upper(LID) WHERE rowid % 3 = 0;",
         false, 8000},
        {"classic, large log, no database", false, "", true, 8000},
        {"classic, large log, LIDs compared exactly, written otherwise or missing", false,
         exacte.c_str(), false, 8000},
        {"classic, large log, no group column", false, sansGroupe.c_str(), false, 8000},
        {"classic, large log, absolute numbers as texts", false, numerosTextes.c_str(), false, 8000,
         300, 0, false},
        // Too large a table to read at the first lookup, read once 512 lookups have run.
        {"classic, large log, many faults", false, "", false, 9000, 2400, 512},
        {"FullCAN", true, "", false},
        {"FullCAN, gaps and doubles", true,
         "DELETE FROM FULLCAN_LIBELLE WHERE rowid % 5 = 0;"
         "INSERT INTO FULLCAN_LIBELLE SELECT VEHICULE, UCE, CODE_DEFAUT, ECU, PHRASE || ' bis'"
         " FROM FULLCAN_LIBELLE WHERE rowid % 7 = 1;"
         "DELETE FROM FULLCAN_FAMILLE WHERE rowid % 3 = 0;"
         "DELETE FROM FAMILLE_THESAU WHERE rowid % 2 = 0;",
         false},
        {"FullCAN, no database", true, "", true},
        {"FullCAN, large log, gaps, doubles and codes in lower case", true,
         "DELETE FROM FULLCAN_LIBELLE WHERE rowid % 5 = 0;"
         "INSERT INTO FULLCAN_LIBELLE SELECT VEHICULE, UCE, CODE_DEFAUT, ECU, PHRASE || ' bis'"
         " FROM FULLCAN_LIBELLE WHERE rowid % 7 = 1;"
         "UPDATE FULLCAN_LIBELLE SET CODE_DEFAUT = lower(CODE_DEFAUT), UCE = lower(UCE)"
         " WHERE rowid % 3 = 0;",
         false, 8000},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        EnvironnementJdd env;
        ParametresGenerateur p;
        p.fullCAN = c.fullCAN;
        p.nbEnregistrements = c.nbEnregistrements;
        p.nbDefauts = c.nbDefauts;
        p.partSatellites = 0.3;
        std::string erreur;
        const std::string base = env.dossier() + "/generee.db";
        ASSERT_TRUE(genererBase(p, base, erreur)) << erreur;
        if (*c.retouche) {
            sqlite3* db = nullptr;
            ASSERT_EQ(sqlite3_open(base.c_str(), &db), SQLITE_OK);
            EXPECT_EQ(sqlite3_exec(db, c.retouche, nullptr, nullptr, nullptr), SQLITE_OK)
                << sqlite3_errmsg(db);
            sqlite3_close(db);
        }
        ReglagesHote& r = ReglagesHote::instance();
        r.baseDefauts = r.baseFullCan = r.baseThesau =
            c.sansBase ? env.dossier() + "/absente.db" : base;
        env.ecrire(genererJdd(p));

        Chargement actif;
        {
            DebugCapture capture;
            actif = charger(p);
            // A line that every lookup writes, whatever the database answers.
            const std::string debut =
                c.fullCAN ? "JddObj::recupererInformationsTableFullCAN : Association"
                          : "TableDefautJDD::fixeInfoDefaut : numero LID ";
            std::size_t recherches = 0;
            for (const MemoryDebugSink::Line& l : capture->lines())
                recherches += l.text.rfind(debut, 0) == 0;
            if (c.sansBase) {
                // A database that cannot be read ends the load at its first lookup (the classic
                // one asks three times for its three fields).
                EXPECT_LE(recherches, 3u);
                EXPECT_FALSE(actif.ok);
                EXPECT_TRUE(actif.evenements.empty());
            } else {
                EXPECT_GT(recherches, 2u * p.nbDefauts)
                    << "a lookup per event, the repeated faults' too";
            }
        }
        DebugStream::desactiver();
        const Chargement inactif = charger(p);

        EXPECT_EQ(actif.ok, inactif.ok);
        EXPECT_EQ(actif.groupes, inactif.groupes);
        if (c.nbEnregistrements < 4096 || c.sansBase)
            EXPECT_EQ(actif.executions, inactif.executions)
                << "the same queries reach the database";
        else if (!c.fullCAN && c.uneLecture)
            EXPECT_EQ(inactif.executions, c.avantLecture + 1) << "the table read once";
        else if (!c.fullCAN)
            EXPECT_GT(inactif.executions, c.nbDefauts / 2) << "a query per fault";
        else
            EXPECT_LE(inactif.executions, 30u) << "the labels read once, each family once";
        ASSERT_EQ(actif.evenements.size(), inactif.evenements.size());
        for (std::size_t i = 0; i < actif.evenements.size(); ++i)
            ASSERT_EQ(actif.evenements[i], inactif.evenements[i]) << "event " << i;
    }
}

TEST(ReponsesRepetees, EveryCopyOfAVariableWithoutBytesStillWritesItsLine) {
    // Ten variables without bytes make the context's array grow past its first room.
    std::string valeurs;
    for (int i = 0; i < 10; ++i)
        valeurs += std::string(i ? ", " : "") + R"({"type": 200})";
    EnvironnementJdd env;
    env.ecrire(R"({"format": "fullcan", "kmTotal": 10, "enregistrements": [
        {"codeDefaut": 1, "octetUCE": 18, "valeurs": [)" +
               valeurs + R"(]},
        {"codeDefaut": 1, "octetUCE": 18, "genre": "disparition",
         "valeurs": [{"type": 6, "valeur": 1}, {"type": 200}]}]})");
    DebugCapture capture;
    JddObj jdd(EnvironnementJdd::kTable);
    ASSERT_TRUE(jdd.initialiserJdd(true, "VEHICULE_ESSAI", ""));
    // The first record: 10 variables read (10 lines), each copied into the context being read
    // and then appended (20), the array's growth past 9 copying the 9 first again and the tenth
    // once more (10), the event's copy of the context (10). The second: one variable read,
    // copied, appended and copied into the event (4).
    EXPECT_EQ(capture->count("VaJDD::setValeurVA, p_tailleValeur = 0"), 54u)
        << "one line for every copy of such a variable";
}

TEST(CodesFullCan, TheTextsOfEveryCodeAndUnitByteAreThoseOfPrintf) {
    auto texte = [](const char* format, unsigned valeur) {
        char t[8];
        std::snprintf(t, sizeof t, format, valeur);
        return std::string(t);
    };
    Evenement e;
    for (unsigned code = 0; code <= 0xFFFF; ++code) {
        const unsigned octet = code & 0xFF;
        e.codeFullCan(static_cast<unsigned short>(code), static_cast<unsigned char>(octet),
                      Evenement::CALCULATEUR_CODE_LETTRE);
        ASSERT_EQ(e.codeDefaut(), texte("%04X", code));
        ASSERT_EQ(e.codeUCE(), texte("%02X", octet & 0x9F));
        ASSERT_EQ(e.codeDefautFormate(),
                  std::string(1, "PCBU"[code >> 14]) + texte("%03X", code & 0x3FFF));
        e.codeFullCan(static_cast<unsigned short>(code), static_cast<unsigned char>(octet),
                      Evenement::CALCULATEUR_CODE_HEXA);
        ASSERT_EQ(e.codeUCE(), texte("%02X", octet & 0xBF));
        ASSERT_EQ(e.codeDefautFormate(), texte("%04X", code & 0x0FFF));
    }
}
