#include "display/unseen_frame.h"

#include "platform/machine.h"

bool frameUnseen() { return platform::machine().clock.unseenFor(kUnseenMarginPs); }
