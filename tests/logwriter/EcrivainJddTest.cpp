/*
 * Checks the conversion of a JSON description of a log into the bytes of a log file, for the
 * classic and the FullCAN formats. A description goes through lireDescriptionJdd and the result
 * through ecrireJdd; the bytes are then compared with vectors written out by hand. Counts,
 * trailing bytes and length can be forced, so logs that contradict themselves can be produced too.
 * The writer can also fill a plan that locates each field in the output. Descriptions that cannot
 * be read must raise an ErreurDescription whose message begins with the element at fault.
 */
#include <logwriter/DescriptionJson.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Octets = std::vector<std::uint8_t>;

// Reads and writes in one step. The plan is optional; the tests that look at the bytes alone leave
// it null.
Octets ecrire(const std::string& json, std::vector<ChampEcrit>* plan = nullptr) {
    return ecrireJdd(lireDescriptionJdd(json), plan);
}

} // namespace

// The header takes seven bytes: one for jddPlein, four for the total distance, two for the number
// of records. 305419896 is 0x12345678 and is written 78 56 34 12; 258 is 0x0102 and is written 02
// 01. The second description announces 258 records and holds none: a given count is written as it
// is.
TEST(EcrivainJdd, HeaderIsLittleEndianAndCountsTheRecordsGiven) {
    EXPECT_EQ(ecrire(R"({"format": "classique", "jddPlein": 1, "kmTotal": 305419896})"),
              (Octets{0x01, 0x78, 0x56, 0x34, 0x12, 0x00, 0x00}));
    EXPECT_EQ(ecrire(R"({"format": "classique", "nbEnregistrements": 258})"),
              (Octets{0x00, 0, 0, 0, 0, 0x02, 0x01}));
}

TEST(EcrivainJdd, ClassicRecordWithEveryValueType) {
    // The LID "1a" is a string and is read as hexadecimal. 10000 is 0x2710, written 10 27 00 00;
    // 3000 is 0x0BB8; 70000 is 0x00011170. Type 4 is a 32-bit float, and its unavailable value is
    // written as 255.0, bytes 00 00 7F 43. The number of values, 5, is worked out from the list.
    Octets attendu{0x00, 0,    0,    0,    0,    0x01, 0x00,       // header, one record
                   0x1A, 0x03, 0x00, 0x10, 0x27, 0x00, 0x00, 0x05, // LID, abs, kind, km, count
                   0x01, 0x0C,                                     // type 1
                   0x02, 0xB8, 0x0B,                               // type 2: 3000
                   0x03, 0x70, 0x11, 0x01, 0x00,                   // type 3: 70000
                   0x04, 0x00, 0x00, 0x48, 0x41,                   // type 4: 12.5
                   0x04, 0x00, 0x00, 0x7F, 0x43};                  // not available: 255.0
    EXPECT_EQ(ecrire(R"({"format": "classique", "enregistrements": [
        {"numLID": "1a", "numAbsolu": 3, "genre": "apparition", "km": 10000, "valeurs": [
          {"type": 1, "valeur": 12}, {"type": 2, "valeur": 3000}, {"type": 3, "valeur": 70000},
          {"type": 4, "valeur": 12.5}, {"type": 4, "valeur": "indisponible"}]}]})"),
              attendu);
}

TEST(EcrivainJdd, FullCanRecordHasABigEndianCodeAndTypedVariables) {
    // The fault code is the exception to the little-endian order: 0x4123 gives 41 23, while 300
    // gives 2C 01. Type numbers have their own meaning in each format: type 1 takes one byte in a
    // classic record and is a four-byte float here. The float marker, 00 00 80 4F, is
    // 4294967296.0.
    Octets attendu{0x00, 0,    0,    0,    0,    0x01, 0x00, //
                   0x01, 0x41, 0x23, 0x52, 0x02, // letter unit, code 4123, unit 52, kind 2
                   0xFF, 0xFF, 0xFF, 0xFF, 0x06, // km not available, six variables
                   0x01, 0x00, 0x00, 0x80, 0x4F, // float marker
                   0x08, 0xFF, 0x00,             // 16-bit marker is 255
                   0x08, 0x2C, 0x01,             // 300
                   0x06, 0xC8,                   // byte
                   0xC8,                         // unknown type without bytes
                   0x03, 0xAA, 0xBB};            // raw bytes, whatever their number
    EXPECT_EQ(ecrire(R"({"format": "fullcan", "enregistrements": [
        {"typeCalculateur": "lettre", "codeDefaut": "0x4123", "octetUCE": "52", "genre": 2,
         "km": 4294967295, "valeurs": [
          {"type": 1, "valeur": "indisponible"}, {"type": 8, "valeur": "indisponible"},
          {"type": 8, "valeur": 300}, {"type": 6, "valeur": 200}, {"type": 200},
          {"type": 3, "octets": "AA BB"}]}]})"),
              attendu);
}

