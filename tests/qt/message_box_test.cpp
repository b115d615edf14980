// The system box and the kit's box on Qt's offscreen platform: each shows the buttons of
// its style in order, and Escape or the window's close ends it with the close answer
// where the style has one and does nothing where it has none.
#include "platform/host.h"
#include "platform/qt/qt_host.h"
#include "platform/qt/widgets.h"
#include "platform/runtime.h"
#include "platform/system.h"

#include <QApplication>
#include <QPoint>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

using namespace platform;

namespace {

// Escape, the window system's close, the kit box's caption close button.
enum class Ending { Escape, Close, CaptionButton };

struct BoxCase {
    const char* name;
    MessageBoxKind kind;
    int style;
    std::vector<std::pair<std::string, int>> buttons;  // UTF-8 caption and answer, in the kit box's order
    bool closable;
    int answer;  // Escape and then the close when they end the box, else its last button
};

void PrintTo(const BoxCase& c, std::ostream* os) { *os << c.name; }

const MessageBoxKind kSystem = MessageBoxKind::System;
const MessageBoxKind kKit = MessageBoxKind::Kit;

const BoxCase kCases[] = {
    {"SystemOk", kSystem, 0, {{"确定", 1}}, true, 1},
    {"SystemInformation", kSystem, 64, {{"确定", 1}}, true, 1},
    {"SystemOkCancel", kSystem, 1, {{"确定", 1}, {"取消", 2}}, true, 2},
    {"SystemAbortRetryIgnore", kSystem, 2, {{"中止", 3}, {"重试", 4}, {"忽略", 5}}, false, 5},
    {"SystemYesNoCancel", kSystem, 3, {{"是", 6}, {"否", 7}, {"取消", 2}}, true, 2},
    {"SystemYesNo", kSystem, 4 + 32, {{"是", 6}, {"否", 7}}, false, 7},
    {"SystemRetryCancel", kSystem, 5, {{"重试", 4}, {"取消", 2}}, true, 2},
    {"KitOk", kKit, 0, {{"确定", 1}}, true, 1},
    {"KitWarning", kKit, 48, {{"确定", 1}}, true, 1},
    {"KitOkCancel", kKit, 1, {{"确定", 1}, {"取消", 2}}, true, 2},
    {"KitInformationOkCancel", kKit, 1 + 64, {{"确定", 1}, {"取消", 2}}, true, 2},
    {"KitAbortRetryIgnore", kKit, 2, {{"中止", 3}, {"重试", 4}, {"忽略", 5}}, false, 5},
    {"KitYesNoCancel", kKit, 3, {{"是", 6}, {"否", 7}, {"取消", 2}}, true, 2},
    {"KitYesNo", kKit, 4, {{"是", 6}, {"否", 7}}, false, 7},
    {"KitRetryCancel", kKit, 5, {{"重试", 4}, {"取消", 2}}, true, 2},
};

// The answer buttons of a box, in the order they stand from left to right.
std::vector<QAbstractButton*> AnswerButtons(QWidget* box)
{
    std::vector<QAbstractButton*> out;
    if (auto* system = qobject_cast<QMessageBox*>(box)) {
        for (auto* b : system->buttons())
            out.push_back(b);
    } else {
        for (auto* b : box->findChildren<QPushButton*>())
            out.push_back(b);
    }
    std::ranges::sort(out, {}, [box](QAbstractButton* b) { return b->mapTo(box, QPoint(0, 0)).x(); });
    return out;
}

std::vector<std::string> Captions(const std::vector<QAbstractButton*>& buttons)
{
    std::vector<std::string> out;
    for (auto* b : buttons)
        out.push_back(b->text().toStdString());
    return out;
}

QAbstractButton* ButtonCaptioned(QWidget* box, const std::string& caption)
{
    for (auto* b : AnswerButtons(box))
        if (b->text().toStdString() == caption)
            return b;
    ADD_FAILURE() << "no button " << caption;
    return nullptr;
}

class QtMessageBoxes : public ::testing::TestWithParam<BoxCase> {
protected:
    void SetUp() override
    {
        ResetRuntimeForTests();
        RuntimeStartup(host_);
    }
    void TearDown() override
    {
        ResetRuntimeForTests();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Shows the case's box and, while it is up, runs `act` on it.
    int Show(const std::function<void(QWidget*)>& act)
    {
        QTimer::singleShot(0, [&] {
            QWidget* box = QApplication::activeModalWidget();
            if (!box) {
                ADD_FAILURE() << "no box up";
                return;
            }
            act(box);
        });
        const BoxCase& c = GetParam();
        return host_.MessageBox(c.kind, "x", c.style, "t");
    }

    qt::QtHost host_;
};

TEST_P(QtMessageBoxes, EveryButtonShowsItsCaptionAndGivesItsAnswer)
{
    const BoxCase& c = GetParam();
    std::vector<std::string> expected;
    for (const auto& [caption, answer] : c.buttons)
        expected.push_back(caption);
    for (const auto& [caption, answer] : c.buttons) {
        SCOPED_TRACE(caption);
        std::vector<std::string> shown;
        const int given = Show([&](QWidget* box) {
            shown = Captions(AnswerButtons(box));
            if (auto* b = ButtonCaptioned(box, caption))
                b->click();
        });
        if (c.kind == kKit) {
            EXPECT_EQ(shown, expected);
        } else {
            // The system box orders its buttons by the desktop's convention.
            std::ranges::sort(shown);
            auto sorted = expected;
            std::ranges::sort(sorted);
            EXPECT_EQ(shown, sorted);
        }
        EXPECT_EQ(given, answer);
    }
}

TEST_P(QtMessageBoxes, EndWithTheCloseAnswerOrWaitForAButton)
{
    const BoxCase& c = GetParam();
    std::vector<Ending> endings{Ending::Escape, Ending::Close};
    if (c.kind == kKit)
        endings.push_back(Ending::CaptionButton);
    for (Ending ending : endings) {
        SCOPED_TRACE(static_cast<int>(ending));
        bool endedWithoutAButton = false;
        const int answer = Show([&](QWidget* box) {
            switch (ending) {
            case Ending::Escape:
                QTest::keyClick(AnswerButtons(box).front(), Qt::Key_Escape);  // the focused button passes it on
                break;
            case Ending::Close: box->close(); break;
            case Ending::CaptionButton:
                // The kit's box shows its caption bar's close button only when it may close.
                for (auto* closeButton : box->findChildren<qt::CaptionButton*>())
                    closeButton->click();
                break;
            }
            endedWithoutAButton = !box->isVisible();
            if (box->isVisible())
                ButtonCaptioned(box, c.buttons.back().first)->click();
        });
        EXPECT_EQ(endedWithoutAButton, c.closable);
        EXPECT_EQ(answer, c.answer);
    }
}

INSTANTIATE_TEST_SUITE_P(Styles, QtMessageBoxes, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
