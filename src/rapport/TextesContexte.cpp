/*
 * Turns the context values of fault events into display texts, for classic and FullCAN logs. The
 * constructor renders the fixed labels, units and states once, and valeurClassique() picks from
 * them for one position of a group. lignesVariable() formats a FullCAN variable the first time its
 * content is met and afterwards answers from a cache.
 */
#include "TextesContexte.h"

#include "GestionnaireContexteJDDFullCan.h"
#include "GroupeJdd.h"

#include <phrasebook/PhraseBook.h>
#include <phrasebook/Phrases.h>
#include <screenbase/DisplayText.h>

#include <algorithm>
#include <cstdio>

namespace {

// Compared for equality, which works because a float holds 255 exactly.
constexpr float kValeurIndisponible = 255.0f;

enum class Mesure { tempExterieur, tempEau, vitesseVehicule, regime };

// The measured values at positions 2 and 3 of each group 'A' to 'F' (0 is the battery voltage,
// 1 the SEV status), as the context screen places them.
constexpr Mesure kPositions[6][2] = {
    {Mesure::tempExterieur, Mesure::tempEau},         {Mesure::vitesseVehicule, Mesure::regime},
    {Mesure::tempExterieur, Mesure::vitesseVehicule}, {Mesure::tempExterieur, Mesure::regime},
    {Mesure::tempEau, Mesure::vitesseVehicule},       {Mesure::tempEau, Mesure::regime},
};

float mesure(const ValeursContexte& c, Mesure m) {
    switch (m) {
    case Mesure::tempExterieur:
        return c.tempExterieur();
    case Mesure::tempEau:
        return c.tempEau();
    case Mesure::vitesseVehicule:
        return c.vitesseVehicule();
    case Mesure::regime:
        return c.regime();
    }
    // Reached only by a value outside the enumeration; the caller then shows the unavailable text.
    return kValeurIndisponible;
}

} // namespace

TextesContexte::TextesContexte() : m_indisponible(textePhrase(phrases::INDISPONIBLE)) {
    const GroupeJdd groupes;
    for (int g = 0; g < 6; ++g)
        for (int p = 0; p < 4; ++p) {
            m_libelles[g][p] =
                GetDisplayText(groupes.GetLibelleParam(static_cast<char>('A' + g), p));
            m_unites[g][p] = GetDisplayText(groupes.GetUniteParam(static_cast<char>('A' + g), p));
        }
    // Indexed by the raw SEV value, so the order matters: 2 gives APC.
    const long sev[4] = {phrases::ARRETE, phrases::REVEILLE, phrases::APC,
                         phrases::MOTEUR_TOURNANT};
    for (int i = 0; i < 4; ++i)
        m_sev[i] = textePhrase(sev[i]);
}

int TextesContexte::indexGroupe(char groupe) {
    // Either case is accepted: 'c' and 'C' give 2. Other characters give -1, as 'g' does with 'g'
    // - 'A' = 38.
    const int g = groupe >= 'a' && groupe <= 'f' ? groupe - 'a' : groupe - 'A';
    return g >= 0 && g <= 5 ? g : -1;
}

// Needs g from 0 to 5, not the -1 of indexGroupe(). The view may point into nombre, so use it
// before reusing that buffer.
std::string_view TextesContexte::valeurClassique(int g, int position, const ValeursContexte& c,
                                                 char (&nombre)[64]) const {
    if (position == 1) {
        const unsigned char sev = c.donneesSEV();
        return sev < 4 ? m_sev[sev] : m_indisponible;
    }
    const float v = position == 0 ? c.tensionBatterie() : mesure(c, kPositions[g][position - 2]);
    if (v == kValeurIndisponible)
        return m_indisponible;
    const std::string& unite = m_unites[g][position];
    const bool uniteAvant = PHRASEBOOK_GlobalExternalData::gObj().ordreUnites == 1;
    int n = 0;
    if (unite.empty())
        n = std::snprintf(nombre, sizeof nombre, "%.1f", static_cast<double>(v));
    else if (uniteAvant)
        n = std::snprintf(nombre, sizeof nombre, "%s %.1f", unite.c_str(), static_cast<double>(v));
    else
        n = std::snprintf(nombre, sizeof nombre, "%.1f %s", static_cast<double>(v), unite.c_str());
    // snprintf returns the length it wanted, or a negative number on failure: 70 becomes the 63
    // characters really written, -1 an empty text.
    return std::string_view(nombre, static_cast<std::size_t>(std::clamp(n, 0, 63)));
}

const std::vector<TextesContexte::Ligne>& TextesContexte::lignesVariable(const VaJDD& va) {
    const unsigned int n = va.getNbOctetValeur();
    const char* octets = n > 0 ? va.valeurVA() : nullptr;
    // The type, whether bytes are there, then the bytes.
    m_cle.assign(1, static_cast<char>(va.getTypeVA()));
    // This flag keeps a variable without bytes apart from one with bytes of the same type.
    m_cle += octets ? '1' : '0';
    if (octets)
        m_cle.append(octets, n);
    auto [place, nouveau] = m_variables.try_emplace(m_cle);
    if (nouveau) {
        StringVector libelles;
        StringVector valeurs;
        GestionnaireContexteJDDFullCan::formaterVA(va.getTypeVA(), octets, n, libelles, valeurs);
        // Stops at the shorter list, so a label without a value is dropped.
        for (std::size_t i = 0; i < libelles.size() && i < valeurs.size(); ++i) {
            std::string valeur = GetDisplayText(valeurs[i]);
            place->second.emplace_back(GetDisplayText(libelles[i]),
                                       valeur.empty() ? m_indisponible : std::move(valeur));
        }
    }
    return place->second;
}
