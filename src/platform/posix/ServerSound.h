#pragma once
// Tones through the machine's sound server, where the player can hear them.
#include <memory>
#include <string>

#include "platform/Platform.h"
#include "platform/posix/BellSound.h"

// Plays each tone as a square wave of its frequency for as long as the
// program lets it sound (between Start and Stop), when the terminal is local
// and a sound server answers; otherwise rings the terminal bell as BellSound
// does. Nothing of the sound server is touched before the first tone: the
// library is opened and the server reached then, on a thread of their own, so
// a run with sound off never loads it. No call here waits for the thread: a
// tone that sounds before the server has answered (or while it fails) rings
// the bell at its end, and a silent or missing server never holds the
// program up. Without the sound library's headers at build time it is the
// bell alone.
class ServerSound final : public Sound {
public:
    // The sound server's client library, opened at the first tone.
    static constexpr const char* kLibrary = "libpulse-simple.so.0";

    // fd is the terminal's output, for the bell; library is the file opened
    // for the sound server (another name only in tests).
    explicit ServerSound(int fd, std::string library = kLibrary);
    ~ServerSound() override;
    ServerSound(const ServerSound&) = delete;
    ServerSound& operator=(const ServerSound&) = delete;

    void Start(int hz) override;
    void Stop() override;
    void BeginEffect() override { bell_.BeginEffect(); }
    void EndEffect() override { bell_.EndEffect(); }

    // Whether the tones go to a sound server (it has answered).
    bool Playing() const;
    // Whether the first tone has started the library and the server, which
    // have not yet answered either way.
    bool Connecting() const;

    // Whether the program was built able to reach a sound server at all.
    static bool BuiltWithServer();

    struct Link;

private:
    BellSound bell_;
    std::string library_;
    std::shared_ptr<Link> link_;  // from the first tone on
    bool unheard_ = false;        // the tone sounding now has not reached the server
};

// Over ssh a sound server would play on the remote machine, not to the player.
bool TerminalIsRemote();
