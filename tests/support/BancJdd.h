#pragma once

#include <helvo/DonneesAutomateJdd.h>
#include <helvo/JddObj.h>
#include <logwriter/DescriptionJdd.h>
#include <logwriter/DescriptionJson.h>
#include <term/SessionTerminal.h>
#include <tracerec/TraceRecorder.h>
#include <utilkit/ReglagesHote.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

inline bool contient(const std::string& texte, const std::string& morceau) {
    return texte.find(morceau) != std::string::npos;
}

// The automaton data of a classic or FullCAN log, with its four header zones.
inline DonneesAutomateJdd* nouvellesDonnees(bool fullCAN = false) {
    return new DonneesAutomateJdd("", "Zone 1", "Zone 2", "Zone 3", "Zone 4", fullCAN, "", "");
}

// Writes the fault-log file of a JSON description (the format of helvo mklog) and names it in
// the host settings, with the trace written beside it. The files are removed when the object
// goes.
class FichierJdd {
public:
    explicit FichierJdd(const std::string& description) {
        const std::string base = std::string("helvo_test_") +
                                 ::testing::UnitTest::GetInstance()->current_test_info()->name() +
                                 "_" + std::to_string(::getpid());
        m_chemin = std::filesystem::temp_directory_path() / (base + ".bin");
        m_trace = std::filesystem::temp_directory_path() / (base + ".json");
        const std::vector<std::uint8_t> octets = ecrireJdd(lireDescriptionJdd(description));
        std::ofstream(m_chemin, std::ios::binary)
            .write(reinterpret_cast<const char*>(octets.data()),
                   static_cast<std::streamsize>(octets.size()));
        ReglagesHote::instance().fichierJdd = m_chemin.string();
        TraceRecorder::instance().fichier(m_trace.string());
    }
    ~FichierJdd() {
        TraceRecorder::instance().abandonner();
        std::error_code ignore;
        std::filesystem::remove(m_chemin, ignore);
        std::filesystem::remove(m_trace, ignore);
    }
    FichierJdd(const FichierJdd&) = delete;
    FichierJdd& operator=(const FichierJdd&) = delete;

    const std::filesystem::path& chemin() const { return m_chemin; }
    const std::filesystem::path& trace() const { return m_trace; }

private:
    std::filesystem::path m_chemin;
    std::filesystem::path m_trace;
};

// The same file loaded into the journal of the data, as the loading state does.
class JournalCharge : public FichierJdd {
public:
    JournalCharge(DonneesAutomateJdd& donnees, const std::string& description)
        : FichierJdd(description) {
        m_charge = donnees.journalDftCom()->initialiserJdd(donnees.isFullCAN(),
                                                           donnees.nomVehicule(), donnees.assoc());
    }
    bool charge() const { return m_charge; }

private:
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
