/*
 * Checks the control model through a probe window defined in JSON: tags, nested placement on tab
 * pages, clamped writes, program writes against user edits, copies, deferred closing, URL and box
 * routing, drags and input boxes. The probe's handlers write into the global seen, which SetUp
 * clears before the window opens, so the window's "created" event is always the first entry. Tests
 * act through the TestHost helpers and read the model back, checking what the host recorded. Two
 * free tests at the end need no window: colour conversion and resource data addresses.
 */
#include "platform/controls.h"
#include "platform/host.h"
#include "platform/resources.h"
#include "platform/runtime.h"
#include "platform/system.h"
#include "tests/support/test_host.h"

using namespace platform;
using namespace testing_host;

namespace {

extern const WindowClass ProbeWindow;

// What the probe's handlers saw.
struct Seen {
    std::vector<std::string> events;
    ComponentRef eventComponent;
    bool windowOpenInsideHandler = false;
} seen;

// An empty control name binds the handler to the window's own events. The close button's handler
// records whether the window still reports open right after DestroyUnit.
std::vector<HandlerBinding> ProbeHandlers()
{
    return {
        {"", EventWindowCreated, [](const EventArgs&) { seen.events.push_back("created"); }},
        {"", EventWindowDestroying, [](const EventArgs&) { seen.events.push_back("destroying"); }},
        {"按钮EX1", EventClicked,
         [](const EventArgs&) {
             seen.events.push_back("clicked");
             seen.eventComponent = GetEventComponent();
         }},
        {"按钮EX_关闭", EventClicked,
         [](const EventArgs&) {
             DestroyUnit(ProbeWindow);
             seen.windowOpenInsideHandler = IsWindowOpen(ProbeWindow);
         }},
        {"编辑框EX1", EventContentChanged, [](const EventArgs&) { seen.events.push_back("changed"); }},
    };
}

const WindowClass ProbeWindow{"ProbeWindow", "test/probe.json", ProbeHandlers};

class ControlModelTest : public HostTest {
protected:
    void SetUp() override
    {
        HostTest::SetUp();
        seen = {};
        // Tag 7 is on the menu, 标签EX1 and the hidden 标签EX2, in that order, and 按钮EX1's tag is the
        // text "-3". 标签EX1 is on page 1 and 按钮EX1 on page 2 of 选择夹EX1.
        AddResource("test/probe.json", R"({
 "window": "ProbeWindow", "width": 300, "height": 200,
 "controls": [
  {"kind": "窗口EX", "name": "窗口EX1", "caption": "探针", "captionButtons": ["缩小", "关闭"]},
  {"kind": "菜单", "name": "菜单1", "caption": "项", "tag": 7},
  {"kind": "选择夹EX", "name": "选择夹EX1", "rect": [10, 40, 200, 100], "pages": ["一", "二"]},
  {"kind": "标签EX", "name": "标签EX1", "rect": [5, 6, 50, 20], "tag": 7, "container": "选择夹EX1", "page": 1},
  {"kind": "按钮EX", "name": "按钮EX1", "rect": [5, 6, 50, 20], "tag": "-3", "container": "选择夹EX1", "page": 2},
  {"kind": "标签EX", "name": "标签EX2", "rect": [0, 150, 50, 20], "tag": 7, "visible": false},
  {"kind": "按钮EX", "name": "按钮EX_关闭", "rect": [100, 150, 50, 20]},
  {"kind": "编辑框EX", "name": "编辑框EX1", "rect": [160, 150, 50, 20], "content": "起"}
 ]
})");
        Open(ProbeWindow);
    }
};

TEST_F(ControlModelTest, GetComponentByTagTakesTheFirstInControlOrderSkippingMenus)
{
    // 菜单1 comes first with tag 7 but is a menu, so 标签EX1 is found.
    EXPECT_EQ(GetComponentByTag(ProbeWindow, 7), Unit(ProbeWindow, "标签EX1"));
    EXPECT_EQ(GetComponentByTag(ProbeWindow, -3), Unit(ProbeWindow, "按钮EX1"));
    // A tag written at run time counts as stored text read as a number.
    WriteUnitProperty(Unit(ProbeWindow, "编辑框EX1"), PropertyTag, G("-12"));
    EXPECT_EQ(GetComponentByTag(ProbeWindow, -12), Unit(ProbeWindow, "编辑框EX1"));
    // A control without a tag reads as tag 0: the first untagged one, the skin.
    EXPECT_EQ(GetComponentByTag(ProbeWindow, 0), Unit(ProbeWindow, "窗口EX1"));
}

