/*
 * Folds the results of many logs into one row per fault and one row per log, then writes both as a
 * readable table, CSV or JSON. Results come in through ajouter, which turns a worker's fault
 * number into a row of m_defauts and adds the log's counts to it. ecrire first works out the
 * mileages of the fault rows, on several threads if asked, then hands them to the writer of the
 * chosen form. The writers walk the fault rows in sorted order but find their mileages by the
 * row's place in m_defauts, so that vector must not change in between.
 */
#include "BilanFlotte.h"

#include <export/EcrivainEvenements.h>
#include <export/TexteJson.h>

#include <algorithm>
#include <optional>
#include <system_error>
#include <thread>

namespace {

// The smallest, middle and largest of the mileages, moved about in km; for an even count the
// middle is the lower of the two middle values, a mileage one of the logs gave.
std::optional<BilanFlotte::Kilometrages> kilometragesDe(std::vector<std::uint32_t>& km) {
    // On an empty list size() - 1 would wrap, and there would be no value to point to.
    if (km.empty())
        return std::nullopt;
    // For 10, 40, 20, 30 the index is (4 - 1) / 2 = 1, which gives 20 once ordered; five values
    // give index 2.
    const auto milieu = km.begin() + static_cast<long>((km.size() - 1) / 2);
    // Puts the middle value in its place without a full sort; the ends stay unordered, hence the
    // scan for the extremes after it.
    std::nth_element(km.begin(), milieu, km.end());
    const std::uint32_t m = *milieu;
    const auto [petit, grand] = std::minmax_element(km.begin(), km.end());
    return BilanFlotte::Kilometrages{*petit, m, *grand};
}

const char* nomFormat(bool fullCAN) {
    return fullCAN ? "fullcan" : "classic";
}

// A cell of the readable table: the text, padded with spaces to the width (to its left when
// aDroite), and always one space after it.
void cellule(std::string& s, std::string_view texte, std::size_t largeur, bool aDroite) {
    // The sizes are unsigned, so a text wider than its column must be caught here: it gets no
    // padding and pushes the rest of the line to the right.
    const std::size_t blancs = texte.size() < largeur ? largeur - texte.size() : 0;
    if (aDroite)
        s.append(blancs, ' ');
    s += texte;
    if (!aDroite)
        s.append(blancs, ' ');
    s += ' ';
}

// An absent value shows as "-", which keeps the later columns in place and can't be taken for 0.
void celluleNombre(std::string& s, std::optional<unsigned long long> v, std::size_t largeur) {
    std::string t;
    if (v)
        ajouterNaturel(t, *v);
    else
        t = "-";
    cellule(s, t, largeur, true);
}

// The text is converted before it is padded, so that the width is measured on what is written.
void celluleTexte(std::string& s, std::string_view texte, std::size_t largeur) {
    std::string t;
    ajouterUtf8(t, texte);
    cellule(s, t, largeur, false);
}

// Padded cells leave blanks at the end of a line; they are dropped back to the last visible
// character, or to the newline before.
void finLigne(std::string& s) {
    while (!s.empty() && s.back() == ' ')
        s.pop_back();
    s += '\n';
}

// An absent value leaves the cell empty; the caller writes the comma either way.
void csvNombre(std::string& s, std::optional<unsigned long long> v) {
    if (v)
        ajouterNaturel(s, *v);
}

// Makes room for the worst case, every byte doubled plus two enclosing quotes, then cuts back to
// the end the writer returns: a"b has 3 bytes, gets room for 8 and takes 6 when quoted. The start
// is kept as an index because resizing may move the storage.
void csvTexte(std::string& s, std::string_view texte) {
    std::string t;
    ajouterUtf8(t, texte);
    const std::size_t debut = s.size();
    s.resize(debut + 2 * t.size() + 2);
    const char* fin = ecrireCelluleCsv(s.data() + debut, t);
    s.resize(static_cast<std::size_t>(fin - s.data()));
}

void jsonNombre(std::string& s, std::optional<unsigned long long> v) {
    if (v)
        ajouterNaturel(s, *v);
    else
        s += "null";
}

} // namespace

