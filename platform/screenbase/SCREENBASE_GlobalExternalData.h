#pragma once

#include <win/Win.h>

#include <string>

// The shared data of the screen library.
struct SCREENBASE_GlobalExternalData {
    // The host's main window: it receives message 0x0B0E (the phrase reference of the last
    // chosen filter). The host sets it to the handle of its window once created.
    HWND hwndPrincipale = 0;
    // Shown on the second line of the header of every screen: a display code (rendered when
    // drawn) or a plain text. The host's handler of message 0x0B0E stores its text here
    // (FenetreHote does so).
    std::string texteEnTeteHote;
    // How many lines a dialog accepts; AddSetDoubleLabel and AddEditLine refuse (return 0)
    // beyond it.
    int nbLignesMaxDialogue = 64;
    // Where the print key appends the text of the screen; empty: no print key is offered.
    std::string fichierImpression;

    static SCREENBASE_GlobalExternalData& gObj();
};
