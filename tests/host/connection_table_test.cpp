// The connection table's text: what a line may hold, and the one line that
// names the file and the line of what it cannot take.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/ConnectionTable.h"

namespace {

TEST(ConnectionTable, TakesOneConnectionALineWithCommentsAndBlankLines) {
    const std::string text =
        "# the camera to both\n"
        "\n"
        "FbkImageSensor.Image.OFbkImageVectorData.S  Vedrolux.Image.OFbkImageVectorData.O\n"
        "\tFbkImageSensor.Image.OFbkImageVectorData.S Recorder.Image.OFbkImageVectorData.O # ok\n"
        "   # indented comment\n";
    std::vector<host::Connection> table;
    std::string error;
    ASSERT_TRUE(host::ParseConnectionTable(text, "t.txt", &table, &error)) << error;
    ASSERT_EQ(table.size(), 2u);
    EXPECT_EQ(table[0].subject, "FbkImageSensor.Image.OFbkImageVectorData.S");
    EXPECT_EQ(table[0].observer, "Vedrolux.Image.OFbkImageVectorData.O");
    EXPECT_EQ(table[0].where, "t.txt:3");
    EXPECT_EQ(table[1].observer, "Recorder.Image.OFbkImageVectorData.O");
    EXPECT_EQ(table[1].where, "t.txt:4");
    // Written back, a connection is its two names with one space between and a newline after; the
    // tab, the wider gap and the comments are gone.
    EXPECT_EQ(host::ConnectionTableText(table),
              "FbkImageSensor.Image.OFbkImageVectorData.S Vedrolux.Image.OFbkImageVectorData.O\n"
              "FbkImageSensor.Image.OFbkImageVectorData.S Recorder.Image.OFbkImageVectorData.O\n");
}

// A line to refuse and the message for it, without the "t.txt:2: " that the test puts in front.
struct BadLine {
    const char* name;
    const char* line;
    const char* error;
};

class ConnectionTableRefuses : public ::testing::TestWithParam<BadLine> {};

// The bad line comes second, after a good one: the refusal names line 2
// and the table given is left as it was.
TEST_P(ConnectionTableRefuses, ALineItCannotTakeNamingTheFileAndTheLine) {
    const BadLine& c = GetParam();
    // The good first line is also what the TheSameConnectionAgain case repeats.
    const std::string text =
        std::string("A.B.C.S D.E.F.O\n") + c.line + "\n";
    std::vector<host::Connection> table = {host::Connection{"x", "y", "z"}};
    std::string error;
    EXPECT_FALSE(host::ParseConnectionTable(text, "t.txt", &table, &error));
    EXPECT_EQ(error, std::string("t.txt:2: ") + c.error);
    ASSERT_EQ(table.size(), 1u);
    EXPECT_EQ(table[0].subject, "x");
}

INSTANTIATE_TEST_SUITE_P(
    Lines, ConnectionTableRefuses,
    ::testing::Values(
        BadLine{"OneName", "A.B.C.S",
                "a connection is a subject's service and an observer's, not 1 name"},
        BadLine{"ThreeNames", "A.B.C.S D.E.F.O G.H.I.O",
                "a connection is a subject's service and an observer's, not 3 names"},
        BadLine{"ObserverFirst", "D.E.F.O A.B.C.S",
                "\"D.E.F.O\" is not a subject's service (four fields joined by dots, the last S)"},
        BadLine{"ASubjectInTheObserversField", "A.B.C.S G.H.I.S",
                "\"G.H.I.S\" is not an observer's service (four fields joined by dots, the last "
                "O)"},
        BadLine{"TheSameConnectionAgain", "A.B.C.S   D.E.F.O # again",
                "the same connection as line 1"},
        BadLine{"AControlCharacterShownEscaped", "A.B.C.S D.E\x1b[2J.F\\.O\x7f",
                "\"D.E\\x1b[2J.F\\\\.O\\x7f\" is not an observer's service (four fields joined by "
                "dots, the last O)"},
        BadLine{"ThreeFields", "A.B.S D.E.F.O",
                "\"A.B.S\" is not a subject's service (four fields joined by dots, the last S)"},
        BadLine{"AnEmptyField", "A..C.S D.E.F.O",
                "\"A..C.S\" is not a subject's service (four fields joined by dots, the last S)"},
        BadLine{"LowerCaseKind", "A.B.C.s D.E.F.O",
                "\"A.B.C.s\" is not a subject's service (four fields joined by dots, the last S)"}),
    [](const ::testing::TestParamInfo<BadLine>& info) { return std::string(info.param.name); });

TEST(ConnectionTable, AByteOrderMarkAtTheStartIsPassedOver) {
    std::vector<host::Connection> table;
    std::string error;
    // The literal is in two pieces because a hex escape takes in every hex digit after it: joined,
    // \xBF would swallow the A of the name.
    ASSERT_TRUE(host::ParseConnectionTable("\xEF\xBB\xBF" "A.B.C.S D.E.F.O\n", "t.txt", &table,
                                           &error))
        << error;
    ASSERT_EQ(table.size(), 1u);
    EXPECT_EQ(table[0].subject, "A.B.C.S");
    EXPECT_EQ(table[0].where, "t.txt:1");
}

TEST(ConnectionTable, ANameLongerThan200CharactersIsCutInAMessageWithItsLength) {
    // 100000 letters and the six characters of ".B.C.S" make the 100006 in the message. With four
    // fields and a last S it is a valid subject, whatever its length.
    const std::string name = std::string(100000, 'A') + ".B.C.S";
    std::vector<host::Connection> table;
    std::string error;
    // The subject is checked first, so the message is about D.E.F.O and the long name does not
    // appear.
    EXPECT_FALSE(host::ParseConnectionTable("D.E.F.O " + name + "\n", "t.txt", &table, &error));
    EXPECT_EQ(error, "t.txt:1: \"D.E.F.O\" is not a subject's service (four fields joined by "
                     "dots, the last S)");
    // The same name passes as the subject and is refused as the observer for its last field, S;
    // only then is it cut.
    EXPECT_FALSE(host::ParseConnectionTable(name + " " + name + "\n", "t.txt", &table, &error));
    EXPECT_EQ(error, "t.txt:1: \"" + std::string(200, 'A') +
                         "\" (100006 characters, the first 200 shown) is not an observer's "
                         "service (four fields joined by dots, the last O)");
    // Exactly 200 characters are still shown whole, with no count; the cut starts at 201.
    EXPECT_EQ(host::ShownName(std::string(200, 'x')), "\"" + std::string(200, 'x') + "\"");
}

}  // namespace
