/*
 * Creates a phrase folder for the running test and deletes it when the object goes out of scope.
 * The path is built from the names of the current test suite and test, so an object can be made
 * only while a test is running. A test writes files with langue or ecrire, then passes chemin to
 * the loader.
 */
#pragma once

#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

// A phrase folder made for one test, removed afterwards.
class DossierPhrasesTemporaire {
public:
    DossierPhrasesTemporaire() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        m_racine = std::filesystem::path(::testing::TempDir()) /
                   (std::string("helvo_phrases_") + info->test_suite_name() + "_" + info->name());
        // Clears what an interrupted run may have left. Names of parameterised tests contain
        // slashes, so the path can be several levels deep and needs create_directories.
        std::filesystem::remove_all(m_racine);
        std::filesystem::create_directories(m_racine);
    }
    ~DossierPhrasesTemporaire() { std::filesystem::remove_all(m_racine); }

    void ecrire(const std::string& langue, const std::string& fichier, const std::string& texte) {
        std::filesystem::create_directories(m_racine / langue);
        // Binary mode keeps \n and \r\n as given. The stream is a temporary, so the file is closed
        // and complete when the statement ends.
        std::ofstream(m_racine / langue / fichier, std::ios::binary) << texte;
    }
    // A language with the three dictionaries, the given text as DIAGPH.
    void langue(const std::string& langue, const std::string& diagph,
                const std::string& thesau = "2617\tNon défini\n15456\tde * à * \n",
                const std::string& syntx = "20400\tContexte\n") {
        ecrire(langue, "DIAGPH.txt", diagph);
        ecrire(langue, "THESAU.txt", thesau);
        ecrire(langue, "SYNTX.txt", syntx);
    }
    std::string chemin() const { return m_racine.string(); }

private:
    std::filesystem::path m_racine;
};
