#pragma once
// The program's modes: which screen is active, which ticket operation runs and
// which help page F1 opens. Their numbers are the ones the screens are known by
// (the main menu's items, the tickets menu's actions, the help file's topics).

// The main menu item whose screen is active, and the item highlighted when the
// menu shows next. MainMenu is the state after a failure that must go back to
// the main menu.
enum class ScreenContext {
    MainMenu = 0,
    Tickets = 1,
    Setup = 2,
    Winnings = 3,
    Utility = 4,
    Help = 5,
    Quit = 6,
};

// The tickets screen's action last chosen.
enum class TicketAction {
    QuickPick = 0,
    Generate = 1,
    Build = 2,
    Wheel = 3,
    Statistics = 4,
    Filter = 5,
    Edit = 6,
    Remove = 7,
    Duplicates = 8,
    Print = 9,
    Odds = 10,
    Save = 11,
    Quit = 12,
    Log = 13,
};

// The help file's pages; Index is the topic menu.
enum class HelpTopic {
    Index = 0,
    About = 1,
    Setup = 2,
    PickingTickets = 3,
    ManagingTickets = 4,
    Wheeling = 5,
    Filter = 6,
    OddsAndStatistics = 7,
    Printing = 8,
    TicketFiles = 9,
    Winnings = 10,
    Utility = 11,
    Welcome = 12,
};
