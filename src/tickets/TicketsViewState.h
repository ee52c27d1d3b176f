#pragma once
#include <string>

// The tickets screen's own state between its operations.
struct TicketsView {
    // A quick pick is shown that the "Log as Ticket Number" button can still log.
    bool quickPickPending = false;
    // The quick pick honoured an active filter.
    bool quickPickFiltered = false;
    // The word left of the work ticket: "VARNEK", "Gen", "Build", "Wheel", "Edit", "Remove".
    std::string operationLabel = "VARNEK";
};
