/*
 * Formats dates and times as text and keeps the clock line on row 24 current. UpdateClockLine
 * compares the time text from ClockText with what the caller says is shown, and on a change
 * redraws both time and date, going through SystemDateText and FormatLongDate, which leaves its
 * result in k.longDate.
 */
#include "kit/DateClock.h"

#include <array>
#include <cstdio>

#include "kit/Keys.h"
#include "kit/Kit.h"
#include "kit/Screen.h"

namespace {

// The blank entry at 0 lets months 1 to 12 index directly.
const std::array<const char*, 13> kMonthNames = {
    "",     "January", "February",  "March",   "April",    "May",     "June",
    "July", "August",  "September", "October", "November", "December"};

// The number in characters [from, from + count) of the text; 0 when absent.
int NumberIn(const std::string& text, size_t from, size_t count) {
    // Other characters are skipped rather than ending the number, so " 7" reads as 7.
    int value = 0;
    for (size_t i = from; i < from + count && i < text.size(); ++i)
        if (text[i] >= '0' && text[i] <= '9') value = value * 10 + (text[i] - '0');
    return value;
}

std::string Padded(std::string text, size_t width) {
    if (text.size() < width) text.append(width - text.size(), ' ');
    return text;
}

}  // namespace

void FormatLongDate(Kit& k, const std::string& dateText) {
    int month, day, year;
    if (dateText.empty()) {
        year = k.fileInfo[0];
        month = k.fileInfo[1];
        day = k.fileInfo[2];
    } else {
        month = NumberIn(dateText, 0, 2);
        day = NumberIn(dateText, 3, 2);
        year = NumberIn(dateText, 6, 4);
    }
    // Dates come from the clock or the file system and are valid; a month
    // out of range (no file looked up yet) shows without a name.
    const char* name = month >= 1 && month <= 12 ? kMonthNames[month] : "";
    k.longDate = std::string(name) + " " + std::to_string(day) + ", " + std::to_string(year);
}

std::string SystemDateText(Kit& k) {
    LocalTime now = k.os.clock.Now();
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02d-%02d-%04d", now.month, now.day, now.year);
    return buf;
}

std::string ClockText(int hour, int minute) {
    // Hour 0 gives 12 a.m., 12 stays 12 p.m. and 13 becomes 1 p.m.
    const char suffix = hour < 12 ? 'a' : 'p';
    int h = hour;
    if (h == 0)
        h = 12;
    else if (h > 12)
        h -= 12;
    char buf[32];
    std::snprintf(buf, sizeof buf, "%d:%02d %c.m.", h, minute, suffix);
    std::string text = buf;
    if (text.size() == 9) text.insert(text.begin(), ' ');
    return text;
}

void UpdateClockLine(Kit& k, std::string& shown) {
    LocalTime now = k.os.clock.Now();
    std::string text = ClockText(now.hour, now.minute);
    // The date is redrawn only along with the time; midnight still reaches it, as 11:59 p.m. turns
    // to 12:00 a.m.
    if (text == shown) return;
    SetColor(k, k.scheme.textFg, k.scheme.screenBg);
    HidePointer(k);
    PrintAt(k, 24, 14, Padded(text, 10));
    FormatLongDate(k, SystemDateText(k));
    // The padding wipes the old date's tail: "May 1" is 3 characters shorter than "April 30".
    PrintAt(k, 24, 58, Padded(k.longDate, 20));
    ShowPointer(k);
    SetCursorVisible(k, false);
    shown = text;
}
