/*
 * Turns a DescriptionJdd into the bytes of a fault log and encodes single numbers as value bytes.
 * ecrireJdd walks the description in file order and sends each field through a Tampon, which
 * appends the bytes and, when a plan is wanted, notes where the field lies. The encoders do not
 * touch that path: callers use them beforehand to fill ValeurEcrite::octets, which is then copied
 * as it stands. Nothing here checks that a value's bytes suit its type, so that damaged files can
 * be written too.
 */
#include <logwriter/DescriptionJdd.h>

#include <bit>
#include <cmath>
#include <cstring>
#include <limits>

namespace {

// Keeps references to the caller's vector and plan, which must outlive it. Each writer calls noter
// before it appends, because the offset noted is the size of the vector at that moment.
class Tampon {
public:
    Tampon(std::vector<std::uint8_t>& octets, std::vector<ChampEcrit>* plan)
        : m_octets(octets), m_plan(plan) {}

    void octet(ChampJdd champ, std::uint8_t v, std::uint8_t type = 0) {
        noter(champ, 1, type);
        m_octets.push_back(v);
    }
    void mot16le(ChampJdd champ, std::uint16_t v) {
        noter(champ, 2, 0);
        m_octets.push_back(static_cast<std::uint8_t>(v & 0xFF));
        m_octets.push_back(static_cast<std::uint8_t>(v >> 8));
    }
    void mot16be(ChampJdd champ, std::uint16_t v) {
        noter(champ, 2, 0);
        m_octets.push_back(static_cast<std::uint8_t>(v >> 8));
        m_octets.push_back(static_cast<std::uint8_t>(v & 0xFF));
    }
    void mot32le(ChampJdd champ, std::uint32_t v) {
        noter(champ, 4, 0);
        for (int i = 0; i < 4; ++i)
            m_octets.push_back(static_cast<std::uint8_t>((v >> (8 * i)) & 0xFF));
    }
    void brut(ChampJdd champ, const std::vector<std::uint8_t>& v, std::uint8_t type = 0) {
        // An empty field leaves no entry, so the plan holds no field of size zero.
        if (v.empty())
            return;
        noter(champ, v.size(), type);
        m_octets.insert(m_octets.end(), v.begin(), v.end());
    }

private:
    void noter(ChampJdd champ, std::size_t taille, std::uint8_t type) {
        if (m_plan)
            m_plan->push_back({champ, m_octets.size(), taille, type});
    }
    std::vector<std::uint8_t>& m_octets;
    std::vector<ChampEcrit>* m_plan;
};

// The lowest byte goes first: 300 on two bytes gives 2C 01.
std::vector<std::uint8_t> petitBoutiste(std::uint32_t v, int taille) {
    std::vector<std::uint8_t> octets;
    for (int i = 0; i < taille; ++i)
        octets.push_back(static_cast<std::uint8_t>((v >> (8 * i)) & 0xFF));
    return octets;
}

std::vector<std::uint8_t> flottant(float f) {
    return petitBoutiste(std::bit_cast<std::uint32_t>(f), 4);
}

std::optional<std::vector<std::uint8_t>> entier(double valeur, std::uint32_t max, int taille) {
    // Written as a negated comparison so that NaN, which compares false with everything, is
    // refused too. Fractions are refused rather than rounded: 2.5 gives nullopt, as does 256 with
    // a max of 255.
    if (!(valeur >= 0) || valeur > max || std::floor(valeur) != valeur)
        return std::nullopt;
    return petitBoutiste(static_cast<std::uint32_t>(valeur), taille);
}

std::optional<std::vector<std::uint8_t>> reel(double valeur) {
    // Only finite numbers too large for a float are refused, since converting them would be
    // undefined. NaN and the infinities pass and keep their float form.
    if (std::isfinite(valeur) && std::fabs(valeur) > std::numeric_limits<float>::max())
        return std::nullopt;
    return flottant(static_cast<float>(valeur));
}

bool estFlottantFullCan(std::uint8_t type) {
    return type == 1 || (type >= 3 && type <= 5);
}
bool estConnuFullCan(std::uint8_t type) {
    return type >= 1 && type <= 16;
}

} // namespace

