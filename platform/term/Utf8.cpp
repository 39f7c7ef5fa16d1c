/*
 * Decodes, measures and cuts UTF-8 text by whole characters. The reading loops advance through
 * lireCaractere, which moves the position by at least one byte even on invalid input, so they end
 * on any bytes. Widths come from fixed ranges, not from the locale; tronquer, ajuster and
 * couperEnLignes count columns with them, never bytes.
 */
#include <term/Utf8.h>

namespace utf8 {

// pos must be inside the text: the first byte is read without a check. For C3 A9, the first byte
// leaves 3 and the second adds six bits: 3 * 64 + 0x29 = 0xE9.
char32_t lireCaractere(std::string_view t, std::size_t& pos) {
    auto octet = [&](std::size_t i) { return static_cast<unsigned char>(t[i]); };
    const unsigned char c = octet(pos);
    if (c < 0x80) {
        ++pos;
        return c;
    }
    // The second byte's range rules out overlong forms, surrogates and values past U+10FFFF.
    std::size_t longueur;
    unsigned char bas = 0x80, haut = 0xBF;
    char32_t valeur;
    if (c >= 0xC2 && c <= 0xDF) {
        longueur = 2;
        valeur = c & 0x1F;
    } else if (c >= 0xE0 && c <= 0xEF) {
        longueur = 3;
        valeur = c & 0x0F;
        if (c == 0xE0)
            bas = 0xA0;
        else if (c == 0xED)
            haut = 0x9F;
    } else if (c >= 0xF0 && c <= 0xF4) {
        longueur = 4;
        valeur = c & 0x07;
        if (c == 0xF0)
            bas = 0x90;
        else if (c == 0xF4)
            haut = 0x8F;
    } else {
        // A stray continuation byte, C0, C1 or F5 and above: only this byte is consumed.
        ++pos;
        return 0xFFFD;
    }
    for (std::size_t k = 1; k < longueur; ++k) {
        const std::size_t i = pos + k;
        // The offending byte is not consumed, as it may start a character: E2 82 41 gives one
        // U+FFFD, then 'A'.
        if (i >= t.size() || octet(i) < (k == 1 ? bas : 0x80) ||
            octet(i) > (k == 1 ? haut : 0xBF)) {
            // The bytes read so far are the start of a character cut short: one U+FFFD for them.
            pos = i;
            return 0xFFFD;
        }
        valeur = (valeur << 6) | (octet(i) & 0x3F);
    }
    pos += longueur;
    return valeur;
}

// U+20AC, for example, takes the three-byte form: E2 82 AC.
std::string encoder(char32_t c) {
    std::string s;
    if (c < 0x80) {
        s += static_cast<char>(c);
    } else if (c < 0x800) {
        s += static_cast<char>(0xC0 | (c >> 6));
        s += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        s += static_cast<char>(0xE0 | (c >> 12));
        s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        s += static_cast<char>(0xF0 | (c >> 18));
        s += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (c & 0x3F));
    }
    return s;
}

std::string remplacerInvalides(std::string_view texte) {
    constexpr std::string_view kRemplacement = "\xEF\xBF\xBD";
    std::string r;
    // Only a starting size: an invalid byte grows to the three bytes of U+FFFD.
    r.reserve(texte.size());
    std::size_t pos = 0;
    while (pos < texte.size()) {
        const std::size_t debut = pos;
        const char32_t c = lireCaractere(texte, pos);
        const std::string_view lu = texte.substr(debut, pos - debut);
        r += c == 0xFFFD && lu != kRemplacement ? kRemplacement : lu;
    }
    return r;
}

// U+0301 gives 0, U+4E2D gives 2, U+00E9 gives 1.
int largeurCaractere(char32_t c) {
    if ((c >= 0x0300 && c <= 0x036F) || (c >= 0x1AB0 && c <= 0x1AFF) ||
        (c >= 0x1DC0 && c <= 0x1DFF) || (c >= 0x20D0 && c <= 0x20FF) ||
        (c >= 0xFE20 && c <= 0xFE2F) || c == 0x200B || c == 0x200D)
        return 0;
    if ((c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0x303E) ||
        (c >= 0x3041 && c <= 0x33FF) || (c >= 0x3400 && c <= 0x4DBF) ||
        (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0xA000 && c <= 0xA4CF) ||
        (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0xF900 && c <= 0xFAFF) ||
        (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFF60) ||
        (c >= 0xFFE0 && c <= 0xFFE6) || (c >= 0x1F300 && c <= 0x1F64F) ||
        (c >= 0x1F900 && c <= 0x1F9FF) || (c >= 0x20000 && c <= 0x3FFFD))
        return 2;
    return 1;
}

