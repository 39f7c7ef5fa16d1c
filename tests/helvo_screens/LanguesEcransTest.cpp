// Every screen of both samples in one language holds no word that only the other language's
// dictionaries use: no French left on the English screens, and the reverse. English screens
// have no blank before a colon either.
#include "LancerHelvo.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

// A letter of the scripts the dictionaries use: ASCII letters and the accented Latin ones.
bool lettre(char32_t c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
           (c >= 0xC0 && c <= 0x17F && c != 0xD7 && c != 0xF7);
}

// A character that cuts a word on a screen: the ellipsis of a text cut short and the lines of a
// box drawn over the screen. A word that touches one is a piece and is not looked at.
bool coupure(char32_t c) {
    return c == 0x2026 || (c >= 0x2500 && c <= 0x257F);
}

// The words of a text, in lower case (ASCII letters only: enough to compare).
std::set<std::string> mots(const std::string& texte) {
    std::set<std::string> resultat;
    std::string mot;
    int lettres = 0;
    bool coupe = false;
    auto finir = [&](bool coupeApres) {
        if (lettres >= 2 && !coupe && !coupeApres)
            resultat.insert(mot);
        mot.clear();
        lettres = 0;
    };
    for (std::size_t i = 0; i < texte.size();) {
        const unsigned char o = static_cast<unsigned char>(texte[i]);
        const std::size_t n = o < 0x80 ? 1 : (o >> 5) == 6 ? 2 : (o >> 4) == 14 ? 3 : 4;
        char32_t c = n == 1 ? o : o & (0x3F >> (n - 1));
        for (std::size_t k = 1; k < n && i + k < texte.size(); ++k)
            c = (c << 6) | (static_cast<unsigned char>(texte[i + k]) & 0x3F);
        if (lettre(c)) {
            std::string s = texte.substr(i, n);
            if (n == 1)
                s[0] = static_cast<char>(std::tolower(o));
            mot += s;
            ++lettres;
        } else {
            finir(coupure(c));
            coupe = coupure(c);
        }
        i += n;
    }
    finir(false);
    return resultat;
}

// The words of every phrase of a language's dictionaries.
std::set<std::string> motsDeLaLangue(const std::string& langue) {
    std::set<std::string> tous;
    for (const auto& f :
         fs::directory_iterator(fs::path(HELVO_SOURCE_DIR) / "data/phrases" / langue)) {
        std::istringstream lignes(lireTout(f.path()));
        for (std::string ligne; std::getline(lignes, ligne);) {
            if (ligne.empty() || ligne[0] == '#')
                continue;
            const std::size_t tab = ligne.find('\t');
            if (tab != std::string::npos)
                tous.merge(mots(ligne.substr(tab + 1)));
        }
    }
    return tous;
}

struct Parcours {
    const char* reglages;
    const char* touches;
    const char* journal = nullptr;
};

// Between them, every screen of the two samples, the help box on several.
const Parcours kParcours[] = {
    {"helvo.ini", "Down,Up,F2"},
    {"helvo.ini", "Enter,F2"},
    {"helvo.ini", "Enter,Down,F6,F2"},
    {"helvo.ini", "Down,Enter,F6"},
    {"helvo.ini", "Enter,F1,Enter,F1,F2"},
    {"helvo.ini", "Enter,F1,Down,Enter,Enter,Enter,Down,Enter,F2"},
    // A log name made of no word of either language: the notification shows it.
    {"helvo.ini", "Down,F2", "q.bin"},
    {"helvo-fullcan.ini", "Enter,F2"},
    {"helvo-fullcan.ini", "Enter,F6,F6"},
    {"helvo-fullcan.ini", "Enter,F6,F2"},
    {"helvo-fullcan.ini", "Down,Enter,Down,Down,F6,F2"},
    {"helvo-fullcan.ini", "Down,Enter,F2"},
};

class LanguesEcrans : public ::testing::Test {
protected:
    void SetUp() override {
        m_dossier =
            fs::path(::testing::TempDir()) / ("helvo_langues_" + std::to_string(::getpid()));
        fs::remove_all(m_dossier);
        fs::create_directories(m_dossier);
    }
    void TearDown() override { fs::remove_all(m_dossier); }

    // Every screen of the run, as the program wrote them.
    std::vector<std::string> ecrans(const Parcours& p, const std::string& langue, int n) {
        const fs::path dossier = m_dossier / (langue + std::to_string(n));
        std::vector<std::string> args{"--config",  std::string(HELVO_BINARY_DIR) + "/" + p.reglages,
                                      "--lang",    langue,
                                      "--keys",    p.touches,
                                      "--screens", dossier.string()};
        if (p.journal)
            args.push_back(p.journal);
        const ResultatProgramme r = lancerProgramme(HELVO_BIN, m_dossier, args, m_dossier,
                                                    {{"HELVO_CONFIG", std::nullopt}});
        EXPECT_EQ(r.code, 0) << p.touches << r.erreurs;
        std::vector<std::string> textes;
        for (const auto& e : fs::directory_iterator(dossier))
            textes.push_back(lireTout(e.path()));
        return textes;
    }

    fs::path m_dossier;
};

TEST_F(LanguesEcrans, AucunMotDeLAutreLangue) {
    const std::set<std::string> fr = motsDeLaLangue("fr");
    const std::set<std::string> en = motsDeLaLangue("en");
    struct Sens {
        const char* langue;
        const std::set<std::string>& siens;
        const std::set<std::string>& autres;
    };
    for (const Sens& s : {Sens{"en", en, fr}, Sens{"fr", fr, en}}) {
        std::set<std::string> etrangers;
        for (const std::string& m : s.autres)
            if (!s.siens.count(m))
                etrangers.insert(m);
        int n = 0;
        for (const Parcours& p : kParcours) {
            for (const std::string& ecran : ecrans(p, s.langue, n++)) {
                // The first line holds the host's zones and the log's file name.
                const std::string texte = ecran.substr(ecran.find('\n') + 1);
                std::string trouves;
                for (const std::string& m : mots(texte))
                    if (etrangers.count(m))
                        trouves += " " + m;
                // French typography: a blank before the colon that follows a code.
                if (std::string(s.langue) == "en" && texte.find(") : ") != std::string::npos)
                    trouves += " \") : \"";
                EXPECT_TRUE(trouves.empty())
                    << s.langue << ", keys " << p.touches << ":" << trouves << "\n"
                    << ecran;
            }
        }
    }
}

} // namespace
