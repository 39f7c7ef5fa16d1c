#pragma once

#include <helvo/DonneesAutomateJdd.h>
#include <helvo/JddObj.h>
#include <logwriter/DescriptionJdd.h>
#include <logwriter/DescriptionJson.h>
#include <term/SessionTerminal.h>
#include <utilkit/ReglagesHote.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

// The automaton data of a classic or FullCAN log, with its four header zones.
inline DonneesAutomateJdd* nouvellesDonnees(bool fullCAN = false) {
    return new DonneesAutomateJdd("", "Zone 1", "Zone 2", "Zone 3", "Zone 4", fullCAN, "", "");
}

// Writes the fault-log file of a JSON description (the format of helvo mklog) and loads it into
// the journal of the data, as the loading state does. The settings and the file are put back
// and removed when the object goes.
class JournalCharge {
public:
    JournalCharge(DonneesAutomateJdd& donnees, const std::string& description)
        : m_reglages(ReglagesHote::instance()) {
        const std::string nom = std::string("helvo_choix_filtres_") +
                                ::testing::UnitTest::GetInstance()->current_test_info()->name() +
                                "_" + std::to_string(::getpid()) + ".bin";
        m_chemin = std::filesystem::temp_directory_path() / nom;
        const std::vector<std::uint8_t> octets = ecrireJdd(lireDescriptionJdd(description));
        std::ofstream(m_chemin, std::ios::binary)
            .write(reinterpret_cast<const char*>(octets.data()),
                   static_cast<std::streamsize>(octets.size()));
        ReglagesHote::instance().fichierJdd = m_chemin.string();
        m_charge = donnees.journalDftCom()->initialiserJdd(donnees.isFullCAN(),
                                                           donnees.nomVehicule(), donnees.assoc());
    }
    ~JournalCharge() {
        ReglagesHote::instance() = m_reglages;
        std::error_code ignore;
        std::filesystem::remove(m_chemin, ignore);
    }
    bool charge() const { return m_charge; }

private:
    ReglagesHote m_reglages;
    std::filesystem::path m_chemin;
    bool m_charge = false;
};

// The screens run on the in-memory terminal with a key script while the object lives; every
// wait for a key records the screen.
class ScriptEcrans {
public:
    explicit ScriptEcrans(const std::string& touches) {
        std::string erreur;
        EXPECT_TRUE(SessionTerminal::instance().demarrerScript(touches, "", erreur)) << erreur;
    }
    ~ScriptEcrans() { SessionTerminal::instance().arreter(); }
    ScriptEcrans(const ScriptEcrans&) = delete;
    ScriptEcrans& operator=(const ScriptEcrans&) = delete;

    const std::vector<std::string>& ecrans() const { return SessionTerminal::instance().ecrans(); }
    // The first recorded screen, from the one numbered depuis, that shows the text; empty when
    // none does.
    std::string premierEcranAvec(const std::string& texte, std::size_t depuis = 0) const {
        for (std::size_t i = depuis; i < ecrans().size(); ++i)
            if (ecrans()[i].find(texte) != std::string::npos)
                return ecrans()[i];
        return {};
    }
    // The line of a screen that holds the text, empty when none does.
    static std::string ligneAvec(const std::string& ecran, const std::string& texte) {
        std::size_t debut = 0;
        while (debut < ecran.size()) {
            std::size_t fin = ecran.find('\n', debut);
            if (fin == std::string::npos)
                fin = ecran.size();
            const std::string ligne = ecran.substr(debut, fin - debut);
            if (ligne.find(texte) != std::string::npos)
                return ligne;
            debut = fin + 1;
        }
        return {};
    }
};
