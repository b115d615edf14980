// The Qt view on Qt's offscreen platform: a long text the program writes into an edit
// box shows from its start, while the box the user types in keeps its cursor; a
// one-line label's text fits it.
#include "generators/carousel_window.h"
#include "platform/controls.h"
#include "platform/layout.h"
#include "platform/model.h"
#include "platform/qt/qt_host.h"
#include "platform/qt/qt_text.h"
#include "platform/qt/window_view.h"
#include "platform/resources.h"
#include "platform/runtime.h"
#include "shell/globals.h"
#include "tests/qt/qt_host_fixture.h"

#include <QApplication>
#include <QFontMetrics>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace platform;

namespace {

std::vector<HandlerBinding> EditProbeHandlers() { return {}; }

const WindowClass EditProbeWindow{"EditProbeWindow", "test/edit_probe.json", EditProbeHandlers};

class WindowViewTest : public QtHostTest {
protected:
    void SetUp() override
    {
        QtHostTest::SetUp();
        AddResource("test/edit_probe.json", R"({
 "window": "EditProbeWindow", "width": 300, "height": 100,
 "controls": [
  {"kind": "编辑框EX", "name": "编辑框EX1", "rect": [10, 10, 100, 24]},
  {"kind": "编辑框EX", "name": "编辑框EX2", "rect": [10, 50, 100, 24]}
 ]
})");
    }
    QLineEdit* Edit(qt::WindowView* view, const char* name)
    {
        return qobject_cast<QLineEdit*>(view->widgetOf(Unit(EditProbeWindow, name).component));
    }
};

TEST_F(WindowViewTest, AProgramWrittenTextShowsFromItsStartUnlessTheUserIsTyping)
{
    LoadWindow(EditProbeWindow);
    qt::WindowView* view = host_.ViewOf(FindOpenWindow(EditProbeWindow)->id);
    ASSERT_TRUE(view);
    view->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(view));
    QLineEdit* idle = Edit(view, "编辑框EX1");
    QLineEdit* typing = Edit(view, "编辑框EX2");
    ASSERT_TRUE(idle && typing);
    typing->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return typing->hasFocus(); }));

    const std::string address = "data:image/png;base64," + std::string(400, 'A');
    WriteUnitProperty(Unit(EditProbeWindow, "编辑框EX1"), PropertyContent, address);
    WriteUnitProperty(Unit(EditProbeWindow, "编辑框EX2"), PropertyContent, address);

    EXPECT_EQ(idle->text().toStdString(), address);
    EXPECT_EQ(idle->cursorPosition(), 0);
    EXPECT_EQ(typing->cursorPosition(), static_cast<int>(address.size()));
}

// The carousel's hint is one line: its whole text fits the label's width in the
// program's font, or its end wraps to a second line.
TEST_F(WindowViewTest, TheCarouselHintFitsItsOneLineLabel)
{
    for (const ControlDefinition& c : LayoutOf(CarouselWindow).controls) {
        if (c.name != "标签EX_提示")
            continue;
        const QFontMetrics metrics(QApplication::font());
        EXPECT_LE(metrics.horizontalAdvance(qt::ToQ(c.caption)), c.width);
        return;
    }
    FAIL() << "the carousel has no hint label";
}

}  // namespace
