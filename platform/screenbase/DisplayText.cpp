/*
 * Renders the code first, so control characters brought in by phrases are blanked too.
 */
#include <screenbase/DisplayText.h>

#include <phrasebook/PhraseBook.h>
#include <term/Utf8.h>

std::string GetDisplayText(const std::string& code) {
    return utf8::sansControles(rendreCodeAffichage(code));
}
