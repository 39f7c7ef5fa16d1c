/*
 * Reports repeated and then numerous distinct failures to the one shared EchecsExecution instance
 * and checks its counters and the text it writes, emptying it before each phase and at the end
 * because it outlives the test.
 */
#include <debugout/EchecsExecution.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

std::string ecrits(const EchecsExecution& e) {
    char* texte = nullptr;
    std::size_t taille = 0;
    // The pointer and size are dependable only after a flush or close, so the stream is closed
    // before the text is copied. The buffer then belongs to this function, which frees it.
    std::FILE* flux = ::open_memstream(&texte, &taille);
    e.ecrire(flux);
    std::fclose(flux);
    std::string s(texte, taille);
    std::free(texte);
    return s;
}

} // namespace

// A failure met for every event of a long log makes one line; many different ones make a bounded
// number of lines and the count of the others.
TEST(EchecsExecution, EachFailureIsToldOnceAndTheLinesAreBounded) {
    EchecsExecution& e = EchecsExecution::instance();
    e.vider();
    EXPECT_TRUE(e.vide());
    EXPECT_EQ(ecrits(e), "");

    for (int i = 0; i < 65535; ++i)
        e.signaler("cannot read the table JDD_DEFAUTS: database is locked");
    e.signaler("cannot write the trace /t.json: No space left on device");
    EXPECT_FALSE(e.vide());
    EXPECT_EQ(e.nombre(), 2u);
    EXPECT_EQ(ecrits(e), "helvo: cannot read the table JDD_DEFAUTS: database is locked\n"
                         "helvo: cannot write the trace /t.json: No space left on device\n");

    e.vider();
    // The last line kept is "failure 19", so the limit is 20 and n is 25: each failure is told
    // twice, yet the count stays 25.
    const std::size_t n = EchecsExecution::kMaxLignes + 5;
    for (std::size_t i = 0; i < n; ++i)
        for (int fois = 0; fois < 2; ++fois)
            e.signaler("failure " + std::to_string(i));
    EXPECT_EQ(e.nombre(), n);
    const auto premiers = e.liste();
    ASSERT_EQ(premiers.size(), EchecsExecution::kMaxLignes);
    EXPECT_EQ(premiers.front(), "failure 0") << "in the order they were met";
    const std::string texte = ecrits(e);
    // One newline per kept failure, plus one for the line counting the rest.
    EXPECT_EQ(std::count(texte.begin(), texte.end(), '\n'),
              static_cast<long>(EchecsExecution::kMaxLignes + 1));
    EXPECT_NE(texte.find("helvo: failure 19\nhelvo: 5 more failures, see the debug log\n"),
              std::string::npos)
        << texte;
    e.vider();
    EXPECT_TRUE(e.vide());
}
