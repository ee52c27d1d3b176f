#pragma once
#include <string>

struct Kit;

// Sets k.longDate from a "MM-DD-YYYY" text, or from the last looked-up file when empty.
void FormatLongDate(Kit& k, const std::string& dateText);
// "MM-DD-YYYY" of today.
std::string SystemDateText(Kit& k);
// "9:05 a.m." form, always 10 characters with a leading blank when short.
std::string ClockText(int hour, int minute);
// Redraws the time and date on row 24 when the time text differs from shown,
// the text the line shows now (empty: not drawn yet); shown then follows it.
void UpdateClockLine(Kit& k, std::string& shown);
