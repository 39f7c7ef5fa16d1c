// helvo compare: two reads of one vehicle's fault log, the earlier and the current, compared
// fault by fault.
#include "Commandes.h"

#include <helvo/ComparaisonJdd.h>
#include <helvo/LectureJdd.h>
#include <phrasebook/PhraseBook.h>
#include <phrasebook/Phrases.h>
#include <sqlkit/ConnexionSqlite.h>
#include <term/Utf8.h>
#include <utilkit/ReglagesHote.h>

#include <export/SortieFlux.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <iostream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

namespace {

using Json = nlohmann::ordered_json;

enum class Sortie { TABLE, JSON, CSV };

// A phrase with its stars replaced by the values, in turn.
std::string phraseAvec(long numero, const std::vector<std::string>& valeurs) {
    // The search resumes after the inserted value, so a star inside a value is not taken for a
    // placeholder: "from * to *" with "x*" and "7" puts x* at position 5, resumes at 7 and gives
    // "from x* to 7". Values beyond the last star are dropped, and stars beyond the last value
    // stay.
    std::string texte = textePhrase(numero);
    std::size_t depuis = 0;
    for (const std::string& v : valeurs) {
        std::size_t p = texte.find('*', depuis);
        if (p == std::string::npos)
            break;
        texte.replace(p, 1, v);
        depuis = p + v.size();
    }
    return texte;
}

// A mileage that is absent becomes null, which keeps it apart from a real 0.
Json km(const std::optional<unsigned long>& valeur) {
    return valeur ? Json(*valeur) : Json(nullptr);
}

// These keys also name CSV columns: imprimerCsv reads them from here, so a key renamed or added
// changes both formats.
Json lectureEnJson(const ComparaisonJdd::Lecture& l) {
    return {{"nbEvenements", l.nbEvenements},
            {"nbApparitions", l.nbApparitions},
            {"kmPremiereApparition", km(l.kmPremiereApparition)},
            {"kmDerniereApparition", km(l.kmDerniereApparition)},
            {"actif", l.actif}};
}

Json contexteKm(const ValeursContexte* c) {
    return c ? Json(c->km()) : Json(nullptr);
}

// One row of the comparison, used as is by the JSON output and picked apart by key for the CSV.
// evenement is dereferenced without a test, so each Ligne must carry one.
Json ligneEnJson(const ComparaisonJdd::Ligne& l, bool fullCAN) {
    const Evenement& e = *l.evenement;
    // Made an array explicitly: a fault with no new event then gives [] in JSON and 0 in CSV,
    // where a null value would give an empty cell.
    Json depuis = Json::array();
    for (const Evenement* d : l.depuisPrecedente)
        depuis.push_back({{"kmApparition", contexteKm(d->apparition())},
                          {"kmDisparition", contexteKm(d->disparition())}});
    return {{"classe", ComparaisonJdd::nomClasse(l.classe)},
            {"classeTexte", textePhrase(ComparaisonJdd::phraseClasse(l.classe))},
            {"code", ComparaisonJdd::codeAffiche(e, fullCAN)},
            {"numLID", e.numLID()},
            {"numAbsolu", e.numAbsolu()},
            {"codeDefaut", e.vueCodeDefaut()},
            {"codeUCE", e.vueCodeUCE()},
            {"codeDefautFormate", e.vueCodeDefautFormate()},
            {"libelleDefaut", e.vueLibelleDefaut()},
            {"libelleDefautTexte", rendreCodeAffichage(e.vueLibelleDefaut())},
            {"precedent", lectureEnJson(l.precedente)},
            {"courant", lectureEnJson(l.courante)},
            {"depuisPrecedent", std::move(depuis)}};
}

Json enTeteEnJson(const LectureJdd& lecture) {
    const JddObj& j = lecture.journal();
    return {{"fichier", lecture.chemin()},
            {"jddPlein", j.jddPlein()},
            {"kmTotal", j.kmTotal()},
            {"nbEvenements", j.listeEvenement().size()}};
}

void imprimerJson(std::ostream& out, const ComparaisonJdd& c, const LectureJdd& p,
                  const LectureJdd& a, bool fullCAN) {
    // Starts as an array so that a comparison without rows still prints a list. ordered_json keeps
    // the keys in the order written here, which is therefore the order of the output.
    Json lignes = Json::array();
    for (const ComparaisonJdd::Ligne& l : c.lignes())
        lignes.push_back(ligneEnJson(l, fullCAN));
    Json sortie = {{"format", "helvo-comparaison"},
                   {"version", 1},
                   {"fullCan", fullCAN},
                   {"precedent", enTeteEnJson(p)},
                   {"courant", enTeteEnJson(a)},
                   {"compteurRecule", c.compteurRecule()},
                   {"lignes", std::move(lignes)}};
    out << sortie.dump(2) << "\n";
}

// The CSV columns: the keys of a row's JSON, each read spread into "precedent.nbEvenements", ...,
// the events since the previous read as their number.
void imprimerCsv(std::ostream& out, const ComparaisonJdd& c, bool fullCAN) {
    std::vector<std::string> colonnes;
    // A default Lecture serves for its keys alone, its values being ignored. With its five fields
    // the row has 10 + 2 x 5 + 1 = 21 columns.
    const Json modeleLecture = lectureEnJson({});
    for (const char* cle : {"classe", "classeTexte", "code", "numLID", "numAbsolu", "codeDefaut",
                            "codeUCE", "codeDefautFormate", "libelleDefaut", "libelleDefautTexte"})
        colonnes.push_back(cle);
    for (const char* lecture : {"precedent", "courant"})
        for (const auto& champ : modeleLecture.items())
            colonnes.push_back(std::string(lecture) + "." + champ.key());
    colonnes.push_back("depuisPrecedent");

    std::string ligne;
    // The empty test works as a "first column" test because no column name is empty.
    for (const std::string& col : colonnes)
        ligne += (ligne.empty() ? "" : ",") + celluleCsv(col);
    out << ligne << "\n";
    for (const ComparaisonJdd::Ligne& l : c.lignes()) {
        const Json j = ligneEnJson(l, fullCAN);
        ligne.clear();
        for (std::size_t i = 0; i < colonnes.size(); ++i) {
            const std::string& col = colonnes[i];
            // The dot marks a nested value: "precedent.nbEvenements" splits at 9 into the object
            // "precedent" and its key "nbEvenements". A top-level key of ligneEnJson must
            // therefore not contain a dot.
            const std::size_t point = col.find('.');
            // j is const, so operator[] cannot create a missing key and requires it to exist. Each
            // name in colonnes must stay a key that ligneEnJson produces.
            const Json& v = point == std::string::npos
                                ? j[col]
                                : j[col.substr(0, point)][col.substr(point + 1)];
            // Strings are taken by value because dump would add JSON quotes and escapes. Null
            // becomes an empty cell, an array its length, and numbers and booleans their JSON
            // text, such as 42 or true.
            std::string texte = v.is_null()     ? std::string()
                                : v.is_string() ? v.get<std::string>()
                                : v.is_array()  ? std::to_string(v.size())
                                                : v.dump();
            // The comma depends on the index and not on ligne being empty, since an empty first
            // cell would otherwise lose its separator and shift the row.
            if (i)
                ligne += ',';
            ligne += celluleCsv(texte);
        }
        out << ligne << "\n";
    }
}

// "-" for no appearance, and as in dump --text for a mileage that was not captured.
std::string texteKm(const std::optional<unsigned long>& valeur) {
    // The marker is replaced in the table alone; JSON and CSV carry the number as stored. A
    // mileage of 0 is printed as 0.
    return valeur && *valeur != 0xFFFFFFFFUL ? std::to_string(*valeur) : std::string("-");
}

// Prints the two reads with their mileages, a notice if the counter went backwards, then the
// aligned table. The cells are all built before the first row is printed, because the widths
// depend on every row.
void imprimerTable(std::ostream& out, const ComparaisonJdd& c, const LectureJdd& p,
                   const LectureJdd& a, bool fullCAN) {
    out << phraseAvec(phrases::LECTURE_PRECEDENTE, {p.chemin(), std::to_string(c.kmPrecedent())})
        << "\n"
        << phraseAvec(phrases::LECTURE_COURANTE, {a.chemin(), std::to_string(c.kmCourant())})
        << "\n";
    if (c.compteurRecule())
        out << phraseAvec(phrases::RECUL_KM,
                          {std::to_string(c.kmCourant()), std::to_string(c.kmPrecedent())})
            << "\n";
    // With nothing to compare, one sentence takes the place of the table, headings included.
    if (c.lignes().empty()) {
        out << textePhrase(phrases::AUCUN_DEFAUT_COMPARE) << "\n";
        return;
    }
    struct Colonne {
        std::string entete;
        // Passed to utf8::ajuster: -1 for the text columns, 1 for counts and mileages, 0 for the
        // yes/no columns.
        int alignement;
    };
    // The order of these twelve entries is the order of the values pushed into cellules below.
    // Headings, widths and cells are matched by index alone, so a column has to be added or moved
    // in both places.
    const std::vector<Colonne> colonnes = {{textePhrase(phrases::COL_CLASSE), -1},
                                           {textePhrase(phrases::COL_CODE_COMPARAISON), -1},
                                           {textePhrase(phrases::COL_LIBELLE_COMPARAISON), -1},
                                           {textePhrase(phrases::COL_PRECEDENT), 1},
                                           {textePhrase(phrases::COL_COURANT), 1},
                                           {textePhrase(phrases::COL_DEPUIS), 1},
                                           {textePhrase(phrases::COL_PREMIERE_APP_PRECEDENT), 1},
                                           {textePhrase(phrases::COL_DERNIERE_APP_PRECEDENT), 1},
                                           {textePhrase(phrases::COL_PREMIERE_APP_COURANT), 1},
                                           {textePhrase(phrases::COL_DERNIERE_APP_COURANT), 1},
                                           {textePhrase(phrases::COL_ACTIF_PRECEDENT), 0},
                                           {textePhrase(phrases::COL_ACTIF_COURANT), 0}};
    const std::string oui = textePhrase(phrases::OUI);
    const std::string non = textePhrase(phrases::NON);
    std::vector<std::vector<std::string>> cellules;
    for (const ComparaisonJdd::Ligne& l : c.lignes())
        cellules.push_back(
            {textePhrase(ComparaisonJdd::phraseClasse(l.classe)),
             ComparaisonJdd::codeAffiche(*l.evenement, fullCAN),
             rendreCodeAffichage(l.evenement->vueLibelleDefaut()),
             std::to_string(l.precedente.nbEvenements), std::to_string(l.courante.nbEvenements),
             std::to_string(l.depuisPrecedente.size()), texteKm(l.precedente.kmPremiereApparition),
             texteKm(l.precedente.kmDerniereApparition), texteKm(l.courante.kmPremiereApparition),
             texteKm(l.courante.kmDerniereApparition), l.precedente.actif ? oui : non,
             l.courante.actif ? oui : non});
    // Each width starts at its heading and grows to the widest cell: a heading of 6 over cells of
    // 4 and 9 gives 9. Widths come from utf8::largeurTexte and not from the byte length, which
    // accented letters would inflate.
    std::vector<int> largeurs;
    for (const Colonne& col : colonnes)
        largeurs.push_back(utf8::largeurTexte(col.entete));
    for (const auto& ligne : cellules)
        for (std::size_t i = 0; i < ligne.size(); ++i)
            largeurs[i] = std::max(largeurs[i], utf8::largeurTexte(ligne[i]));
    // Headings and rows go through the same lambda, which keeps them aligned. It captures by
    // reference, so largeurs must be final before the first call.
    auto imprimer = [&](const std::vector<std::string>& valeurs) {
        std::string texte;
        for (std::size_t i = 0; i < valeurs.size(); ++i) {
            if (i)
                texte += "  ";
            texte += utf8::ajuster(valeurs[i], largeurs[i], colonnes[i].alignement);
        }
        // Cuts the padding of the last column. For a row of spaces alone the search gives npos,
        // and npos + 1 wraps to 0, so the whole text is erased.
        texte.erase(texte.find_last_not_of(' ') + 1);
        out << texte << "\n";
    };
    std::vector<std::string> entetes;
    for (const Colonne& col : colonnes)
        entetes.push_back(col.entete);
    imprimer(entetes);
    for (const auto& ligne : cellules)
        imprimer(ligne);
}

// Returns the code of appliquerOptions if the settings are refused, 1 if a read cannot be loaded
// or the output cannot be written, else kSortieNormale. Differences between the two reads do not
// change the code.
int executerCompare(const OptionsCommunes& options, const std::string& precedent,
                    const std::string& courant, Sortie sortie) {
    std::string erreur;
    // Must come first: the ReglagesHote instance used below holds the table, layout and vehicle of
    // this run only after this call.
    if (int r = appliquerOptions(options, erreur); r != kSortieNormale) {
        std::cerr << "helvo: " << erreur << "\n";
        return r;
    }
    const ReglagesHote& r = ReglagesHote::instance();
    // The layout the journal reads, as it chooses it.
    const bool fullCAN = r.fullCAN && !r.nomVehicule.empty();
    // Both reads are declared at function level because the comparison and the printers use their
    // journals and paths until the text is made.
    LectureJdd lecturePrecedente(r.nomTable);
    LectureJdd lectureCourante(r.nomTable);
    bool ok = true;
    // The tuples hold pointers, so the loop loads the two objects above and not copies. A failure
    // does not end the loop: if both files are bad, one run reports both.
    for (auto [lecture, chemin, quoi] :
         {std::tuple{&lecturePrecedente, &precedent, "previous read"},
          std::tuple{&lectureCourante, &courant, "current read"}}) {
        // The last error may date from before this load, so its text is kept as a copy to compare
        // with afterwards.
        const std::string echecAvant = ConnexionSqlite::derniereErreur();
        if (!lecture->charger(*chemin, r.fullCAN, r.nomVehicule, r.assoc)) {
            // A fault database that failed during the load stopped it: that is the reason.
            const std::string& echec = ConnexionSqlite::derniereErreur();
            std::cerr << "helvo: " << quoi << " " << *chemin << " cannot be read: "
                      << (echec != echecAvant && !echec.empty()
                              ? echec
                              : std::string("the file is missing, unreadable or damaged"))
                      << "\n";
            ok = false;
        }
    }
    // A comparison needs both reads, so nothing reaches standard output when one of them failed.
    if (!ok)
        return 1;

    const ComparaisonJdd comparaison(lecturePrecedente.journal(), lectureCourante.journal(),
                                     fullCAN);
    // The text is made whole, then written: a write that fails is told with its reason.
    std::ostringstream texte;
    switch (sortie) {
    case Sortie::JSON:
        imprimerJson(texte, comparaison, lecturePrecedente, lectureCourante, fullCAN);
        break;
    case Sortie::CSV:
        imprimerCsv(texte, comparaison, fullCAN);
        break;
    case Sortie::TABLE:
        imprimerTable(texte, comparaison, lecturePrecedente, lectureCourante, fullCAN);
        break;
    }
    SortieFlux sortieStandard;
    sortieStandard.ecrireDirect(texte.view());
    // The result of the write is judged here, after vider, so that a failure such as a full disk
    // ends in an error code and not in a truncated result reported as success.
    if (!sortieStandard.vider()) {
        std::cerr << "helvo: cannot write the output: " << sortieStandard.erreur() << "\n";
        return 1;
    }
    return kSortieNormale;
}

} // namespace

