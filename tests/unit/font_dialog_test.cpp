// The font dialog control (通用对话框) and the label fonts the program sets field by field.
#include "platform/controls.h"
#include "platform/host.h"
#include "platform/resources.h"
#include "tests/support/test_host.h"

#include <optional>
#include <string>

using namespace platform;
using namespace testing_host;

namespace {

const WindowClass FontWindow{"FontWindow", "test/font.json", [] { return std::vector<HandlerBinding>{}; }};

// Fixture for the font tests: every test starts with this window open, holding one label and three
// font dialog controls, the first with face, size and colour stored, the second with nothing
// stored, the third with face, size and bold.
class FontDialogTest : public HostTest {
protected:
    void SetUp() override
    {
        HostTest::SetUp();
        // Registered before Open(FontWindow), whose window class names this same path as its
        // layout.
        AddResource("test/font.json", R"({
 "window": "FontWindow", "width": 300, "height": 200,
 "controls": [
  {"kind": "标签", "name": "标签1", "rect": [0, 0, 100, 30], "caption": "首页"},
  {"kind": "通用对话框", "name": "通用对话框1", "fontName": "宋体", "fontSize": 11, "color": "0x00FF00FF"},
  {"kind": "通用对话框", "name": "通用对话框2"},
  {"kind": "通用对话框", "name": "通用对话框3", "fontName": "Arial", "fontSize": 9, "fontBold": true}
 ]
})");
        Open(FontWindow);
    }

    // Every lookup in these tests goes through the one open font window by control name.
    static ComponentRef At(std::string_view name) { return Unit(FontWindow, name); }
    // What the dialog control holds now.
    static FontChoice Held(std::string_view dialog)
    {
        // Held gathers the four dialog properties in FontChoice order (face, size, bold, colour),
        // so a whole state compares with one EXPECT_EQ; bold becomes a bool by comparing with
        // zero.
        const auto d = At(dialog);
        return {ReadUnitText(d, PropertyDialogFontName), ReadUnitInt(d, PropertyDialogFontSize),
                ReadUnitInt(d, PropertyDialogBold) != 0, ReadUnitInt(d, PropertyDialogColor)};
    }
};

TEST_F(FontDialogTest, StartsWithTheFontItsLayoutStores)
{
    // The layout gives no bold flag, so bold starts as integer 0 while face, size and colour come
    // back as stored.
    EXPECT_EQ(Held("通用对话框1"), (FontChoice{G("宋体"), 11, false, 0x00FF00FF}));
    EXPECT_EQ(ReadUnitInt(At("通用对话框1"), PropertyDialogBold), 0);
    // Nothing stored: no face, no size, regular, black.
    EXPECT_EQ(Held("通用对话框2"), (FontChoice{"", 0, false, 0}));
    EXPECT_EQ(Held("通用对话框3"), (FontChoice{"Arial", 9, true, 0}));
}

TEST_F(FontDialogTest, ConfirmingWritesTheChoiceAndShowsItNextTime)
{
    // host.fontAnswers scripts the dialog: each OpenCommonDialog call takes the next answer, and a
    // FontChoice answers as a confirmed choice.
    host.fontAnswers.push_back(FontChoice{G("微软雅黑"), 14, true, 0x00332211});
    EXPECT_TRUE(OpenCommonDialog(At("通用对话框1")));
    EXPECT_EQ(Held("通用对话框1"), (FontChoice{G("微软雅黑"), 14, true, 0x00332211}));
    // A confirmed bold choice is stored as the integer 1.
    EXPECT_EQ(ReadUnitInt(At("通用对话框1"), PropertyDialogBold), 1);

    // The answer queue is empty now, so this opening counts as a cancel and returns false.
    EXPECT_FALSE(OpenCommonDialog(At("通用对话框1")));
    // host.fontDialogs records the font each opening showed: first the layout's font, then the
    // choice confirmed by the previous opening.
    ASSERT_EQ(host.fontDialogs.size(), 2u);
    EXPECT_EQ(host.fontDialogs[0], (FontChoice{G("宋体"), 11, false, 0x00FF00FF}));
    EXPECT_EQ(host.fontDialogs[1], (FontChoice{G("微软雅黑"), 14, true, 0x00332211}));
}

