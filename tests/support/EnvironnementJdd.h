#pragma once

#include "BaseEssai.h"

#include <debugout/DebugStream.h>
#include <helvo/JddObj.h>
#include <logwriter/DescriptionJson.h>
#include <sqlkit/ConnexionSqlite.h>
#include <utilkit/ReglagesHote.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>
#include <vector>

// One classic record of the test table: key, group letter (0 for an empty GROUPE).
struct DefautEssai {
    int lid;
    int absolu;
    char groupe;
};

// A folder of its own for a test: the log file, the debug INI file, the Windows root and a fault
// database of the tables of data/db/schema.sql, all named by the host settings while the object
// lives. The classic table is JDD_ESSAI.
class EnvironnementJdd {
public:
    static constexpr const char* kTable = "JDD_ESSAI";

    explicit EnvironnementJdd(std::initializer_list<DefautEssai> defauts = {})
        : m_dossier(creerDossier()), m_base(m_dossier + "/defauts.db", kTable, lignes(defauts)) {
        ReglagesHote& r = ReglagesHote::instance();
        r.fichierJdd = fichierJdd();
        r.racineWindows = m_dossier;
        r.fichierDebugIni = m_dossier + "/debug.ini";
    }
    ~EnvironnementJdd() {
        ConnexionSqlite::fermerToutes();
        std::error_code ec;
        std::filesystem::remove_all(m_dossier, ec);
    }
    EnvironnementJdd(const EnvironnementJdd&) = delete;
    EnvironnementJdd& operator=(const EnvironnementJdd&) = delete;

    const std::string& dossier() const { return m_dossier; }
    std::string fichierJdd() const { return m_dossier + "/jdd.bin"; }
    // Where "c:\tmp\jddtest.bin" lands under the Windows root of the test.
    std::string fichierSimule() const { return m_dossier + "/tmp/jddtest.bin"; }

    static void ecrireOctets(const std::string& chemin, const std::vector<std::uint8_t>& octets) {
        std::filesystem::create_directories(std::filesystem::path(chemin).parent_path());
        std::ofstream f(chemin, std::ios::binary | std::ios::trunc);
        f.write(reinterpret_cast<const char*>(octets.data()),
                static_cast<std::streamsize>(octets.size()));
    }
    void ecrire(const std::vector<std::uint8_t>& octets) const {
        ecrireOctets(fichierJdd(), octets);
    }
    void ecrire(const DescriptionJdd& d) const { ecrire(ecrireJdd(d)); }
    // A JSON description in the format of helvo mklog.
    void ecrire(const std::string& json) const { ecrire(lireDescriptionJdd(json)); }

    void ecrireDebugIni(const std::string& texte) const {
        std::ofstream(m_dossier + "/debug.ini") << texte;
    }

    void executerSql(const std::string& sql) const { m_base.executer(sql); }

private:
    static std::string creerDossier() {
        std::string modele = (std::filesystem::temp_directory_path() / "helvo-reader-XXXXXX");
        return mkdtemp(modele.data());
    }
    // The rows of the classic table for the faults.
    static std::string lignes(std::initializer_list<DefautEssai> defauts) {
        std::string sql;
        for (const DefautEssai& d : defauts) {
            char ligne[200];
            std::snprintf(ligne, sizeof ligne,
                          "INSERT INTO JDD_ESSAI VALUES ('0x%x', %d, 'C%02X%02X', 'F', "
                          "'@TDefaut %d/%d', '%s');\n",
                          d.lid, d.absolu, d.lid, d.absolu, d.lid, d.absolu,
                          d.groupe ? std::string(1, d.groupe).c_str() : "");
            sql += ligne;
        }
        return sql;
    }

    std::string m_dossier;
    BaseEssai m_base;
};

// The read-failure messages of the reader, in the order of the fields of a file.
inline const std::vector<std::string>& messagesDeLecture() {
    static const std::vector<std::string> messages{
        "Erreur ouverture fichier de la com",
        "JddObj::lireJddPlein : erreur recuperation jdd plein",
        "JddObj::lireKmTotal : erreur recuperation km total",
        "JddObj::nbDefaut : erreur recuperation nb evenement",
        "JddObj::lireCodeLidAbsolu : erreur recuperation code LID ou absolu",
        "JddObj::lireApparition : erreur recuperation apparition",
        "JddObj::lireTypeCalculateur : erreur recuperation type calculateur",
        "JddObj::lireCodeDefaut : erreur recuperation code Defaut",
        "JddObj::lireCodeUCE : erreur recuperation code UCE",
        "JddObj::remplirContexte : erreur recuperation kilométrage",
        "JddObj::remplirContexte : erreur recuperation nb va",
        "JddObj::remplirContexte : erreur recuperation type va",
        "JddObj::remplirContexte : erreur recuperation va type 1",
        "JddObj::remplirContexte : erreur recuperation va type 2",
        "JddObj::remplirContexte : erreur recuperation va type 3",
        "JddObj::remplirContexte : erreur recuperation va type 4",
        "JddObj::remplirContexte : erreur type va inconnu",
        "JddObj::remplirContexteFullCAN : erreur recuperation kilométrage",
        "JddObj::remplirContexteFullCAN : erreur recuperation nb va",
        "JddObj::remplirContexteFullCAN : erreur recuperation va type",
    };
    return messages;
}

// The read-failure lines of a capture, in order (the variable-value message carries the type
// byte after the common prefix).
inline std::vector<std::string> echecsDeLecture(const DebugCapture& capture) {
    std::vector<std::string> echecs;
    for (const MemoryDebugSink::Line& l : capture->lines()) {
        if (!l.source.empty())
            continue;
        for (const std::string& m : messagesDeLecture())
            if (l.text.rfind(m, 0) == 0) {
                echecs.push_back(l.text);
                break;
            }
    }
    return echecs;
}
