// What a failing comparison of texts shows.

#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

TEST(TextsInFailures, ShowTheTextItselfInQuotes) {
    // The second text begins with a character outside the Basic Multilingual Plane, held in
    // QString as a surrogate pair; it must print as one character.
    EXPECT_EQ(testing::PrintToString(u"张三"_s), "\"张三\"");
    EXPECT_EQ(testing::PrintToString(u"𠮷祥云"_s), "\"𠮷祥云\"");
    EXPECT_EQ(testing::PrintToString(QString()), "\"\"");
    EXPECT_EQ(testing::PrintToString(QStringList{u"一中"_s, u"O'Neil"_s}), "{ \"一中\", \"O'Neil\" }");
}

} // namespace
