#pragma once
#include <string>

struct Program;

// Sets p.longDate from a "MM-DD-YYYY" text, or from the last looked-up file when empty.
void FormatLongDate(Program& p, const std::string& dateText);
// "MM-DD-YYYY" of today.
std::string SystemDateText(Program& p);
// "9:05 a.m." form, always 10 characters with a leading blank when short.
std::string ClockText(int hour, int minute);
// Redraws the time and date on row 24 when the time text differs from shown,
// the text the line shows now (empty: not drawn yet); shown then follows it.
void UpdateClockLine(Program& p, std::string& shown);
