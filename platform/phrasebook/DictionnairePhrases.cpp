/*
 * Loads the numbered phrases of one language from tab-separated text files and finds them again by
 * dictionary name and number. charger picks out the main and extra files of a language folder and
 * passes them one at a time to lireFichier, which checks and parses the lines. Phrases gather in
 * local maps and move into the object only once all files are accepted, so a failure leaves no
 * partial language behind. Dictionary names are stored in capitals, which the lookups and the
 * grouping of extra files rely on.
 */
#include <phrasebook/DictionnairePhrases.h>

#include <utilkit/FichierLecture.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <filesystem>
#include <sstream>
#include <vector>

namespace fs = std::filesystem;

// These must stay in capitals, because a name that does not match as given is put in capitals and
// compared again.
const char* const DictionnairePhrases::kNoms[3] = {"DIAGPH", "THESAU", "SYNTX"};

namespace {

std::string majuscules(std::string s) {
    for (char& c : s)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

// True when the bytes are well-formed UTF-8 (no overlong forms, no surrogates).
bool estUtf8(const std::string& s) {
    std::size_t i = 0;
    while (i < s.size()) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        // n is the number of continuation bytes after the lead byte, and cp starts with the
        // payload bits of that lead byte.
        std::size_t n;
        unsigned int cp;
        if (c < 0x80) {
            ++i;
            continue;
        } else if ((c & 0xE0) == 0xC0) {
            n = 1;
            cp = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            n = 2;
            cp = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            n = 3;
            cp = c & 0x07;
        } else {
            return false;
        }
        // i + n is the index of the sequence's last byte, so a character cut off by the end of the
        // line is refused before it is read.
        if (i + n >= s.size())
            return false;
        for (std::size_t k = 1; k <= n; ++k) {
            unsigned char d = static_cast<unsigned char>(s[i + k]);
            if ((d & 0xC0) != 0x80)
                return false;
            // Each continuation byte adds six bits: for C3 A9, cp goes from 0x03 to (0x03 << 6) |
            // 0x29 = 0xE9.
            cp = (cp << 6) | (d & 0x3F);
        }
        // Smallest code point that needs n continuation bytes. C0 80 decodes to 0, below 0x80, and
        // is refused as overlong.
        static constexpr unsigned int kMin[4] = {0, 0x80, 0x800, 0x10000};
        if (cp < kMin[n] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
            return false;
        i += n + 1;
    }
    return true;
}

std::string lieu(const std::string& chemin, std::size_t ligne) {
    return chemin + ":" + std::to_string(ligne);
}

} // namespace

// Adds one file to the phrases already read for the same dictionary. It stops at the first bad
// line and leaves the earlier ones in the maps, so the caller must drop both maps on failure.
bool DictionnairePhrases::lireFichier(const std::string& chemin, const std::string& nom,
                                      Phrases& phrases, Origines& origines, std::string& erreur) {
    FichierLecture fichier(chemin);
    std::string texte;
    if (!fichier.ouvert() || !fichier.lireTout(texte)) {
        erreur = "cannot read phrase dictionary " + chemin +
                 (fichier.ouvert() ? std::string() : ": it " + fichier.raison());
        return false;
    }
    std::istringstream in(std::move(texte));
    std::string ligne;
    std::size_t numeroLigne = 0;
    while (std::getline(in, ligne)) {
        ++numeroLigne;
        if (!ligne.empty() && ligne.back() == '\r')
            ligne.pop_back();
        // The byte order mark has to go before the "#" test and the number parsing, which both
        // look at the first character.
        if (numeroLigne == 1 && ligne.starts_with("\xEF\xBB\xBF"))
            ligne.erase(0, 3);
        if (ligne.empty() || ligne[0] == '#')
            continue;
        if (!estUtf8(ligne)) {
            erreur = lieu(chemin, numeroLigne) + ": not UTF-8 text";
            return false;
        }
        std::size_t tab = ligne.find('\t');
        long numero = 0;
        const char* debut = ligne.data();
        const char* fin = ligne.data() + (tab == std::string::npos ? ligne.size() : tab);
        // from_chars skips no leading spaces, and ptr != fin refuses anything between the number
        // and the tab: "12\tabc" gives 12, "12 \tabc" is an error. It does accept a minus sign,
        // hence the test on numero.
        auto [ptr, ec] = std::from_chars(debut, fin, numero);
        if (tab == std::string::npos || ec != std::errc() || ptr != fin || numero < 0) {
            erreur = lieu(chemin, numeroLigne) + ": expected a phrase number, a tab and the text";
            return false;
        }
        std::string ici = lieu(chemin, numeroLigne);
        // emplace keeps the existing entry, so on a duplicate it->second is still the place of the
        // first definition, possibly in another file.
        auto [it, nouveau] = origines.emplace(numero, ici);
        if (!nouveau) {
            erreur = ici + ": phrase " + std::to_string(numero) + " of " + nom +
                     " is already defined at " + it->second;
            return false;
        }
        phrases.emplace(numero, ligne.substr(tab + 1));
    }
    return true;
}

bool DictionnairePhrases::charger(const std::string& dossier, const std::string& langue,
                                  std::string& erreur) {
    m_dictionnaires.clear();
    m_langue.clear();
    fs::path dossierLangue = fs::path(dossier) / langue;
    std::error_code ec;
    if (langue.empty() || langue.find('/') != std::string::npos || langue == "." ||
        langue == ".." || !fs::is_directory(dossierLangue, ec)) {
        erreur = "no phrase dictionaries for language \"" + langue + "\" (folder " +
                 dossierLangue.string() + " not found)";
        return false;
    }

    // The extra files of each dictionary, read after its main file in name order.
    std::map<std::string, std::vector<std::string>> parties;
    for (const auto& entree : fs::directory_iterator(dossierLangue, ec)) {
        std::string nomFichier = entree.path().filename().string();
        if (!nomFichier.ends_with(".txt"))
            continue;
        std::size_t point = nomFichier.find('.');
        // In "DIAGPH.txt" the first dot is at 6 = 10 - 4, so it is a main file; in
        // "DIAGPH.abc.txt" it is at 6 but 14 - 4 = 10, so it is an extra part.
        if (point == nomFichier.size() - 4)
            continue; // a main file
        std::string dico = majuscules(nomFichier.substr(0, point));
        parties[dico].push_back(entree.path().string());
    }
    if (ec) {
        erreur = "cannot list phrase folder " + dossierLangue.string() + ": " + ec.message();
        return false;
    }

    std::map<std::string, Phrases> lus;
    for (const char* nom : kNoms) {
        fs::path principal = dossierLangue / (std::string(nom) + ".txt");
        if (!fs::is_regular_file(principal, ec)) {
            erreur = "phrase dictionary " + principal.string() + " is missing";
            return false;
        }
        std::vector<std::string> fichiers{principal.string()};
        auto& extra = parties[nom];
        // Directory order is unspecified; sorting makes the file blamed for a duplicate the same
        // on each run.
        std::sort(extra.begin(), extra.end());
        fichiers.insert(fichiers.end(), extra.begin(), extra.end());
        Phrases phrases;
        // Fresh for each dictionary, so two dictionaries may use the same number.
        Origines origines;
        for (const auto& f : fichiers) {
            if (!lireFichier(f, nom, phrases, origines, erreur))
                return false;
        }
        lus.emplace(nom, std::move(phrases));
    }
    m_dictionnaires = std::move(lus);
    m_langue = langue;
    return true;
}

// The result points into the stored map and lasts until the next charger call or the end of this
// object.
const std::string* DictionnairePhrases::chercher(long numero,
                                                 const std::string& dictionnaire) const {
    auto d = m_dictionnaires.find(dictionnaire);
    if (d == m_dictionnaires.end()) {
        d = m_dictionnaires.find(majuscules(dictionnaire));
        if (d == m_dictionnaires.end())
            return nullptr;
    }
    auto p = d->second.find(numero);
    return p == d->second.end() ? nullptr : &p->second;
}

std::size_t DictionnairePhrases::taille() const {
    std::size_t n = 0;
    for (const auto& [nom, phrases] : m_dictionnaires)
        n += phrases.size();
    return n;
}

std::vector<long> DictionnairePhrases::numeros(const std::string& dictionnaire) const {
    std::vector<long> n;
    auto d = m_dictionnaires.find(majuscules(dictionnaire));
    if (d != m_dictionnaires.end()) {
        for (const auto& [numero, texte] : d->second)
            n.push_back(numero);
    }
    // The phrases sit in an unordered map, so the increasing order has to be made here.
    std::sort(n.begin(), n.end());
    return n;
}