TEST(EcrivainJdd, CountsThatDisagreeTrailingBytesAndCuts) {
    // The closing brace is left out so that each call below can add its own ending.
    const std::string base = R"({"format": "classique", "nbEnregistrements": 5,
        "enregistrements": [{"numLID": 1, "numAbsolu": 2, "nbValeurs": 9, "valeurs": []}],
        "octetsFin": "DEAD")";
    Octets complet = ecrire(base + "}");
    // Seven header bytes, eight for the record, then the two trailing ones. The forced counts, 5
    // records and 9 values, are written although one record and no value follow; the kind and the
    // distance, not given, are written as zero.
    EXPECT_EQ(complet, (Octets{0, 0, 0, 0, 0, 0x05, 0x00, 1, 2, 0, 0, 0, 0, 0, 0x09, 0xDE, 0xAD}));
    // The length is applied to the finished output. Six bytes end the log in the middle of the
    // record count, whose second byte is lost.
    Octets coupe = ecrire(base + R"(, "longueur": 6})");
    EXPECT_EQ(coupe, (Octets{0, 0, 0, 0, 0, 0x05}));
}

TEST(EcrivainJdd, PlanGivesEachFieldWithItsOffset) {
    std::vector<ChampEcrit> plan;
    ecrire(R"({"format": "fullcan", "enregistrements": [{"codeDefaut": 1, "octetUCE": 18,
        "valeurs": [{"type": 1, "valeur": 1.5}]}]})",
           &plan);
    std::vector<std::pair<ChampJdd, std::size_t>> champs;
    for (const ChampEcrit& c : plan)
        champs.emplace_back(c.champ, c.debut);
    // The unit type, kind and distance are absent from the description but still written, so the
    // plan lists them. Offsets add up the sizes: the code at 8 takes two bytes, which puts the
    // unit at 10, and the distance at 12 takes four, which puts the count at 16.
    std::vector<std::pair<ChampJdd, std::size_t>> attendu{
        {ChampJdd::JddPlein, 0},        {ChampJdd::KmTotal, 1},    {ChampJdd::NbEnregistrements, 5},
        {ChampJdd::TypeCalculateur, 7}, {ChampJdd::CodeDefaut, 8}, {ChampJdd::OctetUCE, 10},
        {ChampJdd::Genre, 11},          {ChampJdd::Km, 12},        {ChampJdd::NbValeurs, 16},
        {ChampJdd::TypeValeur, 17},     {ChampJdd::Valeur, 18}};
    EXPECT_EQ(champs, attendu);
    EXPECT_EQ(plan.back().taille, 4u);
    EXPECT_EQ(plan.back().typeValeur, 1);
}

TEST(EcrivainJdd, BadDescriptionsNameTheirElement) {
    struct Cas {
        const char* json;
        const char* debutMessage;
    };
    // The messages carry the path of the element, with indexes from 0. Among the limits covered:
    // 256 does not fit in one byte, "12G4" is not hexadecimal, "ABC" has an odd number of digits,
    // and a value may not have both "valeur" and "octets".
    const Cas cas[] = {
        {R"({"enregistrements": []})", "format"},
        {R"({"format": "autre"})", "format"},
        {R"({"format": "classique", "kmTotl": 1})", "description: unknown key \"kmTotl\""},
        {R"({"format": "classique", "jddPlein": 256})", "jddPlein"},
        {R"({"format": "classique", "enregistrements": [{"numAbsolu": 1}]})",
         "enregistrements[0]: \"numLID\" is missing"},
        {R"({"format": "classique", "enregistrements": [{"numLID": 1, "numAbsolu": 1,
            "valeurs": [{"type": 7, "valeur": 3}]}]})",
         "enregistrements[0].valeurs[0].valeur"},
        {R"({"format": "classique", "enregistrements": [{"numLID": 1, "numAbsolu": 1,
            "valeurs": [{"type": 1, "valeur": 256}]}]})",
         "enregistrements[0].valeurs[0].valeur"},
        {R"({"format": "fullcan", "enregistrements": [{"codeDefaut": "12G4", "octetUCE": 1}]})",
         "enregistrements[0].codeDefaut"},
        {R"({"format": "fullcan", "enregistrements": [{"codeDefaut": 1, "octetUCE": 1,
            "valeurs": [{"type": 1, "valeur": 1, "octets": "00"}]}]})",
         "enregistrements[0].valeurs[0]: \"valeur\" and \"octets\""},
        {R"({"format": "fullcan", "octetsFin": "ABC"})", "octetsFin"},
        {R"({"format": "fullcan", )", "description: malformed JSON"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.json);
        try {
            lireDescriptionJdd(std::string(c.json));
            // Reached only when nothing was thrown. An exception of another type is not caught
            // here and makes GoogleTest fail the test.
            ADD_FAILURE() << "accepted";
        } catch (const ErreurDescription& e) {
            // Position 0 means that the message starts with the expected text; what follows it is
            // free to change.
            EXPECT_EQ(std::string(e.what()).rfind(c.debutMessage, 0), 0u) << e.what();
        }
    }
}
