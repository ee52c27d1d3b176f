// The item rules of the wheel files: texts, quoted texts and numbers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "operations/WheelItems.h"
#include "platform/Failure.h"

namespace {

// Reads the items in the order of kinds: 'T' a text, 'N' a number.
std::vector<std::string> Read(const std::string& text, const std::string& kinds) {
    WheelItems items = WheelItems::Of(text, "WHEELS-6.DAT");
    std::vector<std::string> out;
    for (char k : kinds)
        out.push_back(k == 'T' ? items.Text() : std::to_string(items.Number()));
    return out;
}

TEST(WheelItems, ItemsOnOneLineOrSpreadOverLines) {
    struct Case {
        const char* why;
        std::string text;
        std::string kinds;
        std::vector<std::string> items;
    };
    // clang-format off
    const std::vector<Case> cases{
        {"commas on one line", "W10,10,30,First line,Second line", "TNNTT", {"W10", "10", "30", "First line", "Second line"}},
        {"one item a line, CR LF", "W10\r\n10\r\n30\r\nFirst\r\nSecond\r\n", "TNNTT", {"W10", "10", "30", "First", "Second"}},
        {"numbers end at blanks", "W10\n10 30\nFirst\nSecond", "TNNTT", {"W10", "10", "30", "First", "Second"}},
        {"blanks around items", "  W10 ,  10 ,30  , First  ,Second", "TNNTT", {"W10", "10", "30", "First", "Second"}},
        {"quoted texts keep commas", "\"W 1\",\"a, b\",\"c\"", "TTT", {"W 1", "a, b", "c"}},
        {"text after a closing quote is dropped", "\"ab\"cd,ef", "TT", {"ab", "ef"}},
        {"an empty quoted text", "\"\",x", "TT", {"", "x"}},
        {"two commas make an empty text", "a,,b", "TTT", {"a", "", "b"}},
        {"blank lines between items", "1\n\n\n2", "NN", {"1", "2"}},
        {"signed numbers", "-5 +7", "NN", {"-5", "7"}},
        {"a lone CR ends a line", "a\rb", "TT", {"a", "b"}},
        {"Ctrl-Z ends the file", "a,b\x1A,c", "TT", {"a", "b"}},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(Read(c.text, c.kinds), c.items);
    }
}

TEST(WheelItems, EndOfFileBeforeAnItemIsAFileCutShort) {
    for (std::string kinds : {"TT", "NN"}) {
        WheelItems items = WheelItems::Of("one ", "W1.6WL");
        if (kinds[0] == 'T')
            items.Text();
        else
            EXPECT_THROW(items.Number(), Failure);  // "one" is no number
        EXPECT_TRUE(items.AtEnd());
        try {
            kinds[1] == 'T' ? (void)items.Text() : (void)items.Number();
            ADD_FAILURE() << "read past the end";
        } catch (const Failure& f) {
            EXPECT_EQ(f.number, failure::kPastEndOfFile);
            EXPECT_EQ(f.fileName, "W1.6WL");
        }
    }
}

TEST(WheelItems, ANumberThatIsNoWholeNumberIsABadFile) {
    for (const char* text : {"12x", "1.5", "-", "\"7\"", ",", "+-5", "5-"}) {
        SCOPED_TRACE(text);
        WheelItems items = WheelItems::Of(text, "W1.6WL");
        try {
            items.Number();
            ADD_FAILURE() << "taken as a number";
        } catch (const Failure& f) {
            EXPECT_EQ(f.number, failure::kBadFileMode);
        }
    }
}

TEST(WheelItems, ItemsAcrossTheChunksOfALongFile) {
    // The reader takes the file in chunks: an item split between two is whole.
    std::string text(65530, ' ');
    text += "123456 78\n";
    WheelItems items = WheelItems::Of(text, "W1.6WL");
    EXPECT_EQ(items.Number(), 123456);
    EXPECT_EQ(items.Number(), 78);
    EXPECT_TRUE(items.AtEnd());
}

// A file without line ends must not be held in memory item by item: a text
// keeps its first 255 characters (more than any item is allowed), a number is
// read as it goes.
TEST(WheelItems, ALongItemIsReadWithoutBeingKeptWhole) {
    const std::string longText(300000, 'x');
    WheelItems items =
        WheelItems::Of(longText + ",W8,\"" + longText + "\"," + std::string(200000, '0') + "42 +7",
                       "WHEELS-6.DAT");
    EXPECT_EQ(items.Text(), std::string(255, 'x'));
    EXPECT_EQ(items.Text(), "W8");
    EXPECT_EQ(items.Text(), std::string(255, 'x'));
    EXPECT_EQ(items.Number(), 42);
    EXPECT_EQ(items.Number(), 7);
    EXPECT_TRUE(items.AtEnd());
}

}  // namespace
