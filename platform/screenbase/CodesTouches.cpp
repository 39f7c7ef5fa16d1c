/*
 * Answers lookups between key codes, keyboard keys and labels from one constant table, and picks
 * the code to report when input ends. Scans start at the top and the first match wins, so row
 * order settles a key bound twice.
 */
#include <screenbase/CodesTouches.h>

#include <phrasebook/PhraseBook.h>
#include <phrasebook/Phrases.h>

namespace CodesTouches {

namespace {

// F9 gives 128 before 2: the order of this table decides.
constexpr Liaison kLiaisons[] = {
    {VALIDATION, VK_RETURN, phrases::TOUCHE_VALIDER},
    {F1, VK_F1, 0},
    {IMPRESSION, VK_F5, phrases::TOUCHE_IMPRIMER},
    {F3, VK_F3, 0},
    {F4, VK_F4, 0},
    {F7, VK_F7, phrases::TOUCHE_QUITTER},
    {F9, VK_F9, phrases::TOUCHE_RETOUR},
    {FERMETURE, VK_F9, phrases::TOUCHE_FERMER},
};

constexpr int kOrdreQuitter[] = {F7, F9, FERMETURE, F1, VALIDATION, F3, F4};

} // namespace

const Liaison* liaison(int code) {
    for (const Liaison& l : kLiaisons)
        if (l.code == code)
            return &l;
    return nullptr;
}

int codeDeTouche(WPARAM vk, int codesOfferts) {
    // With 130 offered (128 and 2), F9 stops at 128; with 2 alone, the 128 row fails the mask test
    // and the scan reaches 2.
    for (const Liaison& l : kLiaisons)
        if (l.vk == vk && (codesOfferts & l.code))
            return l.code;
    return 0;
}

std::string nomTouche(WPARAM vk) {
    if (vk >= VK_F1 && vk <= VK_F12)
        return "F" + std::to_string(vk - VK_F1 + 1);
    if (vk == VK_RETURN)
        return textePhrase(phrases::TOUCHE_ENTREE);
    return {};
}

std::string libelle(int code) {
    const Liaison* l = liaison(code);
    if (!l || l->phraseLibelle == 0)
        return {};
    return textePhrase(l->phraseLibelle);
}

int touchePourQuitter(int codesOfferts) {
    for (int code : kOrdreQuitter)
        if (codesOfferts & code)
            return code;
    // A mask such as 8 matches no entry of the order, so 64 is returned although it was not
    // offered.
    return F7;
}

} // namespace CodesTouches
