#pragma once
// What the words after the program's name ask for. Parsing touches nothing:
// main acts on the result.
#include <string>
#include <vector>

enum class CommandAction {
    Run,      // the full screen
    Help,     // the option summary on standard output
    Version,  // the version line on standard output
    Check,    // judge a LOG file against a draw, without the screen
    Error,    // a word it does not know: error holds the one-line message
};

struct CommandLine {
    CommandAction action = CommandAction::Run;
    bool spool = false;
    std::string folder;  // -C: the working folder, empty for the current one
    // check: the LOG file and the winning numbers as typed, bonus numbers last.
    std::string logFile;
    std::vector<std::string> numbers;
    std::string error;
};

// args are the words after the program's name.
CommandLine ParseCommandLine(const std::vector<std::string>& args);

// The --help text: usage, every option, the check and the exit statuses.
std::string UsageText();
// "varnek 1.0.0" and the license, for --version.
std::string VersionText();
