// The browser plugin: Qt WebEngine views on one off-the-record profile.
//
// The engine starts when the first browser is made. Loaded after the application
// object exists, the engine must be initialised explicitly first, or the first view
// crashes; as root, Chromium refuses to start with its sandbox, which then is turned
// off, with a line on the error output saying so. Before that, the plugin checks that
// the engine finds its helper process and resources: without them the engine ends the
// whole process, so the plugin makes no browser instead.
#include "platform/qt/browser/web_engine_check.h"
#include "platform/qt/browser_plugin.h"

#include <QCoreApplication>
#include <QList>
#include <QPointer>
#include <QUrl>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineView>
#include <QtWebEngineQuick/qtwebenginequickglobal.h>

#include <array>
#include <cstdio>
#include <optional>

#include <unistd.h>

namespace {

bool IsWebAddress(const QUrl& url)
{
    const QString scheme = url.scheme();
    return url.isValid() && (scheme == QStringLiteral("http") || scheme == QStringLiteral("https"));
}

// A page that goes only to web addresses and answers the page's own dialogs itself:
// the program visits pages unattended, so no box may wait for the user. Each kind of
// dialog is noted on the error output once per page.
class ProgramPage : public QWebEnginePage {
    Q_OBJECT
public:
    ProgramPage(QWebEngineProfile* profile, QObject* parent) : QWebEnginePage(profile, parent)
    {
        connect(this, &QWebEnginePage::loadStarted, this, [this] { noted_ = {}; });
    }

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType, bool) override { return IsWebAddress(url); }

    void javaScriptAlert(const QUrl& origin, const QString&) override
    {
        noteOnce(kAlert, "alert acknowledged", origin);
    }
    bool javaScriptConfirm(const QUrl& origin, const QString&) override
    {
        noteOnce(kConfirm, "confirmation answered Cancel", origin);
        return false;
    }
    bool javaScriptPrompt(const QUrl& origin, const QString&, const QString&, QString*) override
    {
        noteOnce(kPrompt, "prompt cancelled", origin);
        return false;
    }
    // Pages' console output is theirs, not the program's.
    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel, const QString&, int, const QString&) override {}

private:
    enum Dialog { kAlert, kConfirm, kPrompt };

    void noteOnce(Dialog dialog, const char* what, const QUrl& origin)
    {
        if (noted_[dialog])
            return;
        noted_[dialog] = true;
        std::fprintf(stderr, "lanque-assistant: browser: page %s: %s without a box\n",
                     origin.toDisplayString().toUtf8().constData(), what);
        std::fflush(stderr);
    }

    std::array<bool, 3> noted_{};
};

// The views made so far, and the profile their pages use. The profile must outlive
// every page on it, so at the end of the run the views left go first.
QList<QPointer<QWebEngineView>>& Views()
{
    static QList<QPointer<QWebEngineView>> views;
    return views;
}

QWebEngineProfile*& Profile()
{
    static QWebEngineProfile* profile = nullptr;
    return profile;
}

void ReleaseEngine()
{
    for (const auto& view : Views())
        delete view.data();
    Views().clear();
    delete Profile();
    Profile() = nullptr;
}

QWebEngineProfile* Engine()
{
    if (Profile())
        return Profile();
    if (geteuid() == 0) {
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
        std::fprintf(stderr, "lanque-assistant: running as root: the embedded browser runs unsandboxed\n");
        std::fflush(stderr);
    }
    QtWebEngineQuick::initialize();
    // No storage name: off the record, so pages keep no cookies or history beyond
    // the run. No cache either: each visit of a page reaches its server.
    Profile() = new QWebEngineProfile();
    Profile()->setHttpCacheType(QWebEngineProfile::NoCache);
    // Added after the engine's own clean-up, so it runs before it.
    qAddPostRoutine(ReleaseEngine);
    return Profile();
}

// Why the engine cannot start in this process, or nothing: checked once, as the
// engine is initialised once. Something it starts without is noted on the error output.
const QString& EngineFailure()
{
    static std::optional<QString> failure;
    if (!failure) {
        const platform::qt::WebEngineCheck check = platform::qt::CheckWebEngine(platform::qt::CurrentWebEnginePlaces());
        failure = check.failure;
        if (check.failure.isEmpty() && !check.warning.isEmpty()) {
            std::fprintf(stderr, "lanque-assistant: %s\n", check.warning.toUtf8().constData());
            std::fflush(stderr);
        }
    }
    return *failure;
}

class WebBrowserPlugin : public QObject, public platform::qt::BrowserProvider {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID LQ_BROWSER_PROVIDER_IID)
    Q_INTERFACES(platform::qt::BrowserProvider)

public:
    QString whyUnavailable() override { return EngineFailure(); }

    QWidget* createBrowser(QWidget* parent) override
    {
        if (!EngineFailure().isEmpty())
            return nullptr;
        QWebEngineProfile* profile = Engine();
        auto* view = new QWebEngineView(parent);
        view->setPage(new ProgramPage(profile, view));
        Views().removeIf([](const QPointer<QWebEngineView>& v) { return v.isNull(); });
        Views().append(view);
        return view;
    }

    void navigate(QWidget* browser, const QUrl& url) override
    {
        if (auto* view = qobject_cast<QWebEngineView*>(browser); view && IsWebAddress(url))
            view->load(url);
    }
};

}  // namespace

#include "web_browser_plugin.moc"
