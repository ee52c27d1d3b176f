/*
 * Checks what ServerSound writes to a descriptor, and whether the PulseAudio client library gets
 * loaded, with sound off and with no sound server to reach. The checks run in child processes of
 * EXPECT_EXIT: the sound plays into a pipe, the bell characters are counted, and /proc/self/maps
 * is searched for the library. Whatever differs is gathered in one fault string, which decides the
 * exit status that the parent compares.
 */
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iostream>
#include <sstream>
#include <string>
#include <thread>

#include "platform/posix/ServerSound.h"

// Each case runs in a process of its own, started afresh, so that what one
// case loads is not seen by another.

namespace {

// A part of the file name is enough, so "libpulse" also finds "libpulse-simple". The answer is
// false too when the map cannot be opened.
bool Mapped(const std::string& library) {
    std::ifstream maps("/proc/self/maps");
    std::string line;
    while (std::getline(maps, line))
        if (line.find(library) != std::string::npos) return true;
    return false;
}

// The bells written to a pipe, counted when the sound is done.
int Bells(const std::function<void(int fd)>& play) {
    int fds[2];
    // No case expects -1 bells, so a pipe that cannot be made shows up as a fault.
    if (pipe(fds) != 0) return -1;
    play(fds[1]);
    // read returns 0 only once no write end is open; without this close the loop below would wait
    // forever.
    close(fds[1]);
    char buf[64];
    int count = 0;
    ssize_t n;
    while ((n = read(fds[0], buf, sizeof buf)) > 0)
        for (ssize_t i = 0; i < n; ++i)
            count += buf[i] == '\a';
    close(fds[0]);
    return count;
}

// _Exit ends the child without running static destructors or exit handlers, so nothing can change
// the status after the verdict.
void Exit(const std::string& fault) {
    if (fault.empty()) std::_Exit(0);
    std::cerr << fault << std::endl;
    std::_Exit(1);
}

// Waits at most 1000 times 10 ms, about ten seconds, and returns without complaint if the sound is
// still connecting then.
void WaitForAnswer(const ServerSound& sound) {
    for (int i = 0; i < 1000 && sound.Connecting(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
}

}  // namespace

TEST(ServerSound, WithSoundOffTheSoundLibraryIsNeverLoaded) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            std::string fault;
            if (Mapped("libpulse")) fault += "the sound library is loaded at start; ";
            // What a run with sound off does with its sound: effects without a tone.
            int bells = Bells([](int fd) {
                ServerSound sound(fd);
                sound.BeginEffect();
                sound.EndEffect();
                sound.Stop();
            });
            if (bells != 0) fault += std::to_string(bells) + " bells; ";
            if (Mapped("libpulse")) fault += "the sound library is loaded with sound off; ";
            Exit(fault);
        },
        testing::ExitedWithCode(0), "");
}

TEST(ServerSound, WithoutAServerEveryToneRingsTheBell) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    struct Case {
        const char* what;
        const char* library;
        bool waitForAnswer;  // before the first tone ends
        void (*rest)(ServerSound&);
        // Counts the opening 440 Hz tone too: 2 is one bell for that tone and one for rest, even
        // where rest is an effect of three notes.
        int bells;
    };
    const auto effect = [](ServerSound& s) {
        s.BeginEffect();
        for (int hz : {200, 400, 600}) {
            s.Start(hz);
            s.Stop();
        }
        s.EndEffect();
    };
    const auto tone = [](ServerSound& s) {
        s.Start(440);
        s.Stop();
    };
    // clang-format off
    const Case cases[] = {
        {"no server, a tone after the answer", ServerSound::kLibrary, true, tone, 2},
        {"no server, a tone shorter than the answer", ServerSound::kLibrary, false, tone, 2},
        {"no server, then an effect of three notes", ServerSound::kLibrary, true, effect, 2},
        {"no library", "libvarnek-no-such-sound.so.0", true, tone, 2},
    };
    // clang-format on
    for (const Case& c : cases) {
        EXPECT_EXIT(
            {
                // Nowhere to connect, and nothing started in its place.
                setenv("PULSE_SERVER", "unix:/nonexistent/varnek-test/native", 1);
                std::string fault;
                int bells = Bells([&](int fd) {
                    ServerSound sound(fd, c.library);
                    sound.Start(440);
                    if (c.waitForAnswer) WaitForAnswer(sound);
                    sound.Stop();
                    // Where the tone ended before the answer, the outcome is still open here;
                    // Playing means something only once connecting is over.
                    WaitForAnswer(sound);
                    if (sound.Playing()) fault += "a server answered; ";
                    c.rest(sound);
                });
                if (bells != c.bells)
                    fault +=
                        std::to_string(bells) + " bells, not " + std::to_string(c.bells) + "; ";
                // The first tone opened the library, where there is one to open.
                const bool loaded = Mapped("libpulse-simple");
                const bool there = dlopen(ServerSound::kLibrary, RTLD_NOW) != nullptr;
                const bool expected =
                    ServerSound::BuiltWithServer() && c.library == ServerSound::kLibrary && there;
                if (loaded != expected)
                    fault += loaded ? "the library was loaded; " : "the library was not loaded; ";
                Exit(fault);
            },
            testing::ExitedWithCode(0), "")
            << c.what;
    }
}
