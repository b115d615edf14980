#include "tests/windows/window_fixture.h"

#include "shell/globals.h"

namespace testing_host {

void WindowTest::SetUp()
{
    HostTest::SetUp();
    ResetGlobalsForTests();
}

void WindowTest::TearDown()
{
    HostTest::TearDown();
    FreeGlobals();
}

}  // namespace testing_host
