#include "GestionnaireContexteJDDFullCan.h"
#include "PetitBoutiste.h"

#include <debugout/DebugStream.h>
#include <phrasebook/PhraseBook.h>

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <langinfo.h>

namespace {

const char* const kSource = "src\\GstCxtFC";
const char* const kMessageNonNumerique =
    "GestionnaireContexteJDDFullCan::getFloatValeur, type non numerique";
const char* const kDicoPrincipal = "DIAGPH";
const char* const kIndisponible = "@P8874-DIAGPH";
// The one code of these variables that lives in the other dictionary.
const char* const kCodeThesau2617 = "@P2617-THESAU";
// Bytes and 16-bit values that were not captured hold 255 (the 16-bit ones too, not 65535).
constexpr unsigned kEntierIndisponible = 255;

std::string code(long phrase) {
    return "@P" + std::to_string(phrase) + "-" + kDicoPrincipal;
}

// How a variable is read as a number.
enum class Lecture { NonNumerique, Reel, Octet, Mot };

// How its value text is built.
enum class Texte {
    Reel,        // value phrase, "@*", "%.1f"; the float marker gives the not-available code
    Entier,      // value phrase, "@*", the integer; 255 gives the not-available code
    EntierLibre, // "@T" and the integer; 255 gives the not-available code
    EntierBrut,  // "@T" and the integer, 255 included
    Code,        // one coded rule per label line
    Rien         // no line at all
};

using Regle = std::string (*)(unsigned char);

struct DescriptionVA {
    unsigned int nbOctets;
    Lecture lecture;
    long unite; // 0: no unit
    int formatQuantite;
    Texte texte;
    long phraseValeur; // the phrase presenting the number, for Reel and Entier
    unsigned nbLignes;
    std::array<long, 4> libelles;
    std::array<Regle, 4> regles; // Code only, one per label line
};

bool seul(unsigned char b, unsigned masque, unsigned bit) {
    return (b & masque) == bit;
}

std::string etatBit(unsigned char b, unsigned bit, long siUn, long siZero) {
    return code((b & bit) ? siUn : siZero);
}

std::string type2Ligne1(unsigned char b) {
    const unsigned masque = 0xC2; // bits 1, 6, 7
    if (seul(b, masque, 0x02))
        return code(20530);
    if (seul(b, masque, 0x40))
        return code(3934);
    if (seul(b, masque, 0x80))
        return code(9366);
    if (seul(b, masque, 0x00))
        return code(3933);
    return code(27003);
}

std::string type2Ligne2(unsigned char b) {
    const unsigned masque = 0x1D; // bits 0, 2, 3, 4
    if (seul(b, masque, 0x01))
        return code(25773);
    if (seul(b, masque, 0x04))
        return code(25774);
    if (seul(b, masque, 0x08))
        return code(22095);
    if (seul(b, masque, 0x10))
        return code(25775);
    return code(27003);
}

std::string type2Ligne3(unsigned char b) {
    if (b == 0xFF)
        return code(27003);
    return etatBit(b, 0x20, 6607, 21568);
}

std::string type11Ligne1(unsigned char b) {
    const unsigned champ = b & 0x0F;
    return champ <= 12 ? code(38306 + static_cast<long>(champ)) : "";
}

std::string type11Ligne2(unsigned char b) {
    switch (b & 0x30) {
    case 0x10:
        return code(36089);
    case 0x20:
        return code(36088);
    default:
        return "";
    }
}

std::string type11Ligne3(unsigned char b) {
    return etatBit(b, 0x40, 36088, 36089);
}
std::string type13Ligne1(unsigned char b) {
    return etatBit(b, 0x01, 36088, 36089);
}
std::string type13Ligne2(unsigned char b) {
    return etatBit(b, 0x02, 36088, 36089);
}

std::string type13Ligne3(unsigned char b) {
    switch (b & 0x1C) {
    case 0x00:
        return code(29463);
    case 0x04:
        return code(38319);
    case 0x08:
        return code(38320);
    case 0x0C:
        return kCodeThesau2617;
    default:
        return "";
    }
}

std::string type13Ligne4(unsigned char b) {
    switch (b & 0x60) {
    case 0x00:
        return code(29463);
    case 0x20:
        return code(29464);
    case 0x40:
        return code(29465);
    default:
        return kCodeThesau2617;
    }
}

std::string type14Ligne1(unsigned char b) {
    return etatBit(b, 0x01, 3180, 3181);
}
std::string type14Ligne2(unsigned char b) {
    return etatBit(b, 0x02, 2365, 2370);
}

std::string type14Ligne3(unsigned char b) {
    // Positions 12 to 14 show 6, 7 and 5 in that order; keep it so.
    static const char* const textes[16] = {"@TP",
                                           "@TR",
                                           "@TN",
                                           "@TD",
                                           "@T4",
                                           "@T3",
                                           "@T2",
                                           "@T1",
                                           "@P38325-DIAGPH",
                                           "@P38326-DIAGPH",
                                           "@P2371-DIAGPH",
                                           "",
                                           "@T6",
                                           "@T7",
                                           "@T5",
                                           "@P38327-DIAGPH"};
    return textes[(b >> 2) & 0x0F];
}

std::string type14Ligne4(unsigned char b) {
    return etatBit(b, 0x40, 38322, 38321);
}

std::string type15Ligne1(unsigned char b) {
    switch (b & 0x06) {
    case 0x02:
        return code(38323);
    case 0x04:
        return code(38324);
    default:
        return "";
    }
}

constexpr unsigned kNbTypes = 16;

// Indexed by type code - 1. Columns: bytes, numeric reading, unit phrase, summary form, value
// text, value phrase, number of lines, label phrases, rules of the coded lines.
// clang-format off
const DescriptionVA kTypes[kNbTypes] = {
    /*  1 */ {4, Lecture::Reel,         37382, 1, Texte::Reel,        1523,  1, {3126}, {}},
    /*  2 */ {1, Lecture::NonNumerique, 0,     2, Texte::Code,        0,     3,
              {19415, 19416, 19417}, {type2Ligne1, type2Ligne2, type2Ligne3}},
    /*  3 */ {4, Lecture::Reel,         408,   1, Texte::Reel,        12346, 1, {18875}, {}},
    /*  4 */ {4, Lecture::Reel,         408,   1, Texte::Reel,        12346, 1, {24202}, {}},
    /*  5 */ {4, Lecture::Reel,         408,   1, Texte::Reel,        12346, 1, {19419}, {}},
    /*  6 */ {1, Lecture::Octet,        1520,  1, Texte::Entier,      1521,  1, {5423}, {}},
    /*  7 */ {1, Lecture::NonNumerique, 0,     2, Texte::EntierLibre, 0,     1, {19418}, {}},
    /*  8 */ {2, Lecture::Mot,          26668, 1, Texte::Entier,      1530,  1, {5424}, {}},
    /*  9 */ {1, Lecture::Octet,        0,     1, Texte::EntierBrut,  0,     1, {38292}, {}},
    /* 10 */ {1, Lecture::Octet,        0,     1, Texte::EntierBrut,  0,     1, {38293}, {}},
    /* 11 */ {1, Lecture::NonNumerique, 0,     2, Texte::Code,        0,     3,
              {38294, 38295, 38296}, {type11Ligne1, type11Ligne2, type11Ligne3}},
    /* 12 */ {1, Lecture::NonNumerique, 0,     2, Texte::Rien,        0,     0, {}, {}},
    /* 13 */ {1, Lecture::NonNumerique, 0,     2, Texte::Code,        0,     4,
              {45240, 45241, 38299, 38300},
              {type13Ligne1, type13Ligne2, type13Ligne3, type13Ligne4}},
    /* 14 */ {1, Lecture::NonNumerique, 0,     2, Texte::Code,        0,     4,
              {46447, 38302, 38303, 38304},
              {type14Ligne1, type14Ligne2, type14Ligne3, type14Ligne4}},
    /* 15 */ {1, Lecture::NonNumerique, 0,     2, Texte::Code,        0,     1,
              {38305}, {type15Ligne1}},
    /* 16 */ {1, Lecture::NonNumerique, 0,     2, Texte::Rien,        0,     0, {}, {}},
};
// clang-format on

const DescriptionVA* description(unsigned char p_type) {
    if (p_type < 1 || p_type > kNbTypes)
        return nullptr;
    return &kTypes[p_type - 1];
}

void typeInconnu(const char* operation, unsigned char p_type) {
    DebugStream::acqFlux() << "GestionnaireContexteJDDFullCan::" << operation
                           << " : Type de VA inconnu : " << p_type << std::endl;
}

unsigned char octet(const char* octets, unsigned i) {
    return static_cast<unsigned char>(octets[i]);
}

float lireReel(const char* octets) {
    return std::bit_cast<float>(PetitBoutiste::mot32(octets));
}

unsigned lireMot(const char* octets) {
    return PetitBoutiste::mot16(octets);
}

// True when printf writes the decimal point of the "C" locale. The host's locale may say
// otherwise, and the texts follow it.
bool pointDecimalC() {
    const char* point = nl_langinfo(RADIXCHAR);
    return point[0] == '.' && point[1] == '\0';
}

// "%.1f" of a float whose tenths fit in 64 bits, as printf writes it with the decimal point of
// the "C" locale: ten times a float is exact in a double (24 and 4 bits of mantissa), so
// rounding it to an integer in the current rounding mode rounds the value to one decimal as
// printf does, ties included (every such float was compared). 0 when the value is too large or
// not a number.
unsigned ecrireDixiemes(double valeur, char* texte) {
    const double dixiemes = valeur * 10.0;
    if (!(std::fabs(dixiemes) < 9.0e18))
        return 0;
    const auto q = static_cast<unsigned long long>(std::fabs(std::nearbyint(dixiemes)));
    char* p = texte;
    if (std::signbit(valeur))
        *p++ = '-';
    // Room is left for the point and the tenth (the integer part has at most 18 digits).
    p = std::to_chars(p, texte + GestionnaireContexteJDDFullCan::kTailleNombre - 2, q / 10).ptr;
    *p++ = '.';
    *p++ = static_cast<char>('0' + q % 10);
    return static_cast<unsigned>(p - texte);
}

// The value is formatted in a buffer of 30 characters. A float of magnitude beyond about 1e27
// has a "%.1f" form longer than that; such a value is written in the shortest "%g" form with 6
// significant digits ("3.40282e+38"), which a float cannot refine anyway. With the decimal
// point of the "C" locale, to_chars writes the same digits as printf (both round the exact
// value to the nearest, ties to even; every float was compared), without its cost.
unsigned ecrireReel(float valeur, char* texte) {
    constexpr int kTampon = 30;
    const double v = static_cast<double>(valeur);
    if (pointDecimalC()) {
        if (const unsigned longueur = ecrireDixiemes(v, texte))
            return longueur;
        const auto r = std::to_chars(texte, texte + kTampon - 1, v, std::chars_format::fixed, 1);
        if (r.ec == std::errc())
            return static_cast<unsigned>(r.ptr - texte);
    } else {
        const int longueur = std::snprintf(texte, kTampon, "%.1f", v);
        if (longueur >= 0 && longueur < kTampon)
            return static_cast<unsigned>(longueur);
    }
    const int longueur = std::snprintf(texte, kTampon, "%.6g", v);
    return longueur < 0 ? 0 : static_cast<unsigned>(std::min(longueur, kTampon - 1));
}

unsigned ecrireEntier(unsigned valeur, char* texte) {
    const auto r =
        std::to_chars(texte, texte + GestionnaireContexteJDDFullCan::kTailleNombre, valeur);
    return static_cast<unsigned>(r.ptr - texte);
}

// The texts of the one-line types, made once: the label line, the code before the number.
struct TextesUneLigne {
    std::array<std::string, kNbTypes> libelles;
    std::array<std::string, kNbTypes> prefixes;
    std::string indisponible = kIndisponible;
    std::string texteLibre = "@T";
};

const TextesUneLigne& textesUneLigne() {
    static const TextesUneLigne textes = [] {
        TextesUneLigne t;
        for (unsigned i = 0; i < kNbTypes; ++i) {
            const DescriptionVA& d = kTypes[i];
            if (d.texte == Texte::Code || d.texte == Texte::Rien)
                continue;
            t.libelles[i] = code(d.libelles[0]);
            if (d.texte == Texte::Reel || d.texte == Texte::Entier)
                t.prefixes[i] = code(d.phraseValeur) + "@*";
        }
        return t;
    }();
    return textes;
}

bool aUneLigne(const DescriptionVA& d) {
    return d.texte != Texte::Code && d.texte != Texte::Rien;
}

// The value text of a one-line variable in two pieces, the code and the number (see
// decouperValeurVA); null bytes read as not captured.
const std::string& decouperValeur(const DescriptionVA& d, unsigned indexType, const char* octets,
                                  char* nombre, unsigned& longueur) {
    const TextesUneLigne& t = textesUneLigne();
    longueur = 0;
    if (d.texte == Texte::Reel) {
        if (octets == nullptr)
            return t.indisponible;
        const float valeur = lireReel(octets);
        if (valeur == GestionnaireContexteJDDFullCan::kFloatIndisponible)
            return t.indisponible;
        longueur = ecrireReel(valeur, nombre);
        return t.prefixes[indexType];
    }
    unsigned valeur = kEntierIndisponible;
    if (octets != nullptr)
        valeur = d.nbOctets == 2 ? lireMot(octets) : octet(octets, 0);
    if (d.texte != Texte::EntierBrut && valeur == kEntierIndisponible)
        return t.indisponible;
    longueur = ecrireEntier(valeur, nombre);
    return d.texte == Texte::Entier ? t.prefixes[indexType] : t.texteLibre;
}

// The value text of a one-line variable.
std::string texteValeur(const DescriptionVA& d, unsigned indexType, const char* octets) {
    char nombre[GestionnaireContexteJDDFullCan::kTailleNombre];
    unsigned longueur = 0;
    const std::string& code = decouperValeur(d, indexType, octets, nombre, longueur);
    std::string texte;
    texte.reserve(code.size() + longueur);
    texte += code;
    texte.append(nombre, longueur);
    return texte;
}

} // namespace

