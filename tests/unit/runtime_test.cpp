/*
 * Checks that layout text parses into a window definition. Contained controls are placed in window
 * coordinates, tags are kept as text, captions are converted with G, and an optional window
 * position and colours given in either form are read. A malformed layout ends the process with
 * exit code 255.
 */
#include "platform/controls.h"
#include "platform/layout.h"
#include "platform/runtime.h"
#include "platform/system.h"
#include "tests/support/test_host.h"

using namespace platform;
using namespace testing_host;

namespace {

// A small window exercising the model: tags, pages, copies, destroys.
const char* kProbeLayout = R"({
 "window": "ProbeWindow", "width": 300, "height": 200,
 "controls": [
  {"kind": "窗口EX", "name": "窗口EX1", "caption": "探针", "captionButtons": ["缩小", "关闭"]},
  {"kind": "选择夹EX", "name": "选择夹EX1", "rect": [10, 40, 200, 100], "pages": ["一", "二"]},
  {"kind": "标签EX", "name": "标签EX1", "rect": [5, 6, 50, 20], "tag": 7, "container": "选择夹EX1", "page": 1},
  {"kind": "按钮EX", "name": "按钮EX1", "rect": [5, 6, 50, 20], "tag": "-3", "container": "选择夹EX1", "page": 2},
  {"kind": "标签EX", "name": "标签EX2", "rect": [0, 150, 50, 20], "tag": 7, "visible": false},
  {"kind": "菜单", "name": "菜单1", "caption": "项", "tag": 9}
 ]
})";

TEST(LayoutTest, PlacesContainedControlsInWindowCoordinates)
{
    auto def = ParseLayout(kProbeLayout, "probe");
    // 标签EX1 is at [5, 6] inside 选择夹EX1, which is at [10, 40]. Its window position is therefore 10
    // + 5 = 15 and 40 + 6 = 46, and the numeric tag 7 is stored as the text "7".
    ASSERT_EQ(def.controls.size(), 6u);
    EXPECT_EQ(def.controls[2].left, 15);
    EXPECT_EQ(def.controls[2].top, 46);
    EXPECT_EQ(def.controls[2].tag, "7");
    EXPECT_EQ(def.controls[0].caption, G("探针"));
}

TEST(LayoutTest, ReadsPositionColoursAndEditableCombos)
{
    auto def = ParseLayout(R"({
 "window": "W", "width": 10, "height": 10, "position": [50, 60],
 "controls": [
  {"kind": "颜色选择器", "name": "颜色选择器1", "color": "0x00FFFF00"},
  {"kind": "颜色选择器", "name": "颜色选择器2", "color": 255, "textColor": "0x000000FF"},
  {"kind": "组合框EX", "name": "组合框EX1", "editable": true, "editText": "零"}
 ]
})",
                           "probe");
    ASSERT_TRUE(def.position.has_value());
    EXPECT_EQ(*def.position, (std::pair<std::int64_t, std::int64_t>{50, 60}));
    // A colour may be a hex string or a plain number. "0x000000FF" and 255 both give 0xFF.
    EXPECT_EQ(def.controls[0].color, 0x00FFFF00);
    EXPECT_EQ(def.controls[1].color, 255);
    EXPECT_EQ(def.controls[1].textColor, 0xFF);
    EXPECT_TRUE(def.controls[2].editable);
    EXPECT_EQ(def.controls[2].editText, G("零"));
    // kProbeLayout has no "position" key, so the optional field stays empty.
    EXPECT_FALSE(ParseLayout(kProbeLayout, "probe").position.has_value()) << "no position: centred";
}

TEST(LayoutDeathTest, MalformedLayoutIsAFatalError)
{
    // An unknown kind ends the process with code 255. A "#"-style colour does the same, and stderr
    // must also match "bad colour".
    EXPECT_EXIT(ParseLayout("{\"controls\": [{\"kind\": \"不存在\", \"name\": \"x\"}]}", "bad"),
                ::testing::ExitedWithCode(255), "");
    EXPECT_EXIT(
        ParseLayout("{\"controls\": [{\"kind\": \"颜色选择器\", \"name\": \"x\", \"color\": \"#FF0000\"}]}", "bad"),
        ::testing::ExitedWithCode(255), "bad colour");
}

}  // namespace
