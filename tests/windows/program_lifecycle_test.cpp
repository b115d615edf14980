/*
 * Drives the program's start and end through the test host's scripted message loop. ProgramEntry
 * runs the loop while each step of host.loopScript acts on the open windows, and Run then adds the
 * end-of-run clean-up, as the run time does. The tests check the global lists' starting sizes,
 * that a run ends only when its last window closes, and that ResetGlobalsForTests returns every
 * window's global state to its starting values. Death tests check that runtime errors show the
 * fatal box, run a registered exit routine once and exit with status 255. A last test covers
 * ValueArray's 1-based Resize.
 */
#include "generators/background_window.h"
#include "generators/window_state.h"
#include "platform/controls.h"
#include "platform/runtime.h"
#include "shell/globals.h"
#include "shell/main_window.h"
#include "shell/program.h"
#include "tests/windows/window_fixture.h"

#include <cstdio>

using namespace platform;
using namespace testing_host;

namespace {

// Run stands for one whole run of the program, entry then clean-up, so a test can check what the
// clean-up leaves after the loop returns.
class ProgramLifecycleTest : public WindowTest {
protected:
    // ProgramEntry as the run time calls it, then the end-of-run clean-up.
    int Run()
    {
        // Returns once the message loop ends; the tests expect 0 after the last window is closed
        // normally.
        int rc = ProgramEntry();
        // Runs after the loop returns; EndOfRunCleanupRunsTheExitRoutineOnce shows that a second
        // call does not run the exit routine again.
        RunEndOfRunCleanup();
        return rc;
    }
};

TEST_F(ProgramLifecycleTest, StartsWithTheGlobalListsAndTheMainWindow)
{
    // Each lambda in loopScript is one step the host performs inside the message loop; closing the
    // only window in the last step lets ProgramEntry return.
    host.loopScript = {[&] {
        EXPECT_EQ(Globals.superServiceModule.SystemAvatarAddresses.Count(), 13);
        EXPECT_EQ(Globals.superServiceModule.SlotAvatarAddresses.Count(), 8);
        EXPECT_TRUE(Globals.superServiceModule.WangwangAccounts.Empty());
        EXPECT_TRUE(Globals.superServiceModule.LinkAddresses.Empty());
        EXPECT_TRUE(Globals.trafficTool.VisitedBoxTags.Empty());
        EXPECT_TRUE(Globals.serviceCenterModule.ServiceKeyNames.Empty());
        // Subscripts start at 1, so 13 is the last of the thirteen system avatar addresses, and it
        // starts empty.
        EXPECT_EQ(Globals.superServiceModule.SystemAvatarAddresses[13], "");
        EXPECT_EQ(OpenWindows().size(), 1u);
        EXPECT_TRUE(IsWindowOpen(MainWindow));
        CloseWindow(MainWindow);
    }};
    EXPECT_EQ(Run(), 0);
    EXPECT_EQ(ExitRoutineRuns(), 1);
    // Read after Run, so it checks the state the clean-up leaves: the list holds nothing.
    EXPECT_EQ(Globals.superServiceModule.SystemAvatarAddresses.Count(), 0) << "FreeGlobals released the lists";
}

TEST_F(ProgramLifecycleTest, ClosingTheMainWindowKeepsTheRunWhileAToolWindowIsOpen)
{
    host.loopScript = {
        [&] { Click(MainWindow, "超级按钮EX__自定义背景"); },
        [&] {
            // Caption button 3 closes the main window here, as the next check confirms; the run
            // goes on because the background window is still open.
            CaptionButton(MainWindow, 3);
            EXPECT_FALSE(IsWindowOpen(MainWindow));
            EXPECT_TRUE(IsWindowOpen(BackgroundWindow));
            EXPECT_EQ(host.quitCount, 0);
            EXPECT_EQ(ExitRoutineRuns(), 0);
        },
        [&] {
            // The tool window still works on its own.
            Click(BackgroundWindow, "按钮EX_生成代码");
            // Closing the last open window is what quits: quitCount goes from 0 to 1, and the exit
            // routine then runs once during clean-up.
            CloseWindow(BackgroundWindow);
        },
    };
    EXPECT_EQ(Run(), 0);
    EXPECT_EQ(host.quitCount, 1);
    EXPECT_EQ(ExitRoutineRuns(), 1);
    // The generate-code click in the tool window wrote the clipboard even though the main window
    // was already gone.
    EXPECT_TRUE(host.clipboard.has_value());
}

TEST_F(ProgramLifecycleTest, GlobalStateOutlivesClosingAWindow)
{
    Globals.fullScreenModule.FullScreenContent = "kept";
    Open(BackgroundWindow);
    CloseWindow(BackgroundWindow);
    EXPECT_EQ(Globals.fullScreenModule.FullScreenContent, "kept");
}

TEST_F(ProgramLifecycleTest, ResetPutsEveryWindowsStateBackToTheStartOfARun)
{
    Globals.fullScreenModule.FullScreenContent = "a";
    Globals.navigationStyle = {7, "#070000"};
    auto& banner = Globals.superServiceModule;
    banner.SystemAvatarAddresses[1] = "x";
    banner.SlotAvatarAddresses.Append("x");
    banner.WangwangAccounts.Append("x");
    banner.LinkAddresses.Append("x");
    banner.WangwangCount = 3;
    banner.LinkCount = 4;
    banner.CurrentPicture = {1, 2};
    banner.CurrentLabel = {1, 3};
    Globals.favoriteLink = {"b", "c"};
    auto& service = Globals.serviceCenterModule;
    service.ServiceKeyNames.Append("k");
    service.ServiceRowCount = 9;
    service.ServiceCenterRowSource = {1, 4};
    service.ServiceCenterLastRow = {1, 5};
    Globals.screenColorPicker.PickedColorText = "#FFFFFF";
    Globals.trafficTool.VisitedBoxTags.Append(2);
    Globals.trafficTool.VisitIndex = 1;

    // Every value set above must come back to what a fresh run starts with, including the list
    // sizes of 13 and 8.
    ResetGlobalsForTests();

    EXPECT_EQ(Globals.fullScreenModule.FullScreenContent, "");
    EXPECT_EQ(Globals.navigationStyle.NavColorValue, 0);
    EXPECT_EQ(Globals.navigationStyle.NavColorText, "");
    // ASSERT rather than EXPECT: a subscript past the end is fatal, so a shorter list must stop
    // the test before the subscripts below.
    ASSERT_EQ(banner.SystemAvatarAddresses.Count(), 13);
    EXPECT_EQ(banner.SystemAvatarAddresses[1], "");
    ASSERT_EQ(banner.SlotAvatarAddresses.Count(), 8);
    EXPECT_EQ(banner.SlotAvatarAddresses[8], "");
    EXPECT_TRUE(banner.WangwangAccounts.Empty());
    EXPECT_TRUE(banner.LinkAddresses.Empty());
    EXPECT_EQ(banner.WangwangCount, 0);
    EXPECT_EQ(banner.LinkCount, 0);
    EXPECT_TRUE(banner.CurrentPicture.IsNull());
    EXPECT_TRUE(banner.CurrentLabel.IsNull());
    EXPECT_EQ(Globals.favoriteLink.LastFavoriteLink, "");
    EXPECT_EQ(Globals.favoriteLink.FavoriteCodeTemplate, "");
    EXPECT_TRUE(service.ServiceKeyNames.Empty());
    EXPECT_EQ(service.ServiceRowCount, 0);
    EXPECT_TRUE(service.ServiceCenterRowSource.IsNull());
    EXPECT_TRUE(service.ServiceCenterLastRow.IsNull());
    EXPECT_EQ(Globals.screenColorPicker.PickedColorText, "");
    EXPECT_TRUE(Globals.trafficTool.VisitedBoxTags.Empty());
    EXPECT_EQ(Globals.trafficTool.VisitIndex, 0);
}

TEST_F(ProgramLifecycleTest, EndOfRunCleanupRunsTheExitRoutineOnce)
{
    host.loopScript = {[&] { CloseWindow(MainWindow); }};
    Run();
    // Run already did the clean-up once, and this second call must not run the exit routine again.
    RunEndOfRunCleanup();
    EXPECT_EQ(ExitRoutineRuns(), 1);
}

TEST_F(ProgramLifecycleTest, MessageLoopReturnsAtOnceWithNoWindow)
{
    // With no window open, the loop returns at once and posts no quit.
    RunMessageLoop();
    EXPECT_EQ(host.quitCount, 0);
}

// Writes a marker after the fatal box, so the death tests' patterns can check that the exit
// routine runs after the box and only once.
void ReportExitRoutine() { std::fputs("[exit routine]\n", stderr); }

using ProgramLifecycleDeathTest = ProgramLifecycleTest;

TEST_F(ProgramLifecycleDeathTest, FatalErrorShowsTheBoxRunsTheExitRoutineOnceAndExitsMinusOne)
{
    auto fatal = [&] {
        Open(MainWindow);
        RegisterExitRoutine(&ReportExitRoutine);
        // No control of the main window bears tag 99, which is a fatal runtime error; its box text
        // has no error-code line.
        GetComponentByTag(MainWindow, 99);
    };
    // An exit code of -1 is seen as status 255, and the trailing $ rules out a second run of the
    // exit routine.
    EXPECT_EXIT(fatal(), ::testing::ExitedWithCode(255),
                "\\[fatal box\\] 运行时出错!\r\n错误信息：未找到指定标记的组件\n\\[exit routine\\]\n$");
}

TEST_F(ProgramLifecycleDeathTest, FatalErrorTextCarriesTheErrorNumber)
{
    EXPECT_EQ(U(RuntimeErrorText(5, G("类型不符"))), "运行时出错!\r\n错误代码：5\r\n错误信息：类型不符");
    auto wrongKind = [&] {
        Open(MainWindow);
        // Tag 1 exists but is not an edit box, so the kind mismatch raises error number 5, and the
        // box carries the code line.
        GetComponentByTag(MainWindow, 1, ControlKind::EditBox);
    };
    EXPECT_EXIT(wrongKind(), ::testing::ExitedWithCode(255), "错误代码：5");
}

TEST_F(ProgramLifecycleDeathTest, AStartWindowThatCannotBeLoadedIsFatal)
{
    static const WindowClass missing{"MissingWindow", "layouts/no_such_window.json", nullptr};
    EXPECT_EXIT(LoadStartWindow(missing), ::testing::ExitedWithCode(255), "错误信息：载入启动窗口失败");
}

TEST_F(ProgramLifecycleDeathTest, ListIndexOutOfRangeIsFatal)
{
    // The slot list has eight entries numbered 1 to 8, so both 9 and 0 are out of range.
    EXPECT_EXIT(Globals.superServiceModule.SlotAvatarAddresses[9], ::testing::ExitedWithCode(255), "运行时出错!");
    EXPECT_EXIT(Globals.superServiceModule.SlotAvatarAddresses[0], ::testing::ExitedWithCode(255), "运行时出错!");
}

TEST_F(ProgramLifecycleDeathTest, MemoryThatCannotBeHadIsFatalAndNamesTheBytes)
{
    auto exhaust = [&] {
        RegisterExitRoutine(&ReportExitRoutine);
        // More than the address space holds, so no overcommit can grant it.
        volatile std::size_t huge = std::size_t{1} << 62;
        // A failed allocation goes through the program's fatal-error path, box and exit routine
        // included, instead of escaping as an exception.
        void* p = ::operator new(huge);
        ::operator delete(p);
    };
    EXPECT_EXIT(
        exhaust(), ::testing::ExitedWithCode(255),
        "\\[fatal box\\] 运行时出错!\r\n错误信息：分配 4611686018427387904 字节内存失败!\n\\[exit routine\\]\n$");
}

TEST(ValueArrayTest, ResizeKeepsTheEntriesBeforeTheNewLength)
{
    ValueArray<TextValue> list;
    for (const char* s : {"a", "b", "c"})
        list.Append(s);
    // Shrinking keeps entries 1 and 2 in order; growing again keeps them and adds empty entries,
    // so entry 4 reads as empty.
    list.Resize(2);
    ASSERT_EQ(list.Count(), 2);
    EXPECT_EQ(list[1], "a");
    EXPECT_EQ(list[2], "b");
    list.Resize(4);
    EXPECT_EQ(list.Count(), 4);
    EXPECT_EQ(list[2], "b");
    EXPECT_EQ(list[4], "");
}

}  // namespace
