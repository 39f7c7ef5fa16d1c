#include "TextesContexte.h"

#include "GestionnaireContexteJDDFullCan.h"
#include "GroupeJdd.h"

#include <phrasebook/CThesauRes.h>
#include <phrasebook/PhraseBook.h>
#include <screenbase/DisplayText.h>

#include <cstdio>

namespace {

constexpr float kValeurIndisponible = 255.0f;

std::string texteDiagph(long numero) {
    return CThesauRes(numero, "DIAGPH").GetText();
}

using LecteurValeur = float (ValeursContexte::*)() const;

// The measured values at positions 2 and 3 of each group 'A' to 'F' (0 is the battery voltage,
// 1 the SEV status), as the context screen places them.
constexpr LecteurValeur kPositions[6][2] = {
    {&ValeursContexte::tempExterieur, &ValeursContexte::tempEau},
    {&ValeursContexte::vitesseVehicule, &ValeursContexte::regime},
    {&ValeursContexte::tempExterieur, &ValeursContexte::vitesseVehicule},
    {&ValeursContexte::tempExterieur, &ValeursContexte::regime},
    {&ValeursContexte::tempEau, &ValeursContexte::vitesseVehicule},
    {&ValeursContexte::tempEau, &ValeursContexte::regime},
};

} // namespace

TextesContexte::TextesContexte() : m_indisponible(texteDiagph(8874)) {
    const GroupeJdd groupes;
    for (int g = 0; g < 6; ++g)
        for (int p = 0; p < 4; ++p) {
            m_libelles[g][p] =
                GetDisplayText(groupes.GetLibelleParam(static_cast<char>('A' + g), p));
            m_unites[g][p] = GetDisplayText(groupes.GetUniteParam(static_cast<char>('A' + g), p));
        }
    const long sev[4] = {3726, 3569, 2465, 8436};
    for (int i = 0; i < 4; ++i)
        m_sev[i] = texteDiagph(sev[i]);
}

std::vector<TextesContexte::Ligne> TextesContexte::classique(char groupe,
                                                             const ValeursContexte& c) const {
    std::vector<Ligne> lignes;
    const int g = groupe >= 'a' && groupe <= 'f' ? groupe - 'a' : groupe - 'A';
    if (g < 0 || g > 5)
        return lignes;
    const bool uniteAvant = PHRASEBOOK_GlobalExternalData::gObj().ordreUnites == 1;
    auto mesure = [&](int position, LecteurValeur lire) {
        const float v = (c.*lire)();
        if (v == kValeurIndisponible)
            return m_indisponible;
        char nombre[64];
        std::snprintf(nombre, sizeof nombre, "%.1f", static_cast<double>(v));
        const std::string& unite = m_unites[g][position];
        if (unite.empty())
            return std::string(nombre);
        return uniteAvant ? unite + " " + nombre : std::string(nombre) + " " + unite;
    };
    lignes.emplace_back(m_libelles[g][0], mesure(0, &ValeursContexte::tensionBatterie));
    const unsigned char sev = c.donneesSEV();
    lignes.emplace_back(m_libelles[g][1], sev < 4 ? m_sev[sev] : m_indisponible);
    lignes.emplace_back(m_libelles[g][2], mesure(2, kPositions[g][0]));
    lignes.emplace_back(m_libelles[g][3], mesure(3, kPositions[g][1]));
    return lignes;
}

std::vector<TextesContexte::Ligne> TextesContexte::fullCAN(const ValeursContexte& c) const {
    StringVector libelles;
    StringVector valeurs;
    std::vector<char> octets;
    for (const VaJDD& va : c.lesVA()) {
        const unsigned int n = va.getNbOctetValeur();
        octets.assign(n, 0);
        if (n > 0 && va.valeurVA())
            va.getValeurVA(octets.data());
        GestionnaireContexteJDDFullCan::formaterVA(
            va.getTypeVA(), n > 0 && va.valeurVA() ? octets.data() : nullptr, n, libelles, valeurs);
    }
    std::vector<Ligne> lignes;
    for (std::size_t i = 0; i < libelles.size() && i < valeurs.size(); ++i) {
        std::string valeur = GetDisplayText(valeurs[i]);
        lignes.emplace_back(GetDisplayText(libelles[i]), valeur.empty() ? m_indisponible : valeur);
    }
    return lignes;
}
