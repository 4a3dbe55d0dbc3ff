/*
 * Copies the options into a request, lets ChooseSource pick the source, and hands the result to
 * the caller as a plan.
 */
#include "tools/runner/Inputs.h"

#include <utility>

#include "sources/ChooseSource.h"

namespace runner {

bool MakeFrameSource(const RunnerOptions& options, FramePlan* plan, std::string* error) {
    sources::SourceRequest request;
    request.inputs = options.inputs;
    request.scene = options.scene;
    request.size = rig::sensor::FrameSize{options.width, options.height};
    request.fit = options.fit;
    request.loop = options.loop;
    sources::ChosenSource chosen;
    // The plan is filled only after this succeeds, so a failure leaves it as the caller passed it.
    if (!sources::ChooseSource(request, &chosen, error)) return false;
    // Only the source is moved out; the other fields of `chosen` are still read below.
    plan->source = std::move(chosen.source);
    // Each input once, or the scene's default.
    plan->defaultFrames =
        options.inputs.empty() ? SCENE_DEFAULT_FRAMES : static_cast<int64_t>(chosen.files.size());
    plan->available = chosen.available;
    plan->onlyBlocks = chosen.onlyBlocks;
    plan->anyBlocks = chosen.anyBlocks;
    return true;
}

}  // namespace runner
