/*
 * Checks how trace lines reach the current sink, in memory or in a file, and that nothing is kept
 * while tracing is off. The pieces sent to one acqFlux() object form a single line, handed over at
 * std::endl or when the object is destroyed. The sink is shared by the whole program, so the tests
 * that change it by hand save the previous one and set it back.
 */
#include <debugout/DebugStream.h>
#include <debugout/FileDebugSink.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>

TEST(DebugStream, LinesCarryTheirSourceAndPiecesInOrder) {
    DebugCapture capture;
    DebugStream::acqFlux("src\\JDDOBJ") << "JddObj::lireKmTotal : " << 12345u << std::endl;
    DebugStream::acqFlux() << "sans source " << -3 << ' ' << 'x' << std::endl;
    ASSERT_EQ(capture->lines().size(), 2u);
    EXPECT_EQ(capture->lines()[0].source, "src\\JDDOBJ");
    EXPECT_EQ(capture->lines()[0].text, "JddObj::lireKmTotal : 12345");
    EXPECT_EQ(capture->lines()[1].source, "");
    EXPECT_EQ(capture->lines()[1].text, "sans source -3 x");
}

TEST(DebugStream, UnsignedCharIsWrittenAsACharacter) {
    DebugCapture capture;
    unsigned char type = 'A';
    DebugStream::acqFlux() << "type : " << type << std::endl;
    EXPECT_EQ(capture->lines().at(0).text, "type : A");
}

TEST(DebugStream, OffWritesNothingAndDoesNotFormat) {
    auto precedent = DebugStream::sink();
    DebugStream::desactiver();
    EXPECT_FALSE(DebugStream::actif());
    auto capture = std::make_shared<MemoryDebugSink>();
    DebugStream::acqFlux() << "perdu" << 1 << std::endl;
    // Set only after the write: a line found here would mean that text had been held back while
    // tracing was off.
    DebugStream::setSink(capture);
    EXPECT_TRUE(capture->lines().empty());
    DebugStream::setSink(precedent);
}

TEST(DebugStream, AnUnfinishedLineIsWrittenWhenDropped) {
    DebugCapture capture;
    { DebugStream::acqFlux("s") << "pas de fin"; }
    ASSERT_EQ(capture->lines().size(), 1u);
    EXPECT_EQ(capture->lines()[0].text, "pas de fin");
}

TEST(FileDebugSink, WritesSourceTabTextLinesOnFlush) {
    std::string path = ::testing::TempDir() + "/helvo_debug_test.log";
    auto precedent = DebugStream::sink();
    {
        auto sink = std::make_shared<FileDebugSink>(path);
        ASSERT_TRUE(sink->ok());
        DebugStream::setSink(sink);
        DebugStream::acqFlux("src\\aJrnlDft") << "un" << std::endl;
        DebugStream::acqFlux() << "deux" << std::endl;
        // Setting the old sink back, then leaving the block, releases the file sink before the
        // file is read.
        DebugStream::setSink(precedent);
    }
    std::ifstream in(path);
    std::stringstream ss;
    ss << in.rdbuf();
    EXPECT_EQ(ss.str(), "src\\aJrnlDft\tun\n\tdeux\n");
    std::remove(path.c_str());
}
