// RealtimeSanitizer aborts with a stack trace on any allocation, lock or blocking call
// made between realtime_enter and realtime_exit.

#include "RealtimeScenarios.h"

#include <gtest/gtest.h>

extern "C" void __rtsan_realtime_enter();
extern "C" void __rtsan_realtime_exit();

TEST (AudioThread, ProcessBlockMakesNoBlockingCalls)
{
    halvek::test::runRealtimeScenarios ([] { __rtsan_realtime_enter(); }, [] { __rtsan_realtime_exit(); });
}

TEST (AudioThread, ClapProcessMakesNoBlockingCalls)
{
    halvek::test::runClapRealtimeScenarios ([] { __rtsan_realtime_enter(); }, [] { __rtsan_realtime_exit(); });
}
