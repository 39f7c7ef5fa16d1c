/*
 * Checks how Windows paths become local ones, how INI files are read and how helvo.ini fills the
 * host settings. Tests write small files into a folder of their own and read them back through
 * GestINIBase, DebugINI or ReglagesHote. Some change the shared ReglagesHote instance, from which
 * cheminLocal, TandorINI and DebugINI take their values; those that load helvo.ini use a local
 * object instead. Tables of cases cover the path forms and the faulty files, where the message
 * must name the file and, for a bad line, its number.
 */
#include <utilkit/CheminLocal.h>
#include <utilkit/DebugINI.h>
#include <utilkit/GestINIBase.h>
#include <utilkit/ReglagesHote.h>
#include <utilkit/TandorINI.h>

#include <debugout/DebugStream.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string_view>

namespace fs = std::filesystem;
using namespace std::string_view_literals;

namespace {

// A folder for one test's files, removed afterwards.
class DossierTemporaire {
public:
    DossierTemporaire() {
        // The current test is null when no test is running, so this object must be created inside
        // a test or as a member of its fixture.
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string nom = std::string("helvo_ini_") + info->test_suite_name() + "_" + info->name();
        // Names of parameterized tests contain slashes, as in "Cas/IniInvalide", which would turn
        // the one folder into nested ones.
        for (char& c : nom)
            if (c == '/')
                c = '_';
        m_racine = fs::path(::testing::TempDir()) / nom;
        // Clears what an interrupted run may have left under the same name.
        fs::remove_all(m_racine);
        fs::create_directories(m_racine);
    }
    ~DossierTemporaire() { fs::remove_all(m_racine); }
    // Binary mode writes the bytes exactly as given, which the case with a zero byte and the line
    // numbers in messages rely on. Returns the full path of the file.
    std::string ecrire(const std::string& nom, const std::string& texte) {
        std::ofstream(m_racine / nom, std::ios::binary) << texte;
        return (m_racine / nom).string();
    }
    // With no name, the result is the folder followed by a separator.
    std::string chemin(const std::string& nom = "") const { return (m_racine / nom).string(); }

private:
    fs::path m_racine;
};

// A test that changes the host settings, with a folder of its own.
class AvecReglages : public ::testing::Test {
protected:
    DossierTemporaire m_dossier;
};

struct CasChemin {
    const char* chemin;
    const char* racine;
    const char* attendu;
};

class CheminLocalCas : public ::testing::TestWithParam<CasChemin> {};

TEST_P(CheminLocalCas, PlaceLesCheminsWindowsSousLaRacine) {
    EXPECT_EQ(cheminLocal(GetParam().chemin, GetParam().racine), GetParam().attendu);
}

// A drive letter or a leading backslash places the path under the root, even without a separator
// after the drive: "d:x.bin" gives "/r/x.bin". Relative paths only have their backslashes turned,
// and paths starting with "/" stay as they are. A root that ends with "/" does not double it, and
// an empty root acts as "/".
INSTANTIATE_TEST_SUITE_P(
    Formes, CheminLocalCas,
    ::testing::Values(CasChemin{"c:\\tmp\\jddtest.bin", "/", "/tmp/jddtest.bin"},
                      CasChemin{"C:\\tmp\\jddtest.bin", "/", "/tmp/jddtest.bin"},
                      CasChemin{"c:/tmp/x.bin", "/", "/tmp/x.bin"},
                      CasChemin{"c:\\tmp\\x.bin", "/srv/win", "/srv/win/tmp/x.bin"},
                      CasChemin{"c:\\tmp\\x.bin", "/srv/win/", "/srv/win/tmp/x.bin"},
                      CasChemin{"c:\\tmp\\x.bin", "", "/tmp/x.bin"},
                      CasChemin{"d:x.bin", "/r", "/r/x.bin"},
                      CasChemin{"\\tmp\\x.bin", "/r", "/r/tmp/x.bin"},
                      CasChemin{"data\\x.bin", "/r", "data/x.bin"},
                      CasChemin{"/var/log/x.bin", "/r", "/var/log/x.bin"},
                      CasChemin{"x.bin", "/r", "x.bin"}, CasChemin{"", "/r", ""}));

TEST_F(AvecReglages, CheminLocalSansRacineDonneePrendCelleDesReglages) {
    ReglagesHote::instance().racineWindows = "/srv/win";
    EXPECT_EQ(cheminLocal("c:\\tmp\\jddtest.bin"), "/srv/win/tmp/jddtest.bin");
    // The setting is assigned in its Windows form, so the conversion has to happen when TandorINI
    // reads it.
    ReglagesHote::instance().fichierJdd = "c:\\com\\jdd.bin";
    EXPECT_EQ(TandorINI::jdd_FichierJdd(), "/srv/win/com/jdd.bin");
}

TEST_F(AvecReglages, GestINIBaseLitLesClesSansTenirCompteDeLaCasse) {
    // Covers the spaces around the key and the value, the comment after the value, and one key
    // present in two sections with different values.
    std::string ini = m_dossier.ecrire("debug.ini", "; commentaire\n"
                                                    "[General]\n"
                                                    "  ModeJDD = Simule   ; en ligne\n"
                                                    "Vide =\n"
                                                    "[Autre]\n"
                                                    "ModeJDD=Autre\n");
    GestINIBase g(ini);
    EXPECT_EQ(g.LireFichierINI("General", "ModeJDD", "Reel"), "Simule");
    EXPECT_EQ(g.LireFichierINI("general", "modejdd", "Reel"), "Simule");
    // A key that is present but empty gives the empty text; the default is only for a missing key
    // or section.
    EXPECT_EQ(g.LireFichierINI("General", "Vide", "x"), "");
    EXPECT_EQ(g.LireFichierINI("Autre", "ModeJDD", "Reel"), "Autre");
    EXPECT_EQ(g.LireFichierINI("General", "Absente", "Reel"), "Reel");
    EXPECT_EQ(g.LireFichierINI("Absente", "ModeJDD", "Reel"), "Reel");
}

TEST_F(AvecReglages, DebugINIPrendLeFichierDesReglagesEtSesCheminsWindows) {
    m_dossier.ecrire("debug.ini", "[General]\nModeJDD=Simule\n");
    EXPECT_EQ(DebugINI().LireFichierINI("General", "ModeJDD", "Reel"), "Reel"); // none named
    // This root ends with a separator, which cheminLocal accepts, so "c:\debug.ini" leads to the
    // file written above.
    ReglagesHote::instance().racineWindows = m_dossier.chemin();
    ReglagesHote::instance().fichierDebugIni = "c:\\debug.ini";
    EXPECT_EQ(DebugINI().LireFichierINI("General", "ModeJDD", "Reel"), "Simule");
}

// The content is a string_view for two reasons: a null one can be told from an empty file, and its
// length lets a zero byte sit inside the text.
struct CasIniInvalide {
    const char* nom;
    std::string_view contenu; // null: a folder in place of the file
    const char* ligne;        // ":N:" expected in the message, or "" for none
};

class IniInvalide : public AvecReglages, public ::testing::WithParamInterface<CasIniInvalide> {
protected:
    // A folder bearing the file's name gives a path that exists but cannot be read as a file.
    std::string preparer() {
        if (GetParam().contenu.data() == nullptr) {
            fs::create_directories(m_dossier.chemin("helvo.ini"));
            return m_dossier.chemin("helvo.ini");
        }
        return m_dossier.ecrire("helvo.ini", std::string(GetParam().contenu));
    }
};

TEST_P(IniInvalide, LesValeursParDefautRestentEtLeMessageNommeFichierEtLigne) {
    std::string chemin = preparer();
    // Must be in place before the read, since the message is written to the debug stream during
    // it.
    DebugCapture capture;
    GestINIBase g(chemin);
    EXPECT_EQ(g.LireFichierINI("General", "ModeJDD", "Reel"), "Reel");
    std::string erreur;
    EXPECT_FALSE(g.verifier(erreur));
    EXPECT_NE(erreur.find(chemin), std::string::npos) << erreur;
    // Searching for an empty text succeeds at position 0, so the folder case passes without a line
    // number.
    EXPECT_NE(erreur.find(GetParam().ligne), std::string::npos) << erreur;
    EXPECT_TRUE(capture->contains("GestINIBase::LireFichierINI : " + erreur));
}

// Blank lines count: the line without an equals sign is the third. The sv suffix keeps the length
// of the whole literal, where a plain C string would stop at the zero byte.
INSTANTIATE_TEST_SUITE_P(
    Cas, IniInvalide,
    ::testing::Values(CasIniInvalide{"SectionNonFermee", "[General\nModeJDD=Simule\n", ":1:"},
                      CasIniInvalide{"LigneSansEgal", "[General]\n\nModeJDD Simule\n", ":3:"},
                      CasIniInvalide{"LigneTropLongue",
                                     "[General]\nModeJDD=Simule\nX=\n"
                                     "Y=xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx"
                                     "xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx"
                                     "xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx"
                                     "xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx\n",
                                     ":4:"},
                      CasIniInvalide{"OctetNul", "[General]\nModeJDD=Si\0mule\n"sv, ":2:"},
                      CasIniInvalide{"Dossier", std::string_view(), ""}),
    [](const auto& info) { return std::string(info.param.nom); });

// A missing file is not an error, unlike a folder in its place: both readers succeed and the
// defaults stay.
TEST_F(AvecReglages, FichierAbsentDonneLesValeursParDefaut) {
    std::string chemin = m_dossier.chemin("absent.ini");
    GestINIBase g(chemin);
    EXPECT_EQ(g.LireFichierINI("General", "ModeJDD", "Reel"), "Reel");
    std::string erreur;
    EXPECT_TRUE(g.verifier(erreur)) << erreur;

    ReglagesHote r;
    EXPECT_TRUE(r.lireFichier(chemin, erreur)) << erreur;
    ReglagesHote defaut;
    EXPECT_EQ(r.langue, "fr");
    EXPECT_EQ(r.ordreUnites, 0);
    EXPECT_EQ(r.racineWindows, "/");
    EXPECT_EQ(r.fichierJdd, "");
    EXPECT_EQ(r.fichierDebug, "");
    // Compared with a fresh object, so the test need not change when the default list does.
    EXPECT_EQ(r.satellites, defaut.satellites);
}

TEST_F(AvecReglages, HelvoIniRemplitLesReglages) {
    std::string chemin = m_dossier.ecrire("helvo.ini", "[Journal]\n"
                                                       "Fichier = c:\\com\\jdd.bin\n"
                                                       "[Bases]\n"
                                                       "Defauts = db/helvo.sqlite\n"
                                                       "FullCan = /opt/db/fullcan.sqlite\n"
                                                       "Thesau = c:\\db\\thesau.sqlite\n"
                                                       "Table = DEFAUTS_JDD\n"
                                                       "[Langue]\n"
                                                       "Langue = en\n"
                                                       "OrdreUnites = 1\n"
                                                       "Dictionnaires = /opt/phrases\n"
                                                       "[Fichiers]\n"
                                                       "Trace = /tmp/trace.json\n"
                                                       "Debug = /tmp/debug.log\n"
                                                       "DebugIni = c:\\debug.ini\n"
                                                       "RacineWindows = /srv/win\n"
                                                       "[FullCan]\n"
                                                       "Satellites = 07, 2c,8\n");
    ReglagesHote r;
    std::string erreur;
    ASSERT_TRUE(r.lireFichier(chemin, erreur)) << erreur;
    // RacineWindows comes after this key in the file, yet it applies here, so paths can only be
    // converted once the whole file has been read.
    EXPECT_EQ(r.fichierJdd, "/srv/win/com/jdd.bin");
    // A relative database path is taken from the folder of helvo.ini, not from the current
    // directory.
    EXPECT_EQ(r.baseDefauts, m_dossier.chemin("db/helvo.sqlite"));
    EXPECT_EQ(r.baseFullCan, "/opt/db/fullcan.sqlite");
    EXPECT_EQ(r.baseThesau, "/srv/win/db/thesau.sqlite");
    EXPECT_EQ(r.nomTable, "DEFAUTS_JDD");
    EXPECT_EQ(r.langue, "en");
    EXPECT_EQ(r.ordreUnites, 1);
    EXPECT_EQ(r.dossierPhrases, "/opt/phrases");
    EXPECT_EQ(r.fichierTrace, "/tmp/trace.json");
    EXPECT_EQ(r.fichierDebug, "/tmp/debug.log");
    EXPECT_EQ(r.fichierDebugIni, "/srv/win/debug.ini");
    EXPECT_EQ(r.racineWindows, "/srv/win");
    // Entries are trimmed, put in upper case and padded to two characters: " 2c" becomes "2C" and
    // "8" becomes "08".
    EXPECT_EQ(r.satellites, (std::vector<std::string>{"07", "2C", "08"}));
}

struct CasReglageInvalide {
    const char* nom;
    const char* contenu;
    const char* attendu; // part of the message after the file name
};

class ReglageInvalide : public AvecReglages,
                        public ::testing::WithParamInterface<CasReglageInvalide> {};

TEST_P(ReglageInvalide, EstRefuseSansToucherAuxReglages) {
    std::string chemin = m_dossier.ecrire("helvo.ini", GetParam().contenu);
    ReglagesHote r;
    r.fichierJdd = "avant";
    std::string erreur;
    EXPECT_FALSE(r.lireFichier(chemin, erreur));
    // A reverse search limited to position 0 succeeds only if the message begins with the path.
    EXPECT_EQ(erreur.rfind(chemin, 0), 0u) << erreur;
    EXPECT_NE(erreur.find(GetParam().attendu), std::string::npos) << erreur;
    EXPECT_EQ(r.fichierJdd, "avant");
    EXPECT_EQ(r.langue, "fr");
}

INSTANTIATE_TEST_SUITE_P(
    Cas, ReglageInvalide,
    ::testing::Values(
        CasReglageInvalide{"CleInconnue", "[Journal]\nFichier=x\nFichiers=y\n",
                           ":3: unknown setting \"Fichiers\" in section [Journal]"},
        CasReglageInvalide{"SectionInconnue", "[Journal]\nFichier=x\n[Bse]\nDefauts=y\n",
                           ":4: unknown setting \"Defauts\" in section [Bse]"},
        CasReglageInvalide{"CleHorsSection", "Fichier=x\n", ":1: unknown setting"},
        CasReglageInvalide{"OrdreNonNumerique", "[Langue]\nOrdreUnites=avant\n", ":2: OrdreUnites"},
        CasReglageInvalide{"LangueInvalide", "[Langue]\nLangue=../fr\n", ":2: bad language"},
        CasReglageInvalide{"SatelliteInvalide", "[FullCan]\nSatellites=07,XYZ\n", ":2: Satellites"},
        CasReglageInvalide{"SyntaxeAvantCleInconnue", "[Journal]\nFichier=x\n[oops\nFoo=1\n",
                           ":3: malformed line"},
        CasReglageInvalide{"CleInconnueAvantSyntaxe", "[Journal]\nFoo=1\n[oops\n",
                           ":2: unknown setting"}),
    [](const auto& info) { return std::string(info.param.nom); });

} // namespace
