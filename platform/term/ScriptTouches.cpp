#include <term/ScriptTouches.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <sstream>

namespace {

struct NomTouche {
    const char* nom;
    const char* octets;
};

constexpr NomTouche kTouches[] = {
    {"F1", "\x1bOP"},      {"F3", "\x1bOR"},   {"F4", "\x1bOS"},    {"F6", "\x1b[17~"},
    {"F7", "\x1b[18~"},    {"F8", "\x1b[19~"}, {"F9", "\x1b[20~"},  {"Enter", "\r"},
    {"Up", "\x1b[A"},      {"Down", "\x1b[B"}, {"PgUp", "\x1b[5~"}, {"PgDn", "\x1b[6~"},
    {"Home", "\x1b[H"},    {"End", "\x1b[F"},  {"Left", "\x1b[D"},  {"Right", "\x1b[C"},
    {"Backspace", "\x7f"}, {"Esc", "\x1b"},
};

constexpr int kProfondeurMax = 8;

std::string minuscules(std::string_view s) {
    std::string r(s);
    std::transform(r.begin(), r.end(), r.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return r;
}

std::string_view sansBlancs(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front())))
        s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back())))
        s.remove_suffix(1);
    return s;
}

bool lireElements(std::string_view script, std::vector<std::string>& sortie, std::string& erreur,
                  int profondeur, bool fichier);

bool lireElement(std::string_view element, std::vector<std::string>& sortie, std::string& erreur,
                 int profondeur) {
    element = sansBlancs(element);
    if (element.empty())
        return true;
    if (element.front() == '@') {
        std::string chemin(element.substr(1));
        if (profondeur >= kProfondeurMax) {
            erreur = "key script: files named inside each other too deeply at '@" + chemin + "'";
            return false;
        }
        std::ifstream f(chemin, std::ios::binary);
        if (!f) {
            erreur = "key script: cannot read the file '" + chemin + "'";
            return false;
        }
        std::ostringstream contenu;
        contenu << f.rdbuf();
        return lireElements(contenu.str(), sortie, erreur, profondeur + 1, true);
    }
    auto octets = ScriptTouches::octets(element);
    if (!octets) {
        erreur = "unknown key name in the key script: '" + std::string(element) +
                 "' (known names: " + ScriptTouches::nomsConnus() + ")";
        return false;
    }
    sortie.push_back(*octets);
    return true;
}

bool lireElements(std::string_view script, std::vector<std::string>& sortie, std::string& erreur,
                  int profondeur, bool fichier) {
    std::string element;
    bool commentaire = false;
    for (char c : script) {
        if (fichier && commentaire) {
            if (c == '\n')
                commentaire = false;
            continue;
        }
        bool separateur = c == ',' || (fichier && std::isspace(static_cast<unsigned char>(c)));
        if (fichier && c == '#') {
            commentaire = true;
            separateur = true;
        }
        if (separateur) {
            if (!lireElement(element, sortie, erreur, profondeur))
                return false;
            element.clear();
        } else {
            element += c;
        }
    }
    return lireElement(element, sortie, erreur, profondeur);
}

} // namespace

bool ScriptTouches::lire(std::string_view script, std::vector<std::string>& octetsParTouche,
                         std::string& erreur) {
    std::vector<std::string> lus;
    if (!lireElements(script, lus, erreur, 0, false))
        return false;
    octetsParTouche = std::move(lus);
    return true;
}

std::optional<std::string> ScriptTouches::octets(std::string_view nom) {
    if (nom.size() == 1 && nom[0] >= '0' && nom[0] <= '9')
        return std::string(nom);
    std::string cherche = minuscules(nom);
    for (const NomTouche& t : kTouches)
        if (minuscules(t.nom) == cherche)
            return std::string(t.octets);
    return std::nullopt;
}

std::string ScriptTouches::nomsConnus() {
    std::string s;
    for (const NomTouche& t : kTouches) {
        s += t.nom;
        s += ", ";
    }
    return s + "0 to 9";
}
