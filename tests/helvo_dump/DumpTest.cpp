// helvo dump on the sample logs: what it prints is what the journal holds after the same load.
#include "EnvironnementJdd.h"

#include <phrasebook/PhraseBook.h>

#include <nlohmann/json.hpp>

#include <sys/wait.h>

#include <cstdint>
#include <cstdio>
#include <map>

namespace {

using json = nlohmann::ordered_json;

const std::string kDonnees = HELVO_DATA_DIR;
// Each pair ends with a bar, the last one included. The bar is also the shell's pipe sign, so the
// tests put this text in single quotes on the command line.
const std::string kAssoc = "BSI:NEW_VERSION|MOTEUR:CMM_V2|BVA:AL4|ABS:NEW_VERSION|"
                           "AIRBAG:NEW_VERSION|CLIM:NEW_VERSION|RADIO:NEW_VERSION|";

// The code stays at -1 when the command could not be started or did not end normally, so it cannot
// be taken for an exit code of helvo.
struct Sortie {
    int code = -1;
    std::string texte;
};

// The main tests load one log twice, in a helvo process through lancer and in this process through
// chargerIci, and verifierJournal compares the printed JSON with the journal object. Both sides
// may share the same loading code, so the tests also check a few fixed values.
class Dump : public ::testing::Test {
protected:
    // Runs helvo from the test folder, so that no helvo.ini around is read.
    // With erreurs, the text is what was written on standard error instead.
    Sortie lancer(const std::string& arguments, bool erreurs = false) {
        // The command goes through the shell, so a caller must quote the paths in arguments.
        // French is added only when the caller names no language, to match the dictionary that
        // chargerIci loads. For the errors the order of the redirections matters: 2>&1 first sends
        // them to the pipe, then standard output alone is dropped. Reversed, both would be lost.
        const std::string commande =
            "cd '" + m_env.dossier() + "' && env -u HELVO_CONFIG '" + HELVO_BIN + "' dump " +
            (arguments.find("--lang") == std::string::npos ? "--lang fr " : "") + "--db '" +
            kDonnees + "/helvo.db' --table JDD_DEFAUTS " + arguments +
            (erreurs ? " 2>&1 >/dev/null" : " 2>/dev/null");
        Sortie sortie;
        // popen reads only the standard output of the command, which is why the choice between
        // output and errors is made in the command itself.
        std::FILE* flux = popen(commande.c_str(), "r");
        if (flux == nullptr)
            return sortie;
        char tampon[65536];
        // The output may be longer than the buffer, so pieces are appended until fread returns 0.
        // The exact length n is used because the buffer has no terminator.
        for (std::size_t n; (n = std::fread(tampon, 1, sizeof tampon, flux)) > 0;)
            sortie.texte.append(tampon, n);
        // pclose returns a wait status and not the exit code: on Linux an exit code of 1 comes
        // back as 256, and the macros extract it.
        const int etat = pclose(flux);
        sortie.code = WIFEXITED(etat) ? WEXITSTATUS(etat) : -1;
        return sortie;
    }

    // The same load in this process.
    void chargerIci(JddObj& jdd, const std::string& log, bool fullCAN) {
        // These settings are shared through instance(), so they must be filled in before
        // initialiserJdd starts the load.
        ReglagesHote& r = ReglagesHote::instance();
        r.fichierJdd = log;
        r.baseDefauts = r.baseFullCan = r.baseThesau = kDonnees + "/helvo.db";
        std::string erreur;
        // The dictionary is needed here too: verifierJournal renders the labels in this process to
        // compare them with the printed texts.
        ASSERT_TRUE(chargerDictionnaires(dossierPhrasesParDefaut(), "fr", erreur)) << erreur;
        ASSERT_TRUE(jdd.initialiserJdd(fullCAN, fullCAN ? "BERLINE_2010" : "", kAssoc));
    }

