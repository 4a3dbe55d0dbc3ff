// The test control of the log's wording: the console's rewording seam set.
#include "host/testing/LogWording.h"

#include "host/System.h"

namespace host {

void SetLogWording(std::string (*reword)(int level, const char* text)) {
    Current().Console().SetRewording(reword);
}

}  // namespace host
