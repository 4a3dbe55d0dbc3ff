// What counts a run's figures listens only while it lives.
#include "follow/RunFigures.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/Console.h"
#include "tests/support/ObjectOnHost.h"

namespace {

class RunFiguresListening : public testsupport::HostTest {};

// A listener left behind would be called, freed, at the next log line.
TEST_F(RunFiguresListening, OnceGoneNothingMoreIsToldIt) {
    std::unique_ptr<follow::RunFigures> figures(new follow::RunFigures);
    figures->Listen();
    SysLog(1, "while counted");
    figures.reset();
    SysLog(1, "after");
    EXPECT_EQ(TakeLog(), "[oid:ffffffff,prio:1] while counted\n[oid:ffffffff,prio:1] after\n");
}

}  // namespace
