#include <logscreens/IhmContextFullCan.h>

IhmContextFullCan::IhmContextFullCan(TWindow* parent) : TJDD_CA(parent) {}

std::vector<TJDD_CA::LigneCorps> IhmContextFullCan::lignesCorps(int largeur) const {
    std::vector<LigneCorps> lignes;
    const AffichageContexte& d = donnees();
    if (d.valeurFixe().empty() && d.libellesContexte().empty() && !d.libelleDefaut().empty())
        lignes.push_back(
            {{1, 0, mot(91034) + " " + texteValeur(d.libelleDefaut()), StyleCellule::GRAS}});
    ajouterTableau(lignes, largeur, {}, {&d.libellesContexte(), &d.valeurFixe()});
    auto titreSection = [&](long phrase) {
        lignes.push_back({});
        lignes.push_back({{1, 0, mot(phrase), StyleCellule::GRAS}});
    };
    switch (d.modeAffichageFullCan()) {
    case AffichageContexte::MODE_FULLCAN_SANS_VA:
    case AffichageContexte::MODE_FULLCAN_MINMAX_SANS_VA:
        break;
    case AffichageContexte::MODE_FULLCAN_AVEC_VA:
        if (!d.libellesContexte2().empty() || !d.valeurCtx().empty()) {
            titreSection(91042);
            ajouterTableau(lignes, largeur, {}, {&d.libellesContexte2(), &d.valeurCtx()});
        }
        break;
    case AffichageContexte::MODE_FULLCAN_MINMAX_AVEC_VA:
        if (!d.libellesContexte2().empty()) {
            titreSection(91042);
            ajouterTableau(lignes, largeur, {mot(91013), mot(91035), mot(91036)},
                           {&d.libellesContexte2(), &d.apparition(), &d.disparition()});
        }
        break;
    default:
        if (!d.libellesContexte2().empty()) {
            titreSection(91042);
            if (!d.valeurCtx().empty())
                ajouterTableau(lignes, largeur, {}, {&d.libellesContexte2(), &d.valeurCtx()});
            else
                ajouterTableau(lignes, largeur, {mot(91013), mot(91035), mot(91036)},
                               {&d.libellesContexte2(), &d.apparition(), &d.disparition()});
        }
        break;
    }
    return lignes;
}