    EnvironnementJdd m_env;
};

// A float as printed reads back as the same 32-bit float, in its shortest form.
void verifierReel(const json& valeur, float attendu, const char* nom) {
    // The caller checks several floats in a row; the trace tells which one failed.
    SCOPED_TRACE(nom);
    ASSERT_TRUE(valeur.is_number()) << valeur.dump();
    // The parser gives a double, and narrowing it must return the exact float: 12.3f printed as
    // 12.3 reads back as 12.3f.
    EXPECT_EQ(static_cast<float>(valeur.get<double>()), attendu);
    // The limit on the length catches a float widened to double before printing: 12.3f would then
    // appear as 12.300000190734863, which is 18 characters.
    EXPECT_LE(valeur.dump().size(), 13u) << valeur.dump();
}

// A null pointer means that the event has no such context, and the JSON must then hold null rather
// than an object with empty fields.
void verifierContexte(const json& j, const ValeursContexte* c) {
    if (c == nullptr) {
        EXPECT_TRUE(j.is_null());
        return;
    }
    ASSERT_TRUE(j.is_object());
    EXPECT_EQ(j["km"], c->km());
    verifierReel(j["tensionBatterie"], c->tensionBatterie(), "tensionBatterie");
    EXPECT_EQ(j["donneesSEV"], c->donneesSEV());
    verifierReel(j["vitesseVehicule"], c->vitesseVehicule(), "vitesseVehicule");
    verifierReel(j["tempEau"], c->tempEau(), "tempEau");
    verifierReel(j["tempExterieur"], c->tempExterieur(), "tempExterieur");
    verifierReel(j["regime"], c->regime(), "regime");
    // The sizes must agree before the loop, which uses one index for both lists.
    ASSERT_EQ(j["lesVA"].size(), c->lesVA().size());
    for (std::size_t i = 0; i < c->lesVA().size(); ++i) {
        const VaJDD& va = c->lesVA()[i];
        EXPECT_EQ(j["lesVA"][i]["typeVA"], va.getTypeVA());
        std::string hexa;
        // A variable without a value has a null pointer and must print as an empty string; the
        // pointer is tested before any byte is read.
        for (unsigned k = 0; va.valeurVA() && k < va.getNbOctetValeur(); ++k) {
            char o[3];
            // Without the cast to unsigned char, a byte such as 9A could be widened as a negative
            // number and give FFFFFF9A. The buffer holds two digits and the terminator.
            std::snprintf(o, sizeof o, "%02X", static_cast<unsigned char>(va.valeurVA()[k]));
            hexa += o;
        }
        EXPECT_EQ(j["lesVA"][i]["octets"], hexa);
    }
}

void verifierJournal(const json& j, const JddObj& jdd) {
    // ordered_json keeps the keys as they were printed, where the default json type would sort
    // them. The comparison therefore fails on a missing key, an added key or a changed order.
    std::vector<std::string> cles;
    for (auto it = j.begin(); it != j.end(); ++it)
        cles.push_back(it.key());
    EXPECT_EQ(cles, (std::vector<std::string>{"charge", "jddPlein", "kmTotal", "groupesPresents",
                                              "evenements"}));
    EXPECT_EQ(j["charge"], true);
    EXPECT_EQ(j["jddPlein"], jdd.jddPlein());
    EXPECT_EQ(j["kmTotal"], jdd.kmTotal());
    EXPECT_EQ(j["groupesPresents"], jdd.getGroupesPresents());
    // A different number of events stops the check here, before an index goes past the end of the
    // shorter list.
    ASSERT_EQ(j["evenements"].size(), jdd.listeEvenement().size());
    for (std::size_t i = 0; i < jdd.listeEvenement().size(); ++i) {
        SCOPED_TRACE("event " + std::to_string(i));
        const Evenement& e = *jdd.listeEvenement()[i];
        const json& v = j["evenements"][i];
        // The same strict check for each event: a field added to the dump, or moved, must also be
        // changed in this list.
        std::vector<std::string> clesEvenement;
        for (auto it = v.begin(); it != v.end(); ++it)
            clesEvenement.push_back(it.key());
        EXPECT_EQ(clesEvenement,
                  (std::vector<std::string>{"numLID", "numAbsolu", "groupe", "codeDefaut",
                                            "codeUCE", "codeDefautFormate", "libelleDefaut",
                                            "libelleDefautTexte", "libelleUCE", "libelleUCETexte",
                                            "typeEvenement", "typeCalculateur", "typeDefaut",
                                            "kmDefaut", "apparition", "disparition"}));
        EXPECT_EQ(v["numLID"], e.numLID());
        EXPECT_EQ(v["numAbsolu"], e.numAbsolu());
        // A group of 0 prints as an empty string. Building a string of one character from it would
        // give a string of length 1 holding a null character.
        EXPECT_EQ(v["groupe"], e.groupe() ? std::string(1, e.groupe()) : std::string());
        EXPECT_EQ(v["codeDefaut"], e.codeDefaut());
        EXPECT_EQ(v["codeUCE"], e.codeUCE());
        EXPECT_EQ(v["codeDefautFormate"], e.codeDefautFormate());
        EXPECT_EQ(v["libelleDefaut"], e.libelleDefaut());
        // The printed text is compared with a rendering made here, so chargerIci must have loaded
        // the same language before this function is called.
        EXPECT_EQ(v["libelleDefautTexte"], rendreCodeAffichage(e.libelleDefaut()));
        EXPECT_EQ(v["libelleUCE"], e.libelleUCE());
        EXPECT_EQ(v["libelleUCETexte"], rendreCodeAffichage(e.libelleUCE()));
        // The enumerations are printed as their integer values, so renumbering them changes the
        // output.
        EXPECT_EQ(v["typeEvenement"], static_cast<int>(e.typeEvenement()));
        EXPECT_EQ(v["typeCalculateur"], static_cast<int>(e.typeCalculateur()));
        EXPECT_EQ(v["typeDefaut"], e.typeDefaut());
        EXPECT_EQ(v["kmDefaut"], e.kmDefaut());
        verifierContexte(v["apparition"], e.apparition());
        verifierContexte(v["disparition"], e.disparition());
    }
}

} // namespace

