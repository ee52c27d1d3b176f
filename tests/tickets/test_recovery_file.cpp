/*
 * Checks the file that keeps unsaved tickets: it is ticket text under a free name ending in R01,
 * R02 and so on, and the text import can read it back. WriteRecoveryFile returns the name it
 * wrote, or an empty string when it wrote nothing, and the tests compare that result with the
 * files the Rig then holds.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/Rig.h"
#include "tickets/RecoveryFile.h"
#include "tickets/TicketFixtures.h"
#include "utility/TextImport.h"

namespace {

struct RecoveryRig : Rig {
    RecoveryRig() {
        fixture::UseGame(p, 6, 49);
        fixture::AddTicket(p, {3, 15, 22, 31, 40, 44});
        fixture::AddTicket(p, {1, 2, 3, 4, 5, 49});
        // Without this mark WriteRecoveryFile writes nothing.
        p.store.ticketsChanged = ChangeMark::Changed;
    }
};

// The text of the tickets that RecoveryRig adds; the two have to change together.
constexpr const char* kTwoTickets = "3,15,22,31,40,44\r\n1,2,3,4,5,49\r\n";

}  // namespace

TEST(RecoveryFile, HoldsTheChangedTicketsAsTicketText) {
    RecoveryRig r;
    EXPECT_EQ(WriteRecoveryFile(r.p), "6-TIX.R01");
    EXPECT_EQ(r.files.Content("6-TIX.R01"), kTwoTickets);
}

// LOAD TEXT FILE reads a recovery file back as the very tickets it kept.
TEST(RecoveryFile, LoadTextFileReadsItBackAsTheSameTickets) {
    struct Case {
        int pick, largest;
        std::vector<std::vector<int>> tickets;
    };
    // The games differ in what the text must carry: repeated zeros, and numbers of one and of two
    // digits.
    const std::vector<Case> cases{
        {6, 49, {{3, 15, 22, 31, 40, 44}, {1, 2, 3, 4, 5, 49}, {9, 10, 11, 12, 13, 14}}},
        {3, 9, {{0, 0, 7}, {9, 0, 9}}},
        {7, 99, {{1, 23, 45, 67, 89, 98, 99}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("pick " + std::to_string(c.pick));
        Rig r;
        fixture::UseGame(r.p, c.pick, c.largest);
        for (const auto& t : c.tickets)
            fixture::AddTicket(r.p, t);
        r.p.store.ticketsChanged = ChangeMark::Changed;
        const std::string name = WriteRecoveryFile(r.p);
        ASSERT_FALSE(name.empty());

        // A second Rig starts without these tickets, so what is compared has come through the
        // file.
        Rig back;
        fixture::UseGame(back.p, c.pick, c.largest);
        back.files.Put(name, r.files.Content(name));
        ASSERT_EQ(ReadTicketText(back.p, name), static_cast<int>(c.tickets.size()));
        for (size_t t = 0; t < c.tickets.size(); ++t)
            for (int k = 1; k <= c.pick; ++k)
                EXPECT_EQ(back.p.store.At(static_cast<int>(t) + 1, k),
                          c.tickets[t][static_cast<size_t>(k - 1)]);
    }
}

TEST(RecoveryFile, NeverTakesANameAFileHas) {
    RecoveryRig r;
    // The game's own files, and earlier recovery files under either case.
    for (const char* name : {"6-TIX.LOG", "6-TIX.BAK", "6-TIX.TXT", "6-TIX.R01", "6-tix.r02"})
        r.files.Put(name, "keep");
    // Numbers are tried upwards from 01 and names match without regard to case, so 6-tix.r02
    // blocks R02 and 03 is the first free one.
    EXPECT_EQ(WriteRecoveryFile(r.p), "6-TIX.R03");
    EXPECT_EQ(r.files.Content("6-TIX.R03"), kTwoTickets);
    for (const char* name : {"6-TIX.LOG", "6-TIX.BAK", "6-TIX.TXT", "6-TIX.R01", "6-TIX.R02"})
        EXPECT_EQ(r.files.Content(name), "keep") << name;

    // A second hang-up keeps both.
    EXPECT_EQ(WriteRecoveryFile(r.p), "6-TIX.R04");
}

// Tickets already saved, tickets read from a text file, and a changed but empty store leave no
// file behind, not even an empty one.
TEST(RecoveryFile, WritesNothingWithoutChangedTickets) {
    struct Case {
        ChangeMark mark;
        int count;
    };
    for (const Case& c : {Case{ChangeMark::Saved, 2}, Case{ChangeMark::ReadFromText, 2},
                          Case{ChangeMark::Changed, 0}}) {
        RecoveryRig r;
        r.p.store.ticketsChanged = c.mark;
        r.p.store.loggedCount = c.count;
        EXPECT_EQ(WriteRecoveryFile(r.p), "");
        EXPECT_TRUE(r.files.Names().empty());
    }
}

// Both failures come back as an empty name instead of a thrown Failure.
TEST(RecoveryFile, GivesUpQuietlyWhenAllNamesAreTakenOrTheDiskFails) {
    RecoveryRig r;
    r.files.FailNext(61);
    EXPECT_EQ(WriteRecoveryFile(r.p), "");
    // The number is padded to two digits, so 7 gives 6-TIX.R07.
    for (int n = 1; n <= kMaxRecoveryFiles; ++n)
        r.files.Put("6-TIX.R" + std::string(n < 10 ? "0" : "") + std::to_string(n), "keep");
    EXPECT_EQ(WriteRecoveryFile(r.p), "");
    EXPECT_EQ(r.files.Names().size(), static_cast<std::size_t>(kMaxRecoveryFiles));
}

TEST(RecoveryFile, NamesFollowTheGame) {
    RecoveryRig r;
    fixture::UseGame(r.p, 3, 9);
    // Drops the pick-6 tickets from the constructor, so that the file holds the pick-3 ticket
    // alone.
    r.p.store.loggedCount = 0;
    fixture::AddTicket(r.p, {0, 0, 7});
    r.p.settings.logBaseName = "PICK";
    EXPECT_EQ(WriteRecoveryFile(r.p), "3-PICK.R01");
    EXPECT_EQ(r.files.Content("3-PICK.R01"), "0,0,7\r\n");
}
