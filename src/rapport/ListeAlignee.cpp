#include "ListeAlignee.h"

#include <term/Utf8.h>

#include <algorithm>
#include <utility>

namespace {
constexpr int kEspace = 2; // blanks between two columns
constexpr std::string_view kBlancs = "                                                  ";

void blancs(EcritureHtml& html, int n) {
    for (; n > 0; n -= static_cast<int>(kBlancs.size()))
        html.balise(kBlancs.substr(0, static_cast<std::size_t>(std::min<int>(n, kBlancs.size()))));
}
} // namespace

ListeAlignee::ListeAlignee(std::vector<Colonne> colonnes) : m_colonnes(std::move(colonnes)) {
    for (std::size_t i = 0; i + 1 < m_colonnes.size(); ++i)
        m_largeurs.push_back(utf8::largeurTexte(m_colonnes[i].titre));
}

void ListeAlignee::reserver(std::size_t lignes, std::size_t octetsParLigne) {
    m_textes.reserve(lignes * octetsParLigne);
    m_fins.reserve(lignes * m_colonnes.size());
}

void ListeAlignee::ligne(std::initializer_list<std::string_view> cellules) {
    std::size_t i = 0;
    for (std::string_view c : cellules) {
        if (i == m_colonnes.size())
            break;
        if (i < m_largeurs.size())
            m_largeurs[i] = std::max(m_largeurs[i], utf8::largeurTexte(c));
        m_textes.append(c);
        m_fins.push_back(static_cast<std::uint32_t>(m_textes.size()));
        ++i;
    }
    for (; i < m_colonnes.size(); ++i)
        m_fins.push_back(static_cast<std::uint32_t>(m_textes.size()));
}

void ListeAlignee::intertitre(std::string_view texte) {
    m_intertitres.push_back(nbLignes());
    m_textes.append(texte);
    m_fins.insert(m_fins.end(), m_colonnes.size(), static_cast<std::uint32_t>(m_textes.size()));
}

template <class Cellule> void ListeAlignee::ecrireLigne(EcritureHtml& html, Cellule cellule) const {
    html.balise("<div>");
    for (std::size_t i = 0; i < m_largeurs.size(); ++i) {
        const std::string_view texte = cellule(i);
        const int manque = m_largeurs[i] - utf8::largeurTexte(texte);
        if (m_colonnes[i].alignement == DROITE) {
            blancs(html, manque);
            html.texte(texte);
        } else {
            html.texte(texte);
            blancs(html, manque);
        }
        blancs(html, kEspace);
    }
    html.texte(cellule(m_largeurs.size())).balise("</div>");
}

void ListeAlignee::ecrire(EcritureHtml& html, std::string_view classe) const {
    // The wrapped lines of the last column start under its first line: a hanging indent of the
    // width of the other columns.
    int retrait = 0;
    for (int l : m_largeurs)
        retrait += l + kEspace;
    const std::string style = " style=\"padding-left:calc(4px + " + std::to_string(retrait) +
                              "ch);text-indent:-" + std::to_string(retrait) + "ch\">";
    html.balise("<table class=\"").balise(classe).balise("\"><thead><tr><th").balise(style);
    ecrireLigne(html, [this](std::size_t i) -> std::string_view { return m_colonnes[i].titre; });
    html.balise("</th></tr></thead><tbody><tr><td").balise(style).balise("\n");
    const std::size_t n = m_colonnes.size();
    const std::string_view textes = m_textes;
    auto intertitre = m_intertitres.begin();
    for (std::size_t l = 0; l < m_fins.size(); l += n) {
        if (intertitre != m_intertitres.end() && *intertitre == l / n) {
            ++intertitre;
            const std::size_t debut = l == 0 ? 0 : m_fins[l - 1];
            html.balise("<div class=\"k\">")
                .texte(textes.substr(debut, m_fins[l] - debut))
                .balise("</div>\n");
            continue;
        }
        ecrireLigne(html, [&](std::size_t i) {
            const std::size_t debut = l + i == 0 ? 0 : m_fins[l + i - 1];
            return textes.substr(debut, m_fins[l + i] - debut);
        });
        html.balise("\n");
    }
    html.balise("</td></tr></tbody></table>\n");
}
