#include "platform/qt/browser_slot.h"

#include "platform/qt/browser_plugin.h"
#include "platform/qt/web_engine_trial.h"

#include <QLabel>
#include <QPointer>
#include <QSet>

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

bool BrowserSlot::waiting() const { return loadWaiting_ || (!browser_ && currentWidget() != note_); }

void BrowserSlot::navigate(const QUrl& url)
{
    if (browser_)
        load(url);
    else if (waiting())
        pending_ = url;  // the trial still runs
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
        load(std::exchange(pending_, QUrl()));
    if (!waiting())
        becameReady();
}

void BrowserSlot::load(const QUrl& url)
{
    BrowserProvider* provider = LoadBrowserProvider(nullptr);
    // Waiting before the call: the page may answer during it.
    loadWaiting_ = true;
    const QPointer<BrowserSlot> self(this);
    const bool loading = provider && provider->navigate(browser_, url, [self] {
        if (self)
            self->pageAnswered();
    });
    if (!loading)
        loadWaiting_ = false;
}

void BrowserSlot::pageAnswered()
{
    if (std::exchange(loadWaiting_, false))
        becameReady();
}

void BrowserSlot::showNote(const QString& why)
{
    pending_.clear();
    addWidget(note_);
    setCurrentWidget(note_);
    // The reason holds for the rest of the run: a later browser meeting it shows the
    // note without saying it again.
    static QSet<QString> said;
    if (!said.contains(why)) {
        said.insert(why);
        std::fprintf(stderr, "lanque-assistant: the embedded browser is not available: %s\n", why.toUtf8().constData());
        std::fflush(stderr);
    }
    becameReady();
}

void BrowserSlot::becameReady()
{
    if (ready_)
        ready_();
}

}  // namespace platform::qt
