// The report page: header, timeline, faults and events of a loaded fault log.
#include <helvo/RapportHtml.h>

#include "Chronogramme.h"
#include "EchelleKm.h"
#include "EcritureHtml.h"
#include "FenetreChronogramme.h"
#include "ListeAlignee.h"
#include "TextesContexte.h"

#include <helvo/ComparaisonJdd.h>
#include <helvo/JddObj.h>
#include <phrasebook/PhraseBook.h>
#include <phrasebook/Phrases.h>
#include <screenbase/DisplayText.h>
#include <term/Utf8.h>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace {

// Replaces the stars of a phrase with the values, in order.
std::string completer(std::string texte, std::initializer_list<std::string> valeurs) {
    // Each value takes the first star still in the text, so "* / *" with "a" and "b" gives "a /
    // b". A value with no star left for it is dropped, and a star with no value stays as it is.
    for (const std::string& v : valeurs) {
        std::size_t p = texte.find('*');
        if (p != std::string::npos)
            texte.replace(p, 1, v);
    }
    return texte;
}

// In the .ql cells the padding of 4px + --r and the indent of minus --r cancel out on the first
// line, so it starts at 4px and wrapped lines start at 4px + --r. A p block starts at 4px + --s:
// with --r at 30ch and --s at 5ch, its margin is -25ch. The classes f, a and d are the marks that
// chronogramme() draws, in the rows and in the legend, so rename them in both places.
constexpr const char* kStyle =
    "body{font-family:sans-serif;font-size:10pt;color:#000;background:#fff;margin:1.5em}"
    "h1{font-size:16pt;margin:0 0 .5em}h2{font-size:13pt;margin:1.2em 0 .4em}"
    "dl.entete{display:grid;grid-template-columns:max-content auto;gap:.1em 1em;margin:0}"
    "dl.entete dt{font-weight:bold}dl.entete dd{margin:0}"
    "table{border-collapse:collapse;width:100%}"
    "th,td{border:1px solid #888;padding:1px 4px;text-align:left;vertical-align:top}"
    "th{background:#e8e8e8}"
    // The aligned lines: one text each, a long label wrapping under itself.
    ".ql th,.ql td{font-family:monospace;padding-left:calc(4px + var(--r));"
    "text-indent:calc(-1 * var(--r))}.ql div{white-space:pre-wrap;break-inside:avoid}"
    ".ql p{margin:0 0 0 calc(var(--s) - var(--r));text-indent:0}"
    ".ev td>div+div{border-top:1px solid #ccc}.ql div.k{font-family:sans-serif;font-weight:bold;"
    "background:#f0f0f0;break-after:avoid}"
    "thead{display:table-header-group}tr{break-inside:avoid;page-break-inside:avoid}"
    "svg{width:100%;height:auto}svg text{font-family:sans-serif;font-size:11px}"
    // Still-active bars: a light fill with a dashed dark edge, apart from the dark closed bars
    // in grey print too (a hatching pattern reads as well but costs a browser seconds to print).
    ".f{fill:#1f3f6f}.a{fill:#f4c9a8;stroke:#b03a00;stroke-width:1;stroke-dasharray:3 2}"
    ".d{fill:#000}.g{stroke:#bbb;stroke-width:.5}.x{stroke:#000;stroke-width:1}"
    "summary{cursor:pointer;font-weight:bold}"
    "@page{size:A4;margin:12mm}"
    "@media print{body{margin:0;font-size:7pt}th,td{padding:0 2px;line-height:1.15}"
    "h2{break-after:avoid}"
    "svg{break-inside:avoid}th{background:#e8e8e8;-webkit-print-color-adjust:exact;"
    "print-color-adjust:exact}}";

// Geometry of the timeline, in SVG units.
constexpr double kLargeur = 1000;
constexpr double kLibelle = 330; // the label column
constexpr int kLibelleMax = 52;  // characters of a label that fit in it (the tooltip has it all)
constexpr double kMarge = 32;    // right of the bars: room for the last number
constexpr double kHautLigne = 16;
// A bar covers y + 1 to y + 11 of its 16-unit row, and the tick of a lone disappearance covers y -
// 1 to y + 13, so marks of neighbouring rows do not touch.
constexpr double kHautBarre = 10;
constexpr double kHaut = 24; // above the first row: the axis numbers

