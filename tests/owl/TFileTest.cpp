#include <owl/TFile.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

class TFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_chemin = ::testing::TempDir() + "/helvo_tfile_" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".bin";
    }
    void TearDown() override { std::remove(m_chemin.c_str()); }

    void ecrire(const std::vector<unsigned char>& octets) {
        std::ofstream f(m_chemin, std::ios::binary | std::ios::trunc);
        f.write(reinterpret_cast<const char*>(octets.data()),
                static_cast<std::streamsize>(octets.size()));
    }

    std::string m_chemin;
};

} // namespace

TEST_F(TFileTest, ReadsInPiecesAcrossBlocksAndStopsAtTheEnd) {
    // Larger than the read buffer, with pieces that straddle its edges.
    std::vector<unsigned char> octets(200'003);
    for (std::size_t i = 0; i < octets.size(); ++i)
        octets[i] = static_cast<unsigned char>(i * 7 + i / 251);
    ecrire(octets);

    TFile fichier;
    ASSERT_TRUE(fichier.Open(m_chemin, TFile::ReadOnly));
    std::vector<unsigned char> relus;
    const unsigned tailles[] = {1, 2, 4, 3, 4093, 65536, 1, 70000};
    unsigned char tampon[70000];
    for (std::size_t i = 0; relus.size() < octets.size(); ++i) {
        unsigned demande = tailles[i % std::size(tailles)];
        unsigned lu = fichier.Read(tampon, demande);
        ASSERT_LE(lu, demande);
        if (lu < demande) {
            EXPECT_EQ(relus.size() + lu, octets.size()) << "short read before the end";
        }
        relus.insert(relus.end(), tampon, tampon + lu);
        if (lu == 0)
            break;
    }
    EXPECT_EQ(relus, octets);
    EXPECT_EQ(fichier.Position(), octets.size());
    EXPECT_EQ(fichier.Read(tampon, 4), 0u);
    EXPECT_TRUE(fichier.IsOpen());
    EXPECT_TRUE(fichier.Close());
    EXPECT_FALSE(fichier.Close());
}

TEST_F(TFileTest, AShortReadGivesWhatIsLeftAndNothingAfter) {
    ecrire({0x10, 0x20, 0x30});
    TFile fichier(m_chemin);
    ASSERT_TRUE(fichier.IsOpen());
    unsigned char tampon[8] = {0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE};
    EXPECT_EQ(fichier.Read(tampon, 2), 2u);
    EXPECT_EQ(fichier.Read(tampon + 2, 4), 1u);
    EXPECT_EQ(tampon[2], 0x30);
    EXPECT_EQ(tampon[3], 0xEE) << "a byte past the end was written";
    EXPECT_EQ(fichier.Read(tampon, 0), 0u);
}

TEST_F(TFileTest, AClosedFileReadsNothing) {
    ecrire({1, 2, 3, 4});
    TFile fichier(m_chemin);
    fichier.Close();
    unsigned char tampon[4] = {};
    EXPECT_FALSE(fichier.IsOpen());
    EXPECT_EQ(fichier.Read(tampon, 4), 0u);
    EXPECT_EQ(tampon[0], 0);
    // Reopening starts again from the first byte.
    ASSERT_TRUE(fichier.Open(m_chemin));
    EXPECT_EQ(fichier.Read(tampon, 4), 4u);
    EXPECT_EQ(tampon[3], 4);
}

TEST_F(TFileTest, OnlyExistingRegularFilesOpen) {
    TFile fichier;
    EXPECT_FALSE(fichier.Open(m_chemin + ".absent"));
    EXPECT_FALSE(fichier.Open(::testing::TempDir()));
    EXPECT_FALSE(fichier.Open(""));
    ecrire({1});
    EXPECT_FALSE(fichier.Open(m_chemin, 0x0001)) << "only read-only access exists";
    EXPECT_TRUE(fichier.Open(m_chemin));
}

TEST_F(TFileTest, AnEmptyFileOpensAndReadsNothing) {
    ecrire({});
    TFile fichier(m_chemin);
    unsigned char octet = 0x5A;
    ASSERT_TRUE(fichier.IsOpen());
    EXPECT_EQ(fichier.Read(&octet, 1), 0u);
    EXPECT_EQ(octet, 0x5A);
}
