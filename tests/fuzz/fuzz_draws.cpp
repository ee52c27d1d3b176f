// Any file as a draws file and as an imported result file: only draws of the
// game are taken, a written file reads back as itself, and the import gives
// the same result however the file is cut into blocks.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzCheck.h"
#include "analysis/DrawImport.h"
#include "analysis/Draws.h"
#include "support/Scripted.h"

namespace {

std::string Lines(const DrawsFile& f) {
    return EncodeDrawsFile(f);
}

DrawImportResult Import(const GameDefinition& game, int bonus, DateOrder order,
                        const std::string& text, std::size_t block, DrawsFile& into) {
    std::size_t at = 0;
    auto read = [&](char* buffer, std::size_t size) {
        const std::size_t n = std::min({size, block, text.size() - at});
        text.copy(buffer, n, at);
        at += n;
        return n;
    };
    return ImportDraws(read, {game, bonus, order}, into);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    static constexpr int kLargest[] = {9, 15, 39, 49, 50, 99};
    const int largest = kLargest[data[0] % 6];
    const GameDefinition game{3 + data[0] / 6 % 5, largest == 9 ? 0 : 1, largest};
    const int bonus = data[1] % 3;
    const DateOrder order = data[1] / 3 % 2 == 0 ? DateOrder::DayFirst : DateOrder::MonthFirst;
    const std::size_t block = 1 + data[1] / 6 % 23;
    const std::string text(reinterpret_cast<const char*>(data + 2), size - 2);

    MemoryFileSystem files;
    files.blockLimit = block;
    files.Put(DrawsFileName(game), text);
    const DrawsFile loaded = LoadDrawsFile(files, game);
    for (const DrawsFileLine& l : loaded.lines)
        if (l.isDraw) FUZZ_CHECK(DrawFault(game, l.draw).empty());
    // Written and read again, the file is the same, line for line.
    files.Put(DrawsFileName(game), Lines(loaded));
    const DrawsFile again = LoadDrawsFile(files, game);
    FUZZ_CHECK(Lines(again) == Lines(loaded));
    FUZZ_CHECK(again.drawCount == loaded.drawCount);

    DrawsFile whole, pieces;
    whole.game = pieces.game = game;
    const DrawImportResult a = Import(game, bonus, order, text, text.size() + 1, whole);
    const DrawImportResult b = Import(game, bonus, order, text, block, pieces);
    FUZZ_CHECK(a.found == b.found && a.added == b.added && a.refusedLines == b.refusedLines);
    FUZZ_CHECK(Lines(whole) == Lines(pieces));
    FUZZ_CHECK(a.added + a.alreadyStored == a.found);
    FUZZ_CHECK(a.found + a.refusedLines <= a.linesRead);
    FUZZ_CHECK(whole.drawCount == a.added);
    for (const DrawsFileLine& l : whole.lines)
        FUZZ_CHECK(l.isDraw && DrawFault(game, l.draw).empty());
    return 0;
}