void BilanFlotte::ajouter(const std::string& fichier, const ResultatJournal& r) {
    LigneJournal ligne;
    ligne.fichier = fichier;
    ligne.charge = r.charge;
    ligne.erreur = r.charge ? std::string() : r.erreur;
    // A failed log keeps its row, with the counts left at 0; the writers look at charge and show
    // those counts as absent. Nothing of it reaches the fault rows.
    if (!r.charge) {
        ++m_nbEchecs;
        m_journaux.push_back(std::move(ligne));
        return;
    }
    ligne.kmTotal = r.kmTotal;
    ligne.nbEvenements = r.nbEvenements;
    ligne.nbDefauts = static_cast<std::uint32_t>(r.defauts.size());
    ligne.nbActifs = static_cast<std::uint32_t>(r.nbActifs());
    m_journaux.push_back(std::move(ligne));

    // The fault numbers mean something only within a repertoire, so without one there is nothing
    // to fold.
    if (r.repertoire == nullptr)
        return;
    // A worker's fault is found by its number, after the first time by its identity.
    std::vector<std::size_t>& rangs = m_rangsParNumero[r.repertoire];
    // The repertoire may have grown since the worker's last log: going from 3 faults to 5 adds
    // places 3 and 4 as not met, and the first three keep their rows.
    if (rangs.size() < r.repertoire->taille())
        rangs.resize(r.repertoire->taille(), kSansRang);
    for (const ResultatJournal::Defaut& d : r.defauts) {
        std::size_t& rang = rangs[d.numero];
        if (rang == kSansRang) {
            // Two workers may number the same fault differently. Looking it up by identity brings
            // both numbers to one row.
            const FicheDefaut& f = r.repertoire->fiche(d.numero);
            const VueCleDefaut cle{f.numLID, f.numAbsolu, f.codeDefaut, f.codeUCE};
            auto place = m_positions.find(cle);
            if (place == m_positions.end()) {
                // The position stored is the size before the push_back below, which is the index
                // the new row will take; the two steps must stay together.
                place = m_positions
                            .emplace(CleDefaut{f.numLID, f.numAbsolu, f.codeDefaut, f.codeUCE},
                                     m_defauts.size())
                            .first;
                LigneDefaut l;
                // Copies only the identity and the labels; the counts of the new row stay at 0.
                static_cast<FicheDefaut&>(l) = f;
                m_defauts.push_back(std::move(l));
            }
            // rang refers into the worker's table, so this assignment spares later logs of that
            // worker the lookup by identity.
            rang = place->second;
        }
        // Taken only now, because the push_back above may have moved the rows.
        LigneDefaut& l = m_defauts[rang];
        // Counts logs, not events: it relies on a result listing a fault at most once, as
        // ChargeurJournal builds it.
        ++l.nbJournaux;
        l.nbEvenements += d.nbEvenements;
        l.nbActifs += d.actif ? 1 : 0;
        if (d.kmPremiereApparition)
            l.kmPremiereApparition.push_back(*d.kmPremiereApparition);
    }
}

// The pointers lead into m_defauts and hold only until the next ajouter, which may move the rows.
std::vector<const BilanFlotte::LigneDefaut*> BilanFlotte::lignesDefauts() const {
    std::vector<const LigneDefaut*> lignes;
    lignes.reserve(m_defauts.size());
    for (const LigneDefaut& l : m_defauts)
        lignes.push_back(&l);
    // Rows with (logs, events) of (3, 10), (3, 25) and (5, 6) come out as (5, 6), (3, 25), (3,
    // 10). The sort must be stable for full ties to keep the order of m_defauts.
    std::stable_sort(lignes.begin(), lignes.end(), [](const LigneDefaut* a, const LigneDefaut* b) {
        if (a->nbJournaux != b->nbJournaux)
            return a->nbJournaux > b->nbJournaux;
        return a->nbEvenements > b->nbEvenements;
    });
    return lignes;
}

BilanFlotte::TousKilometrages BilanFlotte::kilometrages(unsigned fils) const {
    // Sized before any thread starts: each thread then writes only its own elements, so no lock is
    // needed.
    TousKilometrages km(m_defauts.size());
    // Kept between 1 and the number of rows: 8 threads for 3 rows become 3, and 0 becomes 1. It
    // must be settled before calculer runs, since it is also the step of its loop, where 0 would
    // never advance.
    fils = static_cast<unsigned>(
        std::max<std::size_t>(1, std::min<std::size_t>(fils, m_defauts.size())));
    // Each thread takes every fils-th row, with a copy of its mileages to reorder.
    const auto calculer = [&](std::size_t premier) {
        std::vector<std::uint32_t> copie;
        // With 3 threads and 7 rows, the first takes rows 0, 3, 6, the second 1, 4 and the third
        // 2, 5.
        for (std::size_t i = premier; i < m_defauts.size(); i += fils) {
            copie.assign(m_defauts[i].kmPremiereApparition.begin(),
                         m_defauts[i].kmPremiereApparition.end());
            km[i] = kilometragesDe(copie);
        }
    };
    std::vector<std::thread> autres;
    for (unsigned f = 1; f < fils; ++f) {
        try {
            autres.emplace_back(calculer, f);
        } catch (const std::system_error&) {
            // No thread more: this one takes the rows the missing ones had.
            for (unsigned g = f; g < fils; ++g)
                calculer(g);
            break;
        }
    }
    // The calling thread does the first share itself. The others write into km and read locals by
    // reference, so they must be joined before the return.
    calculer(0);
    for (std::thread& t : autres)
        t.join();
    return km;
}