unsigned int GestionnaireContexteJDDFullCan::getNbOctetValeur(unsigned char p_type) {
    const DescriptionVA* d = description(p_type);
    if (d == nullptr) {
        typeInconnu("getNbOctetValeur", p_type);
        return 0;
    }
    return d->nbOctets;
}

int GestionnaireContexteJDDFullCan::getFormatQuantite(unsigned char p_type) {
    const DescriptionVA* d = description(p_type);
    if (d == nullptr) {
        typeInconnu("getFormatQuantite", p_type);
        return 0;
    }
    return d->formatQuantite;
}

float GestionnaireContexteJDDFullCan::getFloatValeur(unsigned char p_type, const char* octets,
                                                     unsigned int nbOctets) {
    const DescriptionVA* d = description(p_type);
    if (d == nullptr) {
        typeInconnu("getFloatValeur", p_type);
        return kFloatIndisponible;
    }
    if (nbOctets != d->nbOctets || octets == nullptr)
        return kFloatIndisponible;
    switch (d->lecture) {
    case Lecture::Reel:
        return lireReel(octets);
    case Lecture::Octet:
        return static_cast<float>(octet(octets, 0));
    case Lecture::Mot:
        return static_cast<float>(lireMot(octets));
    case Lecture::NonNumerique:
        break;
    }
    DebugStream::acqFlux(kSource) << kMessageNonNumerique << std::endl;
    return kFloatIndisponible;
}

