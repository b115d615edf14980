// The Qt host's drag of a control, on Qt's offscreen platform with input made as the
// window system makes it: the control follows the pointer through the model, nothing
// else reaches the program meanwhile, and the drag ends as it should.
#include "generators/super_service_module_window.h"
#include "platform/controls.h"
#include "platform/host.h"
#include "platform/model.h"
#include "platform/qt/qt_host.h"
#include "platform/qt/window_view.h"
#include "platform/resources.h"
#include "platform/runtime.h"
#include "shell/globals.h"
#include "tests/qt/qt_host_fixture.h"
#include "tests/support/test_host.h"

#include <QApplication>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace platform;

namespace {

extern const WindowClass DragProbeWindow;

// What the probe's handlers saw, in order.
std::vector<std::string> seen;
// Where the picture stood when its drag returned.
std::int64_t leftAfter = 0, topAfter = 0;

std::vector<HandlerBinding> DragProbeHandlers()
{
    return {
        {"图片框EX1", EventLeftButtonDown,
         [](const EventArgs&) {
             seen.push_back("down");
             const ComponentRef picture = GetEventComponent();
             SendUnitMessage(picture, kMessageNcLeftButtonDown, kHitTestCaption, 0);
             seen.push_back("dragged");
             if (Window* w = FindWindow(picture.window); w && w->Find(picture.component)) {
                 leftAfter = ReadUnitInt(picture, PropertyLeft);
                 topAfter = ReadUnitInt(picture, PropertyTop);
             }
         }},
        {"图片框EX1", EventDoubleClicked, [](const EventArgs&) { seen.push_back("double"); }},
        {"编辑框EX1", EventContentChanged, [](const EventArgs&) { seen.push_back("typed"); }},
        {"按钮EX1", EventClicked, [](const EventArgs&) { seen.push_back("clicked"); }},
    };
}

const WindowClass DragProbeWindow{"DragProbeWindow", "test/drag_probe.json", DragProbeHandlers};

// The window system's pointer: each event a little later than the one before.
class Pointer {
public:
    explicit Pointer(QWindow* window) : window_(window) {}
    void Press(QPoint at) { Send(at, Qt::LeftButton, Qt::LeftButton, QEvent::MouseButtonPress); }
    void Move(QPoint to) { Send(to, Qt::LeftButton, Qt::NoButton, QEvent::MouseMove); }
    void Release(QPoint at) { Send(at, Qt::NoButton, Qt::LeftButton, QEvent::MouseButtonRelease); }
    void RightPress(QPoint at)
    {
        Send(at, Qt::LeftButton | Qt::RightButton, Qt::RightButton, QEvent::MouseButtonPress);
    }
    // Later than a double click could be.
    void Pause() { time_ += 2000; }

private:
    void Send(QPoint at, Qt::MouseButtons buttons, Qt::MouseButton button, QEvent::Type type)
    {
        time_ += 20;
        qt_handleMouseEvent(window_, at, window_->mapToGlobal(QPointF(at)), buttons, button, type, {}, time_);
    }
    QWindow* window_;
    int time_ = 100000;
};

// Lets the left button up wherever the pointer is, for a test that left it down.
void ReleaseTheButton()
{
    if (!(QGuiApplication::mouseButtons() & Qt::LeftButton))
        return;
    static QWindow* spare = [] {
        auto* w = new QWindow;
        w->resize(10, 10);
        w->show();
        return w;
    }();
    qt_handleMouseEvent(spare, QPointF(1, 1), spare->mapToGlobal(QPointF(1, 1)), Qt::NoButton, Qt::LeftButton,
                        QEvent::MouseButtonRelease, {}, 0);
}

class ControlDragTest : public QtHostTest {
protected:
    void SetUp() override
    {
        QtHostTest::SetUp();
        seen.clear();
        AddResource("test/drag_probe.json", R"({
 "window": "DragProbeWindow", "width": 300, "height": 200,
 "controls": [
  {"kind": "图片框EX", "name": "图片框EX1", "rect": [20, 40, 40, 40]},
  {"kind": "编辑框EX", "name": "编辑框EX1", "rect": [100, 150, 100, 24]},
  {"kind": "按钮EX", "name": "按钮EX1", "rect": [220, 150, 60, 24], "caption": "b"}
 ]
})");
    }
    void TearDown() override
    {
        scope_.reset();
        ReleaseTheButton();
        QtHostTest::TearDown();
    }

    // Opens a window and waits until it can take input.
    qt::WindowView* Show(const WindowClass& cls)
    {
        LoadWindow(cls);
        qt::WindowView* view = host_.ViewOf(FindOpenWindow(cls)->id);
        EXPECT_TRUE(view);
        if (!view)
            return nullptr;
        view->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(view));
        EXPECT_TRUE(QTest::qWaitForWindowActive(view));
        return view;
    }
    ComponentRef Picture() { return Unit(DragProbeWindow, "图片框EX1"); }
    // Runs `step` from the event loop, that is inside the drag once a press started
    // one; never after the test.
    void During(std::function<void()> step) { QTimer::singleShot(0, scope_.get(), std::move(step)); }

    std::unique_ptr<QObject> scope_ = std::make_unique<QObject>();
};

