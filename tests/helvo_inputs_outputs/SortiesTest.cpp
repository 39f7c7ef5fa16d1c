// An output that names an input (the same file by device and inode, links included) is refused
// before anything is written: the input stays as it was and no file appears. An output that cannot
// be written is told with its reason, and the command fails. An output named by a link or a FIFO
// is written into, never replaced by a plain file.
#include "BancFichiers.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <functional>
#include <regex>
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

// A screen of a scripted run that cannot be written (here its name is taken by a folder; a full
// disk fails every one) is told once the screens are closed, in one line, and the run fails.
TEST_F(Sorties, UnEcranQuiNePeutEtreEcritEstDit) {
    fs::create_directories(travail() / "ecrans" / "002.txt");
    const Issue r = lancer(
        {{"--config", "helvo.ini", "--keys", "Down,Down,F9", "--screens", "ecrans"}, {}, 20});
    EXPECT_EQ(r.code, 4) << r.erreurs;
    EXPECT_EQ(r.erreurs, "helvo: cannot write the screens in ecrans: Is a directory\n");
    EXPECT_TRUE(fs::is_regular_file(travail() / "ecrans" / "001.txt"));
    EXPECT_TRUE(fs::is_regular_file(travail() / "ecrans" / "003.txt"));
}

// The trace, the report page and a log made by mklog, each written whole under the name given:
// through a link the target gets the bytes and the link stays; into a FIFO its reader gets them and
// the FIFO stays (a rename would have put a plain file in place of either, and as root in place
// of /dev/null); a FIFO that nobody reads fails at once instead of waiting for a reader.
TEST_F(Sorties, UneSortieNommeeQuiMeneAilleursEstEcriteDedans) {
    const struct {
        const char* nom;
        std::vector<std::string> args; // the output's name is added at the end
        int codeSansLecteur;
    } ecrivains[] = {
        {"trace", {"--config", "helvo.ini", "--keys", "F9", "--screens", "ecrans", "--trace"}, 4},
        {"report", {"report", "--config", "helvo.ini", "-o"}, 5},
        {"mklog", {"mklog", HELVO_SOURCE_DIR "/data/samples/classique.json"}, 1},
    };
    // The report gives the minute it was made.
    const auto sansDate = [](const std::string& texte) {
        return std::regex_replace(texte, std::regex("\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d"), "DATE");
    };
    for (const auto& e : ecrivains) {
        SCOPED_TRACE(e.nom);
        SetUp();
        const auto sortie = [&](const std::string& nom) {
            std::vector<std::string> args = e.args;
            args.push_back(nom);
            return lancer({args, {}, 20});
        };
        ASSERT_EQ(sortie("attendu").code, 0);
        const std::string attendu = sansDate(lireTout(travail() / "attendu"));
        ASSERT_FALSE(attendu.empty());

        fs::create_symlink("cible", travail() / "lien");
        ecrire("cible", "avant");
        Issue r = sortie("lien");
        EXPECT_EQ(r.code, 0) << r.erreurs;
        EXPECT_TRUE(fs::is_symlink(travail() / "lien"));
        // Compared whole, not printed: the outputs run to tens of kilobytes.
        EXPECT_TRUE(sansDate(lireTout(travail() / "cible")) == attendu);

        fifo("tube");
        r = sortie("tube");
        EXPECT_EQ(r.code, e.codeSansLecteur) << r.erreurs;
        EXPECT_NE(r.erreurs.find("No such device or address"), std::string::npos) << r.erreurs;
        // Opened for reading without waiting for a writer; each output fits in the pipe's buffer
        // (64 KiB), so it is read once the command has ended.
        const int lecteur = ::open((travail() / "tube").c_str(), O_RDONLY | O_NONBLOCK);
        ASSERT_GE(lecteur, 0);
        r = sortie("tube");
        EXPECT_EQ(r.code, 0) << r.erreurs;
        std::string lu;
        char bloc[4096];
        for (ssize_t n; (n = ::read(lecteur, bloc, sizeof bloc)) > 0;)
            lu.append(bloc, static_cast<std::size_t>(n));
        ::close(lecteur);
        EXPECT_TRUE(sansDate(lu) == attendu) << lu.size() << " bytes read";
        struct stat s {};
        ASSERT_EQ(::lstat((travail() / "tube").c_str(), &s), 0);
        EXPECT_TRUE(S_ISFIFO(s.st_mode));
    }
}

} // namespace
