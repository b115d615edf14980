// The window tests' fixture: the test host's fresh run time, and the program's globals
// back to their start-of-run values for every test.
#pragma once

#include "tests/support/test_host.h"

namespace testing_host {

class WindowTest : public HostTest {
protected:
    void SetUp() override;
    void TearDown() override;
};

}  // namespace testing_host
