#pragma once
// The printed streams of the report tests, written by hand from the report
// rules into tests/printing/fixtures (CR LF line ends, form feeds).
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

namespace fixture {

inline std::string PrintedStream(const std::string& name) {
    std::ifstream in(std::string(VARNEK_TESTS_DIR) + "/printing/fixtures/" + name,
                     std::ios::binary);
    EXPECT_TRUE(in.good()) << "no fixture " << name;
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The printed lines (split at CR LF), for messages and column checks.
inline std::vector<std::string> PrintedLines(const std::string& stream) {
    std::vector<std::string> lines;
    size_t start = 0;
    for (;;) {
        size_t end = stream.find("\r\n", start);
        if (end == std::string::npos) {
            if (start < stream.size()) lines.push_back(stream.substr(start));
            return lines;
        }
        lines.push_back(stream.substr(start, end - start));
        start = end + 2;
    }
}

}  // namespace fixture

// Compares two printed streams byte for byte and names the first line that differs.
inline ::testing::AssertionResult SameStream(const std::string& got, const std::string& want) {
    if (got == want) return ::testing::AssertionSuccess();
    auto g = fixture::PrintedLines(got);
    auto w = fixture::PrintedLines(want);
    for (size_t i = 0; i < std::max(g.size(), w.size()); ++i) {
        std::string a = i < g.size() ? g[i] : "<none>";
        std::string b = i < w.size() ? w[i] : "<none>";
        if (a != b)
            return ::testing::AssertionFailure()
                   << "line " << i + 1 << "\n printed: [" << a << "]\n    want: [" << b << "]";
    }
    return ::testing::AssertionFailure() << "streams differ in length only";
}
