/*
 * Cuts a byte stream into terminal keys. Bytes gather in m_tampon, decoderSequence() settles one
 * item at its start, the callers erase the bytes it used, and finished keys queue in m_touches
 * until suivante() takes them. A sequence cut short stays in the buffer until more bytes come or
 * the delay runs out; terminer() then settles it with what is there.
 */
#include <term/DecodeurTouches.h>
#include <term/Utf8.h>

namespace {

constexpr char kEchap = '\x1b';
// Beyond this a sequence is garbage: it is dropped rather than waited for.
constexpr std::size_t kLongueurMaxSequence = 32;

using Code = ToucheTerminal::Code;

// The numbers skip 16 and 22, hence the three offsets: 15 - 10 gives F5, 17 - 11 gives F6 and 24 -
// 12 gives F12.
std::optional<ToucheTerminal> toucheTilde(int parametre) {
    switch (parametre) {
    case 1:
    case 7:
        return ToucheTerminal{Code::DEBUT};
    case 2:
        return ToucheTerminal{Code::INSERER};
    case 3:
        return ToucheTerminal{Code::SUPPRIMER};
    case 4:
    case 8:
        return ToucheTerminal{Code::FIN};
    case 5:
        return ToucheTerminal{Code::PAGE_HAUT};
    case 6:
        return ToucheTerminal{Code::PAGE_BAS};
    case 11:
    case 12:
    case 13:
    case 14:
    case 15:
        return ToucheTerminal::fonction(parametre - 10);
    case 17:
    case 18:
    case 19:
    case 20:
    case 21:
        return ToucheTerminal::fonction(parametre - 11);
    case 23:
    case 24:
        return ToucheTerminal::fonction(parametre - 12);
    default:
        return std::nullopt;
    }
}

// Serves both ESC O and ESC [ sequences. P to S are consecutive, so 'S' - 'P' + 1 gives F4.
std::optional<ToucheTerminal> toucheFinale(char finale) {
    switch (finale) {
    case 'A':
        return ToucheTerminal{Code::HAUT};
    case 'B':
        return ToucheTerminal{Code::BAS};
    case 'C':
        return ToucheTerminal{Code::DROITE};
    case 'D':
        return ToucheTerminal{Code::GAUCHE};
    case 'H':
        return ToucheTerminal{Code::DEBUT};
    case 'F':
        return ToucheTerminal{Code::FIN};
    case 'P':
    case 'Q':
    case 'R':
    case 'S':
        return ToucheTerminal::fonction(finale - 'P' + 1);
    default:
        return std::nullopt;
    }
}

std::optional<ToucheTerminal> toucheCaractere(char32_t c) {
    switch (c) {
    case '\r':
    case '\n':
        return ToucheTerminal{Code::ENTREE};
    case 0x7F:
    case 0x08:
        return ToucheTerminal{Code::RETOUR_ARRIERE};
    case '\t':
        return ToucheTerminal{Code::TABULATION};
    case 0x1B:
        return ToucheTerminal{Code::ECHAP};
    default:
        break;
    }
    // Remaining control codes, the replacement character and the 0x80 to 0x9F controls give no
    // key; their bytes are still used up.
    if (c < 0x20 || c == 0xFFFD || (c >= 0x80 && c < 0xA0))
        return std::nullopt;
    return ToucheTerminal::car(c);
}

// Reads up to the first non-digit, so "1;2" gives 1 and the modifier is ignored. Without a leading
// digit the result is 1.
int premierParametre(std::string_view parametres) {
    int valeur = 0;
    bool vu = false;
    for (char c : parametres) {
        if (c < '0' || c > '9')
            break;
        valeur = valeur * 10 + (c - '0');
        vu = true;
        // Stopping here keeps the next multiplication by ten from overflowing an int.
        if (valeur > 100000)
            break;
    }
    return vu ? valeur : 1;
}

// The lead byte alone gives the length: 0xC3 announces 2 bytes. A stray continuation byte counts
// as 1, so the decoder doesn't wait for more.
std::size_t longueurUtf8(unsigned char c) {
    if ((c & 0xE0) == 0xC0)
        return 2;
    if ((c & 0xF0) == 0xE0)
        return 3;
    if ((c & 0xF8) == 0xF0)
        return 4;
    return 1;
}

} // namespace

void DecodeurTouches::recevoir(std::string_view octets) {
    if (octets.empty())
        return;
    m_tampon.append(octets);
    // A new byte restarts the delay; an empty call returns above and leaves the clock as it was.
    m_ecoule = 0;
    analyser();
}

void DecodeurTouches::tempsEcoule(int ms) {
    if (!enAttente() || ms <= 0)
        return;
    m_ecoule += ms;
    if (m_ecoule >= m_delai)
        terminer();
}

