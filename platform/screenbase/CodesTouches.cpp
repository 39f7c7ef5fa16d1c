/*
 * Translates between key codes, virtual keys and labels by scanning one small table from the top,
 * so the first matching row wins.
 */
#include <screenbase/CodesTouches.h>

#include <phrasebook/CThesauRes.h>

namespace CodesTouches {

namespace {

// F9 gives 128 before 2: the order of this table decides.
constexpr Liaison kLiaisons[] = {
    {VALIDATION, VK_RETURN, 91000},
    {F1, VK_F1, 0},
    {IMPRESSION, VK_F5, 91002},
    {F3, VK_F3, 0},
    {F4, VK_F4, 0},
    {F7, VK_F7, 91003},
    {F9, VK_F9, 91004},
    {FERMETURE, VK_F9, 91001},
};

// IMPRESSION is absent, so a screen offering only code 8 gets the default F7 (64) from
// touchePourQuitter.
constexpr int kOrdreQuitter[] = {F7, F9, FERMETURE, F1, VALIDATION, F3, F4};

} // namespace

const Liaison* liaison(int code) {
    for (const Liaison& l : kLiaisons)
        if (l.code == code)
            return &l;
    return nullptr;
}

// With 2 and 128 both offered, VK_F9 stops at the 128 row; with 2 alone that row fails the mask
// and the last one gives 2.
int codeDeTouche(WPARAM vk, int codesOfferts) {
    for (const Liaison& l : kLiaisons)
        if (l.vk == vk && (codesOfferts & l.code))
            return l.code;
    return 0;
}

// Relies on the function keys having consecutive codes: VK_F5 is 116, and 116 - 112 + 1 gives
// "F5".
std::string nomTouche(WPARAM vk) {
    if (vk >= VK_F1 && vk <= VK_F12)
        return "F" + std::to_string(vk - VK_F1 + 1);
    if (vk == VK_RETURN)
        return CThesauRes(91050, "DIAGPH").GetText();
    return {};
}

std::string libelle(int code) {
    const Liaison* l = liaison(code);
    if (!l || l->phraseLibelle == 0)
        return {};
    return CThesauRes(l->phraseLibelle, "DIAGPH").GetText();
}

int touchePourQuitter(int codesOfferts) {
    for (int code : kOrdreQuitter)
        if (codesOfferts & code)
            return code;
    return F7;
}

} // namespace CodesTouches
