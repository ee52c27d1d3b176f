#pragma once
#include <string>

#include "platform/Platform.h"

// The printed stream goes to VARNEK.PRN in the current directory, appended
// exactly as a printer would receive it.
class PosixPrinter final : public Printer {
public:
    explicit PosixPrinter(std::string fileName = "VARNEK.PRN");
    void Write(const std::string& bytes) override;

private:
    std::string fileName_;
};
