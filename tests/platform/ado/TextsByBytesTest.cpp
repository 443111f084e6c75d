#include "platform/ado/TextsByBytes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace std::string_literals;

// A walk hands the table bytes that live only until its next row: here one buffer, written over for each
// text, as SQLite's row buffer is.
struct Walk {
    ado::TextsByBytes<int> table;
    std::string buffer;
    int made = 0;

    int of(const std::string& text, int value) {
        buffer = text;
        return table.of(buffer, [&] {
            ++made;
            return value;
        });
    }
};

TEST(TextsByBytes, EachTextIsMadeOnceAndKeepsItsOwnValueWhileTheTableGrows) {
    Walk walk;
    const int texts = 5000;
    for (int i = 0; i < texts; ++i)
        ASSERT_EQ(walk.of("单位" + std::to_string(i), i), i);
    EXPECT_EQ(walk.made, texts);
    EXPECT_EQ(walk.table.size(), size_t(texts));
    // Met again in another order, each the value it was made with, none made again.
    for (int i = texts - 1; i >= 0; i -= 7)
        EXPECT_EQ(walk.of("单位" + std::to_string(i), -1), i) << i;
    EXPECT_EQ(walk.of("单位0", -1), 0);
    EXPECT_EQ(walk.made, texts);
}

TEST(TextsByBytes, TextsWhoseBytesBeginAlikeOrHoldANulAreTold) {
    const std::vector<std::string> texts{
        ""s, "a"s, "a\0"s, "\0a"s, "ab"s, "一中"s, "一中 "s, "一中二"s, "𠮷"s, "二'中"s, "1"s, "01"s,
    };
    Walk walk;
    // Each after each: the text before is the one compared first.
    for (size_t round = 0; round < 3; ++round)
        for (size_t i = 0; i < texts.size(); ++i)
            for (size_t j = 0; j < texts.size(); ++j) {
                ASSERT_EQ(walk.of(texts[i], int(i)), int(i)) << round << ' ' << i << ' ' << j;
                ASSERT_EQ(walk.of(texts[j], int(j)), int(j)) << round << ' ' << i << ' ' << j;
                ASSERT_EQ(walk.of(texts[j], -1), int(j)) << "the same text twice running";
            }
    EXPECT_EQ(walk.made, int(texts.size()));
}

TEST(TextsByBytes, OnceTheKeepingStopsATextIsMadeAtEachMeetingButTheOneBefore) {
    ado::TextsByBytes<std::string> table;
    int made = 0;
    std::string buffer;
    const auto of = [&](const std::string& text) -> std::string {
        buffer = text;
        return table.of(
            buffer,
            [&] {
                ++made;
                return text + "#" + std::to_string(made);
            },
            [](size_t /*lookUps*/, size_t kept) { return kept < 2; });
    };
    EXPECT_EQ(of("甲"), "甲#1");
    EXPECT_EQ(of("乙"), "乙#2");
    EXPECT_EQ(of("甲"), "甲#1") << "kept";
    EXPECT_EQ(of("丙"), "丙#3") << "not kept: the keeping stops";
    EXPECT_EQ(table.size(), 0u);
    EXPECT_EQ(of("丙"), "丙#3") << "the text before is still found";
    EXPECT_EQ(of("甲"), "甲#4") << "made afresh: nothing is kept any more";
    EXPECT_EQ(of("甲"), "甲#4");
    EXPECT_EQ(of("丙"), "丙#5");
    EXPECT_EQ(table.size(), 0u);
}

} // namespace
