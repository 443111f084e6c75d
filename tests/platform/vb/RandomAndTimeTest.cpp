/*
 * Checks the random number generator and the clock texts, both of which depend on process-wide
 * state that a test can replace. A seed fixes the sequence, and randomize mixes a clock reading
 * into the current state, so seed and clock together decide the draws. The fixtures remove the
 * replaced clocks after each test so that none leaks into the next. Ranges are checked by many
 * draws from a fixed seed, which keeps the outcome repeatable.
 */
#include "platform/vb/Runtime.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

class RandomNumbers : public ::testing::Test {
protected:
    // One instance serves all tests, so each of them seeds it before drawing.
    vb::Rng& rng = vb::Rng::instance();
    // Needed for more than tidiness: one test installs a clock that refers to its own local
    // variable, which is gone once the test ends.
    void TearDown() override { rng.setClock({}); }

    std::vector<float> draw(int n) {
        std::vector<float> out;
        for (int i = 0; i < n; ++i)
            out.push_back(rng.rnd());
        return out;
    }
};

TEST_F(RandomNumbers, AFixedSeedGivesTheSameSequence) {
    rng.seed(42);
    const auto first = draw(20);
    rng.seed(42);
    EXPECT_EQ(draw(20), first);
    rng.seed(43);
    EXPECT_NE(draw(20), first);
}

// randomize builds on where the generator stands and does not start over from the clock alone.
// Otherwise the second call, with the clock unchanged, would repeat the first ten draws.
TEST_F(RandomNumbers, ReseedingWithAnUnchangedClockGoesOnWithTheSequence) {
    rng.setClock([] { return int64_t{36000000}; });
    rng.seed(7);
    rng.randomize();
    const auto afterFirst = draw(10);
    rng.randomize();
    const auto afterSecond = draw(10);
    EXPECT_NE(afterFirst, afterSecond);

    // The same start and the same clock reproduce the same draws.
    rng.seed(7);
    rng.randomize();
    EXPECT_EQ(draw(10), afterFirst);
}

TEST_F(RandomNumbers, ReseedingWithAnotherClockValueDrawsDifferently) {
    int64_t clock = 1000;
    rng.setClock([&clock] { return clock; });
    rng.seed(7);
    rng.randomize();
    const auto one = draw(10);
    // The installed clock captured this variable by reference, so the change takes effect without
    // another setClock. Seeding with 7 again leaves the clock as the only difference.
    clock = 2000;
    rng.seed(7);
    rng.randomize();
    EXPECT_NE(draw(10), one);
}

TEST_F(RandomNumbers, DrawsLieInTheUnitIntervalAndCoverIt) {
    rng.seed(1);
    float lo = 1, hi = 0;
    for (int i = 0; i < 100000; ++i) {
        const float r = rng.rnd();
        ASSERT_GE(r, 0.0f);
        // One itself must never come up, or scaling a draw to an index could land past the end.
        ASSERT_LT(r, 1.0f);
        lo = std::min(lo, r);
        hi = std::max(hi, r);
    }
    EXPECT_LT(lo, 0.001f);
    EXPECT_GT(hi, 0.999f);
}

// Both bounds belong to the range, so exactly a hundred different values must turn up.
TEST_F(RandomNumbers, WholeNumbersFromOneToAHundredAllOccur) {
    rng.seed(3);
    std::set<int> seen;
    for (int i = 0; i < 20000; ++i) {
        const int k = rng.uniformInt(1, 100);
        ASSERT_GE(k, 1);
        ASSERT_LE(k, 100);
        seen.insert(k);
    }
    EXPECT_EQ(seen.size(), 100u);
}

TEST_F(RandomNumbers, PickedIndexStaysWithinTheList) {
    rng.seed(5);
    std::set<int> seen;
    for (int i = 0; i < 5000; ++i) {
        const int k = rng.pick1(6);
        ASSERT_GE(k, 1);
        ASSERT_LE(k, 6);
        seen.insert(k);
    }
    EXPECT_EQ(seen.size(), 6u);
    EXPECT_EQ(rng.pick1(1), 1);
    // A count of zero also gives 1 and no error, although an empty list has no first entry.
    EXPECT_EQ(rng.pick1(0), 1);
}

class ClockTexts : public ::testing::Test {
protected:
    // An empty function brings back the system clock, on which the last test relies.
    void TearDown() override { vb::setNowForTests({}); }
};

TEST_F(ClockTexts, GeneralDateTextLeavesTheHourUnpadded) {
    vb::setNowForTests([] { return QDateTime(QDate(2026, 3, 7), QTime(9, 5, 7)); });
    EXPECT_EQ(vb::nowText(), u"2026/3/7 9:05:07"_s);
    // With a one-digit hour the last eight characters take in the blank after the date, so the cut
    // has the same width as for 10:05:07. fileStamp pads every part instead.
    EXPECT_EQ(vb::nowText().right(8), u" 9:05:07"_s);
    EXPECT_EQ(vb::fileStamp(), u"20260307-090507"_s);

    vb::setNowForTests([] { return QDateTime(QDate(2026, 11, 17), QTime(10, 5, 7)); });
    EXPECT_EQ(vb::nowText(), u"2026/11/17 10:05:07"_s);
    EXPECT_EQ(vb::nowText().right(8), u"10:05:07"_s);
    EXPECT_EQ(vb::fileStamp(), u"20261117-100507"_s);
}

TEST_F(ClockTexts, WithoutAFixedClockNowIsTheRealTime) {
    // Between two readings of the system clock, however long the machine keeps us waiting in between; a
    // second either side for a clock kept in whole seconds.
    const QDateTime before = QDateTime::currentDateTime();
    const QDateTime n = vb::now();
    const QDateTime after = QDateTime::currentDateTime();
    EXPECT_GE(n, before.addSecs(-1));
    EXPECT_LE(n, after.addSecs(1));
}

} // namespace
