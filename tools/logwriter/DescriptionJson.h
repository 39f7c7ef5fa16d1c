#pragma once

#include <logwriter/DescriptionJdd.h>

#include <nlohmann/json.hpp>

#include <stdexcept>
#include <string>

// A description that does not say a valid log: the message names the element at fault
// ("enregistrements[3].valeurs[1].valeur: ...").
class ErreurDescription : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Reads the JSON description of a fault-log file (the format of helvo mklog, described in the
// README). Throws ErreurDescription.
DescriptionJdd lireDescriptionJdd(const nlohmann::json& json);
DescriptionJdd lireDescriptionJdd(const std::string& texte);
inline DescriptionJdd lireDescriptionJdd(const char* texte) {
    return lireDescriptionJdd(std::string(texte));
}
