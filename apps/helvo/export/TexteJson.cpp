#include "TexteJson.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <cmath>

namespace {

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

// Writes texte, each maximal invalid part as U+FFFD; Echapper writes the ASCII characters that
// need it.
template <class Echapper> char* ecrireValide(char* p, std::string_view texte) {
    std::size_t debut = 0; // the first byte not yet written
    std::size_t i = 0;
    while (i < texte.size()) {
        const auto c = static_cast<unsigned char>(texte[i]);
        if (c < 0x80) {
            if (Echapper::doit(c)) {
                p = copier(p, texte.substr(debut, i - debut));
                p = Echapper::ecrire(p, c);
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
        p = copier(p, texte.substr(debut, i - debut));
        p = copier(p, "\xEF\xBF\xBD");
        i += invalide;
        debut = i;
    }
    return copier(p, texte.substr(debut));
}

struct SansEchappement {
    static bool doit(unsigned char) { return false; }
    static char* ecrire(char* p, unsigned char) { return p; }
};

struct EchappementJson {
    static bool doit(unsigned char c) { return c < 0x20 || c == '"' || c == '\\'; }
    static char* ecrire(char* p, unsigned char c) {
        *p++ = '\\';
        switch (c) {
        case '"':
        case '\\':
            *p++ = static_cast<char>(c);
            return p;
        case '\b':
            *p++ = 'b';
            return p;
        case '\f':
            *p++ = 'f';
            return p;
        case '\n':
            *p++ = 'n';
            return p;
        case '\r':
            *p++ = 'r';
            return p;
        case '\t':
            *p++ = 't';
            return p;
        default: {
            static const char chiffres[] = "0123456789abcdef";
            *p++ = 'u';
            *p++ = '0';
            *p++ = '0';
            *p++ = chiffres[c >> 4];
            *p++ = chiffres[c & 0x0F];
            return p;
        }
        }
    }
};

// Whether every byte of texte is ASCII (a valid UTF-8 text as it stands) and, for JSON, neither
// a control character, a quote nor a backslash (a JSON string's content as it stands).
template <bool pourJson> bool telQuel(std::string_view texte) {
    for (const char o : texte) {
        const auto c = static_cast<unsigned char>(o);
        if (c >= 0x80 || (pourJson && (c < 0x20 || c == '"' || c == '\\')))
            return false;
    }
    return true;
}

template <class Ecrire> void ajouter(std::string& sortie, std::size_t borne, Ecrire ecrire) {
    const std::size_t debut = sortie.size();
    sortie.resize(debut + borne);
    char* fin = ecrire(sortie.data() + debut);
    sortie.resize(static_cast<std::size_t>(fin - sortie.data()));
}

} // namespace

char* ecrireChaineJson(char* p, std::string_view texte) {
    *p++ = '"';
    p = ecrireValide<EchappementJson>(p, texte);
    *p++ = '"';
    return p;
}

void ajouterChaineJson(std::string& sortie, std::string_view texte) {
    if (telQuel<true>(texte)) {
        sortie.reserve(sortie.size() + texte.size() + 2);
        sortie += '"';
        sortie += texte;
        sortie += '"';
        return;
    }
    ajouter(sortie, borneChaineJson(texte.size()),
            [&](char* p) { return ecrireChaineJson(p, texte); });
}

char* ecrireUtf8(char* p, std::string_view texte) {
    return ecrireValide<SansEchappement>(p, texte);
}

void ajouterUtf8(std::string& sortie, std::string_view texte) {
    if (telQuel<false>(texte)) {
        sortie += texte;
        return;
    }
    ajouter(sortie, 3 * texte.size(), [&](char* p) { return ecrireUtf8(p, texte); });
}

char* ecrireDoubleJson(char* p, double valeur) {
    return nlohmann::detail::to_chars(p, p + kBorneNombre, valeur);
}

char* ecrireReelJson(char* p, float valeur) {
    if (std::isnan(valeur))
        return copier(p, "\"nan\"");
    if (std::isinf(valeur))
        return copier(p, valeur > 0 ? "\"inf\"" : "\"-inf\"");
    // Whole numbers, most values of a log, in the form dump() gives them ("255.0"). Below 2^24
    // every whole number is a float and its own shortest text.
    if (valeur == std::trunc(valeur) && std::fabs(valeur) < 16777216.0f && valeur != 0) {
        p = ecrireEntier(p, static_cast<long long>(valeur));
        *p++ = '.';
        *p++ = '0';
        return p;
    }
    // The double of the float's shortest decimal, as the dump has always written it: dump()'s
    // digits for that double are not always the float's (5.6367612e+20 becomes
    // 5.6367612000000003e+20), so the double itself is written.
    char court[32];
    char* fin = std::to_chars(court, court + sizeof court, valeur).ptr;
    double relu = 0;
    std::from_chars(court, fin, relu);
    return ecrireDoubleJson(p, relu);
}

void ajouterReelJson(std::string& sortie, float valeur) {
    ajouter(sortie, kBorneNombre, [&](char* p) { return ecrireReelJson(p, valeur); });
}

char* ecrireEntier(char* p, long long valeur) {
    return std::to_chars(p, p + 24, valeur).ptr;
}

char* ecrireNaturel(char* p, unsigned long long valeur) {
    return std::to_chars(p, p + 24, valeur).ptr;
}

void ajouterEntier(std::string& sortie, long long valeur) {
    char texte[24];
    sortie.append(texte, ecrireEntier(texte, valeur));
}

void ajouterNaturel(std::string& sortie, unsigned long long valeur) {
    char texte[24];
    sortie.append(texte, ecrireNaturel(texte, valeur));
}
