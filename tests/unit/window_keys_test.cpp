// A window's own key-down event, and screen pixel reads through the host.
#include "platform/controls.h"
#include "platform/host.h"
#include "platform/resources.h"
#include "platform/system.h"
#include "tests/support/test_host.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

using namespace platform;
using namespace testing_host;

namespace {

// Declared before the handler lists so that the key handler can name KeyWindow in its DestroyUnit
// call; both windows are defined further down, once their handler functions exist.
extern const WindowClass KeyWindow;
extern const WindowClass QuietWindow;

struct Key {
    // One logged key-down: code and shift come from the event's a and b, and source from
    // GetEventComponent; the defaulted == lets a test compare whole logs at once.
    std::int64_t code, shift;
    ComponentRef source;
    friend bool operator==(const Key&, const Key&) = default;
};
// Shared by every handler in this file; SetUp clears it, so each test sees only its own events.
std::vector<Key> keys;

std::vector<HandlerBinding> KeyHandlers()
{
    // The binding with the empty name "" is the window's own key-down handler, as the first test
    // confirms through HasWindowHandler; the button's click handler does nothing, so every logged
    // entry comes from a key.
    return {
        {"", EventKeyDown,
         [](const EventArgs& a) {
             keys.push_back({a.a, a.b, GetEventComponent()});
             if (a.a == 27)
                 DestroyUnit(KeyWindow);  // Escape closes this window
         }},
        {"按钮EX1", EventClicked, [](const EventArgs&) {}},
    };
}

std::vector<HandlerBinding> QuietHandlers()
{
    // The quiet window's only handler logs {-1, -1}, so a key routed to its button would show up
    // in keys.
    return {{"按钮EX1", EventClicked, [](const EventArgs&) { keys.push_back({-1, -1, {}}); }}};
}

const WindowClass KeyWindow{"KeyWindow", "test/keys.json", KeyHandlers};
const WindowClass QuietWindow{"QuietWindow", "test/quiet.json", QuietHandlers};

class WindowKeysTest : public HostTest {
protected:
    void SetUp() override
    {
        HostTest::SetUp();
        keys.clear();
        AddResource("test/keys.json", R"({
 "window": "KeyWindow", "width": 200, "height": 100,
 "controls": [{"kind": "按钮EX", "name": "按钮EX1", "rect": [10, 10, 60, 20]}]
})");
        AddResource("test/quiet.json", R"({
 "window": "QuietWindow", "width": 200, "height": 100,
 "controls": [{"kind": "按钮EX", "name": "按钮EX1", "rect": [10, 10, 60, 20]}]
})");
        // Both windows stay open in every test, so the quiet-window test also shows that keys do
        // not reach the other window's handler.
        Open(KeyWindow);
        Open(QuietWindow);
    }
};

TEST_F(WindowKeysTest, AKeyRaisesTheWindowsOwnEventWithCodeAndShiftState)
{
    const WindowId id = FindOpenWindow(KeyWindow)->id;
    ASSERT_TRUE(KeyDown(KeyWindow, 32));
    ASSERT_TRUE(KeyDown(KeyWindow, 65, KeyStateShift | KeyStateCtrl));
    ASSERT_TRUE(KeyDown(KeyWindow, 65, KeyStateShift | KeyStateCtrl));  // held: repeated
    // Shift|Ctrl arrives as shift state 3, and the source is the window itself, component {id, 0};
    // the held key is logged again, not merged.
    EXPECT_EQ(keys, (std::vector<Key>{{32, 0, {id, 0}}, {65, 3, {id, 0}}, {65, 3, {id, 0}}}));
    EXPECT_TRUE(HasWindowHandler(id, EventKeyDown));
}

TEST_F(WindowKeysTest, AWindowWithoutAKeyHandlerIgnoresKeys)
{
    const WindowId id = FindOpenWindow(QuietWindow)->id;
    EXPECT_FALSE(HasWindowHandler(id, EventKeyDown));
    ASSERT_TRUE(KeyDown(QuietWindow, 32));
    EXPECT_TRUE(keys.empty()) << "neither its controls' handlers nor another window's";
}

TEST_F(WindowKeysTest, AKeyHandlerMayCloseItsWindowAndLaterKeysReachNothing)
{
    const WindowId id = FindOpenWindow(KeyWindow)->id;
    ASSERT_TRUE(KeyDown(KeyWindow, 27));
    EXPECT_FALSE(IsWindowOpen(KeyWindow));
    // Once code 27 has destroyed the window, neither a queued key nor a direct fire to its old id
    // runs a handler, so only the first entry remains.
    UserPressedKey(id, 32, 0);  // a key the window system still had queued
    FireWindowEvent(id, EventKeyDown, {32, 0});
    EXPECT_EQ(keys.size(), 1u);
    EXPECT_FALSE(HasWindowHandler(id, EventKeyDown));
}

TEST_F(WindowKeysTest, ScreenPixelsComeFromTheHostOrNotAtAll)
{
    EXPECT_EQ(GetScreenPixel(1, 2), std::nullopt) << "no screen to read";
    host.screen = [](std::int64_t x, std::int64_t y) -> std::optional<std::int64_t> {
        if (x < 0 || y < 0)
            return std::nullopt;
        // Packs x above y: 0x12 * 0x10000 + 0x3456 = 0x123456; negative coordinates read nothing.
        return x * 0x10000 + y;
    };
    EXPECT_EQ(GetScreenPixel(0x12, 0x3456), 0x123456);
    EXPECT_EQ(GetScreenPixel(-1, 5), std::nullopt);
    // Every call is recorded, including the one made before any screen was set and the one that
    // returned no pixel.
    EXPECT_EQ(host.pixelReads, (std::vector<std::pair<std::int64_t, std::int64_t>>{{1, 2}, {0x12, 0x3456}, {-1, 5}}));
}

}  // namespace