// Builds one page: the section methods append their part straight to m_html, so the order in which
// ecrire() calls them is the order on the page. The log and the header data are held by reference
// and must outlive the object.
class Rapport {
public:
    Rapport(const JddObj& jdd, const RapportHtml::Entete& entete)
        : m_jdd(jdd), m_entete(entete),
          m_chronogramme(jdd.listeEvenement(), entete.fullCAN, jdd.kmTotal()),
          m_indisponible(textePhrase(phrases::INDISPONIBLE)) {}

    // Makes the whole page in memory and hands it over at the end, so an object serves for one
    // page.
    std::string ecrire() {
        // Roughly what each event takes in the table, so that the page grows once or twice.
        m_html.reserver(4096 + m_chronogramme.nbEvenements() * 200);
        // Texts of the log, the header data and the phrase book go through texte() or attribut();
        // balise() gets nothing but constants of this program. Keep that split when adding markup.
        // The content policy blocks scripts and outside resources, and 'unsafe-inline' is what
        // lets the style element below take effect: a script or a linked image added to the page
        // would not work.
        m_html.balise("<!DOCTYPE html>\n<html xmlns=\"http://www.w3.org/1999/xhtml\" lang=\"")
            .attribut(langueDictionnaires())
            .balise("\"><head><meta charset=\"utf-8\"/>"
                    "<meta http-equiv=\"Content-Security-Policy\" content=\"default-src 'none'; "
                    "style-src 'unsafe-inline'; base-uri 'none'; form-action 'none'\"/>"
                    "<title>")
            .texte(textePhrase(phrases::RAPPORT_TITRE))
            .balise(" – ")
            .texte(m_entete.fichierJdd)
            .balise("</title><style>")
            .balise(kStyle)
            .balise("</style></head>\n<body>\n");
        enTete();
        chronogramme();
        defauts();
        if (m_entete.comparaison)
            comparaison(*m_entete.comparaison);
        evenements();
        m_html.balise("</body></html>\n");
        return m_html.prendre();
    }

private:
    // Must be called while the dl element of enTete() is open, since it writes a bare dt and dd
    // pair.
    void ligneEntete(long libelle, const std::string& valeur) {
        m_html.balise("<dt>")
            .texte(textePhrase(libelle))
            .balise("</dt><dd>")
            .texte(valeur)
            .balise("</dd>");
    }

    // The unavailable marker is an ordinary number, so it has to be tested before formatting or it
    // would be shown as a mileage. Its text carries no unit.
    std::string km(unsigned long valeur) const {
        return valeur == Chronogramme::kKmIndisponible ? m_indisponible
                                                       : std::to_string(valeur) + " " + m_km;
    }

    void enTete() {
        m_html.balise("<h1>")
            .texte(textePhrase(phrases::RAPPORT_TITRE))
            .balise("</h1>\n<dl class=\"entete\">");
        // Zones whose text comes out empty are skipped before the separator is added: texts "A",
        // "" and "B" give "A | B". If none has a text, the header has no zone line at all.
        std::string zones;
        for (const std::string& z : m_entete.zones) {
            const std::string texte = GetDisplayText(z);
            if (texte.empty())
                continue;
            if (!zones.empty())
                zones += " | ";
            zones += texte;
        }
        if (!zones.empty())
            ligneEntete(phrases::RAPPORT_ZONES, zones);
        ligneEntete(phrases::RAPPORT_FICHIER, m_entete.fichierJdd);
        ligneEntete(
            phrases::RAPPORT_FORMAT,
            textePhrase(m_entete.fullCAN ? phrases::RAPPORT_FULLCAN : phrases::RAPPORT_CLASSIQUE));
        ligneEntete(phrases::RAPPORT_KM_TOTAL, km(m_jdd.kmTotal()));
        ligneEntete(phrases::RAPPORT_PLEIN,
                    textePhrase(m_jdd.jddPlein() ? phrases::OUI : phrases::NON));
        ligneEntete(phrases::RAPPORT_DATE, m_entete.date);
        ligneEntete(phrases::RAPPORT_EVENEMENTS, std::to_string(m_chronogramme.nbEvenements()));
        ligneEntete(phrases::RAPPORT_DEFAUTS, std::to_string(m_chronogramme.defauts().size()));
        ligneEntete(phrases::RAPPORT_ACTIFS, std::to_string(m_chronogramme.nbActifs()));
        m_html.balise("</dl>\n");
    }

