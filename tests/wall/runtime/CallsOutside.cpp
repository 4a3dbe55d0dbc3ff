// An object's file that calls what a robot's runtime does not have.
#include <stdlib.h>

#include "platform/Console.h"

const char* CallsOutside() {
    const char* home = getenv("HOME");
    if (home == 0) SysLog(1, "no %s", "HOME");
    return home;
}
