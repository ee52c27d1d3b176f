#include "platform/posix/ServerSound.h"

#include <cstdlib>

#ifdef VARNEK_HAVE_PULSE
#include <pulse/error.h>
#include <pulse/simple.h>

#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/ToneGenerator.h"
#endif

bool TerminalIsRemote() {
    const char* connection = std::getenv("SSH_CONNECTION");
    const char* tty = std::getenv("SSH_TTY");
    return (connection != nullptr && *connection != 0) || (tty != nullptr && *tty != 0);
}

#ifdef VARNEK_HAVE_PULSE

namespace {

constexpr int kChunkMs = 10;    // one write to the server
constexpr int kLatencyMs = 30;  // what the server holds ahead of the speaker

}  // namespace

// Shared with the thread, which may outlive the ServerSound when the server
// never answers (the thread is then left behind, not waited for).
struct ServerSound::Link {
    std::mutex mutex;
    std::condition_variable changed;
    enum class State { kConnecting, kReady, kFailed } state = State::kConnecting;
    int hz = 0;         // the tone that sounds now, 0 for none
    unsigned tone = 0;  // counts the tones started, so each starts a new period
    bool quit = false;

    void Run() {
        pa_sample_spec spec{};
        spec.format = PA_SAMPLE_S16LE;
        spec.rate = kToneSampleRate;
        spec.channels = 1;
        const std::uint32_t bytesPerMs = kToneSampleRate * 2 / 1000;
        pa_buffer_attr attr{};
        attr.maxlength = static_cast<std::uint32_t>(-1);
        attr.tlength = kLatencyMs * bytesPerMs;
        attr.prebuf = static_cast<std::uint32_t>(-1);
        attr.minreq = static_cast<std::uint32_t>(-1);
        attr.fragsize = static_cast<std::uint32_t>(-1);
        int error = 0;
        pa_simple* server = pa_simple_new(nullptr, "VARNEK", PA_STREAM_PLAYBACK, nullptr, "tones",
                                          &spec, nullptr, &attr, &error);
        {
            std::lock_guard<std::mutex> lock(mutex);
            state = server != nullptr ? State::kReady : State::kFailed;
            if (server == nullptr || quit) {
                if (server != nullptr) pa_simple_free(server);
                return;
            }
        }
        SquareWave wave;
        std::vector<std::int16_t> chunk(
            static_cast<std::size_t>(kToneSampleRate * kChunkMs / 1000));
        unsigned played = 0;
        for (;;) {
            int now = 0;
            {
                std::unique_lock<std::mutex> lock(mutex);
                changed.wait(lock, [this] { return quit || hz != 0; });
                if (quit) break;
                now = hz;
                if (tone != played) {
                    played = tone;
                    wave.Restart();
                }
            }
            wave.Render(now, chunk.data(), chunk.size());
            // Blocks only this thread, until the server has room.
            if (pa_simple_write(server, chunk.data(), chunk.size() * sizeof chunk[0], &error) < 0) {
                std::lock_guard<std::mutex> lock(mutex);
                state = State::kFailed;
                break;
            }
        }
        pa_simple_free(server);
    }
};

ServerSound::ServerSound(int fd) : bell_(fd) {
    if (TerminalIsRemote()) return;
    link_ = std::make_shared<Link>();
    std::thread([link = link_] { link->Run(); }).detach();
}

ServerSound::~ServerSound() {
    if (!link_) return;
    std::lock_guard<std::mutex> lock(link_->mutex);
    link_->quit = true;
    link_->changed.notify_all();
}

bool ServerSound::Playing() const {
    if (!link_) return false;
    std::lock_guard<std::mutex> lock(link_->mutex);
    return link_->state == Link::State::kReady;
}

void ServerSound::Start(int hz) {
    if (!Playing()) {
        bell_.Start(hz);
        return;
    }
    std::lock_guard<std::mutex> lock(link_->mutex);
    link_->hz = hz;
    ++link_->tone;
    link_->changed.notify_all();
}

void ServerSound::Stop() {
    if (!link_) return;
    std::lock_guard<std::mutex> lock(link_->mutex);
    link_->hz = 0;
}

#else

struct ServerSound::Link {};

ServerSound::ServerSound(int fd) : bell_(fd) {}
ServerSound::~ServerSound() = default;
bool ServerSound::Playing() const {
    return false;
}
void ServerSound::Start(int hz) {
    bell_.Start(hz);
}
void ServerSound::Stop() {}

#endif