bool GestionnaireContexteJDDFullCan::estLectureReelle(unsigned char p_type, const char* octets,
                                                      unsigned int nbOctets) {
    const DescriptionVA* d = description(p_type);
    if (d == nullptr || nbOctets != d->nbOctets || octets == nullptr)
        return false;
    switch (d->lecture) {
    case Lecture::Reel: {
        const float valeur = lireReel(octets);
        return !std::isnan(valeur) && valeur != kFloatIndisponible;
    }
    case Lecture::Octet:
    case Lecture::Mot: {
        const unsigned valeur = d->nbOctets == 2 ? lireMot(octets) : octet(octets, 0);
        return d->texte == Texte::EntierBrut || valeur != kEntierIndisponible;
    }
    case Lecture::NonNumerique:
        break;
    }
    return false;
}

std::string GestionnaireContexteJDDFullCan::getUnite(unsigned char p_type) {
    const DescriptionVA* d = description(p_type);
    if (d == nullptr) {
        typeInconnu("getUnite", p_type);
        return "";
    }
    if (d->unite == 0)
        return "";
    return textePhrase(d->unite, kDicoPrincipal);
}

bool GestionnaireContexteJDDFullCan::formaterVA(unsigned char p_type, const char* octets,
                                                unsigned int nbOctets, StringVector& libelles,
                                                StringVector& valeurs) {
    // Also reports an unknown type.
    if (nbOctets != getNbOctetValeur(p_type))
        return false;
    const DescriptionVA* d = description(p_type);
    if (d == nullptr)
        return false;

    switch (d->texte) {
    case Texte::Rien:
        return octets == nullptr || octet(octets, 0) == kEntierIndisponible;
    case Texte::Code:
        for (unsigned i = 0; i < d->nbLignes; ++i)
            libelles.push_back(code(d->libelles[i]));
        // Without bytes every line shows an empty value, one per label of this variable, so
        // that the lists of several variables stay aligned.
        for (unsigned i = 0; i < d->nbLignes; ++i)
            valeurs.push_back(octets ? d->regles[i](octet(octets, 0)) : "@T");
        return octets != nullptr;
    default:
        libelles.push_back(textesUneLigne().libelles[p_type - 1u]);
        valeurs.push_back(texteValeur(*d, p_type - 1u, octets));
        return true;
    }
}

unsigned int GestionnaireContexteJDDFullCan::tailleConnue(unsigned char p_type) {
    const DescriptionVA* d = description(p_type);
    return d == nullptr ? 0 : d->nbOctets;
}

bool GestionnaireContexteJDDFullCan::decouperValeurVA(unsigned char p_type, const char* octets,
                                                      unsigned int nbOctets,
                                                      const std::string*& libelle,
                                                      const std::string*& code, char* nombre,
                                                      unsigned int& longueur) {
    const DescriptionVA* d = description(p_type);
    if (d == nullptr || nbOctets != d->nbOctets || !aUneLigne(*d))
        return false;
    libelle = &textesUneLigne().libelles[p_type - 1u];
    code = &decouperValeur(*d, p_type - 1u, octets, nombre, longueur);
    return true;
}
