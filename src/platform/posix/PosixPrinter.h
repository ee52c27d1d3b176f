#pragma once
#include <string>
#include <string_view>

#include "platform/Platform.h"

// The printed stream goes to VARNEK.PRN in the current directory, appended
// exactly as a printer would receive it. A VARNEK.PRN that is not a plain
// file (a pipe, a device, a folder) is a printer that fails.
class PosixPrinter final : public Printer {
public:
    explicit PosixPrinter(std::string fileName = "VARNEK.PRN");
    void Write(std::string_view bytes) override;

private:
    std::string fileName_;
};
