#include "Installed.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// A service that notes when it is made and when it goes.
struct Noted {
    Noted(std::vector<int>& log, int id) : journal(log), name(id) { journal.push_back(name); }
    ~Noted() { journal.push_back(-name); }
    std::vector<int>& journal;
    int name;
};

TEST(Installed, TheNewestLivingInstallationAnswersAndAnEndedOneGivesWayToTheOneBefore) {
    std::vector<int> journal;
    Noted first(journal, 1);
    Noted second(journal, 2);
    Noted third(journal, 3);
    EXPECT_EQ(Installed<Noted>::current(), nullptr);
    {
        Installed<Noted> outer(first);
        EXPECT_EQ(Installed<Noted>::current(), &first);
        {
            Installed<Noted> inner(second);
            EXPECT_EQ(Installed<Noted>::current(), &second);
        }
        EXPECT_EQ(Installed<Noted>::current(), &first);

        // One that ends before a newer one leaves the newer one in place, and the one before it
        // comes back once the newer one ends too.
        auto middle = std::make_unique<Installed<Noted>>(second);
        auto newest = std::make_unique<Installed<Noted>>(third);
        middle.reset();
        EXPECT_EQ(Installed<Noted>::current(), &third);
        newest.reset();
        EXPECT_EQ(Installed<Noted>::current(), &first);
    }
    EXPECT_EQ(Installed<Noted>::current(), nullptr);
    // Services the caller owns are never destroyed by an installation.
    EXPECT_EQ(journal, (std::vector<int>{1, 2, 3}));
}

TEST(Installed, AMadeServiceIsMadeOnceWhenFirstAskedForAndGoesWithItsInstallation) {
    std::vector<int> journal;
    int made = 0;
    {
        Installed<Noted> installation([&] { return std::make_unique<Noted>(journal, ++made); });
        EXPECT_TRUE(journal.empty());
        Noted* asked = Installed<Noted>::current();
        ASSERT_NE(asked, nullptr);
        EXPECT_EQ(asked, &installation.get());
        EXPECT_EQ(Installed<Noted>::current(), asked);
        EXPECT_EQ(journal, (std::vector<int>{1}));
    }
    EXPECT_EQ(Installed<Noted>::current(), nullptr);
    EXPECT_EQ(journal, (std::vector<int>{1, -1}));
    EXPECT_EQ(made, 1);

    // Never asked for, never made.
    {
        Installed<Noted> unused([&] { return std::make_unique<Noted>(journal, ++made); });
    }
    EXPECT_EQ(made, 1);
}

} // namespace