// The callback runs during parsing, after this function has returned. The four values are
// therefore held by shared pointers that the lambda copies, while options is captured by reference
// and must outlive the application.
void enregistrerCompare(CLI::App& app, OptionsCommunes& options) {
    CLI::App* compare = app.add_subcommand(
        "compare", "compare an earlier read of a vehicle's fault log with the current one");
    ajouterOptionsReglages(*compare, options);
    // CLI11 stores references to the pointed-to values, and the copies in the callback keep those
    // values alive for it.
    auto precedent = std::make_shared<std::string>();
    auto courant = std::make_shared<std::string>();
    auto json = std::make_shared<bool>(false);
    auto csv = std::make_shared<bool>(false);
    compare->add_option("PREVIOUS", *precedent, "the earlier read's fault-log file")
        ->required()
        ->type_name("FILE");
    compare->add_option("CURRENT", *courant, "the current read's fault-log file")
        ->required()
        ->type_name("FILE");
    CLI::Option* optionJson =
        compare->add_flag("--json", *json, "print the comparison as JSON instead of a table");
    compare->add_flag("--csv", *csv, "print one line per fault, for a spreadsheet")
        ->excludes(optionJson);
    // The exit code goes through codeSortieCommande because a CLI11 callback returns nothing.
    compare->callback([&options, precedent, courant, json, csv] {
        codeSortieCommande() = executerCompare(options, *precedent, *courant,
                                               *json  ? Sortie::JSON
                                               : *csv ? Sortie::CSV
                                                      : Sortie::TABLE);
    });
}