TEST_F(FontDialogTest, CancellingWritesNothing)
{
    // A nullopt answer scripts a cancel.
    host.fontAnswers.push_back(std::nullopt);
    EXPECT_FALSE(OpenCommonDialog(At("通用对话框1")));
    // No answer left: the user cancels as well.
    EXPECT_FALSE(OpenCommonDialog(At("通用对话框1")));
    EXPECT_EQ(Held("通用对话框1"), (FontChoice{G("宋体"), 11, false, 0x00FF00FF}));
    // Both cancelled openings are still recorded, even though neither wrote a property.
    EXPECT_EQ(host.fontDialogs.size(), 2u);
}

TEST_F(FontDialogTest, AChosenColourKeepsItsLow24Bits)
{
    // The top byte 0x7F is dropped on writing: 0x7F123456 is stored as 0x00123456.
    host.fontAnswers.push_back(FontChoice{"Arial", 9, false, 0x7F123456});
    EXPECT_TRUE(OpenCommonDialog(At("通用对话框2")));
    EXPECT_EQ(ReadUnitInt(At("通用对话框2"), PropertyDialogColor), 0x00123456);
}

// ---- Label fonts ----

TEST_F(FontDialogTest, LabelFontFieldsStartUnsetAndReadAsNothing)
{
    const auto label = At("标签1");
    // The label's font fields are optionals; none of them is set by a layout that stores no font.
    const auto& font = ControlOf(label).font;
    EXPECT_FALSE(font.bold.has_value());
    EXPECT_FALSE(font.points.has_value());
    EXPECT_FALSE(font.face.has_value());
    // Unset fields still read back, as 0 for bold and size and as empty text for the face.
    EXPECT_EQ(ReadUnitFontField(label, FontFieldBold), PropertyValue{std::int64_t{0}});
    EXPECT_EQ(ReadUnitFontField(label, FontFieldSize), PropertyValue{std::int64_t{0}});
    EXPECT_EQ(ReadUnitFontField(label, FontFieldName), PropertyValue{TextValue{}});
}

TEST_F(FontDialogTest, EachFieldIsWrittenAloneAndKeptAsWritten)
{
    const auto label = At("标签1");
    // A negative size is kept exactly, and writing one field leaves the other two unset.
    WriteUnitFontField(label, FontFieldSize, std::int64_t{-12});
    EXPECT_EQ(ControlOf(label).font.points, std::optional<std::int64_t>{-12});
    EXPECT_FALSE(ControlOf(label).font.face.has_value());
    EXPECT_FALSE(ControlOf(label).font.bold.has_value());

    struct Case {
        const char* name;
        FontField field;
        PropertyValue written;
        PropertyValue read;
    };
    // Each case writes then reads back: sizes are kept unchanged, 0 included; a size given as text
    // reads as a number; any non-zero bold reads as 1; faces keep their text, empty included.
    const Case cases[] = {
        {"size 0", FontFieldSize, std::int64_t{0}, std::int64_t{0}},
        {"size 99999", FontFieldSize, std::int64_t{99999}, std::int64_t{99999}},
        {"size as text", FontFieldSize, TextValue{"14"}, std::int64_t{14}},
        {"bold 1", FontFieldBold, std::int64_t{1}, std::int64_t{1}},
        {"bold any non-zero", FontFieldBold, std::int64_t{7}, std::int64_t{1}},
        {"regular", FontFieldBold, std::int64_t{0}, std::int64_t{0}},
        {"Chinese face", FontFieldName, G("黑体"), G("黑体")},
        {"empty face", FontFieldName, TextValue{}, TextValue{}},
    };
    // The cases run in order on the same label, so each read shows only the most recent write to
    // that field.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WriteUnitFontField(label, c.field, c.written);
        EXPECT_EQ(ReadUnitFontField(label, c.field), c.read);
    }
    // The caption is no part of the font.
    EXPECT_EQ(U(ReadUnitText(label, PropertyCaption)), "首页");
}

TEST_F(FontDialogTest, ACopiedLabelStartsWithTheSkinsFont)
{
    const auto label = At("标签1");
    // A face is set on the original first, so the check below shows it is not carried into the
    // copy.
    WriteUnitFontField(label, FontFieldName, G("黑体"));
    const auto copy = CopyComponent(label);
    EXPECT_FALSE(ControlOf(copy).font.face.has_value());
}

}  // namespace
