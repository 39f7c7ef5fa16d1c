#pragma once

#include <win/Win.h>

#include <string>
#include <vector>

// The key codes of the dialogs, menus and notifications, and the one table that binds each
// code to a key of the keyboard and to its label: the key bars are made from it, so what a
// bar shows is always what the screen accepts.
//
// | code | name       | key   | label (DIAGPH)           |
// |------|------------|-------|--------------------------|
// | 1    | VALIDATION | Enter | 91000 "Valider"          |
// | 2    | FERMETURE  | F9    | 91001 "Fermer"           |
// | 4    | F1         | F1    | given by the screen      |
// | 8    | IMPRESSION | F5    | 91002 "Imprimer"         |
// | 16   | F3         | F3    | given by the screen      |
// | 32   | F4         | F4    | given by the screen; in a menu: a line validated (Enter) |
// | 64   | F7         | F7    | 91003 "Quitter"          |
// | 128  | F9         | F9    | 91004 "Retour"           |
//
// When a screen offers both 2 and 128, F9 gives 128.
//
// When the input ends or the program is asked to quit, a screen that waits for one of its keys
// reports the first it offers of F7, F9, 2, F1, validation (touchePourQuitter): the way that
// leaves the feature soonest, so no modal loop waits for a key that will never come.
namespace CodesTouches {

constexpr int VALIDATION = 1;
constexpr int FERMETURE = 2;
constexpr int F1 = 4;
constexpr int IMPRESSION = 8;
constexpr int F3 = 16;
constexpr int F4 = 32;
constexpr int LIGNE_VALIDEE = 32;
constexpr int F7 = 64;
constexpr int F9 = 128;

struct Liaison {
    int code;
    WPARAM vk;
    long phraseLibelle; // 0: the screen gives the label
};

// The binding of a code, null for a code without one.
const Liaison* liaison(int code);
// The code that a key gives among the codes offered (a bit mask), 0 when none.
int codeDeTouche(WPARAM vk, int codesOfferts);
// What a key is called on the key bars: "F1", "Entrée"...
std::string nomTouche(WPARAM vk);
// The label of a code from the dictionary (codes whose label the screen gives: empty).
std::string libelle(int code);
// The code reported on quit among those offered (see above).
int touchePourQuitter(int codesOfferts);

} // namespace CodesTouches
