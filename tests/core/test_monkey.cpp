// A monkey at the keyboard and the mouse: a long random run of keys and
// clicks over every screen, from a seed, checking after every event what must
// always hold. A failure prints the seed and the last events, so the run can
// be repeated exactly (VARNEK_MONKEY_SEED, VARNEK_MONKEY_EVENTS).
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <deque>
#include <iostream>
#include <optional>
#include <random>
#include <sstream>
#include <string>

#include "core/Program.h"
#include "core/Settings.h"
#include "core/Startup.h"
#include "kit/ColorScheme.h"
#include "platform/KeyCodes.h"
#include "support/Scripted.h"
#include "tickets/LogFile.h"

namespace {

using namespace key;

// A long run with no wait in between (generation, Check All, a search) gets
// an Esc, as a person would press it to stop the run.
constexpr int kBusyPolls = 200000;

// Counts the polls that found no key since the program last waited for input. A key that does
// arrive leaves the count alone; only Waiting() and the Esc given here set it back to zero.
class MonkeyInput : public ScriptedInput {
public:
    int ReadKey() override {
        const int k = ScriptedInput::ReadKey();
        // The order of the test matters: a real key returns before the count is raised, so only
        // empty polls count. Polls 1 to 199999 pass the 0 on, and the 200000th becomes Esc.
        if (k != 0 || ++idlePolls_ < kBusyPolls) return k;
        idlePolls_ = 0;
        ++busyEscapes;
        return kEsc;
    }
    void Waiting() override {
        idlePolls_ = 0;
        ScriptedInput::Waiting();
    }
    int busyEscapes = 0;

private:
    int idlePolls_ = 0;
};

// Not derived from std::exception, so a handler for that type lets it pass, and Run can tell a
// broken check from an exception of the program.
struct MonkeyFault {
    std::string what;
};

// An unset or empty variable gives the fallback. Text that does not start with a number reads as
// 0, which as an event count ends the run at the first request.
std::uint64_t FromEnvironment(const char* name, std::uint64_t fallback) {
    const char* text = std::getenv(name);
    return text != nullptr && *text != '\0' ? std::strtoull(text, nullptr, 10) : fallback;
}

std::string Describe(const ScriptedInput::Event& e) {
    if (e.key != 0) return "key " + std::to_string(e.key);
    return "click " + std::to_string(e.row) + "," + std::to_string(e.col);
}

class Monkey {
public:
    explicit Monkey(std::uint64_t seed) : rng_(seed), seed_(seed) {
        p_.kit.scheme = ColourVariant();
        files_.Put(kSettingsFileName,
                   "TIX\r\n6 1 49\r\n111\r\n2022\r\n2022\r\n3033\r\n3033\r\n3033\r\n");
        TicketStore logged;
        // Ticket 1 holds 2 to 7 and ticket 39 holds 40 to 45. Ticket 40 wraps to 1 to 6, so every
        // number stays within the 1 to 49 of the settings above.
        for (int t = 1; t <= 40; ++t)  // ascending, as a sorted game keeps them
            for (int k = 1; k <= 6; ++k)
                logged.At(t, k) = static_cast<std::int16_t>(t % 40 + k);
        logged.loggedCount = 40;
        files_.Put("6-TIX.LOG", EncodeLogFile(logged, 6));
        files_.Put("6-BIG.LOG", EncodeLogFile(logged, 6));
        files_.Put("NUMBERS.TXT", "1,2,3,4,5,6\r\n7 8 9 10 11 12\r\nA B C D E F\r\n3,4,5\r\n");
        files_.Put("WHEELS-6.DAT",
                   "2\r\nW8, 8, 3, Eight numbers in 3 tickets, a 3 if 4 win\r\n"
                   "W9, 9, 2, Nine numbers, \"for a 4, if 6 win\"\r\n");
        files_.Put("W8.6WL", "1 2 3 4 5 6\r\n3,4,5,6,7,8\r\n1 2 3 6 7 8\r\n");
        files_.Put("W9.6WL", "1 2 3 4 5 6 4 5 6 7 8 9");
        // The feed keeps the address of this object, so a Monkey must stay where it was built.
        input_.feed = [this] { return Next(); };
    }

    // Runs the program over the events; empty when every check held.
    std::string Run(std::uint64_t events) {
        limit_ = events;
        // The loop has no end of its own. Once Next() returns nothing, the input throws
        // ScriptExhausted, and that is the one way to an empty result. After QUIT the same p_ runs
        // again, so its state carries over as well as the files.
        for (;;) {
            try {
                RunProgram(p_);
                ++runs_;  // QUIT: the next run starts on the same files
            } catch (const ScriptExhausted&) {
                return {};
            } catch (const MonkeyFault& f) {
                return Report(f.what);
            } catch (const Failure& f) {
                return Report("a failure escaped: " + std::to_string(f.number) + " " + f.fileName);
            } catch (const std::exception& e) {
                return Report(std::string("an exception escaped: ") + e.what());
            }
        }
    }

