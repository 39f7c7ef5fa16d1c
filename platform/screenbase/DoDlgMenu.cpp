/*
 * Runs a menu for the length of one call: it gathers texts and key codes, lets FenetreMenu wait
 * for a key, then writes line and key back through the references.
 */
#include <screenbase/DoDlgMenu.h>
#include <screenbase/FenetreMenu.h>

#include <phrasebook/CThesauRes.h>

#include <vector>

int DoDlgMenu(const CThesauRes& titre, const CThesauRes* lignes, int nbLignes, int& ligne,
              int& touche, const std::string& z1, const std::string& z2, const std::string& z3,
              const std::string& z4, TWindow* parent, const SetOfKey& touches) {
    std::vector<std::string> textes;
    for (int i = 0; lignes && i < nbLignes; ++i)
        textes.push_back(lignes[i].GetText());
    int codes = 0;
    for (int code : touches.codes())
        codes |= code;
    FenetreMenu menu(parent, textes, codes);
    menu.zonesEnTete(z1, z2, z3, z4);
    menu.titreEcran(titre.GetText());
    menu.selection(ligne);
    touche = menu.executer();
    ligne = menu.selection();
    menu.Destroy(0);
    return touche;
}