EnregistrementEcrit enregistrementClassique(std::uint8_t numLID, std::uint8_t numAbsolu,
                                            std::uint8_t genre, std::uint32_t km,
                                            std::vector<ValeurEcrite> valeurs) {
    EnregistrementEcrit e;
    e.numLID = numLID;
    e.numAbsolu = numAbsolu;
    e.genre = genre;
    e.km = km;
    e.valeurs = std::move(valeurs);
    return e;
}

std::optional<std::vector<std::uint8_t>> encoderValeurClassique(std::uint8_t type, double valeur) {
    switch (type) {
    case 1:
        return entier(valeur, 0xFF, 1);
    case 2:
        return entier(valeur, 0xFFFF, 2);
    case 3:
        return entier(valeur, 0xFFFFFFFFu, 4);
    case 4:
        return reel(valeur);
    default:
        return std::nullopt;
    }
}

std::optional<std::vector<std::uint8_t>> encoderValeurFullCan(std::uint8_t type, double valeur) {
    if (estFlottantFullCan(type))
        return reel(valeur);
    // Has to come before the general test, because 8 is also a known type and would otherwise be
    // written on one byte.
    if (type == 8)
        return entier(valeur, 0xFFFF, 2);
    if (estConnuFullCan(type))
        return entier(valeur, 0xFF, 1);
    return std::nullopt;
}

std::optional<std::vector<std::uint8_t>> indisponibleClassique(std::uint8_t type) {
    // The reader turns every classic value into a float; 255.0 is the marker for all of them.
    return encoderValeurClassique(type, 255.0);
}

std::optional<std::vector<std::uint8_t>> indisponibleFullCan(std::uint8_t type) {
    if (estFlottantFullCan(type))
        return flottant(4294967296.0f);
    // The 16-bit type marks a missing value with 255 as well, not 65535.
    return encoderValeurFullCan(type, 255.0);
}

// The header takes 7 bytes, and a classic record 8 before its values. With one 16-bit value in the
// first record (one type byte, two value bytes), the second record starts at 7 + 8 + 3 = 18.
std::vector<std::uint8_t> ecrireJdd(const DescriptionJdd& d, std::vector<ChampEcrit>* plan) {
    std::vector<std::uint8_t> octets;
    if (plan)
        plan->clear();
    Tampon t(octets, plan);
    t.octet(ChampJdd::JddPlein, d.jddPlein);
    t.mot32le(ChampJdd::KmTotal, d.kmTotal);
    t.mot16le(ChampJdd::NbEnregistrements,
              d.nbEnregistrements.value_or(static_cast<std::uint16_t>(d.enregistrements.size())));
    for (const EnregistrementEcrit& e : d.enregistrements) {
        if (d.fullCAN) {
            t.octet(ChampJdd::TypeCalculateur, e.typeCalculateur);
            t.mot16be(ChampJdd::CodeDefaut, e.codeDefaut);
            t.octet(ChampJdd::OctetUCE, e.octetUCE);
        } else {
            t.octet(ChampJdd::NumLID, e.numLID);
            t.octet(ChampJdd::NumAbsolu, e.numAbsolu);
        }
        t.octet(ChampJdd::Genre, e.genre);
        t.mot32le(ChampJdd::Km, e.km);
        t.octet(ChampJdd::NbValeurs,
                e.nbValeurs.value_or(static_cast<std::uint8_t>(e.valeurs.size())));
        for (const ValeurEcrite& v : e.valeurs) {
            t.octet(ChampJdd::TypeValeur, v.type, v.type);
            t.brut(ChampJdd::Valeur, v.octets, v.type);
        }
    }
    t.brut(ChampJdd::OctetsFin, d.octetsFin);
    // The cut only shortens: a longueur beyond the end adds no padding.
    if (d.longueur && *d.longueur < octets.size())
        octets.resize(*d.longueur);
    return octets;
}