void BilanFlotte::ecrire(std::string& s, Forme forme, unsigned fils) const {
    // Done once here for whichever form follows, in the order of m_defauts rather than the printed
    // one.
    const TousKilometrages km = kilometrages(fils);
    switch (forme) {
    case Forme::table:
        ecrireTable(s, km);
        break;
    case Forme::csv:
        ecrireCsv(s, km);
        break;
    case Forme::json:
        ecrireJson(s, km);
        break;
    }
}

void BilanFlotte::ecrireTable(std::string& s, const TousKilometrages& tous) const {
    const auto lignes = lignesDefauts();
    s += "faults: ";
    ajouterNaturel(s, lignes.size());
    s += "  logs: ";
    ajouterNaturel(s, m_journaux.size());
    s += "  failed: ";
    ajouterNaturel(s, m_nbEchecs);
    s += "\n\n";
    // The column widths here must match those of the rows written below.
    if (m_fullCAN) {
        cellule(s, "UNIT", 6, false);
        cellule(s, "CODE", 8, false);
    } else {
        cellule(s, "LID", 4, true);
        cellule(s, "ABS", 4, true);
        cellule(s, "CODE", 8, false);
    }
    for (const char* titre : {"LOGS", "EVENTS", "ACTIVE"})
        cellule(s, titre, 7, true);
    for (const char* titre : {"KM MIN", "KM MED", "KM MAX"})
        cellule(s, titre, 8, true);
    s += " LABEL";
    finLigne(s);
    for (const LigneDefaut* l : lignes) {
        if (m_fullCAN) {
            celluleTexte(s, l->codeUCE, 6);
            celluleTexte(s, l->codeDefaut, 8);
        } else {
            celluleNombre(s, static_cast<unsigned long long>(l->numLID), 4);
            celluleNombre(s, static_cast<unsigned long long>(l->numAbsolu), 4);
            celluleTexte(s, l->codeDefaut, 8);
        }
        celluleNombre(s, l->nbJournaux, 7);
        celluleNombre(s, l->nbEvenements, 7);
        celluleNombre(s, l->nbActifs, 7);
        // l points into m_defauts, so its offset there gives the index in tous, whatever place the
        // sort gave the row.
        const auto& km = kilometrages(tous, l);
        celluleNombre(s, km ? std::optional<unsigned long long>(km->min) : std::nullopt, 8);
        celluleNombre(s, km ? std::optional<unsigned long long>(km->mediane) : std::nullopt, 8);
        celluleNombre(s, km ? std::optional<unsigned long long>(km->max) : std::nullopt, 8);
        s += ' ';
        ajouterUtf8(s, l->libelleDefaut);
        if (m_fullCAN && !l->libelleUCE.empty()) {
            s += " (";
            ajouterUtf8(s, l->libelleUCE);
            s += ')';
        }
        finLigne(s);
    }
    s += '\n';
    cellule(s, "KM TOTAL", 9, true);
    for (const char* titre : {"EVENTS", "FAULTS", "ACTIVE"})
        cellule(s, titre, 7, true);
    cellule(s, "LAYOUT", 7, false);
    s += "FILE";
    finLigne(s);
    for (const LigneJournal& j : m_journaux) {
        // A loaded log with no event shows 0, a failed one shows "-".
        const auto nombre = [&j](std::uint32_t v) {
            return j.charge ? std::optional<unsigned long long>(v) : std::nullopt;
        };
        celluleNombre(s, nombre(j.kmTotal), 9);
        celluleNombre(s, nombre(j.nbEvenements), 7);
        celluleNombre(s, nombre(j.nbDefauts), 7);
        celluleNombre(s, nombre(j.nbActifs), 7);
        cellule(s, nomFormat(m_fullCAN), 7, false);
        ajouterUtf8(s, j.fichier);
        if (!j.charge) {
            s += "  error: ";
            ajouterUtf8(s, j.erreur);
        }
        finLigne(s);
    }
}

