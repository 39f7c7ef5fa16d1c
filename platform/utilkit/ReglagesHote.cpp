/*
 * Reads the host settings file into the one shared ReglagesHote object. lireFichier() works on a
 * copy: a handler given to LecteurINI checks each value and stores it there, then the paths read
 * are turned into local ones, and the copy replaces the live settings only at the end. A file with
 * an error therefore changes nothing, and settings that the file does not name keep their values.
 */
#include <utilkit/ReglagesHote.h>

#include <utilkit/CheminLocal.h>
#include <utilkit/LecteurINI.h>

#include <cctype>
#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <string_view>

namespace {

// The cast matters: std::tolower is undefined for a negative char, which a byte above 0x7F can be.
std::string minuscules(std::string s) {
    for (char& c : s)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// The whole text must be the number: "12ms" stops at "m" and is refused, as are "+5", an empty
// text and a value too large for an int. valeur may already be changed when the result is false
// ("12ms" leaves 12 in it).
bool lireEntier(const std::string& texte, int& valeur) {
    const char* fin = texte.data() + texte.size();
    auto [p, ec] = std::from_chars(texte.data(), fin, valeur);
    return ec == std::errc() && p == fin;
}

// Normalises each code to two upper-case hexadecimal digits: "1, a0" gives "01" and "A0". A blank
// text is an empty list, but an empty piece among others ("1,,2" or "1,") refuses the whole text.
// On a refusal, codes may hold the pieces read before the bad one.
bool lireSatellites(const std::string& texte, std::vector<std::string>& codes) {
    codes.clear();
    std::size_t debut = 0;
    // The test is <= so that the empty piece after a last comma is still seen: for "1,", debut
    // reaches 2, the size, and that piece is refused. After the last piece debut is size + 1,
    // which ends the loop.
    while (debut <= texte.size()) {
        std::size_t virgule = texte.find(',', debut);
        if (virgule == std::string::npos)
            virgule = texte.size();
        std::string code = texte.substr(debut, virgule - debut);
        code.erase(0, code.find_first_not_of(" \t"));
        code.erase(code.find_last_not_of(" \t") + 1);
        if (code.empty() && texte.find_first_not_of(" \t") == std::string::npos)
            return true; // an empty list
        if (code.empty() || code.size() > 2)
            return false;
        for (char& c : code) {
            if (!std::isxdigit(static_cast<unsigned char>(c)))
                return false;
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        }
        if (code.size() == 1)
            code.insert(code.begin(), '0');
        codes.push_back(code);
        debut = virgule + 1;
    }
    return true;
}

// Letters, digits, "_" and "-" only, so a value with a dot, a slash or a blank is refused.
bool estNomDeLangue(const std::string& s) {
    if (s.empty())
        return false;
    for (char c : s)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_' && c != '-')
            return false;
    return true;
}

} // namespace

// The first variable that is set and not empty decides alone, in the usual locale order: LC_ALL=C
// gives "en" even with LANG=fr_FR.UTF-8. With none of them set, the answer is "fr".
std::string ReglagesHote::langueEnvironnement() {
    for (const char* nom : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* valeur = std::getenv(nom);
        if (valeur == nullptr || *valeur == '\0')
            continue;
        return std::string_view(valeur).substr(0, 2) == "fr" ? "fr" : "en";
    }
    return "fr";
}

ReglagesHote& ReglagesHote::instance() {
    static ReglagesHote reglages;
    return reglages;
}

bool ReglagesHote::lireFichier(const std::string& chemin, std::string& erreur) {
    ReglagesHote lus = *this;
    // The path settings read from the file, mapped once the whole file is read (the root may
    // come after them).
    std::map<std::string, std::string ReglagesHote::*> chemins{
        {"journal\nfichier", &ReglagesHote::fichierJdd},
        {"journal\nprecedent", &ReglagesHote::fichierPrecedent},
        {"bases\ndefauts", &ReglagesHote::baseDefauts},
        {"bases\nfullcan", &ReglagesHote::baseFullCan},
        {"bases\nthesau", &ReglagesHote::baseThesau},
        {"langue\ndictionnaires", &ReglagesHote::dossierPhrases},
        {"fichiers\ntrace", &ReglagesHote::fichierTrace},
        {"fichiers\ndebug", &ReglagesHote::fichierDebug},
        {"fichiers\ndebugini", &ReglagesHote::fichierDebugIni},
    };
    // Only the paths found in this file are listed: one that was set earlier must not be moved to
    // this file's folder.
    std::vector<std::string ReglagesHote::*> aRelocaliser;
    bool racineLue = false;

    auto traiter = [&](const std::string& section, const std::string& cle,
                       const std::string& valeur, int, std::string& message) {
        // Section and key are joined by a line feed, which cannot occur within a line of the file,
        // so two different pairs cannot give the same key.
        std::string k = minuscules(section) + '\n' + minuscules(cle);
        if (auto it = chemins.find(k); it != chemins.end()) {
            lus.*(it->second) = valeur;
            aRelocaliser.push_back(it->second);
            return true;
        }
        if (k == "bases\ntable") {
            lus.nomTable = valeur;
            return true;
        }
        if (k == "bases\nattenteverrou") {
            // Values go straight into the copy, even one refused here; the refusal makes the whole
            // read fail and the copy is dropped.
            if (!lireEntier(valeur, lus.attenteVerrou) || lus.attenteVerrou < 0) {
                message =
                    "AttenteVerrou must be a whole number of milliseconds, not \"" + valeur + "\"";
                return false;
            }
            return true;
        }
        if (k == "fichiers\nracinewindows") {
            lus.racineWindows = valeur;
            racineLue = true;
            return true;
        }
        if (k == "langue\nlangue") {
            if (!estNomDeLangue(valeur)) {
                message = "bad language \"" + valeur + "\" (expected a name such as fr or en)";
                return false;
            }
            lus.langue = valeur;
            lus.langueLue = true;
            return true;
        }
        if (k == "langue\nordreunites") {
            if (!lireEntier(valeur, lus.ordreUnites)) {
                message = "OrdreUnites must be a whole number (1: unit before the number), not \"" +
                          valeur + "\"";
                return false;
            }
            return true;
        }
        if (k == "fichiers\ntracesgardees") {
            if (!lireEntier(valeur, lus.tracesGardees) || lus.tracesGardees < 0) {
                message = "TracesGardees must be a whole number of traces to keep (0: all), "
                          "not \"" +
                          valeur + "\"";
                return false;
            }
            return true;
        }
        if (k == "fullcan\nactif") {
            int actif = 0;
            if (!lireEntier(valeur, actif) || (actif != 0 && actif != 1)) {
                message = "Actif must be 0 or 1, not \"" + valeur + "\"";
                return false;
            }
            lus.fullCAN = actif == 1;
            return true;
        }
        if (k == "fullcan\nvehicule") {
            lus.nomVehicule = valeur;
            return true;
        }
        if (k == "fullcan\nassociation") {
            lus.assoc = valeur;
            return true;
        }
        if (k == "fullcan\nsatellites") {
            if (!lireSatellites(valeur, lus.satellites)) {
                message = "Satellites must be unit codes in hexadecimal separated by commas, "
                          "not \"" +
                          valeur + "\"";
                return false;
            }
            return true;
        }
        // A misspelt key is an error, not something to skip.
        message = "unknown setting \"" + cle + "\" in section [" + section + "]";
        return false;
    };

    switch (LecteurINI::lire(chemin, traiter, erreur)) {
    // No file is no failure: the settings stay as they were.
    case LecteurINI::Resultat::Absent:
        return true;
    case LecteurINI::Resultat::Erreur:
        return false;
    case LecteurINI::Resultat::Lu:
        break;
    }

    namespace fs = std::filesystem;
    fs::path dossier = fs::path(chemin).parent_path();
    // A relative path is taken from the folder of the settings file, not from the working
    // directory: "data/x.db" in /etc/app/h.ini becomes /etc/app/data/x.db. An empty path stays
    // empty, and when the settings file is named without a folder the path stays relative.
    auto ancrer = [&dossier](const std::string& p) {
        if (p.empty() || fs::path(p).is_absolute() || dossier.empty())
            return p;
        return (dossier / p).lexically_normal().string();
    };
    // The root comes first, since the paths below are built on it. With the root "win" in
    // /etc/app/h.ini, it becomes /etc/app/win, and "c:\tmp\x.bin" then gives
    // /etc/app/win/tmp/x.bin, already absolute, which ancrer leaves alone.
    if (racineLue)
        lus.racineWindows = ancrer(cheminLocal(lus.racineWindows, "/"));
    for (auto membre : aRelocaliser)
        lus.*membre = ancrer(cheminLocal(lus.*membre, lus.racineWindows));
    *this = std::move(lus);
    return true;
}
