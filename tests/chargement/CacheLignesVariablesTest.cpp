// The lines of the variables that the trace of a FullCAN log keeps from one variable to the
// next: whatever it kept, each variable's lines are those of the variable formatted and rendered
// on its own.
#include "CacheLignesVariables.h"
#include "Evenements.h"
#include "GestionnaireContexteJDDFullCan.h"

#include <tracerec/LignesContexte.h>
#include <tracerec/TraceRecorder.h>
#include <utilkit/StringVector.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Lignes {
    std::string libelles;
    std::string valeurs;
};

// The lines of one variable without anything kept: formatted, each line rendered, joined by
// commas.
Lignes attendues(const VaJDD& v) {
    const unsigned n = v.getNbOctetValeur();
    std::vector<char> octets(n);
    if (n > 0)
        v.getValeurVA(octets.data());
    StringVector libelles, valeurs;
    GestionnaireContexteJDDFullCan::formaterVA(v.getTypeVA(), n > 0 ? octets.data() : nullptr, n,
                                               libelles, valeurs);
    auto joindre = [](const StringVector& textes) {
        std::string json;
        for (const std::string& t : textes) {
            const std::string rendu = TraceRecorder::renduJson(t);
            if (!rendu.empty() && !json.empty())
                json += ',';
            json += rendu;
        }
        return json;
    };
    return {joindre(libelles), joindre(valeurs)};
}

TEST(CacheLignesVariables, EachVariableHasTheLinesOfItsOwnFormatting) {
    struct Cas {
        const char* quoi;
        VaJDD va;
    };
    const std::vector<Cas> variables = {
        {"a number with a unit", vaReel(1, 12.5f)},
        {"a coded byte of several lines", va(2, {0x00})},
        {"another byte of the same type", va(2, {0x01})},
        {"coded byte, type 11", va(11, {0x02})},
        {"coded byte, type 13", va(13, {0x03})},
        {"coded byte, type 14", va(14, {0xFF})},
        {"coded byte, one line", va(15, {0x01})},
        {"a one-byte number", va(6, {0x2A})},
        {"a raw one-byte number", va(9, {0x07})},
        {"a word", va(8, {0x10, 0x27})},
        {"a word not available", va(8, {0xFF, 0xFF})},
        {"a type without lines", va(12, {0x01})},
        {"a real", vaReel(3, 90.0f)},
        {"the same label, another number", vaReel(3, -40.25f)},
        {"a real not available", vaReel(3, GestionnaireContexteJDDFullCan::kFloatIndisponible)},
        {"the same presentation under another label", vaReel(4, 90.0f)},
        {"a byte count that does not match the type", va(1, {0x01, 0x02})},
        {"an unknown type", va(40, {0x01})},
        {"no type, no byte", va(0, {})},
    };
    CacheLignesVariables cache;
    LignesContexte lignes;
    // Each variable three times, in between the others: what was kept for one never shows
    // under another.
    for (int tour = 0; tour < 3; ++tour) {
        for (std::size_t j = 0; j < variables.size(); ++j) {
            const Cas& c = variables[(j * 7 + static_cast<std::size_t>(tour)) % variables.size()];
            const VaJDD& v = c.va;
            SCOPED_TRACE(testing::Message() << "round " << tour << ": " << c.quoi);
            lignes.vider();
            cache.ajouter(v, static_cast<unsigned>(j), tour % 2 == 0, lignes);
            const Lignes a = attendues(v);
            EXPECT_EQ(lignes.libelles(), a.libelles);
            EXPECT_EQ(lignes.valeurs(), a.valeurs);
        }
    }
}

// Lines of several variables follow one another in one context, separated by commas.
TEST(CacheLignesVariables, TheLinesOfAContextFollowOneAnother) {
    const std::vector<VaJDD> variables = {va(2, {0x01}), va(12, {0x00}), vaReel(3, 1.0f),
                                          va(2, {0x01})};
    CacheLignesVariables cache;
    LignesContexte lignes;
    std::string libelles, valeurs;
    for (std::size_t j = 0; j < variables.size(); ++j) {
        cache.ajouter(variables[j], static_cast<unsigned>(j), true, lignes);
        const Lignes a = attendues(variables[j]);
        for (auto [liste, texte] : {std::pair{&libelles, &a.libelles}, {&valeurs, &a.valeurs}})
            if (!texte->empty())
                *liste += (liste->empty() ? "" : ",") + *texte;
    }
    EXPECT_EQ(lignes.libelles(), libelles);
    EXPECT_EQ(lignes.valeurs(), valeurs);
    EXPECT_FALSE(libelles.empty());
}

} // namespace
