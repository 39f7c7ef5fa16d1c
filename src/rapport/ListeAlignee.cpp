#include "ListeAlignee.h"

#include <term/Utf8.h>

#include <algorithm>
#include <utility>

namespace {

constexpr int kEspace = 2; // blanks between two columns
// The widest a column but the last may be: a longer text (a unit's name) is cut with an
// ellipsis, so that the last column keeps its room on a printed page.
constexpr int kLargeurMax = 32;
constexpr std::string_view kBlancs = "                                                  ";

void blancs(EcritureHtml& html, int n) {
    for (; n > 0; n -= static_cast<int>(kBlancs.size()))
        html.balise(kBlancs.substr(0, static_cast<std::size_t>(std::min<int>(n, kBlancs.size()))));
}

std::vector<std::string_view> mots(std::string_view texte) {
    std::vector<std::string_view> resultat;
    for (std::size_t debut = 0; debut < texte.size();) {
        const std::size_t fin = std::min(texte.find(' ', debut), texte.size());
        if (fin > debut)
            resultat.push_back(texte.substr(debut, fin - debut));
        debut = fin + 1;
    }
    return resultat;
}

// The words of a title on as few lines of at most the width as they take.
std::vector<std::string> lignesTitre(std::string_view titre, int largeur) {
    std::vector<std::string> lignes;
    for (std::string_view mot : mots(titre)) {
        if (!lignes.empty() &&
            utf8::largeurTexte(lignes.back()) + 1 + utf8::largeurTexte(mot) <= largeur)
            lignes.back().append(" ").append(mot);
        else
            lignes.emplace_back(mot);
    }
    return lignes;
}

} // namespace

ListeAlignee::ListeAlignee(std::vector<Colonne> colonnes)
    : m_colonnes(std::move(colonnes)), m_colonneSuite(m_colonnes.size() - 1) {
    // A title takes at most two lines: the narrowest width that holds it so.
    for (std::size_t i = 0; i + 1 < m_colonnes.size(); ++i) {
        int largeur = 0;
        for (std::string_view mot : mots(m_colonnes[i].titre))
            largeur = std::max(largeur, utf8::largeurTexte(mot));
        while (lignesTitre(m_colonnes[i].titre, largeur).size() > 2)
            ++largeur;
        m_largeurs.push_back(largeur);
    }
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
        const int largeur = i < m_largeurs.size() ? utf8::largeurTexte(c) : 0;
        if (largeur > kLargeurMax)
            m_textes.append(utf8::tronquer(c, kLargeurMax));
        else
            m_textes.append(c);
        if (i < m_largeurs.size())
            m_largeurs[i] = std::max(m_largeurs[i], std::min(largeur, kLargeurMax));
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

void ListeAlignee::ecrireDernier(EcritureHtml& html, std::string_view texte) const {
    const std::size_t coupure = texte.find('\n');
    html.texte(texte.substr(0, coupure));
    if (coupure != std::string_view::npos)
        html.balise("<p>").texte(texte.substr(coupure + 1)).balise("</p>");
}

// A text of a column but the last, padded to its width and followed by the blanks between two.
void ListeAlignee::ecrireCellule(EcritureHtml& html, std::size_t colonne,
                                 std::string_view texte) const {
    const int manque = m_largeurs[colonne] - utf8::largeurTexte(texte);
    if (m_colonnes[colonne].alignement == DROITE) {
        blancs(html, manque);
        html.texte(texte);
    } else {
        html.texte(texte);
        blancs(html, manque);
    }
    blancs(html, kEspace);
}

template <class Cellule> void ListeAlignee::ecrireLigne(EcritureHtml& html, Cellule cellule) const {
    html.balise("<div>");
    for (std::size_t i = 0; i < m_largeurs.size(); ++i)
        ecrireCellule(html, i, cellule(i));
    ecrireDernier(html, cellule(m_largeurs.size()));
    html.balise("</div>");
}

// The titles on as many lines as the longest takes, each column's at the bottom of the header.
void ListeAlignee::ecrireEntete(EcritureHtml& html) const {
    std::vector<std::vector<std::string>> titres;
    std::size_t hauteur = 1;
    for (std::size_t i = 0; i < m_largeurs.size(); ++i) {
        titres.push_back(lignesTitre(m_colonnes[i].titre, m_largeurs[i]));
        hauteur = std::max(hauteur, titres.back().size());
    }
    html.balise("<div>");
    for (std::size_t l = 0; l < hauteur; ++l) {
        if (l > 0)
            html.balise("\n");
        for (std::size_t i = 0; i < m_largeurs.size(); ++i) {
            const std::size_t vide = hauteur - titres[i].size();
            ecrireCellule(html, i, l < vide ? std::string_view() : titres[i][l - vide]);
        }
    }
    ecrireDernier(html, m_colonnes.back().titre);
    html.balise("</div>");
}

void ListeAlignee::ecrire(EcritureHtml& html, std::string_view classe) const {
    // The wrapped lines of the last column start under its first line: a hanging indent of the
    // width of the other columns. The block after a line break starts under its column.
    int retrait = 0;
    int suite = 0;
    for (std::size_t i = 0; i < m_largeurs.size(); ++i) {
        if (i == m_colonneSuite)
            suite = retrait;
        retrait += m_largeurs[i] + kEspace;
    }
    if (m_colonneSuite >= m_largeurs.size())
        suite = retrait;
    const std::string sous = "--s:" + std::to_string(suite) + "ch;";
    html.balise("<table class=\"").balise(classe).balise("\"><thead><tr><th style=\"--r:0ch;");
    html.balise(sous).balise("\">");
    ecrireEntete(html);
    html.balise("</th></tr></thead><tbody><tr><td style=\"--r:")
        .nombre(static_cast<unsigned long>(retrait))
        .balise("ch;")
        .balise(sous)
        .balise("\">\n");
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
