/*
 * Pins the paths setConnections builds from a program folder; each call overwrites the same two
 * shared strings.
 */
#include "meet/MeetDatabases.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

TEST(ConnectionsTest, PointAtBothDatabasesInTheProgramFolder) {
    meetdb::setConnections(u"/opt/kestrune"_s);
    EXPECT_EQ(meetdb::MainConnection, u"/opt/kestrune/dbchair.db"_s);
    EXPECT_EQ(meetdb::ScoringConnection, u"/opt/kestrune/dbQN.db"_s);

    // The root is itself a separator, so adding another would give //dbchair.db.
    meetdb::setConnections(u"/"_s);
    EXPECT_EQ(meetdb::MainConnection, u"/dbchair.db"_s)
        << "a folder ending in a separator gets no second one";

    meetdb::setConnections(u"/opt/kestrune  "_s);
    EXPECT_EQ(meetdb::MainConnection, u"/opt/kestrune/dbchair.db"_s) << "trailing blanks are dropped";
}

} // namespace
