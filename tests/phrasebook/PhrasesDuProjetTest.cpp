// The project's own dictionaries: every language loads, holds the same phrases, and holds every
// phrase that the sources and the sample databases refer to.
#include <phrasebook/DictionnairePhrases.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>

namespace fs = std::filesystem;

namespace {

const fs::path kSources = HELVO_SOURCE_DIR;
// Must stay below kSources, as constants in one file are initialised in the order they are
// written.
const fs::path kPhrases = kSources / "data" / "phrases";

// Each subfolder name is taken as a language. The sort gives a stable order, which
// directory_iterator does not promise.
std::vector<std::string> langues() {
    std::vector<std::string> l;
    for (const auto& e : fs::directory_iterator(kPhrases))
        if (e.is_directory())
            l.push_back(e.path().filename().string());
    std::sort(l.begin(), l.end());
    return l;
}

// A language that fails to load is reported but does not stop the others. It stays in the map, so
// the tests that walk the map still visit it.
std::map<std::string, DictionnairePhrases> chargerToutes() {
    std::map<std::string, DictionnairePhrases> toutes;
    for (const auto& l : langues()) {
        std::string erreur;
        EXPECT_TRUE(toutes[l].charger(kPhrases.string(), l, erreur)) << erreur;
    }
    return toutes;
}

// The place is kept as a path relative to the source folder and a line number, for the failure
// message.
struct Reference {
    long numero;
    std::string dictionnaire;
    std::string ou;
};

// The cast matters for accented bytes: toupper is undefined for a negative char.
std::string majuscules(std::string s) {
    for (char& c : s)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

// Adds a reference for each match of each pattern. A pattern must capture the number first and the
// dictionary second. Matching works on one line at a time, so a call is found only when its name,
// number and dictionary stand on the same line.
void chercherReferences(const fs::path& fichier, const std::vector<std::regex>& formes,
                        std::vector<Reference>& refs) {
    std::ifstream in(fichier);
    std::string ligne;
    int n = 0;
    while (std::getline(in, ligne)) {
        ++n;
        for (const auto& forme : formes) {
            // One line can cite several phrases: "@P2617-thesau@\\t@P482-diagph" gives 2617 of
            // THESAU and 482 of DIAGPH. The default-built iterator marks the end.
            for (std::sregex_iterator it(ligne.begin(), ligne.end(), forme), fin; it != fin; ++it)
                refs.push_back(
                    {std::stol((*it)[1]), majuscules((*it)[2]),
                     fs::relative(fichier, kSources).string() + ":" + std::to_string(n)});
        }
    }
}

TEST(PhrasesDuProjet, LeFrancaisEtLAnglaisSeChargent) {
    auto toutes = chargerToutes();
    // Stops here if a language is absent, because operator[] below would quietly add an empty
    // dictionary and the lookup result would be dereferenced.
    ASSERT_TRUE(toutes.count("fr"));
    ASSERT_TRUE(toutes.count("en"));
    EXPECT_EQ(*toutes["fr"].chercher(3126, "DIAGPH"), "Tension batterie");
    EXPECT_EQ(*toutes["en"].chercher(3126, "DIAGPH"), "Battery voltage");
    EXPECT_EQ(*toutes["en"].chercher(8874, "DIAGPH"), "Not available");
}

TEST(PhrasesDuProjet, ChaqueLangueTientLesMemesPhrases) {
    auto toutes = chargerToutes();
    for (const auto& [langue, d] : toutes) {
        for (const char* nom : DictionnairePhrases::kNoms) {
            // Each language's numbers are looked up in all the languages, so a phrase missing on
            // either side is found whichever language is visited first.
            for (long numero : d.numeros(nom)) {
                for (const auto& [autre, d2] : toutes)
                    EXPECT_NE(d2.chercher(numero, nom), nullptr)
                        << nom << " " << numero << " is in " << langue << ", not in " << autre;
            }
        }
    }
}

TEST(PhrasesDuProjet, LaPhrase15456DeThesauALesDeuxEtoiles) {
    for (auto& [langue, d] : chargerToutes()) {
        const std::string* t = d.chercher(15456, "THESAU");
        ASSERT_NE(t, nullptr) << langue;
        // CSentenceExpander::replaceStar fills one star per call, so a translation with one star
        // would lose the second value.
        EXPECT_EQ(std::count(t->begin(), t->end(), '*'), 2) << langue << ": " << *t;
    }
}

TEST(PhrasesDuProjet, ChaquePhraseCiteeExisteDansChaqueLangue) {
    const std::string dico = "([A-Za-z]+)";
    // The first pattern finds display codes inside text, the other three find calls with literal
    // arguments, such as CThesauRes(3126L, "DIAGPH"). The display code pattern must stay first,
    // since the SQL scan below picks it by index.
    std::vector<std::regex> formesCode{
        std::regex("@P([0-9]+)-" + dico),
        std::regex(R"(CThesauRes\(\s*([0-9]+)L?\s*,\s*")" + dico + "\""),
        std::regex(R"(GetDicoMapPhrase\(\s*([0-9]+)L?\s*,\s*")" + dico + "\""),
        std::regex(R"(concatCode\(\s*([0-9]+)L?\s*,\s*")" + dico + "\""),
    };
    std::vector<Reference> refs;
    for (const char* dossier : {"src", "platform", "apps"}) {
        // A recursive iterator throws on a folder that does not exist, so absent ones are skipped.
        if (!fs::exists(kSources / dossier))
            continue;
        for (const auto& e : fs::recursive_directory_iterator(kSources / dossier)) {
            auto ext = e.path().extension();
            if (e.is_regular_file() && (ext == ".cpp" || ext == ".h"))
                chercherReferences(e.path(), formesCode, refs);
        }
    }
    if (fs::exists(kSources / "data" / "db")) {
        for (const auto& e : fs::recursive_directory_iterator(kSources / "data" / "db"))
            if (e.is_regular_file() && e.path().extension() == ".sql")
                chercherReferences(e.path(), {formesCode[0]}, refs);
    }
    // With folders skipped or patterns that no longer match, the loop below would have nothing to
    // check and the test would pass for no reason.
    ASSERT_FALSE(refs.empty());

    auto toutes = chargerToutes();
    for (const auto& ref : refs) {
        for (const auto& [langue, d] : toutes)
            EXPECT_NE(d.chercher(ref.numero, ref.dictionnaire), nullptr)
                << ref.ou << ": phrase " << ref.numero << " of " << ref.dictionnaire
                << " is missing in " << langue;
    }
}

