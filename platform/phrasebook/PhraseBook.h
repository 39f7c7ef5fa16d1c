#pragma once

#include <string>

// The phrase text, as a C string that stays valid until the dictionaries are reloaded.
const char* GetDicoMapPhrase(long numero, const char* dictionnaire);

// Renders a display code ("@P3126-DIAGPH", "@Ttext", "@P1523-DIAGPH@\*12.5",
// "@P2617-thesau@\n@P482-diagph", "") into the text shown. GetDisplayText of the screen library
// uses it.
std::string rendreCodeAffichage(const std::string& code);

// Settings of the phrase library.
struct PHRASEBOOK_GlobalExternalData {
    // 1 puts the unit before the number, any other value after it.
    int ordreUnites = 0;
    static PHRASEBOOK_GlobalExternalData& gObj();
};

// Loads the dictionaries of a language ("fr", "en") from a folder that holds one sub-folder per
// language. Returns false, with a message naming what is wrong, when the language is missing.
bool chargerDictionnaires(const std::string& dossier, const std::string& langue,
                          std::string& erreur);
