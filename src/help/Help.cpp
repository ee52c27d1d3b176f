#include "help/Help.h"

#include "core/Program.h"
#include "kit/Sounds.h"

// The help viewer is not built yet: F1 and HELP are refused with the usual beep.
void ShowHelp(Program& p, HelpTopic) {
    PlaySound(p, 1);
}
