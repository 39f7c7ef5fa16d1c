// An output that names an input (the same file by device and inode, links included) is refused
// before anything is written: the input stays as it was and no file appears. An output that cannot
// be written is told with its reason, and the command fails.
#include "BancFichiers.h"

#include <algorithm>
#include <functional>
#include <vector>

namespace fs = std::filesystem;

namespace {

using Sorties = BancFichiers;

TEST_F(Sorties, UneSortieQuiEstUneEntreeEstUneErreurDInstallation) {
    const struct {
        const char* nom;
        std::function<void(const fs::path&)> preparer;
        std::string reglages;
        std::vector<std::string> args;
        std::string message;
    } cas[] = {
        {"journal de débogage sur le journal",
         [](const fs::path&) {},
         "",
         {"--debug-log", "classique.bin"},
         "debug log classique.bin (--debug-log) is the fault-log file classique.bin ([Journal] "
         "Fichier)"},
        {"journal de débogage sur le journal de la ligne de commande",
         [](const fs::path& d) { fs::copy_file(d / "classique.bin", d / "autre.bin"); },
         "",
         {"--debug-log", "autre.bin", "autre.bin"},
         "is the fault-log file autre.bin (LOGFILE)"},
        {"journal de débogage sur un lien physique du journal",
         [](const fs::path& d) { fs::create_hard_link(d / "classique.bin", d / "lien.bin"); },
         "",
         {"--debug-log", "lien.bin"},
         "debug log lien.bin (--debug-log) is the fault-log file"},
        {"dump, journal de débogage sur le journal",
         [](const fs::path&) {},
         "",
         {"dump", "--debug-log", "classique.bin"},
         "is the fault-log file"},
        {"trace sur la base",
         [](const fs::path&) {},
         "",
         {"--trace", "helvo.db"},
         "trace file helvo.db (--trace) is the database"},
        {"trace sur un lien symbolique de la base",
         [](const fs::path& d) { fs::create_symlink("helvo.db", d / "lien.db"); },
         "",
         {"--trace", "lien.db"},
         "trace file lien.db (--trace) is the database"},
        {"journal de débogage des réglages sur les réglages",
         [](const fs::path&) {},
         "[Fichiers]\nDebug = helvo.ini\n",
         {},
         "([Fichiers] Debug) is the settings file helvo.ini (--config)"},
        {"trace des réglages sur un dictionnaire",
         [](const fs::path&) {},
         "[Fichiers]\nTrace = phrases/en/DIAGPH.txt\n",
         {},
         "([Fichiers] Trace) is the phrase dictionary"},
        {"journal de débogage sur l'INI de débogage",
         [](const fs::path& d) { std::ofstream(d / "debug.ini") << "[General]\nModeJDD = Reel\n"; },
         "[Fichiers]\nDebugIni = debug.ini\n",
         {"--debug-log", "debug.ini"},
         "is the debug settings file"},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        SetUp();
        c.preparer(travail());
        ecrireReglages(c.reglages);
        const auto avant = instantane();
        // A run would write its debug log, trace and screens here; a dump its debug log.
        std::vector<std::string> args = c.args;
        if (args.empty() || args[0] != "dump")
            args.insert(args.begin(), {"--keys", "F9", "--screens", "ecrans"});
        args.insert(args.end(), {"--config", "helvo.ini"});
        Issue r = lancer({args, {}, 20});
        EXPECT_EQ(r.code, 3) << r.erreurs;
        EXPECT_NE(r.erreurs.find("helvo: "), std::string::npos) << r.erreurs;
        EXPECT_NE(r.erreurs.find(c.message), std::string::npos) << r.erreurs;
        EXPECT_EQ(std::count(r.erreurs.begin(), r.erreurs.end(), '\n'), 1) << r.erreurs;
        EXPECT_EQ(instantane(), avant);
    }
}

// Standard output on a full disk (/dev/full refuses every write): each command that prints tells
// it in one line and fails, whatever the form it prints.
TEST_F(Sorties, UneSortieStandardQuiNePeutEtreEcriteEstDite) {
    const struct {
        std::vector<std::string> args;
        int code;
    } cas[] = {
        {{"dump"}, 1},
        {{"dump", "--text"}, 1},
        {{"dump", "--summary"}, 1},
        {{"dump", "--csv"}, 1},
        {{"dump", "--ndjson"}, 1},
        {{"compare", "classique.bin", "classique.bin"}, 1},
        {{"compare", "--json", "classique.bin", "classique.bin"}, 1},
        {{"compare", "--csv", "classique.bin", "classique.bin"}, 1},
        {{"fleet", "classique.bin"}, 1},
        {{"fleet", "--json", "classique.bin"}, 1},
        {{"fleet", "--csv", "classique.bin"}, 1},
        {{"report"}, 5},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(::testing::PrintToString(c.args));
        std::vector<std::string> args = c.args;
        args.insert(args.begin() + 1, {"--config", "helvo.ini"});
        const Issue r = lancer({args, {}, 20}, "/dev/full");
        EXPECT_EQ(r.code, c.code) << r.erreurs;
        EXPECT_NE(r.erreurs.find("No space left on device"), std::string::npos) << r.erreurs;
        EXPECT_EQ(std::count(r.erreurs.begin(), r.erreurs.end(), '\n'), 1) << r.erreurs;
    }
}

} // namespace