    // A fault label rendered, once per text that the events share.
    const std::string& libelleRendu(const Evenement& e) { return rendu(e.vueLibelleDefaut()); }
    // The key is the address of the string, not its content. Pass a string that stays in place as
    // long as this object, never a temporary: another text placed later at the same address would
    // get the first one's rendering. The returned reference stays valid when the map grows,
    // because an unordered_map does not move its elements.
    const std::string& rendu(const std::string& code) {
        auto [place, nouveau] = m_libellesRendus.try_emplace(&code);
        if (nouveau)
            place->second = GetDisplayText(code);
        return place->second;
    }

    // The label of a fault as the timeline and the tables show it.
    std::string libelle(const DefautChronogramme& d) const {
        return FenetreChronogramme::libelleLigne(d, m_entete.fullCAN);
    }

    // The values of a context as "label value", separated by `separateur`, after `texte`.
    void contexte(std::string& texte, const Evenement& e, const ValeursContexte* c,
                  const char* separateur) {
        // A null context leaves the text untouched. evenements() relies on this: it compares sizes
        // to see whether anything was added.
        if (c == nullptr)
            return;
        bool premier = true;
        // Called back for each value. The separator goes before every value but the first, so two
        // values give "a 1, b 2" with nothing trailing.
        auto ecrire = [&](std::string_view nom, std::string_view valeur) {
            if (!premier)
                texte += separateur;
            premier = false;
            texte.append(nom).append(" ").append(valeur);
        };
        // A classic context can be read only with the group of its event, which decides what its
        // positions mean.
        if (m_entete.fullCAN)
            m_textes.fullCAN(*c, ecrire);
        else
            m_textes.classique(e.groupe(), *c, ecrire);
    }

    // The context of one end of a bar: a FullCAN event holds one, whichever its type.
    const ValeursContexte* contexteDe(const Evenement& e, bool apparition) const {
        // The requested end is ignored for FullCAN: the appearance context is taken if there is
        // one, otherwise the disappearance context.
        if (m_entete.fullCAN)
            return e.apparition() ? e.apparition() : e.disparition();
        return apparition ? e.apparition() : e.disparition();
    }

    // Writes one end of a bar as type, mileage, colon and values. The mileage of a FullCAN event
    // comes from the event itself, that of a classic event from the context of the end asked for;
    // a classic end without a context shows the unavailable text and no values.
    void extremite(const Evenement& e, bool apparition) {
        const ValeursContexte* c = contexteDe(e, apparition);
        const unsigned long valeur = m_entete.fullCAN ? e.kmDefaut()
                                     : c              ? c->km()
                                                      : Chronogramme::kKmIndisponible;
        m_html.texte(textePhrase(apparition ? phrases::APPARITION : phrases::DISPARITION))
            .balise(" ")
            .texte(km(valeur))
            .balise(": ");
        // The buffer is shared by all tooltips and contexte() appends, so without this the values
        // of the previous end would be repeated.
        m_valeurs.clear();
        contexte(m_valeurs, e, c, ", ");
        m_html.texte(m_valeurs);
    }

    // The tooltip of a bar: the fault, its mileages, then the context values at each end.
    void titreBarre(const DefautChronogramme& d, const SegmentChronogramme& s) {
        // Call it between the opening and closing tags of the bar's rect: a title element is the
        // tooltip of the SVG element that contains it. The label is given in full here, while the
        // row may show it cut.
        m_html.balise("<title>").texte(libelle(d));
        if (s.apparition) {
            m_html.balise("\n");
            extremite(*s.apparition, true);
        }
        if (s.sorte == SegmentChronogramme::ACTIF)
            m_html.balise("\n").texte(textePhrase(phrases::LEGENDE_ACTIF));
        if (s.disparition) {
            m_html.balise("\n");
            extremite(*s.disparition, false);
        }
        m_html.balise("</title>");
    }

