#include "platform/posix/BellSound.h"

#include <unistd.h>

#include <cerrno>

BellSound::BellSound(int fd) : fd_(fd) {}

void BellSound::Start(int /*hz*/) {
    if (effectDepth_ == 0) {
        Ring();
    } else if (!rungInEffect_) {
        rungInEffect_ = true;
        Ring();
    }
}

void BellSound::BeginEffect() {
    if (effectDepth_++ == 0) rungInEffect_ = false;
}

void BellSound::EndEffect() {
    if (effectDepth_ > 0) --effectDepth_;
}

void BellSound::Ring() {
    // A bell that cannot be written is silence, which is acceptable.
    while (write(fd_, "\a", 1) < 0 && errno == EINTR) {
    }
}