    std::uint64_t sent = 0;
    int Runs() const { return runs_; }
    int BusyEscapes() const { return input_.busyEscapes; }
    int HelpPagesChecked() const { return helpChecks_; }

private:
    // The program asks for an event when it is done with the one before, so Check() sees the
    // finished result. It stands ahead of the limit, so that the last event is checked too. The
    // event joins the trail before the program gets it, and a report therefore includes the one
    // that did the harm.
    std::optional<ScriptedInput::Event> Next() {
        Check();
        if (sent >= limit_) return std::nullopt;
        ScriptedInput::Event e = Choose();
        ++sent;
        trail_.push_back(Describe(e));
        if (trail_.size() > 40) trail_.pop_front();
        return e;
    }

    ScriptedInput::Event Choose() {
        // After F1 the page shows; any key closes it and the screen under it
        // must come back.
        if (helpState_ == HelpState::Asked) {
            // If F1 brought up no page, the state drops back to None and an ordinary event is
            // chosen below. The closing 'x' takes no random number.
            if (LooksLikeHelpPage()) {
                // F1 in the topic menu moves its highlight to the first topic.
                helpState_ = underTopicMenu_ ? HelpState::None : HelpState::Shown;
                return Key('x');
            }
            helpState_ = HelpState::None;
        }
        // Out of 100 events about 4 are F1, 5 Esc, 5 Enter, 30 hot keys, 16 digits, 14 moves, 4
        // arbitrary codes and 22 clicks. Changing a bound or adding a draw changes every later
        // event of a known seed.
        const int roll = Pick(0, 99);
        if (roll < 4) {
            helpState_ = HelpState::Asked;
            // The copy must be taken before F1 is handed over, while the screen still shows what
            // the page will cover.
            underHelp_ = p_.kit.screen.cells;
            underTopicMenu_ = OnScreen("H E L P");
            return Key(kF1);
        }
        if (roll < 9) return Key(kEsc);
        if (roll < 14) return Key(kEnter);
        if (roll < 44) {
            static const std::string hot = "GBEWMRDOCPSQYNALTUHIFKgbewmrdocpsqynx ";
            return Key(static_cast<unsigned char>(
                hot[static_cast<std::size_t>(Pick(0, static_cast<int>(hot.size()) - 1))]));
        }
        if (roll < 60) return Key('0' + Pick(0, 9));
        if (roll < 74) {
            // Up, Down, Right and Backspace stand here twice and so come twice as often. The
            // bounds of the Pick below must follow the 15 entries.
            static const int moves[] = {kUp,  kDown, kLeft, kRight,     kHome,
                                        kEnd, kPgUp, kPgDn, kF2,        kBackspace,
                                        9,    kUp,   kDown, kBackspace, kRight};
            return Key(moves[Pick(0, 14)]);
        }
        // Starts at 1 because an event with key 0 counts as a click.
        if (roll < 78) return Key(Pick(1, 255));
        ScriptedInput::Event click;
        click.row = Pick(2, 25);
        click.col = Pick(1, 80);
        click.holdPolls = Pick(0, 9) == 0 ? Pick(2, 12) : 1;
        return click;
    }

    void Check() {
        // Reached at the first request after the page was closed, so the screen should equal the
        // copy cell by cell. Indexes count from 0 and the report from 1: with 80 columns, cell 165
        // is row 3, column 6.
        if (helpState_ == HelpState::Shown) {
            helpState_ = HelpState::None;
            ++helpChecks_;
            for (int i = 0; i < kScreenCells; ++i)
                if (p_.kit.screen.cells[static_cast<std::size_t>(i)] !=
                    underHelp_[static_cast<std::size_t>(i)])
                    Fault("the screen under a help page came back changed at row " +
                          std::to_string(i / kScreenCols + 1) + ", column " +
                          std::to_string(i % kScreenCols + 1));
        }
        const TicketStore& s = p_.store;
        const int pick = p_.game().pickSize;
        if (s.loggedCount < 0 || s.loggedCount > kMaxTickets)
            Fault("the store holds too many tickets");
        if (s.viewCount < 0 || s.viewCount > kMaxTickets) Fault("the view is outside the store");
        // A screen that reads a LOG file places the cursor after the count, so
        // in between it may be left from before; it never leaves the table.
        if (s.viewCursor < 0 || s.viewCursor > kMaxTickets)
            Fault("the view cursor is outside the view");
        // The two counts can differ, so the larger one is used and the tickets of both ranges are
        // covered. Zero is allowed as a number.
        const int highest = std::max(s.loggedCount, s.viewCount);
        for (int t = 1; t <= highest; ++t)
            for (int k = 1; k <= pick; ++k)
                if (s.At(t, k) < 0 || s.At(t, k) > 99)
                    Fault("ticket " + std::to_string(t) + " holds " + std::to_string(s.At(t, k)));
        const FilteredList& f = p_.filtered;
        if (f.length < 0 || f.length > s.loggedCount)
            Fault("the filtered list is longer than the store");
        // Entries count from 1. Each must be greater than the one before, which also rules out a
        // ticket listed twice.
        for (int i = 1; i <= f.length; ++i) {
            const int t = f.entries[static_cast<std::size_t>(i)];
            if (t < 1 || t > s.loggedCount)
                Fault("the filtered list names a ticket outside the store");
            if (i > 1 && t <= f.entries[static_cast<std::size_t>(i - 1)])
                Fault("the filtered list is not ascending");
        }
        for (int k = 1; k <= pick; ++k)
            if (p_.workTicket[static_cast<std::size_t>(k)] < 0 ||
                p_.workTicket[static_cast<std::size_t>(k)] > 99)
                Fault("the work ticket holds " +
                      std::to_string(p_.workTicket[static_cast<std::size_t>(k)]));
    }

