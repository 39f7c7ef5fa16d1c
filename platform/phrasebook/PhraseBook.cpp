/*
 * Holds the process-wide phrase dictionaries and turns phrase numbers and display codes into the
 * text shown. The lookups go through one shared state, guarded by a mutex, which loads the
 * dictionaries from the host settings on first use unless chargerDictionnaires has already
 * installed some. rendreCodeAffichage cuts a code string into pieces, resolves phrase references
 * through textePhrase, and joins the pieces. The mutex is not recursive, so functions that take it
 * must not be called by code that already holds it.
 */
#include <phrasebook/PhraseBook.h>

#include <phrasebook/DictionnairePhrases.h>

#include <debugout/DebugStream.h>
#include <utilkit/ReglagesHote.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <ostream>
#include <unordered_map>
#include <vector>

#ifndef HELVO_PHRASEBOOK_DEFAULT_DIR
// A relative path, resolved against the working directory, used when the build defines no other
// folder.
#define HELVO_PHRASEBOOK_DEFAULT_DIR "data/phrases"
#endif

namespace {

// The mutex guards both other members. They are reset together, because a reload ends the life of
// phrase pointers and marker pointers alike.
struct EtatPhrases {
    std::mutex mutex;
    std::unique_ptr<DictionnairePhrases> dictionnaires; // null until first use
    // Markers handed out by GetDicoMapPhrase, kept so that the pointers stay valid.
    std::unordered_map<std::string, std::string> marqueurs;
};

EtatPhrases& etat() {
    static EtatPhrases* e = new EtatPhrases; // never destroyed: texts may be asked for at exit
    return *e;
}

// Loads from the host settings when nothing is loaded yet. Called with the lock held.
const DictionnairePhrases& dictionnairesCourants(EtatPhrases& e) {
    if (!e.dictionnaires) {
        const ReglagesHote& r = ReglagesHote::instance();
        std::string dossier =
            r.dossierPhrases.empty() ? dossierPhrasesParDefaut() : r.dossierPhrases;
        auto d = std::make_unique<DictionnairePhrases>();
        std::string erreur;
        if (!d->charger(dossier, r.langue, erreur)) {
            // Reported once: every phrase then shows its marker.
            DebugStream::acqFlux() << "PhraseBook::charger : " << erreur << std::endl;
            std::fprintf(stderr, "helvo: %s\n", erreur.c_str());
        }
        // Stored even when loading failed: the empty object stops later lookups from reading the
        // files and reporting the error again, until a reload or oublierDictionnaires.
        e.dictionnaires = std::move(d);
    }
    return *e.dictionnaires;
}

bool estChiffre(char c) {
    return c >= '0' && c <= '9';
}
bool estCaractereNom(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

// True when a display code starts at position i ("@P" and a digit, "@T", "@\n", "@\t", "@\*",
// or "@*", the form the variable formats write before a number).
bool debutCode(const std::string& s, std::size_t i) {
    if (i + 1 >= s.size() || s[i] != '@')
        return false;
    char c = s[i + 1];
    if (c == 'T' || c == '*')
        return true;
    if (c == 'P')
        return i + 2 < s.size() && estChiffre(s[i + 2]);
    if (c == '\\')
        return i + 2 < s.size() && (s[i + 2] == 'n' || s[i + 2] == 't' || s[i + 2] == '*');
    return false;
}

// Position of the next display code at or after i, or the end of the text.
std::size_t codeSuivant(const std::string& s, std::size_t i) {
    // An "@" that starts no code is passed over: in "a@b@Tc" the one at 1 is rejected and the
    // result is 3.
    for (std::size_t k = s.find('@', i); k != std::string::npos; k = s.find('@', k + 1)) {
        if (debutCode(s, k))
            return k;
    }
    return s.size();
}

// A piece of the rendered text. Pieces stay separate until the end so that a number can still be
// combined with the unit before it.
struct Morceau {
    std::string texte;
    bool porteUnite; // the text of a code, which a following "@\*" may take as unit
};

} // namespace

PHRASEBOOK_GlobalExternalData& PHRASEBOOK_GlobalExternalData::gObj() {
    static PHRASEBOOK_GlobalExternalData donnees;
    return donnees;
}

std::string dossierPhrasesParDefaut() {
    // A variable that is set but empty counts as unset.
    if (const char* data = std::getenv("HELVO_DATA_DIR"); data && *data)
        return std::string(data) + "/phrases";
    return HELVO_PHRASEBOOK_DEFAULT_DIR;
}

bool chargerDictionnaires(const std::string& dossier, const std::string& langue,
                          std::string& erreur) {
    // The files are read into a separate object before the lock is taken, so lookups are not held
    // up meanwhile and a failure leaves the current dictionaries and markers untouched.
    auto d = std::make_unique<DictionnairePhrases>();
    if (!d->charger(dossier, langue, erreur))
        return false;
    EtatPhrases& e = etat();
    std::lock_guard lock(e.mutex);
    e.dictionnaires = std::move(d);
    e.marqueurs.clear();
    return true;
}

void oublierDictionnaires() {
    EtatPhrases& e = etat();
    std::lock_guard lock(e.mutex);
    e.dictionnaires.reset();
    e.marqueurs.clear();
}

std::string langueDictionnaires() {
    EtatPhrases& e = etat();
    std::lock_guard lock(e.mutex);
    return dictionnairesCourants(e).langue();
}

std::string marqueurPhraseAbsente(long numero, const std::string& dictionnaire) {
    std::string nom = dictionnaire;
    for (char& c : nom)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return "[" + nom + " " + std::to_string(numero) + "]";
}

// The pointer leads into the loaded dictionaries, so it must not be kept across a reload or
// oublierDictionnaires; textePhrase returns a copy instead.
const std::string* chercherPhrase(long numero, const std::string& dictionnaire) {
    EtatPhrases& e = etat();
    std::lock_guard lock(e.mutex);
    return dictionnairesCourants(e).chercher(numero, dictionnaire);
}

std::string textePhrase(long numero, const std::string& dictionnaire) {
    if (const std::string* t = chercherPhrase(numero, dictionnaire))
        return *t;
    return marqueurPhraseAbsente(numero, dictionnaire);
}

// Searches the dictionaries directly, since textePhrase would take the mutex a second time and
// would return a temporary string.
const char* GetDicoMapPhrase(long numero, const char* dictionnaire) {
    std::string nom = dictionnaire ? dictionnaire : "";
    EtatPhrases& e = etat();
    std::lock_guard lock(e.mutex);
    if (const std::string* t = dictionnairesCourants(e).chercher(numero, nom))
        return t->c_str();
    std::string marqueur = marqueurPhraseAbsente(numero, nom);
    // A marker asked for again reuses its entry, and growth of an unordered_map does not move its
    // elements, so pointers already handed out hold.
    auto it = e.marqueurs.try_emplace(marqueur, marqueur).first;
    return it->second.c_str();
}

std::string rendreCodeAffichage(const std::string& code) {
    const std::size_t arobase = code.find('@');
    if (arobase == std::string::npos)
        return code;
    // The usual label: one text code and nothing after it but its text.
    if (arobase == 0 && code.size() >= 2 && code[1] == 'T' &&
        code.find('@', 2) == std::string::npos)
        return code.substr(2);

    std::vector<Morceau> morceaux;
    std::size_t i = 0;
    while (i < code.size()) {
        // Plain text, or an "@" that starts no code. Searching from i + 1 guarantees progress even
        // when the character at i is that "@".
        if (!debutCode(code, i)) {
            std::size_t fin = codeSuivant(code, i + 1);
            morceaux.push_back({code.substr(i, fin - i), false});
            i = fin;
            continue;
        }
        char genre = code[i + 1];
        if (genre == 'T') {
            std::size_t fin = codeSuivant(code, i + 2);
            morceaux.push_back({code.substr(i + 2, fin - i - 2), true});
            i = fin;
        } else if (genre == 'P') {
            std::size_t k = i + 2;
            while (k < code.size() && estChiffre(code[k]))
                ++k;
            // For "@P3126-DIAGPH" at i = 0, the digits end at k = 6, the name runs from 7 to 13,
            // and the lookup is for 3126 in "DIAGPH". Text after the name is left to the next turn
            // as a plain piece.
            std::size_t debutNom = k + 1;
            std::size_t finNom = debutNom;
            while (finNom < code.size() && estCaractereNom(code[finNom]))
                ++finNom;
            // k is tested against the size first, since the digits may run to the end of the text.
            if (k >= code.size() || code[k] != '-' || finNom == debutNom) {
                // Not a complete reference: shown as it stands.
                std::size_t fin = codeSuivant(code, i + 1);
                morceaux.push_back({code.substr(i, fin - i), false});
                i = fin;
                continue;
            }
            long numero = std::strtol(code.c_str() + i + 2, nullptr, 10);
            morceaux.push_back(
                {textePhrase(numero, code.substr(debutNom, finNom - debutNom)), true});
            i = finNom;
        } else { // "@*", or "@\" and n, t or *
            const bool sansBarre = genre == '*';
            char quoi = sansBarre ? '*' : code[i + 2];
            if (quoi == '*') {
                const std::size_t debutNombre = i + (sansBarre ? 2 : 3);
                std::size_t fin = codeSuivant(code, debutNombre);
                std::string nombre = code.substr(debutNombre, fin - debutNombre);
                // Only the piece just before the number can be its unit, and an empty one, as from
                // "@T" alone, is ignored so that no stray space appears.
                if (!morceaux.empty() && morceaux.back().porteUnite &&
                    !morceaux.back().texte.empty()) {
                    std::string& unite = morceaux.back().texte;
                    // "@Tkm@*12" becomes "km 12" when ordreUnites is 1 and "12 km" otherwise.
                    unite = PHRASEBOOK_GlobalExternalData::gObj().ordreUnites == 1
                                ? unite + " " + nombre
                                : nombre + " " + unite;
                    // A unit serves one number: in "@Tkm@*12@*5" the 5 becomes its own piece,
                    // giving "12 km5" in the default order.
                    morceaux.back().porteUnite = false;
                } else {
                    morceaux.push_back({nombre, false});
                }
                i = fin;
            } else {
                // The code is three characters, a backslash and a letter after the "@", not a real
                // line break. The separator carries no unit, so a number after it stands alone.
                morceaux.push_back({" - ", false});
                i += 3;
            }
        }
    }
    std::string texte;
    for (const auto& m : morceaux)
        texte += m.texte;
    return texte;
}
