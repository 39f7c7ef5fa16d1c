#pragma once

#include <helvo/Export.h>

#include <string>

// The phrase text, as a C string that stays valid until the dictionaries are reloaded. A phrase
// missing from its dictionary gives the marker of marqueurPhraseAbsente.
HELVO_EXPORT const char* GetDicoMapPhrase(long numero, const char* dictionnaire);

// Renders a display code ("@P3126-DIAGPH", "@Ttext", "@P1523-DIAGPH@\*12.5",
// "@P2617-thesau@\n@P482-diagph", "") into the text shown. GetDisplayText of the screen library
// uses it.
//
// - "@P<n>-<DICO>": the phrase (dictionary name case-insensitive).
// - "@T<text>": the text as it stands, up to the next code; "@T" alone is empty.
// - "<code>@\*<number>": the number with the text of the code before it, which carries the unit:
//   "unit number" when the unit-order setting is 1, "number unit" otherwise.
// - "@\n" and "@\t" between two codes: shown on one line as " - ".
// - Text without "@" is shown as it stands; an "@" that starts no code is kept.
// Codes follow each other freely: their texts are concatenated.
HELVO_EXPORT std::string rendreCodeAffichage(const std::string& code);

// Settings of the phrase library.
struct HELVO_EXPORT PHRASEBOOK_GlobalExternalData {
    // 1 puts the unit before the number, any other value after it.
    int ordreUnites = 0;
    static PHRASEBOOK_GlobalExternalData& gObj();
};

// Loads the dictionaries of a language ("fr", "en") from a folder that holds one sub-folder per
// language; they replace the dictionaries in use. Returns false, with a message naming what is
// wrong (missing language or dictionary file, a malformed line with its file and line number),
// and keeps the dictionaries in use, when they cannot be loaded.
HELVO_EXPORT bool chargerDictionnaires(const std::string& dossier, const std::string& langue,
                                       std::string& erreur);

// Forgets the loaded dictionaries: the next lookup loads them again from the host settings
// (ReglagesHote::dossierPhrases, or dossierPhrasesParDefaut() when empty, and
// ReglagesHote::langue). Texts returned by GetDicoMapPhrase become invalid.
HELVO_EXPORT void oublierDictionnaires();

// The folder of the dictionaries when the settings name none: $HELVO_DATA_DIR/phrases when that
// variable is set, otherwise the phrase folder of the build.
HELVO_EXPORT std::string dossierPhrasesParDefaut();

// The language of the dictionaries in use (loading them if needed); empty when none could be
// loaded.
HELVO_EXPORT std::string langueDictionnaires();

// The phrase text in the current language, or null when the dictionary lacks it.
HELVO_EXPORT const std::string* chercherPhrase(long numero, const std::string& dictionnaire);

// The phrase text, or the visible marker of a missing phrase.
HELVO_EXPORT std::string textePhrase(long numero, const std::string& dictionnaire = "DIAGPH");

// What a missing phrase shows: "[DIAGPH 1234]" (dictionary name in capitals).
HELVO_EXPORT std::string marqueurPhraseAbsente(long numero, const std::string& dictionnaire);
