/*
 * Answers a Failure with a low tone, a change of program state where needed and, in nearly every
 * case, a message box. HandleFailure sounds the tone, has PrepareMessage reset the state and
 * choose the lines, then shows them. Format failures are sorted by how the file name ends, the
 * rest by number. HandleFailureHere adds the jump out of a screen, decided by the screenContext
 * left behind.
 */
#include "core/Failures.h"

#include <cctype>
#include <string>
#include <vector>

#include "core/Program.h"
#include "kit/Menu.h"
#include "kit/Sounds.h"
#include "operations/WheelListState.h"

namespace {

// Only name is raised to capitals, so tail must already be in capitals: "varnek.set" matches
// "SET".
bool EndsWith(const std::string& name, const std::string& tail) {
    if (name.size() < tail.size()) return false;
    for (size_t i = 0; i < tail.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(name[name.size() - tail.size() + i]);
        if (std::toupper(c) != tail[i]) return false;
    }
    return true;
}

bool IsFormatFailure(int number) {
    return number == failure::kBadFileMode || number == failure::kBadRecordLength ||
           number == failure::kPastEndOfFile;
}

// The lines of the message box for a failure, after the state it resets;
// empty for the settings file, which is read again as defaults without a word.
std::vector<std::string> PrepareMessage(Program& p, const Failure& f, const std::string& name) {
    // The format test comes first because only those failures depend on the file's kind.
    const int n = f.number;
    if (IsFormatFailure(n)) {
        if (EndsWith(name, "SET")) {
            p.settings.settingsFileState = SettingsFileState::Unreadable;
            return {};
        }
        if (EndsWith(name, "DAT")) {
            MarkWheelListNotLoaded(p.wheels);
            return {"INVALID WHEEL DATA FILE"};
        }
        if (EndsWith(name, "WL")) return {"INVALID WHEEL FILE"};
        // Any other name is treated as a ticket file, so the view is emptied before the message is
        // chosen, in the utility screen too.
        p.store.viewCount = 0;
        if (p.screenContext == ScreenContext::Utility) return {"FILE CANNOT BE LOADED AS TEXT"};
        p.screenContext = ScreenContext::MainMenu;
        return {name + " is an invalid LOG File", "Try using UTILITY - LOAD TEXT FILE",
                "You may have to use DELETE LOG FILE"};
    }
    if (IsPrinterFailure(n)) return {"PRINTER NOT RESPONDING"};
    switch (n) {
        case failure::kDiskFull:
            return {"DISK SPACE IS FULL", "File: " + name + " may have been", "Saved Incorrectly"};
        case failure::kTooManyFiles:
            return {"TOO MANY FILES ON DISK"};
        case failure::kPermissionDenied:
            return {"THE DISK IS WRITE PROTECTED"};
        case failure::kDiskNotReady:
            return {"THE DISK IS NOT READY"};
        default:
            // A number without its own case sends the program back to the main menu; the cases
            // above leave screenContext alone.
            p.screenContext = ScreenContext::MainMenu;
            return {"SYSTEM ERROR " + std::to_string(n)};
    }
}

// The low tone sounds whether sound is on or not.
void PlayFailureTone(Program& p) {
    p.os.sound.BeginEffect();
    Tone(p.kit, 80, 2);
    p.os.sound.EndEffect();
}

}  // namespace

bool IsPrinterFailure(int number) {
    return number == failure::kDeviceTimeout || number == failure::kDeviceFault ||
           number == failure::kOutOfPaper;
}

void HandleFailure(Program& p, const Failure& f) {
    PlayFailureTone(p);

    // The failure's own file name wins; without one, the name last set in the program stands in.
    const std::string& name = f.fileName.empty() ? p.fileNameText : f.fileName;
    const std::vector<std::string> lines = PrepareMessage(p, f, name);
    // The tone has already sounded by now, even when no box follows.
    if (lines.empty()) return;
    ShowErrorBox(p.kit, lines);
}

void HandleTextImportFailure(Program& p, const Failure&) {
    PlayFailureTone(p);
    p.store.viewCount = 0;
    ShowErrorBox(p.kit, {"FILE CANNOT BE LOADED AS TEXT"});
}

void HandleFailureHere(Program& p, const Failure& f) {
    HandleFailure(p, f);
    // Tested after HandleFailure, which may have just set it. A full disk leaves the context
    // alone, so a screen other than the main menu carries on.
    if (p.screenContext == ScreenContext::MainMenu) throw BackToMainMenu{};
}