    // Maps a mileage to the strip between the label column and the right margin, 330 to 968, which
    // is 638 units wide. With an axis ending at 100000, 50000 falls at 330 + 319 = 649. An axis
    // ending at 0 is treated as ending at 1, which avoids a division by zero.
    double x(unsigned long km) const {
        const double fin = static_cast<double>(std::max(1ul, m_chronogramme.kmFin()));
        return kLibelle + (kLargeur - kLibelle - kMarge) * static_cast<double>(km) / fin;
    }

    void chronogramme() {
        const std::vector<DefautChronogramme>& defauts = m_chronogramme.defauts();
        // The drawing stops at kLignesMax rows. The number left out is written under them, and the
        // table of defauts() still lists every fault.
        const std::size_t n = std::min(defauts.size(), RapportHtml::kLignesMax);
        const std::size_t reste = defauts.size() - n;
        const double basLignes = kHaut + kHautLigne * static_cast<double>(n);
        // Below the rows come 22 units for the axis numbers, 16 for the line about the remaining
        // faults if there are any, and 26 for the legend. Three faults give 72 + 22 + 26 = 120.
        // The legend position computed after the rows uses the same 22 and 16, so change them
        // together.
        const double hauteur = basLignes + 22 + (reste ? kHautLigne : 0) + 26;

        m_html.balise("<h2>").texte(textePhrase(phrases::CHRONOGRAMME)).balise("</h2>\n");
        m_html.balise("<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 ")
            .coordonnee(kLargeur)
            .balise(" ")
            .coordonnee(hauteur)
            .balise("\" role=\"img\">\n");

        // The axis: round graduations over the bars, their numbers on top and at the bottom.
        const EchelleKm echelle(m_chronogramme.kmFin(), 10);
        // SVG paints in document order: the graduations are written before the rows so that the
        // bars lie over them.
        for (unsigned long g : echelle.graduations()) {
            m_html.balise("<line class=\"g\" x1=\"")
                .coordonnee(x(g))
                .balise("\" y1=\"")
                .coordonnee(kHaut - 4)
                .balise("\" x2=\"")
                .coordonnee(x(g))
                .balise("\" y2=\"")
                .coordonnee(basLignes + 4)
                .balise("\"/><text x=\"")
                .coordonnee(x(g))
                .balise("\" y=\"")
                .coordonnee(basLignes + 16)
                .balise("\" text-anchor=\"middle\">")
                .nombre(g)
                .balise("</text>");
        }
        // The axis line runs over the same span as x(), from kLibelle to kLargeur - kMarge. If one
        // changes, the other must follow.
        m_html.balise("<line class=\"x\" x1=\"")
            .coordonnee(kLibelle)
            .balise("\" y1=\"")
            .coordonnee(basLignes + 4)
            .balise("\" x2=\"")
            .coordonnee(kLargeur - kMarge)
            .balise("\" y2=\"")
            .coordonnee(basLignes + 4)
            .balise("\"/><text x=\"")
            .coordonnee(kLargeur - kMarge)
            .balise("\" y=\"")
            .coordonnee(kHaut - 8)
            .balise("\" text-anchor=\"end\">")
            .texte(textePhrase(phrases::RAPPORT_AXE))
            .balise("</text>\n");

        // Row i starts at 24 + 16 * i, so the third row starts at 56. Its label has its baseline
        // 10 units lower, close to the bottom of the bars.
        for (std::size_t i = 0; i < n; ++i) {
            const DefautChronogramme& d = defauts[i];
            const double y = kHaut + kHautLigne * static_cast<double>(i);
            m_html.balise("<g><text x=\"4\" y=\"")
                .coordonnee(y + kHautBarre)
                .balise("\">")
                .texte(utf8::tronquer(libelle(d), kLibelleMax))
                .balise("</text>");
            for (const SegmentChronogramme& s : d.segments) {
                // A lone disappearance has no length, so it becomes a tick 2 units wide centred on
                // its mileage.
                const bool seule = s.sorte == SegmentChronogramme::DISPARITION_SEULE;
                const double x0 = seule ? x(s.kmDebut) - 1 : x(s.kmDebut);
                // Other bars are at least 1 unit wide, or short ones would vanish. On an axis of
                // 638000, where 1000 makes one unit, a bar of 500 would be 0.5 wide and is drawn 1
                // wide.
                const double largeur = seule ? 2 : std::max(1.0, x(s.kmFin) - x(s.kmDebut));
                m_html
                    .balise(seule                                   ? "<rect class=\"d\" x=\""
                            : s.sorte == SegmentChronogramme::ACTIF ? "<rect class=\"a\" x=\""
                                                                    : "<rect class=\"f\" x=\"")
                    .coordonnee(x0)
                    .balise("\" y=\"")
                    .coordonnee(seule ? y - 1 : y + 1)
                    .balise("\" width=\"")
                    .coordonnee(largeur)
                    .balise("\" height=\"")
                    .coordonnee(seule ? kHautBarre + 4 : kHautBarre)
                    .balise("\">");
                // The rect is still open here, which is what ties the tooltip to this bar and not
                // to the whole row.
                titreBarre(d, s);
                m_html.balise("</rect>");
            }
            m_html.balise("</g>\n");
        }
        // From here y is the top of the legend, moved down one row when the line about the
        // remaining faults takes its place.
        double y = basLignes + 22;
        if (reste) {
            y += kHautLigne;
            m_html.balise("<text x=\"4\" y=\"")
                .coordonnee(y - 4)
                .balise("\" font-style=\"italic\">")
                .texte(completer(textePhrase(phrases::RAPPORT_RESTE), {std::to_string(reste)}))
                .balise("</text>\n");
        }
        // The legend: a sample of each mark and its meaning.
        const struct {
            // Both the CSS class of the sample and, through its first letter, the choice between
            // tick and bar.
            const char* classe;
            long phrase;
        } legende[] = {{"f", phrases::LEGENDE_FERME},
                       {"a", phrases::LEGENDE_ACTIF},
                       {"d", phrases::LEGENDE_SEULE}};
        double xl = 4;
        m_html.balise("<text x=\"4\" y=\"").coordonnee(y + 14).balise("\" font-weight=\"bold\">");
        m_html.texte(textePhrase(phrases::RAPPORT_LEGENDE)).balise("</text>");
        // The samples start at 80, after the legend's title, and advance by 260: 80, 340 and 600.
        // A longer phrase than that step allows would run into the next sample.
        xl = 80;
        for (const auto& l : legende) {
            // The tick sample is 2 by 14 and the bar samples 30 by 10, the sizes of the real
            // marks. The text offsets, 8 and 36, leave 6 units after either one.
            const bool seule = l.classe[0] == 'd';
            m_html.balise("<rect class=\"")
                .balise(l.classe)
                .balise("\" x=\"")
                .coordonnee(xl)
                .balise("\" y=\"")
                .coordonnee(y + (seule ? 2 : 5))
                .balise("\" width=\"")
                .coordonnee(seule ? 2 : 30)
                .balise("\" height=\"")
                .coordonnee(seule ? 14 : kHautBarre)
                .balise("\"/><text x=\"")
                .coordonnee(xl + (seule ? 8 : 36))
                .balise("\" y=\"")
                .coordonnee(y + 14)
                .balise("\">")
                .texte(textePhrase(l.phrase))
                .balise("</text>");
            xl += 260;
        }
        m_html.balise("\n</svg>\n");
    }

