// The large-log generator: the same seed gives the same log, and its database labels every event
// of it, through the satellite search where the body computer does not know the fault.
#include "EnvironnementJdd.h"

#include <GenerateurJdd.h>

#include <set>

// Compares the encoded bytes, so both genererJdd and ecrireJdd have to be repeatable, in both
// layouts.
TEST(Generateur, TheSameSeedGivesTheSameLog) {
    ParametresGenerateur p;
    p.nbEnregistrements = 2000;
    p.nbDefauts = 300;
    for (bool fullCAN : {false, true}) {
        p.fullCAN = fullCAN;
        p.graine = 4;
        const std::vector<std::uint8_t> a = ecrireJdd(genererJdd(p));
        EXPECT_EQ(a, ecrireJdd(genererJdd(p)));
        // A generator that ignored graine would pass the equality above, so another seed has to
        // change the bytes.
        p.graine = 5;
        EXPECT_NE(a, ecrireJdd(genererJdd(p)));
    }
}

TEST(Generateur, ItsDatabaseLabelsEveryEventOfBothLayouts) {
    EnvironnementJdd env;
    ParametresGenerateur p;
    p.nbEnregistrements = 3000;
    p.nbDefauts = 400;
    p.partSatellites = 0.3;
    std::string erreur;
    const std::string base = env.dossier() + "/generee.db";
    // The database is built once, before fullCAN is set, and has to serve both layouts. It lies in
    // the folder of env, whose destructor closes the connections, puts the host settings back and
    // removes it.
    ASSERT_TRUE(genererBase(p, base, erreur)) << erreur;
    ReglagesHote& r = ReglagesHote::instance();
    r.baseDefauts = r.baseFullCan = r.baseThesau = base;

    for (bool fullCAN : {false, true}) {
        SCOPED_TRACE(fullCAN ? "FullCAN" : "classic");
        p.fullCAN = fullCAN;
        const DescriptionJdd d = genererJdd(p);
        ASSERT_EQ(d.enregistrements.size(), 3000u);
        env.ecrire(d);
        // A new capture for each layout, so the satellite search message below can only come from
        // the current pass.
        DebugCapture capture;
        JddObj jdd(p.nomTable);
        ASSERT_TRUE(jdd.initialiserJdd(fullCAN, p.vehicule, assocGeneree()));
        std::set<std::string> defauts;
        for (const Evenement* e : jdd.listeEvenement()) {
            ASSERT_EQ(e->libelleDefaut().rfind("@TGenerated", 0), 0u)
                << e->codeDefaut() << " " << e->codeUCE() << " " << e->libelleDefaut();
            if (fullCAN) {
                ASSERT_EQ(e->libelleUCE().rfind("@TUnit ", 0), 0u);
            }
            // A fault counts once per code and unit pair, so 3000 records reduce to 400 entries.
            defauts.insert(e->codeDefaut() + "/" + e->codeUCE());
        }
        EXPECT_EQ(defauts.size(), 400u) << "every fault of the database is in the log";
        if (fullCAN) {
            EXPECT_TRUE(
                capture->contains("Recherche de libellé sur les calculateurs satellites..."));
        } else {
            // 0x3F is 0x01 to 0x20 combined: all six groups A to F occur.
            EXPECT_EQ(jdd.getGroupesPresents(), 0x3Fu);
        }
    }
}
