#include "ListeAlignee.h"

#include <term/Utf8.h>

#include <algorithm>
#include <utility>

namespace {
constexpr int kEspace = 2; // blanks between two columns
}

ListeAlignee::ListeAlignee(std::vector<Colonne> colonnes) : m_colonnes(std::move(colonnes)) {
    for (std::size_t i = 0; i + 1 < m_colonnes.size(); ++i)
        m_largeurs.push_back(utf8::largeurTexte(m_colonnes[i].titre));
}

void ListeAlignee::ligne(std::vector<std::string> cellules) {
    cellules.resize(m_colonnes.size());
    for (std::size_t i = 0; i < m_largeurs.size(); ++i)
        m_largeurs[i] = std::max(m_largeurs[i], utf8::largeurTexte(cellules[i]));
    m_lignes.push_back(std::move(cellules));
}

void ListeAlignee::ecrireLigne(EcritureHtml& html, const std::vector<std::string>& cellules) const {
    html.balise("<div>");
    for (std::size_t i = 0; i < cellules.size(); ++i) {
        if (i == m_largeurs.size()) {
            html.texte(cellules[i]);
            break;
        }
        const int manque = m_largeurs[i] - utf8::largeurTexte(cellules[i]);
        const std::string blancs(static_cast<std::size_t>(std::max(0, manque)), ' ');
        if (m_colonnes[i].alignement == DROITE)
            html.balise(blancs).texte(cellules[i]);
        else
            html.texte(cellules[i]).balise(blancs);
        html.balise(std::string(kEspace, ' '));
    }
    html.balise("</div>");
}

void ListeAlignee::ecrire(EcritureHtml& html, std::string_view classe) const {
    // The wrapped lines of the last column start under its first line: a hanging indent of the
    // width of the other columns.
    int retrait = 0;
    for (int l : m_largeurs)
        retrait += l + kEspace;
    const std::string style = " style=\"padding-left:calc(4px + " + std::to_string(retrait) +
                              "ch);text-indent:-" + std::to_string(retrait) + "ch\">";
    std::vector<std::string> titres;
    for (const Colonne& c : m_colonnes)
        titres.push_back(c.titre);
    html.balise("<table class=\"").balise(classe).balise("\"><thead><tr><th").balise(style);
    ecrireLigne(html, titres);
    html.balise("</th></tr></thead><tbody><tr><td").balise(style).balise("\n");
    for (const std::vector<std::string>& l : m_lignes) {
        ecrireLigne(html, l);
        html.balise("\n");
    }
    html.balise("</td></tr></tbody></table>\n");
}