    // The faults as aligned lines: the label last, where a long one wraps under itself.
    void defauts() {
        const bool fullCAN = m_entete.fullCAN;
        // The cells given to ligne() below are matched to these columns by position, so a column
        // added here needs its cell at the same place there.
        ListeAlignee liste({
            {textePhrase(phrases::RAPPORT_NOMBRE), ListeAlignee::DROITE},
            {textePhrase(fullCAN ? phrases::COL_CODE : phrases::COL_LID), ListeAlignee::GAUCHE},
            {textePhrase(fullCAN ? phrases::COL_UNITE : phrases::COL_ABSOLU),
             fullCAN ? ListeAlignee::GAUCHE : ListeAlignee::DROITE},
            {textePhrase(phrases::RAPPORT_KM_PREMIER), ListeAlignee::DROITE},
            {textePhrase(phrases::RAPPORT_KM_DERNIER), ListeAlignee::DROITE},
            {textePhrase(phrases::RAPPORT_ACTIF), ListeAlignee::GAUCHE},
            {textePhrase(phrases::COL_LIBELLE), ListeAlignee::GAUCHE},
        });
        const std::string oui = textePhrase(phrases::OUI);
        const std::string non = textePhrase(phrases::NON);
        for (const DefautChronogramme& d : m_chronogramme.defauts()) {
            // The first event stands for the whole fault: its code, unit and label are taken as
            // those of the row, so premier must not be null.
            const Evenement& e = *d.premier;
            const auto [code, unite] = identite(e);
            // The temporary strings live until the end of this call, and ligne() copies them, so
            // the views may point at them. A fault without a known mileage gets "-" in both
            // mileage columns.
            liste.ligne({std::to_string(d.compte), code, unite,
                         d.kmConnu ? std::to_string(d.kmPremier) : "-",
                         d.kmConnu ? std::to_string(d.kmDernier) : "-", d.actif ? oui : non,
                         GetDisplayText(e.vueLibelleDefaut())});
        }
        m_html.balise("<h2>").texte(textePhrase(phrases::RAPPORT_DEFAUTS)).balise("</h2>\n");
        liste.ecrire(m_html, fullCAN ? "ql qt fc" : "ql qt cl");
    }

