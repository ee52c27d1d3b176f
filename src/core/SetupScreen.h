#pragma once
// The setup screen: the LOG base name, the game, the whole current setup, and
// the only place VARNEK.SET is written.
#include <span>

struct Program;
struct Button;

// Main menu item 2, and the start of a run without a readable settings file.
// Empties the ticket store on entry. Returns with screenContext Tickets and
// the screen under it restored; until the settings file is found or written
// it cannot be left without writing it, unless a write of it has failed in
// this run (then Esc leaves, the setup kept for this run only). A failure to
// write the file goes out to the caller, which goes back to the title and
// main menu.
void SetupScreen(Program& p);
// The game step's buttons, for the help texts that name them.
std::span<const Button> SetupScreenButtons();