TEST_F(Dump, TheClassicSampleAsTheJournalHoldsIt) {
    const std::string log = kDonnees + "/samples/classique.bin";
    Sortie s = lancer("'" + log + "'");
    // The text is parsed only after exit code 0, because a failed start leaves nothing that
    // parses.
    ASSERT_EQ(s.code, 0) << s.texte;
    const json j = json::parse(s.texte);
    JddObj jdd("JDD_DEFAUTS");
    chargerIci(jdd, log, false);
    verifierJournal(j, jdd);
    // A fixed value, independent of the load in this process. The JSON holds it as the plain
    // number 63.
    EXPECT_EQ(j["groupesPresents"], 0x3F);
    // The label of a known fault is rendered from the dictionary.
    EXPECT_EQ(j["evenements"][0]["libelleDefaut"], "@P90019-DIAGPH");
    EXPECT_EQ(j["evenements"][0]["libelleDefautTexte"], "Feu stop : circuit ouvert");
}

TEST_F(Dump, TheFullCanSampleAsTheJournalHoldsIt) {
    const std::string log = kDonnees + "/samples/fullcan.bin";
    Sortie s = lancer("--fullcan --vehicle BERLINE_2010 --assoc '" + kAssoc + "' '" + log + "'");
    ASSERT_EQ(s.code, 0) << s.texte;
    const json j = json::parse(s.texte);
    JddObj jdd("JDD_DEFAUTS");
    chargerIci(jdd, log, true);
    verifierJournal(j, jdd);
    // Found on a satellite: the unit that answered.
    EXPECT_EQ(j["evenements"][6]["codeDefaut"], "0201");
    EXPECT_EQ(j["evenements"][6]["codeUCE"], "07");
    EXPECT_EQ(j["evenements"][6]["libelleUCE"], "@P90901-DIAGPH");
    // The bytes are printed in the order they are stored, two digits each, so four bytes give
    // eight characters. The first one, 9A, is above 7F and so exercises the cast in
    // verifierContexte.
    EXPECT_EQ(j["evenements"][0]["apparition"]["lesVA"][0]["octets"], "9A994941");
}