void DecodeurTouches::terminer() {
    while (!m_tampon.empty()) {
        std::size_t n = decoderSequence(true);
        // A result of 0 would leave the buffer unchanged and loop forever, so the rest is dropped
        // in that case.
        m_tampon.erase(0, n == 0 ? m_tampon.size() : n);
    }
    m_ecoule = 0;
}

std::optional<ToucheTerminal> DecodeurTouches::suivante() {
    if (m_touches.empty())
        return std::nullopt;
    ToucheTerminal t = m_touches.front();
    m_touches.pop_front();
    return t;
}

void DecodeurTouches::analyser() {
    while (!m_tampon.empty()) {
        std::size_t n = decoderSequence(false);
        // The start of the buffer is incomplete; it stays there for the next recevoir() or for
        // terminer().
        if (n == 0)
            return;
        m_tampon.erase(0, n);
    }
}

// With fin set no more bytes are expected, so an incomplete item is dropped, or reported if it is
// a lone Esc, instead of returning 0.
std::size_t DecodeurTouches::decoderSequence(bool fin) {
    const std::string& t = m_tampon;
    unsigned char premier = static_cast<unsigned char>(t[0]);
    if (premier != static_cast<unsigned char>(kEchap)) {
        std::size_t n = longueurUtf8(premier);
        if (n > t.size()) {
            // A character cut in the middle: wait for its end, or drop it when none comes.
            return fin ? t.size() : 0;
        }
        std::size_t pos = 0;
        char32_t c = utf8::lireCaractere(t, pos);
        if (auto touche = toucheCaractere(c))
            emettre(*touche);
        return pos;
    }
    // A lone ESC may be the key itself or the start of a sequence; only the next byte or the end
    // of the delay can tell.
    if (t.size() == 1) {
        if (!fin)
            return 0;
        emettre({Code::ECHAP});
        return 1;
    }
    char second = t[1];
    if (second >= '0' && second <= '9') {
        // ESC then '7' gives F7, and '0' gives F10. Both bytes are used, so the digit is not
        // reported as a key too.
        emettre(ToucheTerminal::fonction(second == '0' ? 10 : second - '0'));
        return 2;
    }
    if (second == '[' || second == 'O') {
        std::size_t i = 2;
        if (second == '[' && t.size() > 2 && t[2] == '[') {
            // Linux console F1..F5: ESC [ [ A..E.
            if (t.size() < 4)
                return fin ? t.size() : 0;
            // 'C' gives F3. Another letter gives no key, but all four bytes are still used.
            char l = t[3];
            if (l >= 'A' && l <= 'E')
                emettre(ToucheTerminal::fonction(l - 'A' + 1));
            return 4;
        }
        // Parameter and intermediate bytes, then the final byte; rxvt ends its shifted keys
        // with '$', an intermediate byte elsewhere.
        while (i < t.size() && static_cast<unsigned char>(t[i]) >= 0x20 &&
               static_cast<unsigned char>(t[i]) <= 0x3F && t[i] != '$')
            ++i;
        if (i >= t.size()) {
            // No final byte yet. Past the length limit the whole buffer goes even while bytes are
            // still coming, so an endless sequence cannot grow it.
            if (fin || t.size() > kLongueurMaxSequence)
                return t.size();
            return 0;
        }
        char finale = t[i];
        unsigned char uf = static_cast<unsigned char>(finale);
        // The odd byte stays in the buffer: in ESC [ 1 ESC, three bytes are dropped and the second
        // ESC starts a new sequence.
        if ((uf < 0x40 || uf > 0x7E) && finale != '$') {
            // Not a sequence after all: drop what was read up to the odd byte.
            return i;
        }
        // For ESC [ 1 5 ~ the final byte is at i = 4, the view holds "15", the key is F5 and 5
        // bytes are used. The view points into m_tampon, so it must not outlive this call.
        std::string_view parametres(t.data() + 2, i - 2);
        std::optional<ToucheTerminal> touche;
        if (second == 'O') {
            if (finale == 'M')
                touche = ToucheTerminal{Code::ENTREE};
            else if (finale >= 'p' && finale <= 'y')
                touche = ToucheTerminal::car(static_cast<char32_t>('0' + (finale - 'p')));
            else
                touche = toucheFinale(finale);
        } else if (finale == '~' || finale == '$' || finale == '^' || finale == '@') {
            touche = toucheTilde(premierParametre(parametres));
        } else if (finale == 'u') {
            // The parameter is a character code here: ESC [ 13 u gives ENTREE.
            touche = toucheCaractere(static_cast<char32_t>(premierParametre(parametres)));
        } else {
            touche = toucheFinale(finale);
        }
        if (touche)
            emettre(*touche);
        return i + 1;
    }
    // Esc then an ordinary key: Esc on its own, and the key is read next.
    emettre({Code::ECHAP});
    // Only the ESC is used, so ESC ESC [ A gives ECHAP, then HAUT.
    return 1;
}
