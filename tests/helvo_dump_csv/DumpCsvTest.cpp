// helvo dump --csv: one line per event after the header, the columns and values of the JSON
// output (empty where a value was not captured), readable by a spreadsheet (RFC 4180 quoting).
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cstdio>
#include <string>
#include <vector>

namespace {

using Json = nlohmann::ordered_json;
using Ligne = std::vector<std::string>;

std::string sortie(const std::string& arguments) {
    std::string commande = std::string(HELVO_BIN) + " dump --config " + HELVO_BINARY_DIR "/" +
                           arguments + " 2>/dev/null";
    std::string texte;
    if (FILE* f = ::popen(commande.c_str(), "r")) {
        char tampon[4096];
        std::size_t n;
        while ((n = std::fread(tampon, 1, sizeof tampon, f)) > 0)
            texte.append(tampon, n);
        ::pclose(f);
    }
    return texte;
}

// An RFC 4180 reader: quoted cells may hold commas, doubled quotes and line breaks.
std::vector<Ligne> lireCsv(const std::string& texte) {
    std::vector<Ligne> lignes;
    Ligne ligne;
    std::string cellule;
    bool citee = false;
    for (std::size_t i = 0; i < texte.size(); ++i) {
        char c = texte[i];
        if (citee) {
            if (c == '"' && i + 1 < texte.size() && texte[i + 1] == '"') {
                cellule += '"';
                ++i;
            } else if (c == '"') {
                citee = false;
            } else {
                cellule += c;
            }
        } else if (c == '"') {
            citee = true;
        } else if (c == ',') {
            ligne.push_back(std::move(cellule));
            cellule.clear();
        } else if (c == '\n') {
            ligne.push_back(std::move(cellule));
            cellule.clear();
            lignes.push_back(std::move(ligne));
            ligne.clear();
        } else {
            cellule += c;
        }
    }
    return lignes;
}

// The markers of a value that was not captured, which the JSON keeps and the CSV leaves empty.
bool estMarqueur(const std::string& champ, const Json& v) {
    if (champ == "km")
        return v == 4294967295UL;
    if (champ == "donneesSEV")
        return v == 255;
    return v.is_number_float() && v.get<double>() == 255.0;
}

// What the JSON holds for a column ("kmDefaut", "apparition.km"), as the CSV writes it.
std::string attendu(const Json& evenement, const std::string& colonne) {
    std::size_t point = colonne.find('.');
    const Json* v = &evenement.at(colonne.substr(0, point));
    if (point != std::string::npos && !v->is_null()) {
        v = &v->at(colonne.substr(point + 1));
        if (estMarqueur(colonne.substr(point + 1), *v))
            return {};
    }
    if (v->is_null())
        return {};
    if (v->is_string())
        return v->get<std::string>();
    if (v->is_array()) {
        std::string texte;
        for (const Json& va : *v)
            texte += (texte.empty() ? "" : " ") + std::to_string(va.at("typeVA").get<int>()) + ":" +
                     va.at("octets").get<std::string>();
        return texte;
    }
    return v->dump();
}

class DumpCsv : public ::testing::TestWithParam<const char*> {};

TEST_P(DumpCsv, UneLigneParEvenementAvecLesColonnesDuJson) {
    const Json json = Json::parse(sortie(GetParam()));
    const Json& evenements = json.at("evenements");
    const std::vector<Ligne> csv = lireCsv(sortie(std::string(GetParam()) + " --csv"));
    ASSERT_FALSE(evenements.empty());
    ASSERT_EQ(csv.size(), evenements.size() + 1);

    // The header: the keys of an event, each context spread into its own keys.
    const Ligne& entete = csv.front();
    Ligne cles;
    for (const auto& [cle, valeur] : evenements.front().items()) {
        if (cle != "apparition" && cle != "disparition") {
            cles.push_back(cle);
            continue;
        }
        for (const char* champ : {"km", "tensionBatterie", "donneesSEV", "vitesseVehicule",
                                  "tempEau", "tempExterieur", "regime", "lesVA"})
            cles.push_back(cle + "." + champ);
    }
    EXPECT_EQ(entete, cles);

    for (std::size_t i = 0; i < evenements.size(); ++i) {
        const Ligne& ligne = csv[i + 1];
        ASSERT_EQ(ligne.size(), entete.size()) << "line " << i + 2;
        for (std::size_t c = 0; c < entete.size(); ++c)
            EXPECT_EQ(ligne[c], attendu(evenements[i], entete[c]))
                << "line " << i + 2 << ", column " << entete[c];
    }
}

INSTANTIATE_TEST_SUITE_P(Echantillons, DumpCsv,
                         ::testing::Values("helvo.ini", "helvo-fullcan.ini"));

} // namespace
