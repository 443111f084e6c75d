#include "meet/GroupSex.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

// A group's code says a sex when it holds exactly one of 男 and 女; a code of both or neither says none. An
// entry's 性别 is read the same way, so only a row that clearly says the other sex contradicts its group.
TEST(GroupSex, AnEntryContradictsItsGroupOnlyWhenBothClearlySayOppositeSexes) {
    EXPECT_EQ(meet::sexSaid(u"初一男子组"_s), meet::Sex::Male);
    EXPECT_EQ(meet::sexSaid(u"甲组女子"_s), meet::Sex::Female);
    EXPECT_EQ(meet::sexSaid(u"男女混合组"_s), meet::Sex::Neither);
    EXPECT_EQ(meet::sexSaid(u"混合组"_s), meet::Sex::Neither);

    const struct {
        const char16_t* sex;
        const char16_t* group;
        bool contradicts;
    } cases[] = {
        {u"男", u"初一女子组", true},    {u"女", u"初一男子组", true},  {u" 男子 ", u"初一女子组", true},
        {u"男", u"初一男子组", false},   {u"女", u"初一女子组", false}, {u"男", u"男女混合组", false},
        {u"女", u"混合组", false},       {u"", u"初一女子组", false},   {u"M", u"初一女子组", false},
        {u"男女", u"初一女子组", false}, {u"男", u"", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(meet::contradictsGroup(QString::fromUtf16(c.sex), QString::fromUtf16(c.group)),
                  c.contradicts)
            << QString::fromUtf16(c.sex).toStdString() << " in " << QString::fromUtf16(c.group).toStdString();
}
