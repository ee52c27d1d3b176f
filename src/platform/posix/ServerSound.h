#pragma once
// Tones through the machine's sound server, where the player can hear them.
#include <memory>

#include "platform/Platform.h"
#include "platform/posix/BellSound.h"

// Plays each tone as a square wave of its frequency for as long as the
// program lets it sound (between Start and Stop), when the terminal is local
// and a sound server answers; otherwise rings the terminal bell as BellSound
// does. The server is reached on a thread of its own: no call here waits for
// it, so a tone never takes longer than its own length and a silent or
// missing server never holds the program up. Without the sound library at
// build time it is the bell alone.
class ServerSound final : public Sound {
public:
    // fd is the terminal's output, for the bell.
    explicit ServerSound(int fd);
    ~ServerSound() override;
    ServerSound(const ServerSound&) = delete;
    ServerSound& operator=(const ServerSound&) = delete;

    void Start(int hz) override;
    void Stop() override;
    void BeginEffect() override { bell_.BeginEffect(); }
    void EndEffect() override { bell_.EndEffect(); }

    // Whether the tones go to a sound server (it has answered).
    bool Playing() const;

    struct Link;

private:
    BellSound bell_;
    std::shared_ptr<Link> link_;
};

// Over ssh a sound server would play on the remote machine, not to the player.
bool TerminalIsRemote();
