#include "operations/WheelItems.h"

#include <memory>
#include <utility>

#include "platform/Failure.h"

namespace {

constexpr int kEndOfText = 26;  // Ctrl-Z: the end of a DOS text file
// A text item keeps at most this many characters, so a file without a line
// end costs no memory; no item the program uses is nearly as long.
constexpr std::size_t kMaxTextItem = 255;

bool IsBlank(int c) {
    return c == ' ' || c == '\t';
}
bool IsLineEnd(int c) {
    return c == '\r' || c == '\n';
}

}  // namespace

WheelItems::WheelItems(Source source, std::string fileName)
    : source_(std::move(source)), fileName_(std::move(fileName)) {}

WheelItems WheelItems::Of(std::string text, std::string fileName) {
    auto held = std::make_shared<std::string>(std::move(text));
    return WheelItems(
        [held](std::uint64_t offset, std::size_t maxBytes) {
            if (offset >= held->size()) return std::string();
            return held->substr(static_cast<std::size_t>(offset), maxBytes);
        },
        std::move(fileName));
}

bool WheelItems::Fill() {
    if (ended_) return false;
    chunkOffset_ += chunk_.size();
    chunk_ = source_(chunkOffset_, kChunk);
    pos_ = 0;
    if (chunk_.empty()) ended_ = true;
    return !ended_;
}

int WheelItems::Peek() {
    if (pos_ >= chunk_.size() && !Fill()) return -1;
    const int c = static_cast<unsigned char>(chunk_[pos_]);
    if (c == kEndOfText) {
        ended_ = true;
        chunk_.clear();
        pos_ = 0;
        return -1;
    }
    return c;
}

void WheelItems::SkipBlanks() {
    while (IsBlank(Peek()))
        Advance();
}

bool WheelItems::AtEnd() {
    for (int c = Peek(); IsBlank(c) || IsLineEnd(c); c = Peek())
        Advance();
    return Peek() < 0;
}

void WheelItems::TakeSeparator() {
    SkipBlanks();
    const int c = Peek();
    if (c == ',') {
        Advance();
    } else if (c == '\r') {
        Advance();
        if (Peek() == '\n') Advance();
    } else if (c == '\n') {
        Advance();
    }
}

std::string WheelItems::Text() {
    if (AtEnd()) throw Failure{failure::kPastEndOfFile, fileName_};
    std::string text;
    if (Peek() == '"') {
        Advance();
        for (int c = Peek(); c >= 0 && c != '"'; c = Peek()) {
            if (text.size() < kMaxTextItem) text += static_cast<char>(c);
            Advance();
        }
        if (Peek() == '"') Advance();
        // Whatever stands between the closing quote and the separator is dropped.
        for (int c = Peek(); c >= 0 && c != ',' && !IsLineEnd(c); c = Peek())
            Advance();
    } else {
        for (int c = Peek(); c >= 0 && c != ',' && !IsLineEnd(c); c = Peek()) {
            if (text.size() < kMaxTextItem) text += static_cast<char>(c);
            Advance();
        }
        while (!text.empty() && IsBlank(static_cast<unsigned char>(text.back())))
            text.pop_back();
    }
    TakeSeparator();
    return text;
}

long long WheelItems::Number() {
    if (AtEnd()) throw Failure{failure::kPastEndOfFile, fileName_};
    // Read as it goes, so an item of any length needs no memory.
    bool negative = false;
    bool first = true;
    bool whole = true;
    int digits = 0;
    long long value = 0;
    for (int c = Peek(); c >= 0 && c != ',' && !IsBlank(c) && !IsLineEnd(c); c = Peek()) {
        if (first && (c == '+' || c == '-')) {
            negative = c == '-';
        } else if (c >= '0' && c <= '9') {
            ++digits;
            // Far beyond any range the files allow; kept from overflowing.
            if (value < 1000000000LL) value = value * 10 + (c - '0');
        } else {
            whole = false;
        }
        first = false;
        Advance();
    }
    TakeSeparator();
    if (!whole || digits == 0) throw Failure{failure::kBadFileMode, fileName_};
    return negative ? -value : value;
}
