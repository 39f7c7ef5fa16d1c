/*
 * Builds the body lines of a context window from the record given by donnees(). The fixed values
 * come first, then a section of associated variables whose layout follows the record's mode.
 */
#include <logscreens/IhmContextFullCan.h>
#include <phrasebook/PhraseBook.h>
#include <phrasebook/Phrases.h>

IhmContextFullCan::IhmContextFullCan(TWindow* parent) : TJDD_CA(parent) {}

std::vector<TJDD_CA::LigneCorps> IhmContextFullCan::lignesCorps(int largeur) const {
    std::vector<LigneCorps> lignes;
    const AffichageContexte& d = donnees();
    // The fault label is shown only when the fixed-value table has neither labels nor values and
    // the label itself has text.
    if (d.valeurFixe().empty() && d.libellesContexte().empty() && !d.libelleDefaut().empty())
        lignes.push_back(
            {{1, 0, textePhrase(phrases::CTX_DEFAUT) + " " + texteValeur(d.libelleDefaut()),
              StyleCellule::GRAS}});
    ajouterTableau(lignes, largeur, {}, {&d.libellesContexte(), &d.valeurFixe()});
    auto titreSection = [&](long phrase) {
        // An empty line sets the section apart from what precedes it.
        lignes.push_back({});
        lignes.push_back({{1, 0, textePhrase(phrase), StyleCellule::GRAS}});
    };
    switch (d.modeAffichageFullCan()) {
    case AffichageContexte::MODE_FULLCAN_SANS_VA:
    case AffichageContexte::MODE_FULLCAN_MINMAX_SANS_VA:
        break;
    case AffichageContexte::MODE_FULLCAN_AVEC_VA: {
        titreSection(phrases::VARIABLES_ASSOCIEES);
        // Taken after the heading's two lines, so an equal size later means that the table added
        // nothing and the "no variable" line is needed.
        const std::size_t avant = lignes.size();
        ajouterTableau(lignes, largeur, {}, {&d.libellesContexte2(), &d.valeurCtx()});
        if (lignes.size() == avant)
            lignes.push_back({{1, 0, textePhrase(phrases::AUCUNE_VARIABLE)}});
        break;
    }
    case AffichageContexte::MODE_FULLCAN_MINMAX_AVEC_VA:
        titreSection(phrases::VARIABLES_ASSOCIEES);
        // Here the labels alone decide: without them the "no variable" line appears, even if
        // summaries are present.
        if (!d.libellesContexte2().empty())
            ajouterTableau(lignes, largeur,
                           {textePhrase(phrases::COL_LIBELLE), textePhrase(phrases::CTX_APPARITION),
                            textePhrase(phrases::CTX_DISPARITION)},
                           {&d.libellesContexte2(), &d.apparition(), &d.disparition()});
        else
            lignes.push_back({{1, 0, textePhrase(phrases::AUCUNE_VARIABLE)}});
        break;
    default:
        // For other modes, a record without variable labels gets no section at all, not even its
        // heading.
        if (!d.libellesContexte2().empty()) {
            titreSection(phrases::VARIABLES_ASSOCIEES);
            // Single values take precedence; the appearance and disappearance columns are used
            // only when there are none.
            if (!d.valeurCtx().empty())
                ajouterTableau(lignes, largeur, {}, {&d.libellesContexte2(), &d.valeurCtx()});
            else
                ajouterTableau(lignes, largeur,
                               {textePhrase(phrases::COL_LIBELLE),
                                textePhrase(phrases::CTX_APPARITION),
                                textePhrase(phrases::CTX_DISPARITION)},
                               {&d.libellesContexte2(), &d.apparition(), &d.disparition()});
        }
        break;
    }
    return lignes;
}