    // Searches row by row, so text running over a row end is not found.
    bool OnScreen(const std::string& text) const {
        for (int r = 1; r <= kScreenRows; ++r)
            if (p_.kit.screen.Text(r).find(text) != std::string::npos) return true;
        return false;
    }

    // Both marks are required, the prompt in row 25 and the sign in row 1, because the prompt
    // alone could belong to another screen.
    bool LooksLikeHelpPage() const {
        return p_.kit.screen.Text(25).find(" " + p_.kit.continuePrompt + " ") !=
                   std::string::npos &&
               p_.kit.screen.Text(1).find("\xAF ") != std::string::npos;
    }

    // Check() runs inside the program's own request for input, so this exception passes through
    // RunProgram before Run catches it.
    [[noreturn]] void Fault(const std::string& what) { throw MonkeyFault{what}; }

    std::string Report(const std::string& what) const {
        std::ostringstream out;
        out << what << "\nafter event " << sent << " of the run from seed " << seed_
            << " (VARNEK_MONKEY_SEED=" << seed_ << ")\nlast events:";
        for (const std::string& e : trail_)
            out << " [" << e << "]";
        out << "\nscreen:\n";
        for (int r = 1; r <= kScreenRows; ++r)
            out << p_.kit.screen.Text(r) << "\n";
        return out.str();
    }

    static ScriptedInput::Event Key(int k) {
        ScriptedInput::Event e;
        e.key = k;
        return e;
    }
    // The standard leaves the method of uniform_int_distribution to the library, so a seed repeats
    // a run only with the same standard library.
    int Pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }

    // Goes from None to Asked when F1 is sent, to Shown when the page is seen and closed, and back
    // to None after the comparison.
    enum class HelpState { None, Asked, Shown };

    std::mt19937_64 rng_;
    std::uint64_t seed_ = 0;
    ScriptedConsole console_;
    MonkeyInput input_;
    InstantClock clock_;
    ScriptedSound sound_{clock_};
    MemoryFileSystem files_;
    CapturedPrinter printer_;

public:
    // Declared after the devices because members are built in this order and the Program is handed
    // them. For the same reason sound_ follows clock_.
    Program p_{Platform{console_, input_, sound_, clock_, files_, printer_}};

private:
    std::uint64_t limit_ = 0;
    int runs_ = 0;
    int helpChecks_ = 0;
    HelpState helpState_ = HelpState::None;
    bool underTopicMenu_ = false;
    std::array<Cell, kScreenCells> underHelp_{};
    std::deque<std::string> trail_;
};

}  // namespace

TEST(Monkey, RandomKeysAndClicksOverEveryScreenKeepTheProgramSound) {
    const std::uint64_t seed = FromEnvironment("VARNEK_MONKEY_SEED", 20261220);
    const std::uint64_t events = FromEnvironment("VARNEK_MONKEY_EVENTS", 20000);
    Monkey monkey(seed);
    const std::string fault = monkey.Run(events);
    // An empty fault alone would also pass a run that ended early, so the number of events sent is
    // compared as well.
    EXPECT_EQ(fault, "") << "seed " << seed;
    EXPECT_EQ(monkey.sent, events) << "seed " << seed;
    std::cout << "monkey seed " << seed << ": " << monkey.sent << " events, " << monkey.Runs()
              << " runs ended by QUIT, " << monkey.HelpPagesChecked() << " help pages checked, "
              << monkey.BusyEscapes() << " long runs stopped by Esc\n";
}
