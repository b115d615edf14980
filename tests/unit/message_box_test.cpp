// Message boxes: the buttons, icon and close answer of each style, and the test host's
// scripted answers, which only a button of the box may give.
#include "platform/host.h"
#include "platform/system.h"
#include "tests/support/test_host.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

using namespace platform;
using namespace testing_host;

namespace {

// One row per style value: the expected icon, the buttons in order, each as a UTF-8 caption with
// the answer it gives, and the answer for closing the box. In the table, a closeAnswer of 0
// appears only on rows whose buttons include neither Ok nor Cancel.
struct LookCase {
    const char* name;
    int style;
    MessageBoxIcon icon;
    std::vector<std::pair<const char*, int>> buttons;  // UTF-8 caption, answer
    int closeAnswer;
};

// Makes gtest print a case by its name in failure messages, instead of dumping the struct's bytes.
void PrintTo(const LookCase& c, std::ostream* os) { *os << c.name; }

const MessageBoxIcon kNone = MessageBoxIcon::None;

// Values 0-5 pick the buttons, and 6 and 7 fall back to a single Ok. 16, 32, 48 and 64 pick the
// icon and are added to the button value. Two icon values added together, as in 16 + 64, give no
// icon, and the high bit in 0x1000 + 64 + 1 changes nothing.
const LookCase kLooks[] = {
    {"Ok", 0, kNone, {{"确定", 1}}, 1},
    {"OkCancel", 1, kNone, {{"确定", 1}, {"取消", 2}}, 2},
    {"AbortRetryIgnore", 2, kNone, {{"中止", 3}, {"重试", 4}, {"忽略", 5}}, 0},
    {"YesNoCancel", 3, kNone, {{"是", 6}, {"否", 7}, {"取消", 2}}, 2},
    {"YesNo", 4, kNone, {{"是", 6}, {"否", 7}}, 0},
    {"RetryCancel", 5, kNone, {{"重试", 4}, {"取消", 2}}, 2},
    {"UnknownButtonsSix", 6, kNone, {{"确定", 1}}, 1},
    {"UnknownButtonsSeven", 7, kNone, {{"确定", 1}}, 1},
    {"Error", 16, MessageBoxIcon::Error, {{"确定", 1}}, 1},
    {"QuestionYesNo", 32 + 4, MessageBoxIcon::Question, {{"是", 6}, {"否", 7}}, 0},
    {"Warning", 48, MessageBoxIcon::Warning, {{"确定", 1}}, 1},
    {"Information", 64, MessageBoxIcon::Information, {{"确定", 1}}, 1},
    {"InformationOkCancel", 1 + 64, MessageBoxIcon::Information, {{"确定", 1}, {"取消", 2}}, 2},
    {"WarningYesNoCancel", 3 + 48, MessageBoxIcon::Warning, {{"是", 6}, {"否", 7}, {"取消", 2}}, 2},
    {"TwoIconBitsNoIcon", 16 + 64, kNone, {{"确定", 1}}, 1},
    {"HigherBitsIgnored", 0x1000 + 64 + 1, MessageBoxIcon::Information, {{"确定", 1}, {"取消", 2}}, 2},
};

class MessageBoxLooks : public ::testing::TestWithParam<LookCase> {};

TEST_P(MessageBoxLooks, FollowTheStyle)
{
    const LookCase& c = GetParam();
    // The table holds UTF-8 captions, and each one goes through G so it can be compared with the
    // captions in the look that MessageBoxLookOf returns.
    MessageBoxLook expected{c.icon, {}, c.closeAnswer};
    for (const auto& [caption, answer] : c.buttons)
        expected.buttons.push_back({G(caption), answer});
    EXPECT_EQ(MessageBoxLookOf(c.style), expected);
}

// The name generator names each instantiated test after its row, e.g.
// Styles/MessageBoxLooks.FollowTheStyle/YesNo.
INSTANTIATE_TEST_SUITE_P(Styles, MessageBoxLooks, ::testing::ValuesIn(kLooks),
                         [](const auto& info) { return std::string(info.param.name); });

class ScriptedBoxAnswers : public HostTest {};

TEST_F(ScriptedBoxAnswers, AreConsumedOneABoxThenTheDefaultButtonAnswers)
{
    // ShowKitMessageBox and ShowMessageBox draw from the same list, one answer per box. The
    // YesNoCancel box (3 + 32) takes No, and the OkCancel box takes Cancel. Once the list is
    // empty, each box returns its first button: Yes for style 4, Abort for 2 and Ok for 64. All
    // five boxes are recorded in host.boxes.
    host.boxAnswers = {AnswerNo, AnswerCancel};
    EXPECT_EQ(ShowKitMessageBox(G("保存吗？"), 3 + 32, G("提示 :")), AnswerNo);
    EXPECT_EQ(ShowMessageBox(G("继续吗？"), 1), AnswerCancel);
    EXPECT_EQ(ShowMessageBox(G("再试吗？"), 4), AnswerYes) << "nothing scripted: the first button";
    EXPECT_EQ(ShowKitMessageBox(G("出错了"), 2, G("告警 :")), AnswerAbort);
    EXPECT_EQ(ShowKitMessageBox(G("完成"), 64, G("提示 :")), AnswerOk);
    EXPECT_EQ(host.boxes.size(), 5u);
}

TEST_F(ScriptedBoxAnswers, AnAnswerTheBoxDoesNotOfferFailsTheTest)
{
    // An answer the box does not offer is still taken from the list. Yes (6) given to the Ok-only
    // style 64 raises a nonfatal failure, and the box returns its default Ok. Ok (1) given to the
    // YesNo style 4 then fails the same way and returns Yes, which leaves the list empty.
    host.boxAnswers = {AnswerYes, AnswerOk};
    int answer = 0;
    EXPECT_NONFATAL_FAILURE(answer = ShowKitMessageBox(G("已完成"), 64, G("提示 :")),
                            "the box \"已完成\" (style 64) has no button answering 6");
    EXPECT_EQ(answer, AnswerOk) << "the box's default instead";
    EXPECT_NONFATAL_FAILURE(answer = ShowMessageBox(G("是否继续？"), 4),
                            "the box \"是否继续？\" (style 4) has no button answering 1");
    EXPECT_EQ(answer, AnswerYes);
    EXPECT_TRUE(host.boxAnswers.empty());
}

}  // namespace
