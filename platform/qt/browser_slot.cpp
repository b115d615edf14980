#include "platform/qt/browser_slot.h"

#include "platform/qt/browser_plugin.h"
#include "platform/qt/web_engine_trial.h"

#include <QLabel>

#include <cstdio>
#include <utility>

namespace platform::qt {

BrowserSlot::BrowserSlot(QWidget* parent)
    : QStackedWidget(parent), note_(new QLabel(QString::fromUtf8("网页浏览组件未能载入，这里无法显示网页。"), this))
{
    // The note when no page can show: in place of a browser that cannot be made, or,
    // held by the browser, while its page process is gone.
    note_->setObjectName(QStringLiteral("lqBrowserMissing"));
    note_->setAlignment(Qt::AlignCenter);
    note_->setWordWrap(true);
    note_->hide();
    addWidget(new QWidget(this));  // empty while the engine is tried

    // The web engine comes with the first browser control, from the plugin.
    QString why;
    BrowserProvider* provider = LoadBrowserProvider(&why);
    if (!provider) {
        showNote(why);
        return;
    }
    provider->prepareWindow(this);
    WhenWebEngineTried(this, [this](const QString& failure) { tried(failure); });
}

void BrowserSlot::navigate(const QUrl& url)
{
    if (browser_) {
        if (BrowserProvider* provider = LoadBrowserProvider(nullptr))
            provider->navigate(browser_, url);
    } else if (currentWidget() != note_) {
        pending_ = url;  // the trial still runs
    }
}

void BrowserSlot::tried(const QString& failure)
{
    if (!failure.isEmpty()) {
        showNote(failure);
        return;
    }
    BrowserProvider* provider = LoadBrowserProvider(nullptr);
    browser_ = provider ? provider->createBrowser(this, note_) : nullptr;
    if (!browser_) {
        showNote(QStringLiteral("the browser plugin made no browser"));
        return;
    }
    browser_->setObjectName(QStringLiteral("lqBrowser"));
    addWidget(browser_);
    setCurrentWidget(browser_);
    if (!pending_.isEmpty())
        provider->navigate(browser_, std::exchange(pending_, QUrl()));
}

void BrowserSlot::showNote(const QString& why)
{
    pending_.clear();
    addWidget(note_);
    setCurrentWidget(note_);
    std::fprintf(stderr, "lanque-assistant: the embedded browser is not available: %s\n", why.toUtf8().constData());
    std::fflush(stderr);
}

}  // namespace platform::qt
