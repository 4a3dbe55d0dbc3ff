// The test controls of the OPENR:: calls: a watcher of the calls that
// records each and fails one on request.
#include "host/testing/Openr.h"

namespace host {

namespace {

const int OPERATIONS = 4;

class CallRecord : public OpenrCallWatcher {
  public:
    bool Fail(OpenrOperation operation, OStatus* status) override {
        if (!failing[operation]) return false;
        failing[operation] = false;
        *status = failStatus[operation];
        return true;
    }
    void Answered(OpenrOperation operation, SharedRegionId region, OStatus status) override {
        calls.push_back(OpenrCall{operation, region, status});
    }

    bool failing[OPERATIONS] = {};
    OStatus failStatus[OPERATIONS] = {};
    std::vector<OpenrCall> calls;
};

// Of the test controls, not of a system: a test's calls are counted for
// the system it made (ResetOpenrTesting watches it).
CallRecord& Record() {
    static CallRecord record;
    return record;
}

}  // namespace

void FailOnce(OpenrOperation operation, OStatus status) {
    Record().failing[operation] = true;
    Record().failStatus[operation] = status == oSUCCESS ? oFAIL : status;
}

const std::vector<OpenrCall>& OpenrCalls() { return Record().calls; }

int CallCount(OpenrOperation operation) {
    int count = 0;
    for (const OpenrCall& call : Record().calls) count += call.operation == operation;
    return count;
}

std::vector<SharedRegionId> CallRegions(OpenrOperation operation) {
    std::vector<SharedRegionId> regions;
    for (const OpenrCall& call : Record().calls) {
        if (call.operation == operation) regions.push_back(call.region);
    }
    return regions;
}

void ResetOpenrTesting() {
    Record() = CallRecord();
    SetOpenrCallWatcher(&Record());
}

}  // namespace host
