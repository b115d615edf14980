// Every row of the tool-window list: its button opens its window exactly once, and the
// window's layout and handlers fit each other.
#include "platform/layout.h"
#include "shell/main_window.h"
#include "shell/tool_windows.h"
#include "tests/support/run_directory.h"
#include "tests/windows/window_fixture.h"

#include <set>
#include <string>
#include <vector>

using namespace platform;
using namespace testing_host;

// Parameterised cases print as their window's name.
void PrintTo(const ToolWindow& tool, std::ostream* os) { *os << tool.window->name; }

namespace {

// The controls each handler binding names must exist in the window's layout: a
// misspelt name would otherwise leave its handler silently unreachable.
void ExpectHandlersNameLayoutControls(const WindowClass& cls)
{
    std::set<std::string> names;
    for (const auto& c : LayoutOf(cls).controls)
        names.insert(c.name);
    ASSERT_TRUE(cls.handlers) << cls.name << " has no handlers";
    for (const auto& binding : cls.handlers()) {
        if (!binding.control.empty()) {
            EXPECT_TRUE(names.count(binding.control)) << cls.name << ": no control " << binding.control;
        }
    }
}

class ToolWindowTest : public WindowTest, public testing::WithParamInterface<ToolWindow> {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        Open(MainWindow);
    }

    // Windows make folders and settings in the run directory as they open.
    test_support::TemporaryRunDirectory runDirectory_{"tool_windows"};
};

TEST_P(ToolWindowTest, ItsButtonOpensItOnce)
{
    const ToolWindow& tool = GetParam();
    // The button may sit on any page of the main window.
    auto button = Unit(MainWindow, tool.button);
    FireEvent(button, EventClicked);
    ASSERT_TRUE(IsWindowOpen(*tool.window));
    FireEvent(button, EventClicked);
    EXPECT_EQ(OpenWindows().size(), 2u);
    EXPECT_EQ(host.activations, std::vector<std::string>{tool.window->name});
}

TEST_P(ToolWindowTest, LayoutNamesTheWindowAndHoldsEveryHandledControl)
{
    const WindowClass& cls = *GetParam().window;
    EXPECT_EQ(LayoutOf(cls).name, cls.name);
    ExpectHandlersNameLayoutControls(cls);
}

TEST(MainWindowLayoutTest, HoldsEveryHandledControlAndEveryToolButton)
{
    ExpectHandlersNameLayoutControls(MainWindow);
    std::set<const WindowClass*> windows;
    for (const auto& tool : ToolWindows())
        EXPECT_TRUE(windows.insert(tool.window).second) << tool.window->name << " listed twice";
}

std::vector<ToolWindow> AllTools()
{
    auto tools = ToolWindows();
    return {tools.begin(), tools.end()};
}

INSTANTIATE_TEST_SUITE_P(Tools, ToolWindowTest, testing::ValuesIn(AllTools()),
                         [](const testing::TestParamInfo<ToolWindow>& info) { return info.param.window->name; });

}  // namespace
