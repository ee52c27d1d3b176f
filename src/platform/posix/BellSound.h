#pragma once
#include "platform/Platform.h"

// A terminal cannot play a tone of a frequency: every sound effect rings the
// terminal bell once, and so does a tone sounded on its own.
class BellSound final : public Sound {
public:
    // fd is the terminal's output.
    explicit BellSound(int fd);
    void Start(int hz) override;
    void Stop() override {}
    void BeginEffect() override;
    void EndEffect() override;

private:
    void Ring();
    int fd_;
    int effectDepth_ = 0;
    bool rungInEffect_ = false;
};