TEST_F(ControlModelTest, ContainedControlsReadWindowCoordinatesAndFollowTheirPage)
{
    // Container-relative places add the container's: 标签EX1 at (5, 6) inside 选择夹EX1 at (10, 40)
    // reads (15, 46).
    EXPECT_EQ(Int(ProbeWindow, "标签EX1", PropertyLeft), 15);
    EXPECT_EQ(Int(ProbeWindow, "标签EX1", PropertyTop), 46);
    EXPECT_TRUE(Shown(ProbeWindow, "标签EX1"));
    EXPECT_FALSE(Shown(ProbeWindow, "按钮EX1"));
    WriteUnitProperty(Unit(ProbeWindow, "选择夹EX1"), PropertyCurrentPage, 2);
    EXPECT_FALSE(Shown(ProbeWindow, "标签EX1"));
    EXPECT_TRUE(Shown(ProbeWindow, "按钮EX1"));
    EXPECT_TRUE(Shown(ProbeWindow, "按钮EX_关闭")) << "controls on the window ignore pages";
}

TEST_F(ControlModelTest, WritesClampPlaceAndSize)
{
    struct Case {
        PropertyIndex property;
        std::int64_t written, read;
    };
    // As written and read here, places and heights are clamped to ±32627, widths below 0 read 0,
    // and a value in range (top -5) is kept.
    const Case cases[] = {
        {PropertyLeft, -40000, -32627}, {PropertyLeft, 40000, 32627},   {PropertyTop, -5, -5},
        {PropertyWidth, -1, 0},         {PropertyHeight, 99999, 32627},
    };
    auto label = Unit(ProbeWindow, "标签EX1");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.written);
        WriteUnitProperty(label, c.property, c.written);
        EXPECT_EQ(ReadUnitInt(label, c.property), c.read);
    }
}

TEST_F(ControlModelTest, ProgramWritesRaiseNoEventUserEditsDo)
{
    auto box = Unit(ProbeWindow, "编辑框EX1");
    WriteUnitProperty(box, PropertyContent, G("程序"));
    EXPECT_EQ(seen.events, std::vector<std::string>{"created"});
    UserEditedContent(box, G("用户"));
    EXPECT_EQ(seen.events, (std::vector<std::string>{"created", "changed"}));
    EXPECT_EQ(ReadUnitText(box, PropertyContent), G("用户"));
}

TEST_F(ControlModelTest, CopiesComeFromTheStoredDefinitionAndShareTheSourcesHandlers)
{
    auto source = Unit(ProbeWindow, "按钮EX1");
    WriteUnitProperty(source, PropertyLeft, 200);
    WriteUnitProperty(source, PropertyTag, G("50"));
    auto copy = CopyComponent(source);
    EXPECT_NE(copy, source);
    // The copy is built from the definition stored in the JSON, so neither the later left of 200
    // nor the tag of 50 written to the source carries over.
    EXPECT_EQ(ReadUnitInt(copy, PropertyLeft), 15) << "the stored place, not the later one";
    EXPECT_EQ(ReadUnitText(copy, PropertyTag), "-3");
    // Directly after its source in control order.
    auto& w = *FindOpenWindow(ProbeWindow);
    auto pos = std::find_if(w.controls.begin(), w.controls.end(), [&](auto& c) { return c->id == source.component; });
    EXPECT_EQ((*(pos + 1))->id, copy.component);

    // The copy has no handler of its own name; the source's click handler runs and
    // GetEventComponent names the copy.
    FireEvent(copy, EventClicked);
    EXPECT_EQ(seen.events.back(), "clicked");
    EXPECT_EQ(seen.eventComponent, copy);

    DestroyUnit(copy);
    EXPECT_EQ(w.Find(copy.component), nullptr) << "a copy goes at once";
}

