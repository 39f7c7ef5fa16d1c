#pragma once

#include <utilkit/InterrogationTable.h>

#include <functional>
#include <optional>
#include <string>

// The record of one fault of the classic fault table, by LID and absolute number. The record
// last loaded is kept, so that the accessors of one key cost one query.
class TableDefautJDD : public InterrogationTable {
public:
    explicit TableDefautJDD(const std::string& nomTable);

    std::string codeDefaut(const int& numLID, const int& numAbsolu);
    std::string famille(const int& numLID, const int& numAbsolu);
    std::string phrase(const int& numLID, const int& numAbsolu);
    char groupe(const int& numLID, const int& numAbsolu);

    // Loads the record of a key; false, with the values emptied, when there is none or the
    // query fails.
    bool fixeInfoDefaut(const int& numLID, const int& numAbsolu);
    void initDonnees();
    // Reads the whole table at once when it holds at most nbMax records, so that every later
    // load of a key in the current read run is answered from memory; false when it cannot be
    // (the loads then query the database one by one).
    bool precharger(long long nbMax);

    // What a lookup gives an event: the group, the code and the label of the key's record, those
    // of an unknown fault in place of what it lacks (all of them when there is no record).
    struct Reponse {
        char groupe;
        std::string code;
        std::string libelle;
    };
    static Reponse reponse(char groupe, std::string code, std::string phrase);
    // Reads the whole table at once when it holds at most nbMax records, and gives for each key
    // of one byte each (LID and absolute number) that a record holds the answer of its first
    // record, as a lookup of that key in the current read run would give it; the keys given
    // none have no record. False when the table cannot be read so or a lookup would compare
    // its keys otherwise: what was given is then to be dropped.
    using VisiteurReponses = std::function<void(int numLID, int numAbsolu, Reponse reponse)>;
    bool lireReponses(long long nbMax, const VisiteurReponses& visiteur);

    // The query text of the last load, with the table name, the LID and the absolute number
    // written in; the query that runs binds the two numbers as parameters.
    const std::string& requete() const;

private:
    bool cleChargee(const int& numLID, const int& numAbsolu) const {
        return numLID == m_numLID && numAbsolu == m_numAbsolu;
    }

    int m_numLID = 0;
    int m_numAbsolu = 0;
    std::string m_codeDefaut;
    std::string m_famille;
    std::string m_phrase;
    char m_groupe = 0;
    int m_requeteLID = 0;
    int m_requeteAbsolu = 0;
    mutable std::optional<std::string> m_requete = std::string();
};
