// Placeholder fills. Expectations are worked out by hand from the template bytes.
#include "platform/fill.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace platform {
namespace {

// GBK bytes: 宽度 BF ED B6 C8, 高度 B8 DF B6 C8, 宽 BF ED, 度 B6 C8, 中文 D6 D0 CE C4.
const std::string kWidth = "\xBF\xED\xB6\xC8";
const std::string kHeight = "\xB8\xDF\xB6\xC8";
const std::string kKuan = "\xBF\xED";
const std::string kDu = "\xB6\xC8";
const std::string kChinese = "\xD6\xD0\xCE\xC4";

struct Step {
    std::string word;
    std::string value;
    std::int64_t start;
    std::optional<std::int64_t> count;  // none: the word's length
    std::int64_t expectedPosition;
};

struct FillCase {
    const char* name;
    std::string text;
    std::vector<Step> steps;
    std::string expected;
};

std::string CaseName(const testing::TestParamInfo<FillCase>& info) { return info.param.name; }

std::string RunFills(const FillCase& c)
{
    TemplateFill fill(c.text);
    for (std::size_t i = 0; i < c.steps.size(); ++i) {
        const Step& s = c.steps[i];
        SCOPED_TRACE("fill " + std::to_string(i + 1));
        const std::int64_t position =
            s.count ? fill.Fill(s.word, s.value, s.start, *s.count) : fill.Fill(s.word, s.value, s.start);
        EXPECT_EQ(position, s.expectedPosition);
    }
    return fill.Text();
}

// The same steps as bare FindText/ReplaceTextAt calls.
std::string RunPlain(const FillCase& c)
{
    std::string text = c.text;
    for (std::size_t i = 0; i < c.steps.size(); ++i) {
        const Step& s = c.steps[i];
        SCOPED_TRACE("plain " + std::to_string(i + 1));
        const std::int64_t position = FindText(text, s.word, s.start);
        EXPECT_EQ(position, s.expectedPosition);
        text = ReplaceTextAt(text, position, s.count.value_or(static_cast<std::int64_t>(s.word.size())), s.value);
    }
    return text;
}

// ---- Values without placeholder words: byte-identical to the plain sequence ----

class PlainSequenceTest : public testing::TestWithParam<FillCase> {};

TEST_P(PlainSequenceTest, MatchesFindAndReplace)
{
    const FillCase& c = GetParam();
    EXPECT_EQ(RunFills(c), c.expected);
    EXPECT_EQ(RunPlain(c), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PlainSequenceTest,
    testing::Values(
        // "<a>宽度<b>高度<c>宽度": <a> 1-3, 宽度 4-7, <b> 8-10, 高度 11-14, <c> 15-17, 宽度 18-21.
        FillCase{"StartPositionsAfterEarlierFills",
                 "<a>" + kWidth + "<b>" + kHeight + "<c>" + kWidth,
                 {
                     {kWidth, "100", 8, std::nullopt, 18},  // the second 宽度; text now 20 bytes
                     {"<b>", "B!", 4, std::nullopt, 8},     // "<a>宽度B!高度<c>100"
                     {kWidth, "20", 1, std::nullopt, 4},    // "<a>20B!高度<c>100"
                     {kHeight, "x", 5, std::nullopt, 8},    // 高度 now at 8
                     {"<c>", "", 9, std::nullopt, 9},       // "<a>20B!x100"
                 },
                 "<a>20B!x100"},
        // "W:宽度;H:高度;W2:宽度;": 宽度 3-6, 高度 10-13, 宽度 18-21.
        FillCase{"ChineseValuesAndStartInsideCharacter",
                 "W:" + kWidth + ";H:" + kHeight + ";W2:" + kWidth + ";",
                 {
                     {kWidth, kChinese, 10, std::nullopt, 18},  // same length: "W:宽度;H:高度;W2:中文;"
                     {kHeight, "5", 1, std::nullopt, 10},       // "W:宽度;H:5;W2:中文;"
                     // From byte 4, the tail of 宽, the pairs are ED B6 and C8 ';':
                     // 宽度 is not seen, so the first 4 bytes "W:宽" are replaced.
                     {kWidth, "7", 4, std::nullopt, -1},
                     {";", "|", 4, std::nullopt, 4},  // "7度;H:5;W2:中文;": ';' at 4
                 },
                 "7" + kDu + "|H:5;W2:" + kChinese + ";"},
        FillCase{"CountZeroInsertsBeforeWord",
                 "<td>" + kWidth + "</td>",
                 {
                     {kWidth, "100", 1, 0, 5},            // "<td>100宽度</td>"
                     {kWidth, "px", 1, std::nullopt, 8},  // 宽度 moved to 8
                 },
                 "<td>100px</td>"},
        FillCase{
            "NotFoundReplacesFirstWordLength", "abc" + kWidth, {{"<x>", "ZZ", 1, std::nullopt, -1}}, "ZZ" + kWidth},
        FillCase{"NotFoundWithCountZeroInsertsAtFront", "abc" + kWidth, {{"<x>", "ZZ", 1, 0, -1}}, "ZZabc" + kWidth},
        FillCase{"OnlyOccurrenceBeforeStart", "abc", {{"a", "Q", 2, std::nullopt, -1}}, "Qbc"},
        FillCase{"StartPastEndNotFound", "abc", {{"c", "Q", 4, std::nullopt, -1}}, "Qbc"},
        FillCase{"WordLongerThanText", "ab", {{"<xyz>", "Q", 1, std::nullopt, -1}}, "Q"},
        FillCase{"EmptyTemplate", "", {{"<x>", "Q", 1, std::nullopt, -1}}, "Q"},
        // "<w><w>" -> "abcd<w>" (value at 1-4); a missing word's 3-byte replacement at 1
        // leaves "Zd<w>" with the value cut down to "Zd" (1-2), so the "<w>" at 3 is free.
        FillCase{"ReplacementClipsValue",
                 "<w><w>",
                 {{"<w>", "abcd", 1, std::nullopt, 1}, {"<n>", "Z", 1, 3, -1}, {"<w>", "!", 1, std::nullopt, 3}},
                 "Zd!"},
        FillCase{"EmptyWordInsertsAtOne", "abc", {{"", "X", 2, std::nullopt, 1}}, "Xabc"}),
    CaseName);

// ---- Values that hold placeholder words: the inserted bytes are never searched ----

struct MendCase {
    FillCase fill;
    std::string plainResult;  // what the bare sequence makes of it
};

class InsertedValueTest : public testing::TestWithParam<MendCase> {};

TEST_P(InsertedValueTest, SkipsInsertedValues)
{
    const MendCase& c = GetParam();
    EXPECT_EQ(RunFills(c.fill), c.fill.expected);

    // The bare sequence goes wrong on exactly these steps (positions differ too).
    std::string plain = c.fill.text;
    for (const Step& s : c.fill.steps)
        plain = ReplaceTextAt(plain, FindText(plain, s.word, s.start),
                              s.count.value_or(static_cast<std::int64_t>(s.word.size())), s.value);
    EXPECT_EQ(plain, c.plainResult);
    EXPECT_NE(plain, c.fill.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, InsertedValueTest,
    testing::Values(
        // "w=宽度;h=宽度;" -> "w=宽度100;h=宽度;": value at 3-9, the template's 宽度 at 13-16.
        MendCase{{"ValueHoldsWord",
                  "w=" + kWidth + ";h=" + kWidth + ";",
                  {{kWidth, kWidth + "100", 1, std::nullopt, 3}, {kWidth, "200", 1, std::nullopt, 13}},
                  "w=" + kWidth + "100;h=200;"},
                 "w=200100;h=" + kWidth + ";"},
        MendCase{{"StartInsideValue",
                  "w=" + kWidth + ";h=" + kWidth + ";",
                  {{kWidth, kWidth + "100", 1, std::nullopt, 3}, {kWidth, "200", 3, std::nullopt, 13}},
                  "w=" + kWidth + "100;h=200;"},
                 "w=200100;h=" + kWidth + ";"},
        // Inserting the word itself before the word: "<td>宽度宽度</td>", value at 5-8.
        MendCase{{"CountZeroValueHoldsWord",
                  "<td>" + kWidth + "</td>",
                  {{kWidth, kWidth, 1, 0, 5}, {kWidth, "Z", 1, std::nullopt, 9}},
                  "<td>" + kWidth + "Z</td>"},
                 "<td>Z" + kWidth + "</td>"},
        // "<a><b>宽度" -> "<a>宽度宽度" (value at 4-7) -> "宽度宽度": the value moves to 1-4.
        MendCase{
            {"ValueMovesWhenEarlierTextShrinks",
             "<a><b>" + kWidth,
             {{"<b>", kWidth, 1, std::nullopt, 4}, {"<a>", "", 1, std::nullopt, 1}, {kWidth, "W", 1, std::nullopt, 5}},
             kWidth + "W"},
            "W" + kWidth},
        // "<a>宽度宽度" -> "xxxxx宽度宽度": the value moves to 6-9, the template's 宽度 to 10-13.
        MendCase{{"ValueMovesWhenEarlierTextGrows",
                  "<a><b>" + kWidth,
                  {{"<b>", kWidth, 1, std::nullopt, 4},
                   {"<a>", "xxxxx", 1, std::nullopt, 1},
                   {kWidth, "W", 1, std::nullopt, 10}},
                  "xxxxx" + kWidth + "W"},
                 "xxxxxW" + kWidth},
        // "<v>度 宽度" -> "X宽度 宽度": the value "X宽" ends with half the word, and the
        // match at 2 straddles the value's end; the template's own 宽度 at 7 is filled.
        MendCase{{"MatchStraddlingValueEnd",
                  "<v>" + kDu + " " + kWidth,
                  {{"<v>", "X" + kKuan, 1, std::nullopt, 1}, {kWidth, "1", 1, std::nullopt, 7}},
                  "X" + kWidth + " 1"},
                 "X1 " + kWidth}),
    [](const testing::TestParamInfo<MendCase>& info) { return std::string(info.param.fill.name); });

// ---- Finding without filling, and copies that keep what was inserted ----

TEST(TemplateFillFind, SkipsInsertedValuesAndChangesNothing)
{
    // "<s><s>" with "<s>" inserted before the first slot: "<s><s><s>", value at 1-3.
    TemplateFill fill("<s><s>");
    EXPECT_EQ(fill.Fill("<s>", "<s>", 1, 0), 1);
    EXPECT_EQ(fill.Find("<s>"), 4) << "the first slot behind the inserted value";
    EXPECT_EQ(fill.Find("<s>", 5), 7);
    EXPECT_EQ(fill.Find("<s>", 8), -1);
    EXPECT_EQ(fill.Find("<x>"), -1);
    EXPECT_EQ(fill.Text(), "<s><s><s>");
}

TEST(TemplateFillFind, ACopyKeepsTheValuesItsOriginalInserted)
{
    // "a=<v>;b=<w>" -> "a=<w>;b=<w>" (value at 3-5): a copy fills the template's own <w>.
    TemplateFill base("a=<v>;b=<w>");
    base.Fill("<v>", "<w>");
    TemplateFill copy = base;
    EXPECT_EQ(copy.Fill("<w>", "2"), 9);
    EXPECT_EQ(copy.Text(), "a=<w>;b=2");
    EXPECT_EQ(base.Text(), "a=<w>;b=<w>") << "the original stays unfilled";
    EXPECT_EQ(base.Find("<w>"), 9);
}

}  // namespace
}  // namespace platform