    // The changes since the previous read: one block of rows per class, in the comparison's
    // order, each led by the class and its number of faults.
    void comparaison(const ComparaisonJdd& c) {
        const bool fullCAN = m_entete.fullCAN;
        m_html.balise("<h2>").texte(textePhrase(phrases::CHANGEMENTS)).balise("</h2>\n<p>");
        // The values fill the stars from left to right, so a translated phrase must keep the file
        // name before the mileage.
        m_html.texte(completer(textePhrase(phrases::LECTURE_PRECEDENTE),
                               {m_entete.fichierPrecedent, std::to_string(c.kmPrecedent())}));
        m_html.balise("<br/>").texte(
            completer(textePhrase(phrases::LECTURE_COURANTE),
                      {m_entete.fichierJdd, std::to_string(c.kmCourant())}));
        // Here the current mileage fills the first star and the previous one the second.
        if (c.compteurRecule())
            m_html.balise("<br/><strong>")
                .texte(completer(textePhrase(phrases::RECUL_KM),
                                 {std::to_string(c.kmCourant()), std::to_string(c.kmPrecedent())}))
                .balise("</strong>");
        m_html.balise("</p>\n");
        ListeAlignee liste({{textePhrase(phrases::COL_CODE_COMPARAISON), ListeAlignee::GAUCHE},
                            {textePhrase(phrases::COL_PRECEDENT), ListeAlignee::DROITE},
                            {textePhrase(phrases::COL_COURANT), ListeAlignee::DROITE},
                            {textePhrase(phrases::COL_DEPUIS), ListeAlignee::DROITE},
                            {textePhrase(phrases::COL_LIBELLE_COMPARAISON), ListeAlignee::GAUCHE}});
        // The line before the current one, kept to notice a change of class. It is null before the
        // first line, which forces the first heading.
        const ComparaisonJdd::Ligne* precedente = nullptr;
        for (const ComparaisonJdd::Ligne& l : c.lignes()) {
            // A heading is written at each change of class, with the count of the whole class.
            // This needs the lines grouped by class: in the order A, B, A, class A would be headed
            // twice with the same total.
            if (!precedente || precedente->classe != l.classe)
                liste.intertitre(textePhrase(ComparaisonJdd::phraseClasse(l.classe)) + " (" +
                                 std::to_string(c.nombre(l.classe)) + ")");
            precedente = &l;
            liste.ligne({ComparaisonJdd::codeAffiche(*l.evenement, fullCAN),
                         std::to_string(l.precedente.nbEvenements),
                         std::to_string(l.courante.nbEvenements),
                         std::to_string(l.depuisPrecedente.size()), libelleRendu(*l.evenement)});
        }
        // Still null after the loop means that there was no line to compare, and the heading then
        // says so in place of an empty table.
        if (!precedente)
            liste.intertitre(textePhrase(phrases::AUCUN_DEFAUT_COMPARE));
        // Written only once all lines are in, since the column widths depend on the widest text.
        liste.ecrire(m_html, "ql cp");
    }

