/*
 * Hands out a pending key once, so a loop draining keys ends, and answers each write, delete or
 * print with a thrown Failure.
 */
#include "platform/Headless.h"

int HeadlessInput::ReadKey() {
    const int key = pending_;
    pending_ = 0;
    return key;
}

void ReadOnlyFiles::WriteFile(const std::string& name, const std::string&) {
    throw Failure{failure::kPermissionDenied, name};
}

void ReadOnlyFiles::DeleteFile(const std::string& name) {
    throw Failure{failure::kPermissionDenied, name};
}

void RefusingPrinter::Write(std::string_view) {
    throw Failure{failure::kDeviceFault, "VARNEK.PRN"};
}
