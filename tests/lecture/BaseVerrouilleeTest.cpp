// A database that another process keeps locked is waited for once per load, not once per
// event: the load then stops, and says why.
#include "EnvironnementJdd.h"

#include <generator/GenerateurJdd.h>
#include <sqlkit/PorteeLecture.h>

#include <chrono>

namespace {

// All four pairs of layout and debug setting run the same scenario, with a fresh environment and a
// freshly generated database each time. A second connection holds the lock during the first load,
// and the time that load takes shows how many waits it made.
TEST(BaseVerrouillee, TheLoadWaitsOnceThenStopsWithTheReason) {
    for (bool fullCAN : {false, true}) {
        for (bool debug : {false, true}) {
            SCOPED_TRACE(std::string(fullCAN ? "FullCAN" : "classic") +
                         (debug ? ", debug stream on" : ", debug stream off"));
            EnvironnementJdd env;
            ParametresGenerateur p;
            p.fullCAN = fullCAN;
            // With this many records, a wait for each event would take far longer than the 600 ms
            // allowed below.
            p.nbEnregistrements = 200;
            p.nbDefauts = 50;
            std::string erreur;
            const std::string base = env.dossier() + "/generee.db";
            ASSERT_TRUE(genererBase(p, base, erreur)) << erreur;
            ReglagesHote& r = ReglagesHote::instance();
            r.baseDefauts = r.baseFullCan = r.baseThesau = base;
            env.ecrire(genererJdd(p));

            sqlite3* verrou = nullptr;
            ASSERT_EQ(sqlite3_open(base.c_str(), &verrou), SQLITE_OK);
            // The lock must be taken after the database is generated and before the load starts.
            // It belongs to a connection of the test's own, so the load meets it as it would
            // another process's lock.
            ASSERT_EQ(sqlite3_exec(verrou, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr),
                      SQLITE_OK);
            ConnexionSqlite::attenteVerrou(300);
            std::optional<DebugCapture> capture;
            if (debug)
                capture.emplace();
            else
                DebugStream::desactiver();

            const auto debut = std::chrono::steady_clock::now();
            JddObj jdd(p.nomTable);
            const bool charge = jdd.initialiserJdd(p.fullCAN, p.vehicule, assocGeneree());
            const auto duree = std::chrono::steady_clock::now() - debut;
            // Closing the connection rolls back its open transaction and so frees the lock, which
            // the second load below depends on. The duration was taken just before, so the close
            // is not counted in it.
            sqlite3_close(verrou);

            EXPECT_FALSE(charge);
            EXPECT_TRUE(jdd.listeEvenement().IsEmpty());
            EXPECT_GE(duree, std::chrono::milliseconds(300)) << "the lock was waited for";
            // Two waits of 300 ms would already reach 600 ms, so a shorter time leaves room for
            // one wait only.
            EXPECT_LT(duree, std::chrono::milliseconds(600)) << "and only once";
            EXPECT_EQ(ConnexionSqlite::derniereErreur(),
                      "database " + base + ": database is locked");
            if (debug) {
                EXPECT_EQ((*capture)->count("JddObj : les bases de défauts n'ont pas pu être lues, "
                                            "chargement interrompu : database " +
                                            base + ": database is locked"),
                          1u);
                EXPECT_TRUE((*capture)->contains("JddObj::initialiserJdd : Remplissage KO"));
            }

            // Once the lock is gone, the next load reads the database.
            JddObj suivant(p.nomTable);
            EXPECT_TRUE(suivant.initialiserJdd(p.fullCAN, p.vehicule, assocGeneree()));
        }
    }
}

} // namespace
