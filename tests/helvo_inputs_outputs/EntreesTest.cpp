// Inputs that are not what they should be: files that would make a run wait or never end, key
// scripts without bounds, database texts that are not UTF-8, standard streams closed.
#include "BancFichiers.h"
#include "SousSanitiseur.h"

#include <term/Utf8.h>

#include <nlohmann/json.hpp>
#include <sqlite3.h>

#include <algorithm>
#include <functional>
#include <vector>

namespace fs = std::filesystem;

namespace {

using Entrees = BancFichiers;

// An empty morceau is found in every text, so a case with nothing to expect must be told apart by
// the caller, as the FIFO test does for message and ecran.
bool contient(const std::string& texte, const std::string& morceau) {
    return texte.find(morceau) != std::string::npos;
}

// One row of the table below. preparer runs on a freshly built folder, before helvo.ini is
// rewritten with reglages. Those lines land after the [Langue] section, so they must open a
// section of their own, as "[Fichiers]\nDebugIni = debug.ini\n" does.
struct CasEntree {
    const char* nom;
    std::function<void(Entrees&)> preparer;
    std::string reglages; // lines added to helvo.ini
    std::vector<std::string> args;
    int code;
    std::string message; // on standard error (empty: nothing)
    std::string ecran;   // on the first screen (empty: not checked)
};

// Opening a FIFO for reading blocks until a writer comes, and none ever does here. A run that
// opened one that way would be killed at its time limit and read 128 + SIGKILL = 137, which
// matches no code in the table. The same FIFO log gives two outcomes: the screens start and say so
// with code 0, while dump fails with code 1.
TEST_F(Entrees, UnFichierQuiNEstPasOrdinaireEstRefuseSansAttendre) {
    // The inner lambda outlives this call, so it copies the pointer nom. That is enough because
    // each name is a string literal, which lives as long as the program.
    auto planterFifo = [](const char* nom) { return [nom](Entrees& e) { e.fifo(nom); }; };
    const CasEntree cas[] = {
        {"journal FIFO, écrans",
         planterFifo("com"),
         "",
         {"--keys", "F7", "--screens", "ecrans", "com"},
         0,
         "",
         "The fault log is empty or could not be read."},
        {"journal FIFO, dump",
         planterFifo("com"),
         "",
         {"dump", "com"},
         1,
         "helvo: com: not a regular file",
         ""},
        {"réglages FIFO",
         planterFifo("reglages"),
         "",
         {"--config", "reglages", "--keys", "F7"},
         3,
         "helvo: reglages: is not a regular file",
         ""},
        {"INI de débogage FIFO",
         planterFifo("debug.ini"),
         "[Fichiers]\nDebugIni = debug.ini\n",
         {"--config", "helvo.ini", "--keys", "F7"},
         3,
         "debug.ini: is not a regular file",
         ""},
        {"base FIFO",
         planterFifo("base"),
         "",
         {"--config", "helvo.ini", "--db", "base", "--keys", "F7"},
         3,
         "helvo: database base (--db) is not a regular file",
         ""},
        {"partie de dictionnaire FIFO",
         planterFifo("phrases/en/DIAGPH.zz.txt"),
         "",
         {"--config", "helvo.ini", "--keys", "F7"},
         3,
         "DIAGPH.zz.txt: it is not a regular file",
         ""},
        {"script de touches FIFO",
         planterFifo("touches"),
         "",
         {"--config", "helvo.ini", "--keys", "@touches"},
         2,
         "helvo: key script: cannot read the file 'touches': it is not a regular file",
         ""},
        {"script de touches périphérique",
         [](Entrees&) {},
         "",
         {"--config", "helvo.ini", "--keys", "@/dev/null"},
         2,
         "'/dev/null': it is not a regular file",
         ""},
    };
    for (const CasEntree& c : cas) {
        SCOPED_TRACE(c.nom);
        // The framework has already called SetUp once. Calling it again for each row empties and
        // rebuilds the same folder, since its name depends only on the test and the process, so a
        // FIFO planted by one row is gone before the next. It must come before preparer, which
        // needs phrases/en to exist.
        SetUp();
        c.preparer(*this);
        ecrireReglages(c.reglages);
        Issue r = lancer({c.args, {}, 10});
        EXPECT_EQ(r.code, c.code) << r.erreurs;
        if (c.message.empty()) {
            EXPECT_EQ(r.erreurs, "");
        } else {
            EXPECT_TRUE(contient(r.erreurs, c.message)) << r.erreurs;
            // Exactly one newline means the refusal is told once, on a single line, with no second
            // message following from it.
            EXPECT_EQ(std::count(r.erreurs.begin(), r.erreurs.end(), '\n'), 1) << r.erreurs;
        }
        if (!c.ecran.empty()) {
            EXPECT_TRUE(contient(lireTout(travail() / "ecrans/001.txt"), c.ecran));
        }
    }
}

// Each script goes just past one bound and must end with code 2 and one line of error. The folder
// is not rebuilt between rows: ecrire truncates "script", so each row replaces the one before.
TEST_F(Entrees, UnScriptDeTouchesEstBorne) {
    std::string unMillionEtUne;
    // The test is <=, so this writes 1,000,001 lines, one more than the bound.
    for (std::size_t i = 0; i <= 1'000'000; ++i)
        unMillionEtUne += "F3\n";
    std::string fichiersVides;
    // Each line names an empty file and so adds no key. A bound on keys alone would never be
    // reached, which is why the expected message counts the @ files too.
    for (std::size_t i = 0; i <= 1'000'000; ++i)
        fichiersVides += "@vide\n";
    const struct {
        const char* nom;
        std::string script;
        std::string message;
    } cas[] = {
        {"trop de touches", unMillionEtUne, "key script: more than 1000000 keys"},
        {"trop de fichiers", fichiersVides, "key script: more than 1000000 keys and @ files"},
        {"fichier qui se nomme lui-même", "F3\n@script\n",
         "files named inside each other too deeply"},
        {"élément sans fin", std::string(100'000, 'x'), "an item longer than 4097 characters"},
    };
    ecrire("vide", "");
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        ecrire("script", c.script);
        Issue r = lancer({{"--config", "helvo.ini", "--keys", "@script"}, {}, 20});
        EXPECT_EQ(r.code, 2) << r.erreurs;
        EXPECT_TRUE(contient(r.erreurs, c.message)) << r.erreurs;
        EXPECT_EQ(std::count(r.erreurs.begin(), r.erreurs.end(), '\n'), 1) << r.erreurs;
    }
}

// Under AddressSanitizer: a tenth of the keys, and no bound on the memory.
TEST_F(Entrees, TroisCentMilleTouchesTiennentEnSoixanteQuatreMio) {
    std::string script;
    for (int i = 0; i < (kSousSanitiseur ? 30'000 : 300'000); ++i)
        script += "F3\n"; // a key the menu does not take: each one is a wait of the menu
    ecrire("script", script + "F7\n");
    Issue r = lancer({{"--config", "helvo.ini", "--keys", "@script"}, {}, 120});
    EXPECT_EQ(r.code, 0) << r.erreurs;
    if (!kSousSanitiseur) {
        // memoireKo is compared in KiB: 64 * 1024 = 65,536. Spread over 300,000 keys, that leaves
        // about 223 bytes a key for the whole program, so keeping a screen or a sizeable record
        // for each key would go past it.
        EXPECT_LT(r.memoireKo, 64 * 1024);
    }
}

// The label of (0x10, 1) and the family label of the body computer with bytes that are not
// UTF-8: a Latin-1 'é', and a three-byte sequence cut after its second byte.
void ecrireTextesLatin1(const fs::path& base) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(base.c_str(), &db), SQLITE_OK);
    // The first text is cut in two after \xE9 because a hex escape takes every hex digit that
    // follows: "\xE9fa" would be read as one escape, swallowing the "fa" of "faillant". The other
    // escapes are followed by '\\', '!' or 't', which end them.
    const char* requetes[][2] = {
        {"UPDATE JDD_DEFAUTS SET PHRASE = ?1 WHERE LID = '0x10' AND NUM_ABSOLU = 1",
         "Capteur d\xE9"
         "faillant \xE2\x82!"},
        {"UPDATE FAMILLE_THESAU SET PHRASE = ?1 WHERE FAMILLE = 'BSI'", "@TBo\xEEtier"},
    };
    for (const auto& [sql, texte] : requetes) {
        sqlite3_stmt* s = nullptr;
        ASSERT_EQ(sqlite3_prepare_v2(db, sql, -1, &s, nullptr), SQLITE_OK);
        // SQLITE_STATIC makes SQLite keep the pointer without copying. The texts are literals, so
        // they outlive the statement.
        sqlite3_bind_text(s, 1, texte, -1, SQLITE_STATIC);
        EXPECT_EQ(sqlite3_step(s), SQLITE_DONE);
        // An UPDATE that matches no row also ends with SQLITE_DONE. Only the count shows that the
        // label was really replaced.
        EXPECT_EQ(sqlite3_changes(db), 1) << sql;
        // Finalized before the close, as sqlite3_close refuses a connection that still has
        // statements.
        sqlite3_finalize(s);
    }
    sqlite3_close(db);
}