void BilanFlotte::ecrireCsv(std::string& s, const TousKilometrages& tous) const {
    s += "numLID,numAbsolu,codeDefaut,codeUCE,libelleDefaut,libelleUCE,nbJournaux,nbEvenements,"
         "nbActifs,kmMin,kmMediane,kmMax\n";
    for (const LigneDefaut* l : lignesDefauts()) {
        ajouterEntier(s, l->numLID);
        s += ',';
        ajouterEntier(s, l->numAbsolu);
        s += ',';
        csvTexte(s, l->codeDefaut);
        s += ',';
        csvTexte(s, l->codeUCE);
        s += ',';
        csvTexte(s, l->libelleDefaut);
        s += ',';
        csvTexte(s, l->libelleUCE);
        s += ',';
        ajouterNaturel(s, l->nbJournaux);
        s += ',';
        ajouterNaturel(s, l->nbEvenements);
        s += ',';
        ajouterNaturel(s, l->nbActifs);
        const auto& km = kilometrages(tous, l);
        // Goes through the three members in the order of the header. The comma is written even
        // when there is no mileage, so the row keeps its twelve columns.
        for (auto v : {&Kilometrages::min, &Kilometrages::mediane, &Kilometrages::max}) {
            s += ',';
            csvNombre(s, km ? std::optional<unsigned long long>((*km).*v) : std::nullopt);
        }
        s += '\n';
    }
    // An empty line and a second header separate the log table, whose columns differ.
    s += "\nfichier,format,charge,kmTotal,nbEvenements,nbDefauts,nbActifs,erreur\n";
    for (const LigneJournal& j : m_journaux) {
        const auto nombre = [&j](std::uint32_t v) {
            return j.charge ? std::optional<unsigned long long>(v) : std::nullopt;
        };
        csvTexte(s, j.fichier);
        s += ',';
        s += nomFormat(m_fullCAN);
        s += j.charge ? ",true," : ",false,";
        csvNombre(s, nombre(j.kmTotal));
        s += ',';
        csvNombre(s, nombre(j.nbEvenements));
        s += ',';
        csvNombre(s, nombre(j.nbDefauts));
        s += ',';
        csvNombre(s, nombre(j.nbActifs));
        s += ',';
        csvTexte(s, j.erreur);
        s += '\n';
    }
}

void BilanFlotte::ecrireJson(std::string& s, const TousKilometrages& tous) const {
    const auto lignes = lignesDefauts();
    s += "{\n  \"defauts\": [";
    // Chooses the separator before each element, so that no comma follows the last one.
    bool premier = true;
    for (const LigneDefaut* l : lignes) {
        s += premier ? "\n    " : ",\n    ";
        premier = false;
        s += "{\"numLID\": ";
        ajouterEntier(s, l->numLID);
        s += ", \"numAbsolu\": ";
        ajouterEntier(s, l->numAbsolu);
        s += ", \"codeDefaut\": ";
        ajouterChaineJson(s, l->codeDefaut);
        s += ", \"codeUCE\": ";
        ajouterChaineJson(s, l->codeUCE);
        s += ", \"libelleDefaut\": ";
        ajouterChaineJson(s, l->libelleDefaut);
        s += ", \"libelleUCE\": ";
        ajouterChaineJson(s, l->libelleUCE);
        s += ", \"nbJournaux\": ";
        ajouterNaturel(s, l->nbJournaux);
        s += ", \"nbEvenements\": ";
        ajouterNaturel(s, l->nbEvenements);
        s += ", \"nbActifs\": ";
        ajouterNaturel(s, l->nbActifs);
        s += ", \"kmPremiereApparition\": ";
        if (const auto& km = kilometrages(tous, l)) {
            s += "{\"min\": ";
            ajouterNaturel(s, km->min);
            s += ", \"mediane\": ";
            ajouterNaturel(s, km->mediane);
            s += ", \"max\": ";
            ajouterNaturel(s, km->max);
            s += '}';
        } else {
            s += "null";
        }
        s += '}';
    }
    // premier still true means no row was written: the array then closes as [] on the same line.
    s += premier ? "],\n  \"journaux\": [" : "\n  ],\n  \"journaux\": [";
    premier = true;
    for (const LigneJournal& j : m_journaux) {
        const auto nombre = [&j](std::uint32_t v) {
            return j.charge ? std::optional<unsigned long long>(v) : std::nullopt;
        };
        s += premier ? "\n    " : ",\n    ";
        premier = false;
        s += "{\"fichier\": ";
        ajouterChaineJson(s, j.fichier);
        s += ", \"format\": \"";
        s += nomFormat(m_fullCAN);
        s += "\", \"charge\": ";
        s += j.charge ? "true" : "false";
        s += ", \"kmTotal\": ";
        jsonNombre(s, nombre(j.kmTotal));
        s += ", \"nbEvenements\": ";
        jsonNombre(s, nombre(j.nbEvenements));
        s += ", \"nbDefauts\": ";
        jsonNombre(s, nombre(j.nbDefauts));
        s += ", \"nbActifs\": ";
        jsonNombre(s, nombre(j.nbActifs));
        s += ", \"erreur\": ";
        // A loaded log gives null, a failed one a string, even if its message is empty.
        if (j.charge)
            s += "null";
        else
            ajouterChaineJson(s, j.erreur);
        s += '}';
    }
    s += premier ? "]\n}\n" : "\n  ]\n}\n";
}
