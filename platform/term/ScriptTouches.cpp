/*
 * Turns a script text into one byte string per key. Characters go through a splitter, and each
 * finished item is trimmed, counted, then either looked up in the key table or, when it starts
 * with '@', opened as a file whose blocks go through the same splitter one level deeper. The
 * output list, the error text and the item count are shared by all levels, and the first failure
 * ends every level with false.
 */
#include <term/ScriptTouches.h>

#include <utilkit/FichierLecture.h>

#include <algorithm>
#include <cctype>

namespace {

struct NomTouche {
    const char* nom;
    const char* octets;
};

// The order here is the order in which nomsConnus() lists the names. The digits are absent because
// octets() answers them before it searches.
constexpr NomTouche kTouches[] = {
    {"F1", "\x1bOP"},    {"F2", "\x1bOQ"},      {"F3", "\x1bOR"},   {"F4", "\x1bOS"},
    {"F6", "\x1b[17~"},  {"F7", "\x1b[18~"},    {"F8", "\x1b[19~"}, {"F9", "\x1b[20~"},
    {"Enter", "\r"},     {"Up", "\x1b[A"},      {"Down", "\x1b[B"}, {"PgUp", "\x1b[5~"},
    {"PgDn", "\x1b[6~"}, {"Home", "\x1b[H"},    {"End", "\x1b[F"},  {"Left", "\x1b[D"},
    {"Right", "\x1b[C"}, {"Backspace", "\x7f"}, {"Esc", "\x1b"},
};

std::string minuscules(std::string_view s) {
    std::string r(s);
    // Taken as unsigned char because tolower is undefined for negative values, which bytes above
    // 127 can be in a plain char.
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

// The longest item worth gathering: "@" and a path of PATH_MAX bytes. A longer run without a
// separator is no key name and no file, and would otherwise be held whole in memory.
constexpr std::size_t kLongueurElementMax = 1 + 4096;

// Reads a script and the files it names, item by item: a file is read in blocks, never whole,
// and every item (a key, or a file named with "@") counts towards ScriptTouches::kElementsMax,
// so that neither a huge file nor files naming each other many times over can exhaust the
// memory or the time of a run.
class Lecteur {
public:
    Lecteur(std::vector<std::string>& sortie, std::string& erreur)
        : m_sortie(sortie), m_erreur(erreur) {}

    bool lireTexte(std::string_view script) {
        Decoupe d;
        return avancer(d, script, 0, false) && finir(d, 0);
    }

private:
    // What is left over from one block to the next.
    struct Decoupe {
        // An item or a comment cut by the end of a block goes on in the next one: "Pg" at the end
        // of one block and "Dn" at the start of the next still make PgDn.
        std::string element;
        bool commentaire = false;
    };

    // Blanks separate items and '#' starts a comment in a file only. In the script text both stay
    // in the item, so " F1 , F3" gives two keys after trimming, but "F1 F3" is one unknown name.
    bool avancer(Decoupe& d, std::string_view morceau, int profondeur, bool fichier) {
        for (char c : morceau) {
            if (fichier && d.commentaire) {
                if (c == '\n')
                    d.commentaire = false;
                continue;
            }
            bool separateur = c == ',' || (fichier && std::isspace(static_cast<unsigned char>(c)));
            // The '#' also closes the item before it: "F1#start" in a file still gives F1.
            if (fichier && c == '#') {
                d.commentaire = true;
                separateur = true;
            }
            if (separateur) {
                if (!lireElement(d.element, profondeur))
                    return false;
                d.element.clear();
            } else if (d.element.size() < kLongueurElementMax) {
                d.element += c;
            } else {
                m_erreur = "key script: an item longer than " +
                           std::to_string(kLongueurElementMax) + " characters, starting '" +
                           d.element.substr(0, 20) + "...'";
                return false;
            }
        }
        return true;
    }

    // The last item has no separator after it and is still waiting in d.element. An empty one, as
    // after a trailing comma, adds nothing.
    bool finir(Decoupe& d, int profondeur) { return lireElement(d.element, profondeur); }

    // A single Lecteur reads the script and the files it names, so a file named twice counts its
    // items twice. Empty items never get here.
    bool compter() {
        if (++m_elements <= ScriptTouches::kElementsMax)
            return true;
        m_erreur = "key script: more than " + std::to_string(ScriptTouches::kElementsMax) +
                   " keys and @ files";
        return false;
    }

    bool lireElement(std::string_view element, int profondeur) {
        element = sansBlancs(element);
        if (element.empty())
            return true;
        if (!compter())
            return false;
        // A path keeps its case and, in the script text, its inner blanks; inside a file a blank
        // would already have ended it.
        if (element.front() == '@')
            return lireFichier(std::string(element.substr(1)), profondeur);
        auto octets = ScriptTouches::octets(element);
        if (!octets) {
            m_erreur = "unknown key name in the key script: '" + std::string(element) +
                       "' (known names: " + ScriptTouches::nomsConnus() + ")";
            return false;
        }
        m_sortie.push_back(*octets);
        return true;
    }

    bool lireFichier(const std::string& chemin, int profondeur) {
        // The script text is level 0 and the content of a file it names level 1. With a limit of
        // 8, a file that names itself is opened eight times, one inside the other, and the ninth
        // is refused.
        if (profondeur >= ScriptTouches::kProfondeurMax) {
            m_erreur = "key script: files named inside each other too deeply at '@" + chemin + "'";
            return false;
        }
        FichierLecture fichier(chemin);
        if (!fichier.ouvert()) {
            m_erreur = "key script: cannot read the file '" + chemin + "': it " + fichier.raison();
            return false;
        }
        // Each file has its own leftover, so its last item cannot join with the text that follows
        // its name in the file above.
        Decoupe d;
        char tampon[16 * 1024];
        for (;;) {
            long lu = fichier.lire(tampon, sizeof tampon);
            if (lu < 0) {
                m_erreur = "key script: cannot read the file '" + chemin + "'";
                return false;
            }
            if (lu == 0)
                break;
            if (!avancer(d, std::string_view(tampon, static_cast<std::size_t>(lu)), profondeur + 1,
                         true))
                return false;
        }
        return finir(d, profondeur + 1);
    }

    std::vector<std::string>& m_sortie;
    std::string& m_erreur;
    std::size_t m_elements = 0;
};

} // namespace

bool ScriptTouches::lire(std::string_view script, std::vector<std::string>& octetsParTouche,
                         std::string& erreur) {
    // Gathered apart, so that a script that fails halfway leaves octetsParTouche as it was.
    std::vector<std::string> lus;
    if (!Lecteur(lus, erreur).lireTexte(script))
        return false;
    octetsParTouche = std::move(lus);
    return true;
}

std::optional<std::string> ScriptTouches::octets(std::string_view nom) {
    if (nom.size() == 1 && nom[0] >= '0' && nom[0] <= '9')
        return std::string(nom);
    // Both sides are lowered before comparing, so "pgup" finds "PgUp".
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