TEST_F(ControlDragTest, TheControlFollowsThePointerUntilTheButtonGoesUp)
{
    qt::WindowView* view = Show(DragProbeWindow);
    ASSERT_TRUE(view);
    Pointer pointer(view->windowHandle());
    std::vector<std::pair<std::int64_t, std::int64_t>> during;
    During([&] {
        pointer.Move(QPoint(41, 60));  // one pixel: no threshold
        during.emplace_back(ReadUnitInt(Picture(), PropertyLeft), ReadUnitInt(Picture(), PropertyTop));
        pointer.Move(QPoint(140, 20));
        during.emplace_back(ReadUnitInt(Picture(), PropertyLeft), ReadUnitInt(Picture(), PropertyTop));
        EXPECT_EQ(view->widgetOf(Picture().component)->geometry(), QRect(120, 0, 40, 40)) << "the view follows";
        pointer.Move(QPoint(500, 400));  // outside the window
        pointer.Release(QPoint(500, 400));
    });
    pointer.Press(QPoint(40, 60));
    EXPECT_EQ(seen, (std::vector<std::string>{"down", "dragged"}));
    EXPECT_EQ(during, (std::vector<std::pair<std::int64_t, std::int64_t>>{{21, 40}, {120, 0}}));
    EXPECT_EQ(leftAfter, 480);
    EXPECT_EQ(topAfter, 380);
}

