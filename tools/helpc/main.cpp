// varnek-helpc OUTPUT SOURCE...: compiles the help texts into the help file.
// Each source is one topic, its number first in its file name; every topic
// from 1 to 12 needs exactly one source. Nothing is written when a source is
// refused.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "HelpCompiler.h"

namespace {

// Binary mode hands the bytes over unchanged; CompileHelpTopic deals with carriage returns itself.
std::string ReadSource(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw HelpSourceError(path + ": cannot be read");
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// Writes beside the target and renames at the end, so a failed write leaves an earlier help file
// as it was.
void WriteHelpFile(const std::string& path, const std::string& bytes) {
    const std::string temp = path + ".tmp";
    {
        // The inner block closes the stream before the rename.
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out << bytes;
        // The flush brings out errors of buffered writes while they can still be reported.
        if (!out.flush()) throw HelpSourceError(temp + ": cannot be written");
    }
    if (std::rename(temp.c_str(), path.c_str()) != 0)
        throw HelpSourceError(path + ": cannot be written");
}

}  // namespace

int main(int argc, char** argv) {
    // With OUTPUT alone the run goes on, and ends with "no source for topic 1" and status 1.
    if (argc < 2) {
        std::cerr << "usage: varnek-helpc OUTPUT SOURCE...\n";
        return 2;
    }
    try {
        std::vector<CompiledTopic> topics(kHelpTopics);
        std::vector<std::string> sourceOf(kHelpTopics);
        for (int i = 2; i < argc; ++i) {
            const std::string path = argv[i];
            const int topic = HelpSourceTopic(path);
            if (topic < 1 || topic > kHelpTopics)
                throw HelpSourceError(path + ": its name starts with no topic from 1 to 12");
            if (!sourceOf[topic - 1].empty())
                throw HelpSourceError(path + ": topic " + std::to_string(topic) +
                                      " is already in " + sourceOf[topic - 1]);
            // A filled slot marks the topic as taken. Slots go by topic number, so the sources may
            // come in any order.
            sourceOf[topic - 1] = path;
            topics[topic - 1] = CompileHelpTopic(path, ReadSource(path));
        }
        // BuildHelpFile numbers topics by position alone, so a gap has to be refused before
        // anything is written.
        for (int k = 1; k <= kHelpTopics; ++k)
            if (sourceOf[k - 1].empty())
                throw HelpSourceError("no source for topic " + std::to_string(k));
        WriteHelpFile(argv[1], BuildHelpFile(topics));
    } catch (const HelpSourceError& e) {
        std::cerr << "varnek-helpc: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
