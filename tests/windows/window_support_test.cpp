// The helpers every window shares, on a real window's controls.
#include "generators/background_window.h"
#include "generators/window_support.h"
#include "tests/windows/window_fixture.h"

#include <array>

using namespace platform;
using namespace testing_host;

namespace {

class WindowSupportTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        Open(BackgroundWindow);
    }
    // The background window's layout list, which its created-handler fills with five items.
    ComponentRef List() const { return Unit(BackgroundWindow, "组合框EX1"); }
};

TEST_F(WindowSupportTest, ChosenRowIsTheTablesRowOfTheChosenItemOrNone)
{
    constexpr std::array<int, 3> kTable{10, 20, 30};
    struct Case {
        std::int64_t item;  // 0: no choice
        const int* row;
    };
    for (const Case& c :
         {Case{1, &kTable[0]}, Case{3, &kTable[2]}, Case{4, nullptr}, Case{5, nullptr}, Case{0, nullptr}}) {
        SCOPED_TRACE(c.item);
        WriteUnitProperty(List(), PropertyCurrentItem, c.item);
        ASSERT_EQ(ReadUnitInt(List(), PropertyCurrentItem), c.item);
        EXPECT_EQ(ChosenRow(List(), kTable), c.row);
    }
}

}  // namespace