TEST_F(Entrees, UnTexteDeBaseQuiNEstPasUtf8EstEcritPartoutDeLaMemeFacon) {
    ecrireTextesLatin1(travail() / "helvo.db");
    // U+FFFD, the replacement character, in UTF-8. The lone \xE9 becomes one of them, and the cut
    // sequence \xE2\x82 becomes one as well, not two.
    const std::string r = "\xEF\xBF\xBD";
    const std::string libelle = "Capteur d" + r + "faillant " + r + "!";
    // The stored text begins with "@T", which the outputs are expected to drop: the JSON and text
    // rows put a quote or a parenthesis right before "Bo".
    const std::string famille = "Bo" + r + "tier";
    const std::vector<std::string> fullcan = {
        "--fullcan",
        "--vehicle",
        "BERLINE_2010",
        "--assoc",
        "BSI:NEW_VERSION|MOTEUR:CMM_V2|BVA:AL4|ABS:NEW_VERSION|AIRBAG:NEW_VERSION|"
        "CLIM:NEW_VERSION|RADIO:NEW_VERSION|",
        HELVO_DATA_DIR "/samples/fullcan.bin"};
    auto avec = [](std::vector<std::string> a, const std::vector<std::string>& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    const struct {
        const char* sortie;
        std::vector<std::string> args;
        std::string fichier; // the output read; empty: standard output
        std::string attendu;
        bool json = false;
    } cas[] = {
        {"JSON", {"dump"}, "", "\"libelleDefautTexte\": \"" + libelle + "\"", true},
        {"JSON, référence", {"dump"}, "", "\"libelleDefaut\": \"" + libelle + "\"", true},
        {"texte", {"dump", "--text"}, "", "disappeared  " + libelle},
        {"CSV", {"dump", "--csv"}, "", "," + libelle + "," + libelle + ","},
        {"trace",
         {"--keys", "F9", "--trace", "trace.json"},
         "trace.json",
         "\"texte\":\"" + libelle + "\"",
         true},
        {"écrans", {"--keys", "Enter,F7", "--screens", "ecrans"}, "ecrans/002.txt", libelle},
        {"JSON FullCAN", avec({"dump"}, fullcan), "", "\"libelleUCETexte\": \"" + famille + "\"",
         true},
        {"texte FullCAN", avec({"dump", "--text"}, fullcan), "", "(" + famille + ")"},
        // The FullCAN lists show the unit by its code; its label is on the event's context.
        {"écrans FullCAN", avec({"--keys", "Enter,F6,F7", "--screens", "ecrans"}, fullcan),
         "ecrans/003.txt", famille},
    };
    // SetUp is not called again here, since it would copy the sample database back over the
    // altered one.
    for (const auto& c : cas) {
        SCOPED_TRACE(c.sortie);
        Issue res = lancer({avec({"--config", "helvo.ini"}, c.args), {}, 20});
        EXPECT_EQ(res.code, 0) << res.erreurs;
        const std::string texte = c.fichier.empty() ? res.sortie : lireTout(travail() / c.fichier);
        EXPECT_TRUE(contient(texte, c.attendu)) << texte.substr(0, 2000);
        // The whole output is checked, not just the label: replacing invalid bytes must change
        // nothing.
        EXPECT_EQ(utf8::remplacerInvalides(texte), texte) << "bytes that are not UTF-8 written";
        if (c.json) {
            EXPECT_TRUE(nlohmann::json::accept(texte));
        }
        // Removed so that a row reads only screens of its own run.
        fs::remove_all(travail() / "ecrans");
    }
}

// A newly opened file takes the lowest free descriptor. With 1 closed at the start, the debug log
// or the database could become number 1 and receive whatever is printed to standard output. Each
// row therefore looks for a piece of the lost output in the debug log.
TEST_F(Entrees, UnFluxStandardFermeNeRecoitAucunFichier) {
    const std::string avantBase = lireTout(travail() / "helvo.db");
    const struct {
        const char* nom;
        std::set<int> fermes;
        std::vector<std::string> args;
        int code;
        std::string absent; // what the debug log must not hold
    } cas[] = {
        {"sortie fermée", {1}, {"dump", "--debug-log", "debug.log"}, 0, "\"evenements\""},
        {"erreurs fermées",
         {2},
         {"--debug-log", "debug.log", "--keys", "Tab"},
         2,
         "unknown key name"},
        {"les trois fermés", {0, 1, 2}, {"dump", "--debug-log", "debug.log"}, 0, "\"evenements\""},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        std::vector<std::string> args = {"--config", "helvo.ini"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        Issue r = lancer({args, c.fermes, 20});
        EXPECT_EQ(r.code, c.code);
        const std::string debug = lireTout(travail() / "debug.log");
        // Without this, a log that was never created could pass the next check, having nothing in
        // it to find.
        EXPECT_TRUE(fs::exists(travail() / "debug.log"));
        EXPECT_FALSE(contient(debug, c.absent)) << debug.substr(0, 2000);
        // Neither is anything written into the database, which takes the next free number.
        EXPECT_EQ(lireTout(travail() / "helvo.db"), avantBase);
    }
}

} // namespace