// The samples are logs a vehicle could have written: a unit captures the same variables with
// every occurrence of one fault (so that the FullCAN summary has something to show for each),
// and no event lies beyond the mileage the log was read at.
TEST_F(Dump, TheSamplesAreLogsAVehicleCouldWrite) {
    for (const bool fullCAN : {false, true}) {
        SCOPED_TRACE(fullCAN ? "FullCAN" : "classic");
        const std::string log =
            kDonnees + (fullCAN ? "/samples/fullcan.bin" : "/samples/classique.bin");
        Sortie s = lancer((fullCAN ? "--fullcan --vehicle BERLINE_2010 --assoc '" + kAssoc + "' "
                                   : std::string()) +
                          "'" + log + "'");
        ASSERT_EQ(s.code, 0) << s.texte;
        const json j = json::parse(s.texte);
        const auto kmTotal = j["kmTotal"].get<std::uint32_t>();
        // Holds, for each fault, the list of variable types seen in its first occurrence; later
        // occurrences are compared with it.
        std::map<std::string, json> types;
        std::size_t repetes = 0;
        for (const json& e : j["evenements"]) {
            // Gathers one list of types for each context present, the appearance before the
            // disappearance.
            json vus = json::array();
            for (const char* cle : {"apparition", "disparition"}) {
                if (e[cle].is_null())
                    continue;
                const auto km = e[cle]["km"].get<std::uint32_t>();
                // The largest 32-bit value is exempt from the check, as it could not be below any
                // smaller total.
                if (km != 4294967295u) {
                    EXPECT_LE(km, kmTotal) << e.dump();
                }
                json t = json::array();
                for (const json& va : e[cle]["lesVA"])
                    t.push_back(va["typeVA"]);
                vus.push_back(t);
            }
            // The classic log is checked for its mileages only; the comparison of variables
            // concerns FullCAN.
            if (!fullCAN)
                continue;
            // The unit is part of the key, as in 0201/07: the same code on two units counts as two
            // faults.
            const std::string defaut =
                e["codeDefaut"].get<std::string>() + "/" + e["codeUCE"].get<std::string>();
            // emplace leaves an existing entry alone, so the first occurrence stays the reference,
            // and nouveau is false for each later one.
            const auto [it, nouveau] = types.emplace(defaut, vus[0]);
            repetes += !nouveau;
            // The lists are compared in order, so the same types captured in another order would
            // fail too.
            for (const json& t : vus)
                EXPECT_EQ(t, it->second) << "fault " << defaut;
        }
        if (fullCAN) {
            // Without a repeated fault, the comparison between occurrences would pass without
            // testing anything.
            EXPECT_GT(repetes, 0u) << "some faults are logged more than once";
        }
    }
}

// A failed load still prints valid JSON, with charge at false and an empty list, so a reader of
// the output can parse it whatever the exit code.
TEST_F(Dump, ALogThatDoesNotLoadExitsWithOne) {
    Sortie s = lancer("'" + m_env.dossier() + "/absent.bin'");
    EXPECT_EQ(s.code, 1);
    const json j = json::parse(s.texte);
    EXPECT_EQ(j["charge"], false);
    EXPECT_TRUE(j["evenements"].empty());
}

TEST_F(Dump, ALogThatDoesNotLoadSaysWhyOnStandardError) {
    const std::string dossier = m_env.dossier();
    // The file is nine bytes long, the position that the expected message gives for the cut.
    EnvironnementJdd::ecrireOctets(dossier + "/coupe.bin", {0, 0xE8, 3, 0, 0, 1, 0, 0x2B, 3});
    const struct {
        const char* fichier;
        const char* raison;
    } cas[] = {{"absent.bin", "the file does not exist"},
               {"coupe.bin", "the file is cut at byte 9"}};
    for (const auto& c : cas) {
        SCOPED_TRACE(c.fichier);
        // The names are relative because lancer first moves into this folder, and the message
        // repeats them as typed. Giving --lang here keeps lancer from adding French.
        Sortie s = lancer(std::string("--lang en '") + c.fichier + "'", true);
        EXPECT_EQ(s.code, 1);
        EXPECT_EQ(s.texte, std::string("helvo: ") + c.fichier + ": " + c.raison + "\n");
    }
}

// Both forms must report the same 68 events. The summary keeps the count and drops the list, while
// the full text also carries the French labels, since lancer adds --lang fr.
TEST_F(Dump, SummaryAndText) {
    const std::string log = "'" + kDonnees + "/samples/classique.bin'";
    Sortie resume = lancer("--summary " + log);
    ASSERT_EQ(resume.code, 0);
    const json j = json::parse(resume.texte);
    EXPECT_EQ(j["nbEvenements"], 68);
    EXPECT_FALSE(j.contains("evenements"));

    Sortie texte = lancer("--text " + log);
    ASSERT_EQ(texte.code, 0);
    EXPECT_NE(texte.texte.find("loaded: yes"), std::string::npos) << texte.texte;
    EXPECT_NE(texte.texte.find("events: 68"), std::string::npos);
    EXPECT_NE(texte.texte.find("Feu stop : circuit ouvert"), std::string::npos);

    Sortie lignes = lancer("--text --summary " + log);
    // Together the two options print a single line, ended by a newline.
    EXPECT_EQ(std::count(lignes.texte.begin(), lignes.texte.end(), '\n'), 1);
}
