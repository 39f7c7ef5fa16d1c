// helvo dump: loads a fault log as the loading state does and prints what the journal holds.
#include "Commandes.h"

#include <helvo/JddObj.h>
#include <phrasebook/PhraseBook.h>
#include <sqlkit/ConnexionSqlite.h>
#include <utilkit/ReglagesHote.h>

#include <nlohmann/json.hpp>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Json = nlohmann::ordered_json;

// The shortest decimal text that reads back as the same 32-bit float: printing the float as a
// double would show the binary noise of the widening (12.6 as 12.600000381469727).
Json reel(float valeur) {
    if (std::isnan(valeur))
        return "nan";
    if (std::isinf(valeur))
        return valeur > 0 ? "inf" : "-inf";
    char texte[32];
    auto fin = std::to_chars(texte, texte + sizeof texte, valeur).ptr;
    *fin = '\0';
    return std::strtod(texte, nullptr);
}

std::string texteReel(float valeur) {
    char texte[32];
    auto fin = std::to_chars(texte, texte + sizeof texte, valeur).ptr;
    return std::string(texte, fin);
}

std::string hexa(const char* octets, unsigned nombre) {
    static const char chiffres[] = "0123456789ABCDEF";
    std::string texte;
    for (unsigned i = 0; octets && i < nombre; ++i) {
        auto o = static_cast<unsigned char>(octets[i]);
        texte += chiffres[o >> 4];
        texte += chiffres[o & 0x0F];
    }
    return texte;
}

Json contexteEnJson(const ValeursContexte* contexte) {
    if (contexte == nullptr)
        return nullptr;
    Json va = Json::array();
    for (const VaJDD& v : contexte->lesVA())
        va.push_back({{"typeVA", v.getTypeVA()},
                      {"octets", hexa(v.valeurVA(), v.valeurVA() ? v.getNbOctetValeur() : 0)}});
    return {{"km", contexte->km()},
            {"tensionBatterie", reel(contexte->tensionBatterie())},
            {"donneesSEV", contexte->donneesSEV()},
            {"vitesseVehicule", reel(contexte->vitesseVehicule())},
            {"tempEau", reel(contexte->tempEau())},
            {"tempExterieur", reel(contexte->tempExterieur())},
            {"regime", reel(contexte->regime())},
            {"lesVA", va}};
}

Json evenementEnJson(const Evenement& e) {
    return {{"numLID", e.numLID()},
            {"numAbsolu", e.numAbsolu()},
            {"groupe", e.groupe() ? std::string(1, e.groupe()) : std::string()},
            {"codeDefaut", e.codeDefaut()},
            {"codeUCE", e.codeUCE()},
            {"codeDefautFormate", e.codeDefautFormate()},
            {"libelleDefaut", e.libelleDefaut()},
            {"libelleDefautTexte", rendreCodeAffichage(e.libelleDefaut())},
            {"libelleUCE", e.libelleUCE()},
            {"libelleUCETexte", rendreCodeAffichage(e.libelleUCE())},
            {"typeEvenement", static_cast<int>(e.typeEvenement())},
            {"typeCalculateur", static_cast<int>(e.typeCalculateur())},
            {"typeDefaut", e.typeDefaut()},
            {"kmDefaut", e.kmDefaut()},
            {"apparition", contexteEnJson(e.apparition())},
            {"disparition", contexteEnJson(e.disparition())}};
}

Json enTeteEnJson(const JddObj& jdd, bool charge) {
    return {{"charge", charge},
            {"jddPlein", jdd.jddPlein()},
            {"kmTotal", jdd.kmTotal()},
            {"groupesPresents", jdd.getGroupesPresents()}};
}

std::string texteValeur(float valeur) {
    return valeur == 255.0f ? "-" : texteReel(valeur);
}

