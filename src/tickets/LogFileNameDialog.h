#pragma once
#include <string>

struct Program;

// The base name typed or taken from a picked LOG file; the last key (Esc or
// Enter) is in p.kit.keyEvent and p.fileNameText tells whether a file was picked.
std::string EnterLogFileName(Program& p, int top, int listTop);