    // The two texts that identify a fault: code and unit (FullCAN), LID and number (classic).
    std::pair<std::string, std::string> identite(const Evenement& e) {
        if (m_entete.fullCAN) {
            // The unit is shown by its rendered label, or by its code when that label is empty.
            // Both texts are copied into the returned pair, so the cached label is left alone.
            const std::string& uce = rendu(e.vueLibelleUCE());
            return {std::string(e.vueCodeDefaut()),
                    uce.empty() ? std::string(e.vueCodeUCE()) : uce};
        }
        // The mask keeps the low byte, so the text has exactly two hexadecimal digits, such as 0A
        // for 10, and fits the buffer with its final zero.
        char lid[8];
        std::snprintf(lid, sizeof lid, "%02X", static_cast<unsigned>(e.numLID()) & 0xFFu);
        return {lid, std::to_string(static_cast<unsigned long>(e.numAbsolu()))};
    }

    // The events in time order as aligned lines, the label last, the context values on the lines
    // after it: the one context of a FullCAN event; the appearance's then the disappearance's of
    // a classic event, each led by its type (a long one wraps).
    void evenements() {
        const bool fullCAN = m_entete.fullCAN;
        const std::size_t n = m_chronogramme.nbEvenements();
        const std::string libelle = textePhrase(phrases::COL_LIBELLE);
        const std::string ctxApparition = textePhrase(phrases::RAPPORT_CTX_APPARITION);
        // Either format ends up with six columns, three common and three of its own, and each has
        // its own call to ligne() below with six cells in the same order.
        std::vector<ListeAlignee::Colonne> colonnes = {
            {textePhrase(phrases::RAPPORT_NUMERO), ListeAlignee::DROITE},
            {textePhrase(fullCAN ? phrases::COL_CODE : phrases::COL_LID), ListeAlignee::GAUCHE},
            {textePhrase(fullCAN ? phrases::COL_UNITE : phrases::COL_ABSOLU),
             fullCAN ? ListeAlignee::GAUCHE : ListeAlignee::DROITE}};
        if (fullCAN) {
            colonnes.push_back({textePhrase(phrases::RAPPORT_EVENEMENT), ListeAlignee::GAUCHE});
            colonnes.push_back({textePhrase(phrases::RAPPORT_KM), ListeAlignee::DROITE});
            // The line breaks in the title follow the layout of the last cell: the label first,
            // then the contexts.
            colonnes.push_back({libelle + "\n" + ctxApparition, ListeAlignee::GAUCHE});
        } else {
            colonnes.push_back({textePhrase(phrases::COL_KM_APPARITION), ListeAlignee::DROITE});
            colonnes.push_back({textePhrase(phrases::COL_KM_DISPARITION), ListeAlignee::DROITE});
            colonnes.push_back({libelle + "\n" + ctxApparition + "\n" +
                                    textePhrase(phrases::RAPPORT_CTX_DISPARITION),
                                ListeAlignee::GAUCHE});
        }
        ListeAlignee liste(std::move(colonnes));
        // The context values under the identification, with the width of the line for them.
        liste.suiteSous(1);
        // The 240 bytes per line are an estimate to limit reallocations, not a limit on the length
        // of a line.
        liste.reserver(n, 240);
        const std::string apparition = textePhrase(phrases::APPARITION);
        const std::string disparition = textePhrase(phrases::DISPARITION);
        // Reused from one event to the next to spare allocations, as is the number buffer. This is
        // possible because ligne() copies its texts.
        std::string dernier;
        char numero[24];
        unsigned long rang = 0;
        // Null entries are skipped before the rank is incremented, so the numbers shown follow
        // each other without a gap.
        for (const Evenement* e : m_jdd.listeEvenement()) {
            if (e == nullptr)
                continue;
            // An unsigned long has at most 20 digits, so the conversion cannot run out of the 24
            // bytes. The view is only good until the next turn overwrites the buffer.
            const std::string_view no(
                numero, static_cast<std::size_t>(
                            std::to_chars(numero, numero + sizeof numero, ++rang).ptr - numero));
            const auto [code, unite] = identite(*e);
            const ValeursContexte* a = e->apparition();
            const ValeursContexte* z = e->disparition();
            // A copy, because the contexts are appended to it and the cached label serves the
            // other events of the fault.
            dernier = libelleRendu(*e);
            if (fullCAN) {
                const std::size_t avant = dernier.size();
                dernier += '\n';
                contexte(dernier, *e, a ? a : z, "; ");
                // Only the line break was added, so the event has no values: it is taken off again
                // to avoid an empty block under the label.
                if (dernier.size() == avant + 1)
                    dernier.resize(avant);
                liste.ligne({no, code, unite,
                             e->typeEvenement() == Evenement::APPARITION    ? apparition
                             : e->typeEvenement() == Evenement::DISPARITION ? disparition
                                                                            : "-",
                             kmCourt(e->kmDefaut()), dernier});
            } else {
                // The appearance is handled before the disappearance, the order announced by the
                // column title. Either context may be null.
                for (const auto& [c, type] :
                     {std::pair{a, &apparition}, std::pair{z, &disparition}}) {
                    const std::size_t avant = dernier.size();
                    dernier.append("\n").append(*type).append(": ");
                    const std::size_t debut = dernier.size();
                    contexte(dernier, *e, c, "; ");
                    // Nothing followed the type, so the cut goes back to before the line break and
                    // not just to before the values. With a label of 20 bytes and a type of 10,
                    // avant is 20 and debut 33: a size still at 33 returns to 20.
                    if (dernier.size() == debut)
                        dernier.resize(avant);
                }
                liste.ligne({no, code, unite, a ? kmCourt(a->km()) : "-",
                             z ? kmCourt(z->km()) : "-", dernier});
            }
        }
        // The details element has no open attribute, so the page opens with the list folded and
        // only its summary, with the number of events, in view.
        m_html.balise("<h2>")
            .texte(textePhrase(phrases::RAPPORT_EVENEMENTS))
            .balise("</h2>\n<details><summary>");
        m_html.texte(completer(textePhrase(phrases::RAPPORT_AFFICHER), {std::to_string(n)}))
            .balise("</summary>\n");
        liste.ecrire(m_html, fullCAN ? "ql ev fc" : "ql ev cl");
        m_html.balise("</details>\n");
    }

    // As km() but without the unit, for the right-aligned mileage columns of the events.
    std::string kmCourt(unsigned long valeur) const {
        return valeur == Chronogramme::kKmIndisponible ? m_indisponible : std::to_string(valeur);
    }

    const JddObj& m_jdd;
    const RapportHtml::Entete& m_entete;
    Chronogramme m_chronogramme;
    // Kept for the whole page, so that the texts it has already prepared or formatted serve all
    // the events.
    TextesContexte m_textes;
    std::string m_indisponible;
    std::string m_km = textePhrase(phrases::UNITE_KM);
    std::string m_valeurs; // the context values of a tooltip
    EcritureHtml m_html;
    // By the address of the text the events share (each event of a fault points to the same).
    std::unordered_map<const std::string*, std::string> m_libellesRendus;
};

} // namespace

// The temporary Rapport lives until the end of this statement, so its references to the two
// arguments hold while the page is built. The returned string does not depend on them.
std::string RapportHtml::ecrire(const JddObj& jdd, const Entete& entete) {
    return Rapport(jdd, entete).ecrire();
}