int largeurTexte(std::string_view texte) {
    int largeur = 0;
    std::size_t pos = 0;
    while (pos < texte.size()) {
        // An ASCII character takes one column, control characters included.
        if (static_cast<unsigned char>(texte[pos]) < 0x80) {
            ++largeur;
            ++pos;
            continue;
        }
        largeur += largeurCaractere(lireCaractere(texte, pos));
    }
    return largeur;
}

std::string tronquer(std::string_view texte, int largeur) {
    if (largeur <= 0)
        return {};
    if (largeurTexte(texte) <= largeur)
        return std::string(texte);
    // Room for the ellipsis in the last column.
    std::string resultat;
    int utilise = 0;
    std::size_t pos = 0;
    while (pos < texte.size()) {
        std::size_t debut = pos;
        int l = largeurCaractere(lireCaractere(texte, pos));
        // "abcdef" in 4 columns gives "abc" and the ellipsis. A wide character that would reach
        // the last column is left out whole, so the result can be one column short; ajuster pads
        // it.
        if (utilise + l > largeur - 1)
            break;
        resultat.append(texte.substr(debut, pos - debut));
        utilise += l;
    }
    resultat += "\xE2\x80\xA6";
    return resultat;
}

std::string ajuster(std::string_view texte, int largeur, int alignement) {
    std::string t = tronquer(texte, largeur);
    int manque = largeur - largeurTexte(t);
    if (manque <= 0)
        return t;
    // Centring puts the odd blank on the right: 3 missing columns give 1 before and 2 after.
    int avant = alignement < 0 ? 0 : (alignement == 0 ? manque / 2 : manque);
    return std::string(static_cast<std::size_t>(avant), ' ') + t +
           std::string(static_cast<std::size_t>(manque - avant), ' ');
}

std::string sansControles(std::string_view texte) {
    std::string s(texte);
    // Going byte by byte is enough, since the bytes of a multibyte character are all 0x80 or
    // above; the length does not change.
    for (char& c : s) {
        unsigned char u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7F)
            c = ' ';
    }
    return s;
}

// Returns the first line only and leaves the rest in reste, to be cut in turn until it is empty.
// The rest is built as a new string before it is assigned, so texte may be a view of *reste
// itself.
std::string couperEnLignes(std::string_view texte, int largeur, std::string* reste) {
    std::string ligne;
    int utilise = 0;
    std::size_t pos = 0;
    std::size_t dernierBlanc = std::string::npos; // in ligne
    std::size_t blancSource = 0;                  // in texte, just after that blank
    while (pos < texte.size()) {
        std::size_t debut = pos;
        char32_t c = lireCaractere(texte, pos);
        // The newline ends the line and belongs to neither part.
        if (c == '\n') {
            if (reste)
                *reste = std::string(texte.substr(pos));
            return ligne;
        }
        int l = largeurCaractere(c);
        // A line takes at least one character even if it is wider than largeur; otherwise a caller
        // looping on reste would never advance.
        if (utilise + l > largeur && utilise > 0) {
            // "hello world" in 8 columns overflows at 'r': the line goes back to "hello" and the
            // rest is "world", without the blank. With no blank, the word itself is cut before the
            // character that did not fit.
            if (dernierBlanc != std::string::npos) {
                ligne.resize(dernierBlanc);
                if (reste)
                    *reste = std::string(texte.substr(blancSource));
            } else if (reste) {
                *reste = std::string(texte.substr(debut));
            }
            return ligne;
        }
        if (c == ' ') {
            // Noted before the blank is appended, so that the resize drops it too.
            dernierBlanc = ligne.size();
            blancSource = pos;
        }
        ligne.append(texte.substr(debut, pos - debut));
        utilise += l;
    }
    if (reste)
        reste->clear();
    return ligne;
}

} // namespace utf8
