// An output that names an input (the same file by device and inode, links included) is refused
// before anything is written: the input stays as it was and no file appears.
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

} // namespace
