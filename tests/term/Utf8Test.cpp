#include <term/GrilleEcran.h>
#include <term/Utf8.h>

#include <gtest/gtest.h>

namespace {

// Texts of the databases that are not UTF-8: each maximal invalid part becomes U+FFFD,
// everything else stays, exactly as the screens draw the same bytes.
TEST(Utf8, LesOctetsInvalidesDeviennentUnCaractereDeRemplacement) {
    const std::string r = "\xEF\xBF\xBD";
    const struct {
        std::string texte;
        std::string attendu;
    } cas[] = {
        {"Capteur défaillant", "Capteur défaillant"},
        {"Capteur d\xE9"
         "faillant",
         "Capteur d" + r + "faillant"},      // a Latin-1 byte
        {"fin\xC3", "fin" + r},              // cut at the end
        {"\xE2\x82x", r + "x"},              // a character cut short: one for its bytes
        {"\xC0\x80", r + r},                 // an overlong form
        {"\xED\xA0\x80", r + r + r},         // a surrogate
        {"\xF4\x90\x80\x80", r + r + r + r}, // beyond U+10FFFF
        {"\x80\xBF", r + r},                 // continuation bytes alone
        {r, r},                              // a replacement character already there
        {"漢\xFF"
         "€",
         "漢" + r + "€"},
        {"", ""},
    };
    for (const auto& c : cas) {
        EXPECT_EQ(utf8::remplacerInvalides(c.texte), c.attendu) << c.texte;
        GrilleEcran g(1, 40);
        g.ecrire(0, 0, c.texte, {});
        EXPECT_EQ(g.ligne(0), c.attendu) << c.texte;
    }
}

} // namespace
