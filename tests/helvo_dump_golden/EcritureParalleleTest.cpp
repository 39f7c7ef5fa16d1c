// The exports' writing in several threads: whatever the number of threads and the size of a
// slice, the output holds every item once, in order, as one thread writes it.
#include <export/EcritureParallele.h>
#include <export/SortieFlux.h>

#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <pthread.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// An item's bytes: its number and, for some, a long tail, so that slices differ in size.
void ecrireElement(SortieFlux& s, std::size_t i) {
    s.ajouter(std::to_string(i));
    if (i % 7 == 0)
        s.ajouter(std::string(3000 + i % 1000, 'x'));
    s.ajouter(",");
}

// What the writing gives in a file, written by `nbFils` threads.
std::string ecrit(std::size_t n, std::size_t parTranche, unsigned nbFils,
                  std::atomic<unsigned>* filMax = nullptr) {
    char nom[] = "/tmp/helvo-ecriture-XXXXXX";
    const int fd = ::mkstemp(nom);
    EXPECT_GE(fd, 0);
    {
        SortieFlux sortie(fd);
        sortie.ajouter("[");
        EcritureParallele::ecrire(
            sortie, n, parTranche, nbFils,
            [&](SortieFlux& t, std::size_t debut, std::size_t fin, unsigned fil) {
                if (filMax && fil > *filMax)
                    *filMax = fil;
                for (std::size_t i = debut; i < fin; ++i)
                    ecrireElement(t, i);
            });
        sortie.ajouter("]");
        EXPECT_TRUE(sortie.vider());
    }
    ::close(fd);
    std::ifstream f(nom, std::ios::binary);
    std::string texte((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    std::remove(nom);
    return texte;
}

TEST(EcritureParallele, LesElementsSortentDansLOrdreQuelsQueSoientLesFils) {
    struct Cas {
        std::size_t n, parTranche;
        unsigned fils;
    };
    const Cas cas[] = {
        {0, 16, 4},    {1, 16, 4},    {15, 16, 4},    {16, 16, 4},   {17, 16, 4}, {1000, 1, 8},
        {1000, 7, 3},  {1000, 64, 8}, {5000, 256, 8}, {300, 256, 8}, // two slices for eight threads
        {3000, 50, 1},
    };
    for (const Cas& c : cas) {
        const std::string attendu = ecrit(c.n, c.n + 1, 1);
        std::atomic<unsigned> filMax{0};
        EXPECT_EQ(ecrit(c.n, c.parTranche, c.fils, &filMax), attendu)
            << c.n << " items, " << c.parTranche << " a slice, " << c.fils << " threads";
        EXPECT_LT(filMax.load(), std::max(1u, c.fils));
    }
}

// A system that starts no thread (here: each asks for a stack larger than the address space):
// the caller writes every item itself, the bytes the same, rather than the process ending.
TEST(EcritureParallele, SansAucunFilLAppelantEcritTout) {
    pthread_attr_t avant, immense;
    ASSERT_EQ(pthread_getattr_default_np(&avant), 0);
    ASSERT_EQ(pthread_attr_init(&immense), 0);
    ASSERT_EQ(pthread_attr_setstacksize(&immense, std::size_t{1} << 47), 0);
    ASSERT_EQ(pthread_setattr_default_np(&immense), 0);
    std::atomic<unsigned> filMax{0};
    const std::string sansFil = ecrit(5000, 256, 8, &filMax);
    pthread_setattr_default_np(&avant);
    pthread_attr_destroy(&immense);
    pthread_attr_destroy(&avant);
    EXPECT_EQ(sansFil, ecrit(5000, 5001, 1));
    EXPECT_EQ(filMax.load(), 0u);
}

TEST(EcritureParallele, UnEchecDUneTrancheEstRelanceApresLArretDesFils) {
    SortieFlux sortie(SortieFlux::EnMemoire{});
    EXPECT_THROW(
        EcritureParallele::ecrire(sortie, 10000, 10, 6,
                                  [](SortieFlux& t, std::size_t debut, std::size_t, unsigned) {
                                      if (debut == 500)
                                          throw std::runtime_error("slice 50");
                                      t.ajouter("x");
                                  }),
        std::runtime_error);
    // The slices before the failed one went out, none after it.
    EXPECT_EQ(sortie.contenu(), std::string(50, 'x'));
    // The buffers are kept for the next writing, the failed slice's and those done after it and
    // never sent among them: that writing gives every item, once, in order.
    EXPECT_EQ(ecrit(10000, 10, 6), ecrit(10000, 10001, 1));
}

// Texts sent together go out whole and in their order, however many and however large (more
// than one write takes, more than a pipe holds), after what the block held; in memory they are
// added to the block.
TEST(EcritureParallele, DesTextesEnvoyesEnsembleSortentEntiersEtDansLOrdre) {
    struct Cas {
        std::size_t nombre, taille;
    };
    const Cas cas[] = {{0, 10}, {1, 10}, {3, 200000}, {64, 100}, {65, 100}, {300, 5000}};
    for (const Cas& c : cas) {
        std::vector<std::string> textes;
        std::string attendu = "debut";
        for (std::size_t i = 0; i < c.nombre; ++i) {
            textes.push_back(std::string(c.taille + i, static_cast<char>('a' + i % 26)));
            attendu += textes.back();
        }
        std::vector<std::string_view> vues(textes.begin(), textes.end());
        int tube[2];
        ASSERT_EQ(::pipe(tube), 0);
        std::string lu;
        std::thread lecteur([&] {
            char tampon[65536];
            for (ssize_t n; (n = ::read(tube[0], tampon, sizeof tampon)) > 0;)
                lu.append(tampon, static_cast<std::size_t>(n));
        });
        {
            SortieFlux sortie(tube[1]);
            sortie.ajouter("debut");
            sortie.ecrireDirect(vues.data(), vues.size());
            EXPECT_TRUE(sortie.vider());
        }
        ::close(tube[1]);
        lecteur.join();
        ::close(tube[0]);
        EXPECT_EQ(lu, attendu) << c.nombre << " texts of " << c.taille << " bytes";

        SortieFlux memoire(SortieFlux::EnMemoire{});
        memoire.ajouter("debut");
        memoire.ecrireDirect(vues.data(), vues.size());
        EXPECT_EQ(memoire.contenu(), attendu);
    }
}

// Into a regular file (of ext4 or XFS, as /tmp is here), each write's blocks are allocated before
// it: the file holds what it held and then what was written, and no block stays allocated past
// its end.
TEST(EcritureParallele, DansUnFichierRienNEstAlloueAuDelaDeSaFin) {
    struct Cas {
        const char* nom;
        std::size_t avant;
        bool ajout;
    };
    const Cas cas[] = {{"a new file", 0, false},
                       {"a file written before, at its end", 300001, false},
                       {"a file opened to append", 300001, true}};
    std::vector<std::string> textes;
    for (std::size_t i = 0; i < 5; ++i)
        textes.push_back(std::string(1500000 + 4097 * i, static_cast<char>('a' + i)));
    const std::vector<std::string_view> vues(textes.begin(), textes.end());
    for (const Cas& c : cas) {
        char nom[] = "/tmp/helvo-preallocation-XXXXXX";
        int fd = ::mkstemp(nom);
        ASSERT_GE(fd, 0);
        std::string attendu(c.avant, 'p');
        ASSERT_EQ(::write(fd, attendu.data(), attendu.size()), static_cast<ssize_t>(c.avant));
        if (c.ajout) {
            ::close(fd);
            fd = ::open(nom, O_WRONLY | O_APPEND);
            ASSERT_GE(fd, 0);
        }
        {
            SortieFlux sortie(fd);
            sortie.ajouter("debut");
            sortie.ecrireDirect(vues.data(), vues.size());
            sortie.ajouter("fin");
            EXPECT_TRUE(sortie.vider());
        }
        attendu += "debut";
        for (const std::string& t : textes)
            attendu += t;
        attendu += "fin";
        struct stat etat {};
        ASSERT_EQ(::fstat(fd, &etat), 0);
        ::close(fd);
        std::ifstream f(nom, std::ios::binary);
        const std::string lu((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
        std::remove(nom);
        EXPECT_TRUE(lu == attendu) << c.nom << ": " << lu.size() << " bytes read";
        // Whole 4 KiB blocks, and room for the file system's own blocks.
        const long long arrondi = (static_cast<long long>(etat.st_size) + 4095) / 4096 * 4096;
        EXPECT_LE(static_cast<long long>(etat.st_blocks) * 512, arrondi + 65536) << c.nom;
    }
}

TEST(EcritureParallele, EnMemoireLeBlocGranditEtGardeTout) {
    SortieFlux s(SortieFlux::EnMemoire{});
    const std::string morceau(700000, 'a');
    s.ajouter(morceau);
    s.ajouter(morceau);
    EXPECT_EQ(s.contenu().size(), 2 * morceau.size());
    EXPECT_TRUE(s.vider());
    EXPECT_EQ(s.contenu().size(), 2 * morceau.size());
    s.effacer();
    EXPECT_TRUE(s.contenu().empty());
}

} // namespace
