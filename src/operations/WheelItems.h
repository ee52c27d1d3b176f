#pragma once
// The items of the wheel files, read as sequential-file input reads them:
// leading blanks skipped; a text ends at a comma or the end of the line
// unless it is quoted; a number ends at a blank, a comma or the end of the
// line. Line ends and commas separate items alike.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

class WheelItems {
public:
    // Hands out up to maxBytes of the file from offset; fewer (none) at its end.
    using Source = std::function<std::string(std::uint64_t offset, std::size_t maxBytes)>;

    // fileName goes into the failures, so the handler tells the two kinds of
    // wheel file apart.
    WheelItems(Source source, std::string fileName);
    // Over a text held in memory.
    static WheelItems Of(std::string text, std::string fileName);

    // Whether nothing but blanks and line ends is left.
    bool AtEnd();
    // The next text item; throws Failure 62 when the file ends first.
    std::string Text();
    // The next numeric item; throws Failure 62 when the file ends first and
    // Failure 54 when the item is no whole number. Values beyond the 16-bit
    // range come back as they are (callers check their ranges).
    long long Number();

private:
    static constexpr std::size_t kChunk = 65536;

    // The byte at the reading position, or -1 at the end of the file.
    int Peek();
    void Advance() { ++pos_; }
    void SkipBlanks();
    // After an item: a comma, or a line end, is taken as its separator.
    void TakeSeparator();
    bool Fill();

    Source source_;
    std::string fileName_;
    std::string chunk_;
    std::size_t pos_ = 0;
    std::uint64_t chunkOffset_ = 0;
    bool ended_ = false;
};
