#pragma once
#include "core/Modes.h"

struct Program;

// Opens the help viewer at a topic (Index: the topic menu).
void ShowHelp(Program& p, HelpTopic topic);
