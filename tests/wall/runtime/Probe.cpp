// The probe and contract of the runtime tests' object files: they use the
// system log alone.
#include "platform/Console.h"

#define PROBE(name, condition) typedef char name[(condition) ? 1 : -1]

//| function | SysLog | (int level, const char* format, ...) printf-like
PROBE(SysLog, sizeof(SysLog(1, "%s", "a"), 0) > 0);

int main() { return 0; }