TEST_F(ControlModelTest, AWindowClosesAfterTheRunningHandlerReturns)
{
    // The handler saw the window still open after DestroyUnit, and it closed only once the handler
    // returned.
    Click(ProbeWindow, "按钮EX_关闭");
    EXPECT_TRUE(seen.windowOpenInsideHandler);
    EXPECT_FALSE(IsWindowOpen(ProbeWindow));
    EXPECT_EQ(seen.events.back(), "destroying");
    EXPECT_EQ(host.quitCount, 1) << "the last window ends the run";
}

TEST_F(ControlModelTest, CurrentItemOutsideTheListMeansNone)
{
    auto list = Unit(ProbeWindow, "编辑框EX1");  // any control: no items
    // 编辑框EX1 has no items, so any current item is outside the list and reads 0.
    WriteUnitProperty(list, PropertyCurrentItem, 3);
    EXPECT_EQ(ReadUnitInt(list, PropertyCurrentItem), 0);
}

TEST_F(ControlModelTest, OpenUrlOpensOnlyWebAddresses)
{
    for (const char* refused : {"", "file:///etc/passwd", "javascript:alert(1)", "smb://host/share", " http://a/",
                                "www.example.com", "http:/a"})
        OpenUrl(refused);
    EXPECT_TRUE(host.openedUrls.empty());
    OpenUrl("http://a/");
    OpenUrl("HTTPS://b/?q=1");
    EXPECT_EQ(host.openedUrls, (std::vector<TextValue>{"http://a/", "HTTPS://b/?q=1"}));
}

TEST_F(ControlModelTest, SystemBoxAndKitBoxAreRecordedApart)
{
    // The kit box's title is recorded as passed, with its space and colon.
    ShowMessageBox(G("甲"), StyleInformation, "");
    ShowKitMessageBox(G("乙"), StylePlain, G("提示 :"));
    ASSERT_EQ(host.boxes.size(), 2u);
    EXPECT_EQ(host.boxes[0].kind, MessageBoxKind::System);
    EXPECT_EQ(host.boxes[1].kind, MessageBoxKind::Kit);
    EXPECT_EQ(U(host.boxes[1].title), "提示 :");
}

// ---- Dragging controls, input boxes, acting on copies ----

// Only the control-drag message drags; the host moves the control through the model,
// whose writes clamp as always.
TEST_F(ControlModelTest, SendUnitMessageDragsOnlyOnTheControlDragMessage)
{
    const auto label = Unit(ProbeWindow, "标签EX2");
    // 标签EX2 starts at (0, 150). The first drag moves it to (5, 144); the second adds 40000 to its
    // top, which clamps to 32627.
    host.dragMoves = {{5, -6}, {0, 40000}};
    struct Ignored {
        const char* name;
        std::int64_t message, wParam;
    };
    // Only message 0xA1 with wParam 2 starts a drag, as these cases show; each other pair gives 0
    // and records nothing.
    for (const Ignored& c : {Ignored{"another message", 0x201, 2}, Ignored{"another hit-test code", 0xA1, 1}}) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(SendUnitMessage(label, c.message, c.wParam, 0), 0);
        EXPECT_TRUE(host.drags.empty());
    }
    // 标签EX2 is hidden, yet it is dragged: unlike the acting helpers, this path needs no shown
    // control.
    EXPECT_EQ(SendUnitMessage(label, 0xA1, 2, 0), 0);
    EXPECT_EQ(host.drags, std::vector<ComponentRef>{label});
    EXPECT_EQ(ReadUnitInt(label, PropertyLeft), 5);
    EXPECT_EQ(ReadUnitInt(label, PropertyTop), 144);
    SendUnitMessage(label, 0xA1, 2, 0);
    EXPECT_EQ(ReadUnitInt(label, PropertyTop), 32627);
    SendUnitMessage(label, 0xA1, 2, 0);  // no move scripted: the button goes up in place
    EXPECT_EQ(ReadUnitInt(label, PropertyLeft), 5);
    EXPECT_EQ(ReadUnitInt(label, PropertyTop), 32627);
    EXPECT_EQ(host.drags.size(), 3u);

    // A removed copy is not dragged.
    const auto copy = CopyComponent(label);
    DestroyUnit(copy);
    // The removed copy is not found, so nothing is recorded and the count stays at 3.
    SendUnitMessage(copy, 0xA1, 2, 0);
    EXPECT_EQ(host.drags.size(), 3u);
}

