// What the report's writer lets through: markup of its own, never markup from a text.
#include <rapport/EcritureHtml.h>

#include <gtest/gtest.h>

namespace {

TEST(EcritureHtml, TextsNeverBecomeMarkup) {
    const struct {
        const char* texte;
        const char* contenu;  // as element content
        const char* attribut; // as an attribute value
    } cas[] = {
        {"<script>alert(1)</script>", "&lt;script&gt;alert(1)&lt;/script&gt;",
         "&lt;script&gt;alert(1)&lt;/script&gt;"},
        {"\"><img src=x onerror=alert(1)>", "\"&gt;&lt;img src=x onerror=alert(1)&gt;",
         "&quot;&gt;&lt;img src=x onerror=alert(1)&gt;"},
        {"Fuel & air 'rich'", "Fuel &amp; air 'rich'", "Fuel &amp; air &#39;rich&#39;"},
        {"&lt;", "&amp;lt;", "&amp;lt;"},
        {"bell\x07here", "bell here", "bell here"},
        {"Température 12.5 °C", "Température 12.5 °C", "Température 12.5 °C"},
        // A Latin-1 label: one U+FFFD for the byte that is not UTF-8.
        {"Capteur d\xE9"
         "faillant <",
         "Capteur d\xEF\xBF\xBD"
         "faillant &lt;",
         "Capteur d\xEF\xBF\xBD"
         "faillant &lt;"},
    };
    for (const auto& c : cas) {
        EcritureHtml contenu;
        contenu.balise("<td>").texte(c.texte).balise("</td>");
        EXPECT_EQ(contenu.page(), std::string("<td>") + c.contenu + "</td>") << c.texte;
        EXPECT_EQ(EcritureHtml::echapper(c.texte), c.attribut) << c.texte;
    }
}

TEST(EcritureHtml, NumbersAndCoordinates) {
    EcritureHtml e;
    e.nombre(0).balise(" ").nombre(4294967295ul).balise(" ").coordonnee(12.3456).balise(" ");
    e.coordonnee(330);
    EXPECT_EQ(e.page(), "0 4294967295 12.35 330");
}

} // namespace
