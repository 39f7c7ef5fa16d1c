// The labels that the writers of a dump share: each is rendered once, as a writer renders it, by
// the first thread that asks for it; beyond half the table, the writers render the rest.
#include <export/EcrivainEvenements.h>
#include <export/LibellesPartages.h>
#include <export/SortieFlux.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

using Rendus = EcrivainEvenements::Rendus;

// Labels that rendering changes: a text code, quotes to escape, a byte that is not UTF-8.
std::vector<Evenement::TextePartage> libelles(int n) {
    std::vector<Evenement::TextePartage> l;
    for (int i = 0; i < n; ++i) {
        std::string texte = std::string(i % 3 == 0 ? "@T" : "") + "Défaut \"" + std::to_string(i) +
                            "\"" + (i % 5 == 0 ? "\xff" : "");
        l.push_back(std::make_shared<const std::string>(std::move(texte)));
    }
    return l;
}

TEST(LibellesPartages, ChaqueLibelleEstRenduUneFoisCommeUnEcrivainLeRend) {
    const auto l = libelles(500);
    LibellesPartages partages(l.size());
    constexpr unsigned kFils = 8;
    std::vector<std::vector<const Rendus*>> vus(kFils, std::vector<const Rendus*>(l.size()));
    std::vector<std::thread> fils;
    for (unsigned f = 0; f < kFils; ++f)
        fils.emplace_back([&, f] {
            // Each thread in an order of its own, so that they meet on the same labels.
            for (std::size_t k = 0; k < l.size(); ++k) {
                const std::size_t i = (k + f * 61) % l.size();
                vus[f][i] = partages.trouver(l[i]);
            }
        });
    for (std::thread& t : fils)
        t.join();
    for (std::size_t i = 0; i < l.size(); ++i) {
        const Rendus* r = partages.trouver(l[i]);
        ASSERT_NE(r, nullptr) << i;
        const Rendus attendu = EcrivainEvenements::rendre(l[i]);
        EXPECT_EQ(r->texte, attendu.texte) << i;
        EXPECT_EQ(r->json, attendu.json) << i;
        // A thread that asked while another rendered it was told to render it itself; every
        // other one was given the one rendering.
        for (unsigned f = 0; f < kFils; ++f)
            EXPECT_TRUE(vus[f][i] == nullptr || vus[f][i] == r) << i << " thread " << f;
    }
}

TEST(LibellesPartages, AuDelaDeLaMoitieDeSaPlaceIlLaisseLesLibellesAuxEcrivains) {
    const auto l = libelles(100);
    LibellesPartages partages(1);
    const std::size_t moitie = partages.capacite() / 2;
    ASSERT_LT(moitie, l.size());
    std::vector<const Rendus*> rendus;
    for (std::size_t i = 0; i < l.size(); ++i) {
        rendus.push_back(partages.trouver(l[i]));
        EXPECT_EQ(rendus.back() != nullptr, i < moitie) << i;
    }
    // Those it holds are still given, the same.
    for (std::size_t i = 0; i < moitie; ++i)
        EXPECT_EQ(partages.trouver(l[i]), rendus[i]) << i;
    EXPECT_EQ(partages.trouver(l[moitie]), nullptr);
}

// A writer that shares a table gives the bytes of one that renders every label itself, for the
// labels the table holds and for those beyond its room.
TEST(LibellesPartages, UnEcrivainQuiPartageEcritLesMemesOctets) {
    const auto l = libelles(100);
    std::vector<Evenement> evenements(2 * l.size());
    for (std::size_t i = 0; i < evenements.size(); ++i) {
        evenements[i].numLID(static_cast<int>(i % l.size()));
        evenements[i].libelleDefautPartage(l[i % l.size()]);
        evenements[i].libelleUCEPartage(l[(i + 7) % l.size()]);
    }
    auto ecrire = [&](LibellesPartages* partages) {
        EcrivainEvenements ecrivain;
        ecrivain.partager(partages);
        SortieFlux sortie(SortieFlux::EnMemoire{});
        for (const Evenement& e : evenements) {
            ecrivain.json(sortie, e);
            ecrivain.csv(sortie, e);
        }
        return std::string(sortie.contenu());
    };
    LibellesPartages petite(1);
    ASSERT_LT(petite.capacite() / 2, l.size());
    const std::string seul = ecrire(nullptr);
    EXPECT_EQ(ecrire(&petite), seul);
    LibellesPartages grande(evenements.size());
    EXPECT_EQ(ecrire(&grande), seul);
}

} // namespace
