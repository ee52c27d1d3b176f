// VARNEK.SET as any bytes: reading never fails the start, what it gives is a
// valid setup, and a setup that was read writes back and reads again the same.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzCheck.h"
#include "core/Program.h"
#include "core/Settings.h"
#include "support/Rig.h"

namespace {

void CheckValid(const Program& p) {
    const Settings& s = p.settings;
    FUZZ_CHECK(IsUsableBaseName(s.logBaseName));
    FUZZ_CHECK(s.game.pickSize >= 3 && s.game.pickSize <= 7);
    FUZZ_CHECK(s.game.smallestNumber >= 0 && s.game.smallestNumber <= 1);
    FUZZ_CHECK(s.game.largestNumber >= 9 && s.game.largestNumber <= 99);
    FUZZ_CHECK(s.printerType == 1 || s.printerType == 2);
    for (int pick = 3; pick <= 7; ++pick)
        FUZZ_CHECK(IsUsableWinRule(s.winRules[pick], pick));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Rig first;
    first.files.Put(kSettingsFileName, std::string(reinterpret_cast<const char*>(data), size));
    LoadSettings(first.p);
    CheckValid(first.p);
    if (first.p.settings.settingsFileState != SettingsFileState::Found) return 0;

    SaveSettings(first.p);
    const std::string written = first.files.Content(kSettingsFileName);
    Rig again;
    again.files.Put(kSettingsFileName, written);
    LoadSettings(again.p);
    const Settings& a = first.p.settings;
    const Settings& b = again.p.settings;
    FUZZ_CHECK(b.settingsFileState == SettingsFileState::Found);
    FUZZ_CHECK(a.logBaseName == b.logBaseName);
    FUZZ_CHECK(a.game.pickSize == b.game.pickSize);
    FUZZ_CHECK(a.game.smallestNumber == b.game.smallestNumber);
    FUZZ_CHECK(a.game.largestNumber == b.game.largestNumber);
    FUZZ_CHECK(first.p.kit.scheme.colorDisplay == again.p.kit.scheme.colorDisplay);
    FUZZ_CHECK(a.soundOn == b.soundOn);
    FUZZ_CHECK(a.printerType == b.printerType);
    FUZZ_CHECK(a.winRules == b.winRules);
    // Nothing differs from what was just saved, so the setup screen would
    // offer no save.
    FUZZ_CHECK(b.savedLines == a.savedLines);
    SaveSettings(again.p);
    FUZZ_CHECK(again.files.Content(kSettingsFileName) == written);
    return 0;
}