TEST_F(ControlModelTest, InputBoxesAreRecordedAndConfirmOnlyWithAnAnswer)
{
    // The first answer cancels, which returns false and leaves value untouched; the second
    // confirms and writes the answer into value.
    host.inputAnswers = {std::nullopt, G("新")};
    TextValue value = G("旧");
    // value is passed as both the initial text and the output, and the recorded initial shows the
    // old text was shown.
    EXPECT_FALSE(ShowInputBox(G("提示"), G("标题"), value, value));
    EXPECT_EQ(value, G("旧"));
    EXPECT_TRUE(ShowInputBox(G("提示2"), G("标题2"), G("初"), value));
    EXPECT_EQ(value, G("新"));
    ASSERT_EQ(host.inputs.size(), 2u);
    EXPECT_EQ(U(host.inputs[0].prompt), "提示");
    EXPECT_EQ(U(host.inputs[0].title), "标题");
    EXPECT_EQ(U(host.inputs[0].initial), "旧");
    EXPECT_EQ(U(host.inputs[1].initial), "初");
}

// Tagged finds what GetComponentByTag finds; the helpers by reference keep the gate of
// the others: a hidden, disabled or missing control takes no action.
TEST_F(ControlModelTest, ActingOnATaggedControlNeedsItShownAndEnabled)
{
    EXPECT_EQ(Tagged(ProbeWindow, 7), GetComponentByTag(ProbeWindow, 7));
    EXPECT_TRUE(Tagged(ProbeWindow, 99).IsNull());
    const auto copy = CopyComponent(Unit(ProbeWindow, "按钮EX_关闭"));
    WriteUnitProperty(copy, PropertyTag, G("40"));
    EXPECT_EQ(Tagged(ProbeWindow, 40), copy);

    EXPECT_TRUE(DoubleClick(copy));
    EXPECT_TRUE(LeftButtonDown(copy));
    // Disabling the copy closes the gate of both helpers, and 标签EX2 is refused because it is
    // hidden.
    WriteUnitProperty(copy, PropertyDisabled, 1);
    EXPECT_FALSE(DoubleClick(copy));
    EXPECT_FALSE(LeftButtonDown(copy));
    EXPECT_FALSE(DoubleClick(ProbeWindow, "标签EX2")) << "hidden";
    EXPECT_FALSE(LeftButtonDown(Tagged(ProbeWindow, 99)));
}

TEST(ArgbColourTest, ConvertsBgrColourWithAlpha)
{
    // The alpha goes into the top byte (50 is 0x32), and the red and blue bytes of the 0x00BBGGRR
    // value trade places: 0xFF8080 gives 0x328080FF.
    EXPECT_EQ(ArgbFromBgr(0xFF8080, 50), 0x328080FF);
    EXPECT_EQ(ArgbFromBgr(0x80A080, 30), 0x1E80A080);
    EXPECT_EQ(ArgbFromBgr(0x0000FF, 255), 0xFFFF0000);
}

}  // namespace

namespace {

TEST(ResourceDataAddressTest, EncodesTheResourceInBase64WithItsType)
{
    struct Case {
        const char* path;
        std::string data;
        std::string expected;
    };
    // The media type follows the file's extension (.jpg gives image/jpeg), and each group of three
    // bytes becomes four characters, with "=" padding for one or two left over; an empty resource
    // gives only the prefix.
    const Case cases[] = {
        {"test/one.png", "M", "data:image/png;base64,TQ=="},
        {"test/two.gif", "Ma", "data:image/gif;base64,TWE="},
        {"test/three.jpg", "Man", "data:image/jpeg;base64,TWFu"},
        {"test/high.ico", std::string("\xFF\xFE\x00\x01", 4), "data:image/x-icon;base64,//4AAQ=="},
        {"test/empty.png", "", "data:image/png;base64,"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        platform::AddResource(c.path, c.data);
        EXPECT_EQ(platform::ResourceDataAddress(c.path), c.expected);
    }
    // A path with no resource gives an empty text rather than an address.
    EXPECT_EQ(platform::ResourceDataAddress("test/none.png"), "");
}

}  // namespace