// One line for a context: the values that were captured, "-" for the others.
std::string texteContexte(const char* nom, const ValeursContexte* c, bool fullCAN) {
    std::ostringstream ligne;
    ligne << "    " << nom << " km " << (c->km() == 0xFFFFFFFFUL ? "-" : std::to_string(c->km()));
    if (!fullCAN) {
        ligne << "  battery " << texteValeur(c->tensionBatterie()) << "  SEV "
              << (c->donneesSEV() == 0xFF ? "-" : std::to_string(c->donneesSEV())) << "  speed "
              << texteValeur(c->vitesseVehicule()) << "  coolant " << texteValeur(c->tempEau())
              << "  outside " << texteValeur(c->tempExterieur()) << "  engine "
              << texteValeur(c->regime());
    } else {
        for (const VaJDD& v : c->lesVA())
            ligne << "  VA" << static_cast<unsigned>(v.getTypeVA()) << "="
                  << (v.valeurVA() ? hexa(v.valeurVA(), v.getNbOctetValeur()) : "-");
    }
    return ligne.str();
}

void imprimerTexte(const JddObj& jdd, bool charge, bool fullCAN, bool resume) {
    const TableauEvenements& liste = jdd.listeEvenement();
    char groupes[8];
    std::snprintf(groupes, sizeof groupes, "0x%02X", jdd.getGroupesPresents());
    std::cout << "loaded: " << (charge ? "yes" : "no")
              << "  log full: " << static_cast<unsigned>(jdd.jddPlein())
              << "  total km: " << jdd.kmTotal() << "  groups: " << groupes
              << "  events: " << liste.size() << "\n";
    if (resume)
        return;
    for (std::size_t i = 0; i < liste.size(); ++i) {
        const Evenement& e = *liste[i];
        const char* sorte = e.typeEvenement() == Evenement::APPARITION    ? "appeared"
                            : e.typeEvenement() == Evenement::DISPARITION ? "disappeared"
                                                                          : "undefined";
        std::ostringstream ligne;
        ligne << i + 1 << ". ";
        if (!fullCAN)
            ligne << "LID " << e.numLID() << " abs " << e.numAbsolu() << " group "
                  << (e.groupe() ? std::string(1, e.groupe()) : std::string("-")) << " code "
                  << e.codeDefaut();
        else
            ligne << "unit " << e.codeUCE() << " (" << rendreCodeAffichage(e.libelleUCE())
                  << ") code " << e.codeDefautFormate() << " [" << e.codeDefaut() << "]";
        ligne << "  " << sorte << "  " << rendreCodeAffichage(e.libelleDefaut());
        std::cout << ligne.str() << "\n";
        if (e.apparition())
            std::cout << texteContexte("appearance   ", e.apparition(), fullCAN) << "\n";
        if (e.disparition())
            std::cout << texteContexte("disappearance", e.disparition(), fullCAN) << "\n";
    }
}

// The two context objects of an event's JSON, which the CSV spreads over columns of their own.
constexpr const char* kContextes[] = {"apparition", "disparition"};

bool estContexte(const std::string& cle) {
    return cle == kContextes[0] || cle == kContextes[1];
}

// The columns of the CSV: the keys of an event's JSON in their order, each context key spread
// into "apparition.km", "apparition.tensionBatterie", ... Taken from the JSON itself, so that
// the two outputs never disagree.
std::vector<std::string> colonnesCsv() {
    const Evenement modele;
    const ValeursContexte contexte;
    const Json cles = contexteEnJson(&contexte);
    const Json evenement = evenementEnJson(modele);
    std::vector<std::string> colonnes;
    for (const auto& [cle, valeur] : evenement.items()) {
        if (!estContexte(cle)) {
            colonnes.push_back(cle);
            continue;
        }
        for (const auto& sousCle : cles.items())
            colonnes.push_back(cle + "." + sousCle.key());
    }
    return colonnes;
}

// The text of a JSON value in a cell: strings as they stand, numbers as JSON writes them, a
// missing context as an empty cell, the variable list as "type:bytes" items separated by
// blanks.
std::string texteCellule(const Json& valeur) {
    if (valeur.is_null())
        return {};
    if (valeur.is_string())
        return valeur.get<std::string>();
    if (valeur.is_array()) {
        std::string texte;
        for (const Json& element : valeur) {
            if (!texte.empty())
                texte += ' ';
            std::string morceau;
            for (const auto& champ : element.items())
                morceau += (morceau.empty() ? "" : ":") + texteCellule(champ.value());
            texte += morceau;
        }
        return texte;
    }
    return valeur.dump();
}

