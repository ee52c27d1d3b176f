#include "platform/posix/ServerSound.h"

#include <cstdlib>
#include <utility>

#ifdef VARNEK_HAVE_PULSE
#include <dlfcn.h>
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

// The few functions of the sound library the tones use, looked up in it when
// it is opened; the program is not linked against it.
struct ServerCalls {
    decltype(&pa_simple_new) open = nullptr;
    decltype(&pa_simple_write) write = nullptr;
    decltype(&pa_simple_free) close = nullptr;

    bool Load(const std::string& library) {
        void* handle = dlopen(library.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (handle == nullptr) return false;
        open = reinterpret_cast<decltype(open)>(dlsym(handle, "pa_simple_new"));
        write = reinterpret_cast<decltype(write)>(dlsym(handle, "pa_simple_write"));
        close = reinterpret_cast<decltype(close)>(dlsym(handle, "pa_simple_free"));
        // Once in use the library stays open: a thread left behind may still be in it.
        if (open != nullptr && write != nullptr && close != nullptr) return true;
        dlclose(handle);
        return false;
    }
};

}  // namespace

// Shared with the thread, which may outlive the ServerSound when the server
// never answers (the thread is then left behind, not waited for).
struct ServerSound::Link {
    std::mutex mutex;
    std::condition_variable changed;
    enum class State { kConnecting, kReady, kFailed } state = State::kConnecting;
    int hz = 0;          // the tone that sounds now, 0 for none
    unsigned tone = 0;   // counts the tones started, so each starts a new period
    unsigned heard = 0;  // the last tone that went to the server
    bool quit = false;

    void Fail() {
        std::lock_guard<std::mutex> lock(mutex);
        state = State::kFailed;
    }

    void Run(const std::string& library) {
        ServerCalls server;
        if (!server.Load(library)) return Fail();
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
        pa_simple* stream = server.open(nullptr, "VARNEK", PA_STREAM_PLAYBACK, nullptr, "tones",
                                        &spec, nullptr, &attr, &error);
        {
            std::lock_guard<std::mutex> lock(mutex);
            state = stream != nullptr ? State::kReady : State::kFailed;
            if (stream == nullptr || quit) {
                if (stream != nullptr) server.close(stream);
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
                    played = heard = tone;
                    wave.Restart();
                }
            }
            wave.Render(now, chunk.data(), chunk.size());
            // Blocks only this thread, until the server has room.
            if (server.write(stream, chunk.data(), chunk.size() * sizeof chunk[0], &error) < 0) {
                Fail();
                break;
            }
        }
        server.close(stream);
    }
};

ServerSound::ServerSound(int fd, std::string library) : bell_(fd), library_(std::move(library)) {}

bool ServerSound::BuiltWithServer() {
    return true;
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

bool ServerSound::Connecting() const {
    if (!link_) return false;
    std::lock_guard<std::mutex> lock(link_->mutex);
    return link_->state == Link::State::kConnecting;
}

void ServerSound::Start(int hz) {
    if (!link_ && !TerminalIsRemote()) {
        link_ = std::make_shared<Link>();
        std::thread([link = link_, library = library_] { link->Run(library); }).detach();
    }
    if (link_) {
        std::lock_guard<std::mutex> lock(link_->mutex);
        if (link_->state != Link::State::kFailed) {
            // Played as soon as the server is ready, if it still sounds then.
            link_->hz = hz;
            ++link_->tone;
            link_->changed.notify_all();
            unheard_ = link_->state == Link::State::kConnecting;
            return;
        }
    }
    bell_.Start(hz);
}

void ServerSound::Stop() {
    if (!link_) return;
    bool ring = false;
    {
        std::lock_guard<std::mutex> lock(link_->mutex);
        link_->hz = 0;
        ring = unheard_ && link_->heard != link_->tone;
        unheard_ = false;
    }
    // The server did not answer within the tone: the player still hears one.
    if (ring) bell_.Start(0);
}

#else

struct ServerSound::Link {};

ServerSound::ServerSound(int fd, std::string library) : bell_(fd), library_(std::move(library)) {}
bool ServerSound::BuiltWithServer() {
    return false;
}
ServerSound::~ServerSound() = default;
bool ServerSound::Playing() const {
    return false;
}
bool ServerSound::Connecting() const {
    return false;
}
void ServerSound::Start(int hz) {
    bell_.Start(hz);
}
void ServerSound::Stop() {}

#endif