// The named phrases of phrasebook/Phrases.h: each exists in every language (a name ending in
// _SYNTX or _THESAU is of that dictionary).
TEST(PhrasesDuProjet, ChaquePhraseNommeeExisteDansChaqueLangue) {
    std::ifstream entree(kSources / "platform" / "phrasebook" / "Phrases.h");
    ASSERT_TRUE(entree) << "platform/phrasebook/Phrases.h";
    const std::regex forme(R"(inline constexpr long (\w+) = ([0-9]+);)");
    auto toutes = chargerToutes();
    int noms = 0;
    std::string ligne;
    while (std::getline(entree, ligne)) {
        std::smatch m;
        if (!std::regex_search(ligne, m, forme))
            continue;
        ++noms;
        const std::string nom = m[1];
        const std::string dico = nom.ends_with("_SYNTX")    ? "SYNTX"
                                 : nom.ends_with("_THESAU") ? "THESAU"
                                                            : "DIAGPH";
        for (const auto& [langue, d] : toutes)
            EXPECT_NE(d.chercher(std::stol(m[2]), dico), nullptr)
                << nom << " (" << dico << " " << m[2] << ") is missing in " << langue;
    }
    EXPECT_GT(noms, 100);
}

// The code names the phrases it shows: a number written in a call that reads a phrase would
// escape the check above.
TEST(PhrasesDuProjet, LeCodeNommeSesPhrases) {
    const std::regex appel(R"((textePhrase|CThesauRes|GetDicoMapPhrase|concatCode)\(\s*[0-9])");
    for (const char* dossier : {"src", "platform", "apps"}) {
        for (const auto& e : fs::recursive_directory_iterator(kSources / dossier)) {
            auto ext = e.path().extension();
            if (!e.is_regular_file() || (ext != ".cpp" && ext != ".h"))
                continue;
            std::ifstream f(e.path());
            std::string ligne;
            for (int n = 1; std::getline(f, ligne); ++n)
                EXPECT_FALSE(std::regex_search(ligne, appel))
                    << fs::relative(e.path(), kSources).string() << ":" << n << ": " << ligne;
        }
    }
}

} // namespace
