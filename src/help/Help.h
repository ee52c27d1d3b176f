#pragma once
#include <string_view>

#include "core/Modes.h"

struct Program;

// The help file, looked up in the current folder, then in the installed data
// folder.
inline constexpr std::string_view kHelpFileName = "VARNEK.HLP";

// Opens the help viewer at a topic. Index runs the topic menu, from which
// any page can be read; any other topic shows its page once (Welcome is the
// page of a first start). Returns when the user leaves, with the screen, the
// cursor and the colour as they were and p.kit.keyEvent holding the last key.
void ShowHelp(Program& p, HelpTopic topic);

// While it lives, F1 opens help at topic; then at the page it opened at before.
class ScopedHelpTopic {
public:
    ScopedHelpTopic(Program& p, HelpTopic topic);
    ~ScopedHelpTopic();
    ScopedHelpTopic(const ScopedHelpTopic&) = delete;
    ScopedHelpTopic& operator=(const ScopedHelpTopic&) = delete;

private:
    Program& p_;
    HelpTopic before_;
};

// Lets the kit open help: F1 and a click on row 1 show the page of
// p.helpTopic, the screen in front's own.
void InstallHelp(Program& p);

// A topic's title on the menu and on its page ("ABOUT VARNEK"; the Welcome
// page is "W E L C O M E"). Index has none.
std::string_view HelpPageTitle(HelpTopic topic);
