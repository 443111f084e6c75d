/*
 * Starts and removes the skin twice over: starting gives 0, removing twice does no harm, and the
 * error pointer may be null.
 */
#include "platform/skin/Skin.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

TEST(Skin, StartsQuietlyAndCanBeRemovedTwice) {
    int err = -1;
    EXPECT_EQ(skin::start(u"skin.she"_s, 2, u""_s, 1, 0, &err), 0);
    EXPECT_EQ(err, 0);
    EXPECT_TRUE(skin::isActive());
    skin::remove();
    skin::remove();
    EXPECT_FALSE(skin::isActive());
    EXPECT_EQ(skin::start(u"skin.she"_s, 2, u""_s, 1, 0, nullptr), 0);
    skin::remove();
}