// RFC 4180: a cell holding a comma, a quote or a line break is quoted, its quotes doubled.
std::string celluleCsv(const std::string& texte) {
    if (texte.find_first_of(",\"\r\n") == std::string::npos)
        return texte;
    std::string cite = "\"";
    for (char c : texte) {
        if (c == '"')
            cite += '"';
        cite += c;
    }
    return cite + '"';
}

void imprimerCsv(const JddObj& jdd) {
    const std::vector<std::string> colonnes = colonnesCsv();
    std::string ligne;
    for (const std::string& c : colonnes)
        ligne += (ligne.empty() ? "" : ",") + celluleCsv(c);
    std::cout << ligne << "\n";
    for (const Evenement* e : jdd.listeEvenement()) {
        const Json evenement = evenementEnJson(*e);
        ligne.clear();
        bool premiere = true;
        for (const std::string& c : colonnes) {
            std::size_t point = c.find('.');
            const Json& valeur = point == std::string::npos ? evenement[c]
                                 : evenement[c.substr(0, point)].is_null()
                                     ? evenement[c.substr(0, point)]
                                     : evenement[c.substr(0, point)][c.substr(point + 1)];
            if (!premiere)
                ligne += ',';
            premiere = false;
            ligne += celluleCsv(texteCellule(valeur));
        }
        std::cout << ligne << "\n";
    }
}

int executerDump(const OptionsCommunes& options, bool texte, bool resume, bool csv) {
    std::string erreur;
    if (int r = appliquerOptions(options, erreur); r != kSortieNormale) {
        std::cerr << "helvo: " << erreur << "\n";
        return r;
    }
    // The same table, flag, vehicle and association text as the run gives the automaton: the
    // settings, with the command line over them.
    const ReglagesHote& r = ReglagesHote::instance();
    JddObj jdd(r.nomTable);
    const bool charge = jdd.initialiserJdd(r.fullCAN, r.nomVehicule, r.assoc);
    // The layout the journal read, as it chooses it.
    const bool fullCAN = r.fullCAN && !r.nomVehicule.empty();

    if (csv) {
        imprimerCsv(jdd);
    } else if (texte) {
        imprimerTexte(jdd, charge, fullCAN, resume);
    } else {
        Json sortie = enTeteEnJson(jdd, charge);
        if (resume) {
            sortie["nbEvenements"] = jdd.listeEvenement().size();
        } else {
            Json evenements = Json::array();
            for (const Evenement* e : jdd.listeEvenement())
                evenements.push_back(evenementEnJson(*e));
            sortie["evenements"] = std::move(evenements);
        }
        std::cout << sortie.dump(2) << "\n";
    }
    std::cout.flush();
    if (const std::string& echec = ConnexionSqlite::derniereErreur(); !echec.empty())
        std::cerr << "helvo: " << echec << "\n";
    return charge ? kSortieNormale : 1;
}

} // namespace

void enregistrerDump(CLI::App& app, OptionsCommunes& options) {
    CLI::App* dump = app.add_subcommand(
        "dump", "decode and label a fault log as the screens would, print it as JSON");
    ajouterOptionsCommunes(*dump, options);
    auto texte = std::make_shared<bool>(false);
    auto resume = std::make_shared<bool>(false);
    auto csv = std::make_shared<bool>(false);
    CLI::Option* optionTexte =
        dump->add_flag("--text", *texte, "print a readable table instead of JSON");
    CLI::Option* optionResume = dump->add_flag(
        "--summary", *resume, "print only the header fields and the number of events");
    dump->add_flag("--csv", *csv,
                   "print one line per event, with the columns of the JSON, for a spreadsheet")
        ->excludes(optionTexte)
        ->excludes(optionResume);
    dump->callback([&options, texte, resume, csv] {
        codeSortieCommande() = executerDump(options, *texte, *resume, *csv);
    });
}
