#pragma once
// What the words after the program's name ask for. Parsing touches nothing:
// main acts on the result.
#include <string>
#include <string_view>
#include <vector>

enum class CommandAction {
    Run,      // the full screen
    Help,     // the option summary on standard output
    Version,  // the version line on standard output
    Check,    // judge a LOG file against a draw, without the screen
    Odds,     // judge a LOG file against every possible draw, without the screen
    Draws,    // list, add or import the stored draws, without the screen
    Error,    // a word it does not know: error holds the one-line message
};

enum class DrawsVerb { List, Add, Import };

struct CommandLine {
    CommandAction action = CommandAction::Run;
    bool spool = false;
    std::string folder;  // -C: the working folder, empty for the current one
    // check, odds: the LOG file; check: the winning numbers as typed, bonus numbers last.
    std::string logFile;
    std::vector<std::string> numbers;
    // check --draws: every stored draw instead of the numbers.
    bool everyDraw = false;
    // draws: what to do; add takes the date and numbers in numbers, import
    // the file in importFile.
    DrawsVerb drawsVerb = DrawsVerb::List;
    std::string importFile;
    std::string error;
};

// args are the words after the program's name.
CommandLine ParseCommandLine(const std::vector<std::string>& args);

// text as it may go to a terminal: control characters (C0, DEL, C1),
// and bytes that are not UTF-8, as \n, \t, \r, \e or \xHH; everything else as
// it is. Applying it twice changes nothing more.
std::string Printable(std::string_view text);

// The --help text: usage, every option, the check and the exit statuses.
std::string UsageText();
// "varnek 1.0.0" and the license, for --version.
std::string VersionText();
