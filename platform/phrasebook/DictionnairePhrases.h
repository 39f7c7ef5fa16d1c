#pragma once

#include <map>
#include <string>
#include <unordered_map>
#include <vector>

// The phrases of one language: every dictionary ("DIAGPH", "THESAU", "SYNTX") read from the
// text files of a language folder.
class DictionnairePhrases {
public:
    // The dictionaries that a language folder must hold, each as <NAME>.txt.
    static const char* const kNoms[3];

    // Reads <dossier>/<langue>/<NAME>.txt and every <NAME>.<part>.txt beside it. On failure the
    // object is left empty and erreur names the file (and line) at fault.
    bool charger(const std::string& dossier, const std::string& langue, std::string& erreur);

    // The text of a phrase; null when the dictionary or the phrase is unknown. The dictionary
    // name is case-insensitive.
    const std::string* chercher(long numero, const std::string& dictionnaire) const;

    // The numbers of a dictionary's phrases, in increasing order.
    std::vector<long> numeros(const std::string& dictionnaire) const;

    const std::string& langue() const { return m_langue; }
    std::size_t taille() const;

private:
    using Phrases = std::unordered_map<long, std::string>;
    // Where each phrase was read, to name both places of a duplicate.
    using Origines = std::unordered_map<long, std::string>;

    bool lireFichier(const std::string& chemin, const std::string& nom, Phrases& phrases,
                     Origines& origines, std::string& erreur);

    std::map<std::string, Phrases> m_dictionnaires;
    std::string m_langue;
};
