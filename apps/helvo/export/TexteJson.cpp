#include "TexteJson.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>

namespace {

constexpr char kRemplacement[] = "\xEF\xBF\xBD";

// The length of the well-formed UTF-8 sequence that starts texte[i], or 0 when the bytes there
// are not one; then *invalide is the length of the maximal invalid part (at least 1), the bytes
// that one U+FFFD stands for.
std::size_t longueurSequence(std::string_view texte, std::size_t i, std::size_t* invalide) {
    const auto octet = [&](std::size_t j) { return static_cast<unsigned char>(texte[j]); };
    const unsigned char tete = octet(i);
    std::size_t longueur;
    unsigned char bas = 0x80, haut = 0xBF; // the range of the second byte
    if (tete >= 0xC2 && tete <= 0xDF) {
        longueur = 2;
    } else if (tete >= 0xE0 && tete <= 0xEF) {
        longueur = 3;
        if (tete == 0xE0)
            bas = 0xA0;
        else if (tete == 0xED)
            haut = 0x9F;
    } else if (tete >= 0xF0 && tete <= 0xF4) {
        longueur = 4;
        if (tete == 0xF0)
            bas = 0x90;
        else if (tete == 0xF4)
            haut = 0x8F;
    } else {
        *invalide = 1;
        return 0;
    }
    for (std::size_t k = 1; k < longueur; ++k) {
        const bool bon = i + k < texte.size() && octet(i + k) >= (k == 1 ? bas : 0x80) &&
                         octet(i + k) <= (k == 1 ? haut : 0xBF);
        if (!bon) {
            *invalide = k;
            return 0;
        }
    }
    return longueur;
}

// Appends texte, each maximal invalid part as U+FFFD; echapper, when given, writes the ASCII
// characters that need it (and tells whether it did).
template <class Echapper>
void ajouterValide(std::string& sortie, std::string_view texte, Echapper echapper) {
    std::size_t debut = 0; // the first byte not yet appended
    std::size_t i = 0;
    while (i < texte.size()) {
        const auto c = static_cast<unsigned char>(texte[i]);
        if (c < 0x80) {
            if (echapper.doit(c)) {
                sortie.append(texte.data() + debut, i - debut);
                echapper.ecrire(sortie, c);
                debut = ++i;
            } else {
                ++i;
            }
            continue;
        }
        std::size_t invalide = 0;
        if (std::size_t n = longueurSequence(texte, i, &invalide)) {
            i += n;
            continue;
        }
        sortie.append(texte.data() + debut, i - debut);
        sortie += kRemplacement;
        i += invalide;
        debut = i;
    }
    sortie.append(texte.data() + debut, texte.size() - debut);
}

struct SansEchappement {
    static bool doit(unsigned char) { return false; }
    static void ecrire(std::string&, unsigned char) {}
};

struct EchappementJson {
    static bool doit(unsigned char c) { return c < 0x20 || c == '"' || c == '\\'; }
    static void ecrire(std::string& sortie, unsigned char c) {
        switch (c) {
        case '"':
            sortie += "\\\"";
            return;
        case '\\':
            sortie += "\\\\";
            return;
        case '\b':
            sortie += "\\b";
            return;
        case '\f':
            sortie += "\\f";
            return;
        case '\n':
            sortie += "\\n";
            return;
        case '\r':
            sortie += "\\r";
            return;
        case '\t':
            sortie += "\\t";
            return;
        default: {
            static const char chiffres[] = "0123456789abcdef";
            const char texte[] = {'\\', 'u', '0', '0', chiffres[c >> 4], chiffres[c & 0x0F]};
            sortie.append(texte, sizeof texte);
        }
        }
    }
};

} // namespace

void ajouterChaineJson(std::string& sortie, std::string_view texte) {
    sortie += '"';
    ajouterValide(sortie, texte, EchappementJson{});
    sortie += '"';
}

void ajouterUtf8(std::string& sortie, std::string_view texte) {
    ajouterValide(sortie, texte, SansEchappement{});
}

void ajouterDoubleJson(std::string& sortie, double valeur) {
    char texte[64];
    char* fin = nlohmann::detail::to_chars(texte, texte + sizeof texte, valeur);
    sortie.append(texte, fin);
}

void ajouterReelJson(std::string& sortie, float valeur) {
    if (std::isnan(valeur)) {
        sortie += "\"nan\"";
        return;
    }
    if (std::isinf(valeur)) {
        sortie += valeur > 0 ? "\"inf\"" : "\"-inf\"";
        return;
    }
    // Whole numbers, most values of a log, in the form dump() gives them ("255.0"). Below 2^24
    // every whole number is a float and its own shortest text.
    if (valeur == std::trunc(valeur) && std::fabs(valeur) < 16777216.0f && valeur != 0) {
        ajouterEntier(sortie, static_cast<long long>(valeur));
        sortie += ".0";
        return;
    }
    // The double of the float's shortest decimal, as the dump has always written it: dump()'s
    // digits for that double are not always the float's (5.6367612e+20 becomes
    // 5.6367612000000003e+20), so the double itself is written.
    char court[32];
    char* fin = std::to_chars(court, court + sizeof court, valeur).ptr;
    double relu = 0;
    std::from_chars(court, fin, relu);
    ajouterDoubleJson(sortie, relu);
}

void ajouterEntier(std::string& sortie, long long valeur) {
    char texte[24];
    sortie.append(texte, std::to_chars(texte, texte + sizeof texte, valeur).ptr);
}

void ajouterNaturel(std::string& sortie, unsigned long long valeur) {
    char texte[24];
    sortie.append(texte, std::to_chars(texte, texte + sizeof texte, valeur).ptr);
}
