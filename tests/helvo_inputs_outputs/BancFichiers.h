#pragma once

// A work folder with the sample log, database, dictionaries and a helvo.ini naming them, in
// which each test plants the hostile file of its case.

#include "Lancement.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

class BancFichiers : public ::testing::Test {
public:
    void SetUp() override {
        namespace fs = std::filesystem;
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        m_dossier = fs::path(::testing::TempDir()) /
                    (std::string("helvo_es_") + info->name() + std::to_string(::getpid()));
        fs::remove_all(m_dossier);
        fs::create_directories(travail());
        fs::create_directories(m_dossier / "sorties");
        fs::copy_file(fs::path(HELVO_DATA_DIR) / "helvo.db", travail() / "helvo.db");
        fs::copy_file(fs::path(HELVO_DATA_DIR) / "samples/classique.bin",
                      travail() / "classique.bin");
        fs::copy(fs::path(HELVO_DATA_DIR) / "phrases", travail() / "phrases",
                 fs::copy_options::recursive);
        ecrireReglages("");
    }
    void TearDown() override { std::filesystem::remove_all(m_dossier); }

    std::filesystem::path travail() const { return m_dossier / "travail"; }

    // helvo.ini naming the sample files, with the lines of a case added at the end.
    void ecrireReglages(const std::string& ajout) {
        ecrire("helvo.ini", "[Journal]\nFichier = classique.bin\n"
                            "[Bases]\nDefauts = helvo.db\nFullCan = helvo.db\nThesau = helvo.db\n"
                            "Table = JDD_DEFAUTS\n"
                            "[Langue]\nLangue = en\nDictionnaires = phrases\n" +
                                ajout);
    }
    void ecrire(const std::string& nom, const std::string& texte) {
        std::ofstream(travail() / nom, std::ios::binary) << texte;
    }
    void fifo(const std::string& nom) {
        ASSERT_EQ(::mkfifo((travail() / nom).c_str(), 0644), 0) << nom;
    }

    // Every file of the work folder with its bytes (FIFOs and links as their kind).
    std::map<std::string, std::string> instantane() const {
        namespace fs = std::filesystem;
        std::map<std::string, std::string> fichiers;
        for (const auto& e : fs::recursive_directory_iterator(travail())) {
            const std::string nom = fs::relative(e.path(), travail()).string();
            if (e.is_symlink())
                fichiers[nom] = "-> " + fs::read_symlink(e.path()).string();
            else if (e.is_regular_file())
                fichiers[nom] = lireTout(e.path());
            else
                fichiers[nom] = "(not a file)";
        }
        return fichiers;
    }

    Issue lancer(Lancement l, std::optional<std::filesystem::path> sortieVers = {}) {
        return lancerHelvo(travail(), m_dossier / "sorties", std::move(l), std::move(sortieVers));
    }

    std::filesystem::path m_dossier;
};
