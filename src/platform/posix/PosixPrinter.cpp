#include "platform/posix/PosixPrinter.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

PosixPrinter::PosixPrinter(std::string fileName) : fileName_(std::move(fileName)) {}

void PosixPrinter::Write(std::string_view bytes) {
    // Opened for every block, so a removed or replaced VARNEK.PRN is taken up
    // again as a printer that was switched off and on.
    // Opened without waiting: a pipe with no reader would hold the program
    // for good. Only a plain file takes the stream.
    int fd = open(fileName_.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NONBLOCK, 0666);
    if (fd < 0) throw Failure{failure::kDeviceFault, fileName_};
    struct stat st {};
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) ||
        fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0) {
        close(fd);
        throw Failure{failure::kDeviceFault, fileName_};
    }
    std::size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            close(fd);
            throw Failure{failure::kDeviceFault, fileName_};
        }
        done += static_cast<std::size_t>(n);
    }
    if (close(fd) != 0) throw Failure{failure::kDeviceFault, fileName_};
}