TEST_F(ControlDragTest, NothingElseReachesTheProgramDuringTheDragAndAfterwardsAllDoes)
{
    qt::WindowView* view = Show(DragProbeWindow);
    ASSERT_TRUE(view);
    QWidget* edit = view->widgetOf(Unit(DragProbeWindow, "编辑框EX1").component);
    edit->setFocus();
    Pointer pointer(view->windowHandle());
    During([&] {
        QTest::keyClick(view->windowHandle(), Qt::Key_X);
        pointer.RightPress(QPoint(250, 160));  // on the button
        QWheelEvent wheel(QPointF(40, 60), view->mapToGlobal(QPointF(40, 60)), {}, {0, 120}, Qt::LeftButton, {},
                          Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(view->widgetOf(Picture().component), &wheel);
        pointer.Release(QPoint(40, 60));
    });
    pointer.Press(QPoint(40, 60));
    EXPECT_EQ(seen, (std::vector<std::string>{"down", "dragged"}));
    EXPECT_EQ(ReadUnitText(Unit(DragProbeWindow, "编辑框EX1"), PropertyContent), "");

    // Afterwards: typing, a click and a double click on the dragged control itself.
    seen.clear();
    QTest::keyClick(view->windowHandle(), Qt::Key_X);
    pointer.Pause();
    pointer.Press(QPoint(250, 160));
    pointer.Release(QPoint(250, 160));
    pointer.Pause();
    During([&] { pointer.Release(QPoint(30, 50)); });
    pointer.Press(QPoint(30, 50));
    // Quickly again: the press comes as a double click, which starts no drag.
    pointer.Press(QPoint(30, 50));
    pointer.Release(QPoint(30, 50));
    EXPECT_EQ(seen, (std::vector<std::string>{"typed", "clicked", "down", "dragged", "double"}));
    EXPECT_EQ(ReadUnitText(Unit(DragProbeWindow, "编辑框EX1"), PropertyContent), "x");
}

// Each way the drag may end without a release where it began.
struct EndCase {
    const char* name;
    std::function<void(qt::WindowView*, ComponentRef)> end;
    bool controlRemains;
};

void PrintTo(const EndCase& c, std::ostream* os) { *os << c.name; }

class ControlDragEnds : public ControlDragTest, public ::testing::WithParamInterface<EndCase> {};

TEST_P(ControlDragEnds, AndTheHandlerGoesOn)
{
    const EndCase& c = GetParam();
    qt::WindowView* view = Show(DragProbeWindow);
    ASSERT_TRUE(view);
    Pointer pointer(view->windowHandle());
    During([&] {
        pointer.Move(QPoint(50, 70));
        c.end(view, Picture());
    });
    pointer.Press(QPoint(40, 60));
    EXPECT_EQ(seen, (std::vector<std::string>{"down", "dragged"}));
    if (c.controlRemains) {
        EXPECT_EQ(leftAfter, 30);
        EXPECT_EQ(topAfter, 50);
    }
    pointer.Release(QPoint(50, 70));
}

INSTANTIATE_TEST_SUITE_P(
    Ways, ControlDragEnds,
    ::testing::Values(EndCase{"TheControlIsRemoved", [](qt::WindowView*, ComponentRef c) { DestroyUnit(c); }, false},
                      EndCase{"TheWindowIsDeactivated",
                              [](qt::WindowView* view, ComponentRef) {
                                  QEvent deactivate(QEvent::WindowDeactivate);
                                  QCoreApplication::sendEvent(view, &deactivate);
                              },
                              true},
                      EndCase{"AMoveShowsTheButtonUp",
                              [](qt::WindowView* view, ComponentRef) {
                                  qt_handleMouseEvent(view->windowHandle(), QPointF(60, 80),
                                                      view->mapToGlobal(QPointF(60, 80)), Qt::NoButton, Qt::NoButton,
                                                      QEvent::MouseMove, {}, 900000);
                              },
                              true},
                      EndCase{"TheButtonIsFoundUp",
                              [](qt::WindowView*, ComponentRef) {
                                  // Released where no window of the program hears of it.
                                  qt_handleMouseEvent(nullptr, QPointF(), QPointF(-50, -50), Qt::NoButton,
                                                      Qt::LeftButton, QEvent::MouseButtonRelease, {}, 900000);
                              },
                              true}),
    [](const auto& info) { return std::string(info.param.name); });

// A close asked for during the drag ends it; the window closes once the handler is done.
TEST_F(ControlDragTest, ACloseRequestEndsTheDragAndClosesAfterTheHandler)
{
    qt::WindowView* view = Show(DragProbeWindow);
    ASSERT_TRUE(view);
    Pointer pointer(view->windowHandle());
    bool openAfterClose = false;
    During([&] {
        view->close();
        openAfterClose = IsWindowOpen(DragProbeWindow);
    });
    pointer.Press(QPoint(40, 60));
    EXPECT_TRUE(openAfterClose);
    EXPECT_EQ(seen, (std::vector<std::string>{"down", "dragged"}));
    EXPECT_FALSE(IsWindowOpen(DragProbeWindow));
}

TEST_F(ControlDragTest, WithoutTheButtonHeldNothingMoves)
{
    qt::WindowView* view = Show(DragProbeWindow);
    ASSERT_TRUE(view);
    ASSERT_FALSE(QGuiApplication::mouseButtons() & Qt::LeftButton);
    SendUnitMessage(Picture(), kMessageNcLeftButtonDown, kHitTestCaption, 0);
    EXPECT_EQ(ReadUnitInt(Picture(), PropertyLeft), 20);
    EXPECT_EQ(ReadUnitInt(Picture(), PropertyTop), 40);
}

// Measured: rounds of filling the banner and emptying it leave the window's widgets as
// they were, and its memory.
TEST_F(ControlDragTest, BannerRoundsLeaveTheViewsWidgetsAsTheyWere)
{
    using namespace testing_host;
    qt::WindowView* view = Show(SuperServiceModuleWindow);
    ASSERT_TRUE(view);
    const WindowClass& w = SuperServiceModuleWindow;
    auto widgets = [&] {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // The window's own, and every widget the program has.
        return std::make_pair(view->findChildren<QWidget*>(Qt::FindDirectChildrenOnly).size(),
                              QApplication::allWidgets().size());
    };
    auto residentKb = [] {
        std::ifstream statm("/proc/self/statm");
        long pages = 0, resident = 0;
        statm >> pages >> resident;
        return resident * 4;
    };
    auto round = [&] {
        Type(w, "编辑框EX_昵称", G("客服"));
        for (int n = 0; n < 19; ++n)
            Click(w, "按钮EX_添加");
        PickRadio(w, "单选框EX_链接");
        for (int m = 0; m < 29; ++m)
            Click(w, "按钮EX_添加");
        PickRadio(w, "单选框EX_风格2");
        for (int k = 0; k < 29; ++k)
            Click(w, "按钮EX_删除");
    };
    const auto atStart = widgets();
    const std::size_t controls = FindOpenWindow(w)->controls.size();
    round();
    EXPECT_EQ(widgets(), atStart);
    const long before = residentKb();
    for (int i = 1; i < 50; ++i) {
        round();
        EXPECT_EQ(widgets(), atStart);  // removed widgets go once the event loop runs
    }
    const long after = residentKb();
    EXPECT_EQ(FindOpenWindow(w)->controls.size(), controls);
    std::printf(
        "[ measured ] 50 banner rounds in the Qt view: %lld widgets (%lld in the program) before and "
        "after, resident %ld KiB -> %ld KiB\n",
        static_cast<long long>(atStart.first), static_cast<long long>(atStart.second), before, after);
    // Under AddressSanitizer freed memory waits in its quarantine, so the resident size
    // says nothing there; its leak check at exit stands in.
#if !defined(__SANITIZE_ADDRESS__)
    EXPECT_LT(after - before, 2048) << "resident memory grew";
#endif
}

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    platform::qt::SetUpApplication(app);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
