// The browser plugin: Qt WebEngine views on one off-the-record profile.
//
// The engine starts when the first browser is made. Loaded after the application
// object exists, the engine must be initialised explicitly first, or the first view
// crashes; as root, Chromium refuses to start with its sandbox, which then is turned
// off, with a line on the error output saying so. Before that, the plugin checks that
// the engine finds its helper process and resources: without them the engine ends the
// whole process, so the plugin makes no browser instead. An engine that is damaged
// inside crashes as it starts, which no check foresees: the host has it tried in a
// process of its own (tryEngine) before it asks for the first browser. A browser whose
// page process ends or cannot start later shows the host's note in place of its pages.
// A browser says when the page asked for last has answered: a page asked for sooner
// takes that one's place, maybe before its request reached the server.
#include "platform/qt/browser/web_engine_check.h"
#include "platform/qt/browser_plugin.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QList>
#include <QOpenGLWidget>
#include <QPointer>
#include <QStackedWidget>
#include <QTimer>
#include <QUrl>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineView>
#include <QtWebEngineQuick/qtwebenginequickglobal.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <functional>
#include <optional>
#include <utility>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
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

// How a page process went, as the engine says it.
const char* PageProcessEnd(QWebEnginePage::RenderProcessTerminationStatus status)
{
    switch (status) {
    case QWebEnginePage::NormalTerminationStatus: return "ended";
    case QWebEnginePage::AbnormalTerminationStatus: return "ended with an error";
    case QWebEnginePage::CrashedTerminationStatus: return "crashed";
    case QWebEnginePage::KilledTerminationStatus: return "was killed";
    }
    // Qt 6.4 passes a status outside its list when the process could not be launched
    // (its helper program failed) or ran out of memory.
    return "could not start or ran out of memory";
}

// A browser: its view, and the host's note in the view's place while the page process
// is gone, as a blank area would say nothing. The engine starts a new page process
// with the next load, so a page that loads brings the view back. A loss is noted on
// the error output once, however many loads fail after it.
class BrowserArea : public QStackedWidget {
    Q_OBJECT
public:
    BrowserArea(QWidget* parent, QWidget* note, QWebEngineProfile* profile)
        : QStackedWidget(parent), view_(new QWebEngineView(this)), note_(note)
    {
        auto* page = new ProgramPage(profile, view_);
        view_->setPage(page);
        addWidget(view_);
        addWidget(note_);
        setCurrentWidget(view_);
        connect(page, &QWebEnginePage::renderProcessTerminated, this, &BrowserArea::pageProcessGone);
        // A load that ends with a page process running, even on an error page.
        connect(page, &QWebEnginePage::loadFinished, this, [this, page] {
            if (page->renderProcessPid() == 0)
                return;
            lost_ = false;
            setCurrentWidget(view_);
        });
        // The page asked for last answers when its address commits (also an error page's,
        // or a move within the page, which changes the address alone), when its load ends
        // or fails, or when the page process goes.
        connect(page, &QWebEnginePage::urlChanged, this, &BrowserArea::answered);
        connect(page, &QWebEnginePage::loadFinished, this, &BrowserArea::answered);
        connect(page, &QWebEnginePage::renderProcessTerminated, this, &BrowserArea::answered);
        answerLimit_.setSingleShot(true);
        connect(&answerLimit_, &QTimer::timeout, this, &BrowserArea::answered);
    }

    // Starts loading `url`; `answered` runs once its page answers, or kAnswerLimit has
    // passed without a word of it.
    void load(const QUrl& url, std::function<void()> answered)
    {
        answered_ = std::move(answered);
        answerLimit_.start(kAnswerLimit);
        view_->load(url);
    }

    QWebEngineView* view() const { return view_; }

private:
    // A page whose server takes the connection and never answers keeps the browser busy
    // no longer than this.
    static constexpr std::chrono::seconds kAnswerLimit{30};

    void answered()
    {
        answerLimit_.stop();
        if (answered_)
            std::exchange(answered_, nullptr)();
    }

    void pageProcessGone(QWebEnginePage::RenderProcessTerminationStatus status, int exitCode)
    {
        setCurrentWidget(note_);
        if (lost_)
            return;
        lost_ = true;
        std::fprintf(stderr,
                     "lanque-assistant: the embedded browser is not available: its page process %s (exit code %d)\n",
                     PageProcessEnd(status), exitCode);
        std::fflush(stderr);
    }

    QWebEngineView* view_;
    QWidget* note_;
    bool lost_ = false;
    std::function<void()> answered_;  // of the page asked for last, until it answers
    QTimer answerLimit_;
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

// A loopback address that refuses every connection: a port bound but never listened
// on, held while the object lives so that no other program takes it meanwhile.
class RefusingPort {
public:
    RefusingPort()
    {
        fd_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (fd_ >= 0 && bind(fd_, reinterpret_cast<sockaddr*>(&address), length) == 0 &&
            getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length) == 0)
            port_ = ntohs(address.sin_port);
    }
    ~RefusingPort()
    {
        if (fd_ >= 0)
            close(fd_);
    }
    RefusingPort(const RefusingPort&) = delete;
    RefusingPort& operator=(const RefusingPort&) = delete;

    // Port 1 when no port could be bound: nothing serves it either.
    QUrl url() const { return QUrl(QStringLiteral("http://127.0.0.1:%1/").arg(port_ ? port_ : 1)); }

private:
    int fd_ = -1;
    quint16 port_ = 0;
};

class WebBrowserPlugin : public QObject, public platform::qt::BrowserProvider {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID LQ_BROWSER_PROVIDER_IID)
    Q_INTERFACES(platform::qt::BrowserProvider)

public:
    QString whyUnavailable() override { return EngineFailure(); }

    QWidget* createBrowser(QWidget* parent, QWidget* note) override
    {
        if (!EngineFailure().isEmpty())
            return nullptr;
        auto* area = new BrowserArea(parent, note, Engine());
        Views().removeIf([](const QPointer<QWebEngineView>& v) { return v.isNull(); });
        Views().append(area->view());
        return area;
    }

    void prepareWindow(QWidget* area) override
    {
        // A hidden OpenGL widget is enough for the window to be made for OpenGL.
        (new QOpenGLWidget(area))->hide();
    }

    bool navigate(QWidget* browser, const QUrl& url, std::function<void()> answered) override
    {
        auto* area = qobject_cast<BrowserArea*>(browser);
        if (!area || !IsWebAddress(url))
            return false;
        area->load(url, std::move(answered));
        return true;
    }

    int tryEngine() override
    {
        const RefusingPort refusing;
        // A window the engine takes for shown, so that it draws as in the program's
        // windows, but that never appears on the screen. The page is a plain one on the
        // browsers' profile: the program's own pages take web addresses only.
        QWidget window;
        window.setAttribute(Qt::WA_DontShowOnScreen);
        window.resize(320, 240);
        auto* view = new QWebEngineView(&window);
        auto* page = new QWebEnginePage(Engine(), view);
        view->setPage(page);
        view->resize(window.size());
        window.show();

        // An engine whose page process cannot start or ends shows no page: a sound one
        // shows the page from memory, and its error page for the refused address.
        QEventLoop loop;
        int loads = 0;
        bool shown = true;
        QObject::connect(page, &QWebEnginePage::renderProcessTerminated, &loop, [&] { shown = false; });
        QObject::connect(page, &QWebEnginePage::loadFinished, &loop, [&](bool ok) {
            if (++loads == 1) {
                shown = shown && ok;
                view->load(refusing.url());
            } else {
                loop.quit();
            }
        });
        view->setHtml(QStringLiteral("<!DOCTYPE html><html><body><p>.</p></body></html>"));
        loop.exec();
        return shown && page->renderProcessPid() != 0 ? 0 : platform::qt::kEngineShowedNoPage;
    }
};

}  // namespace

#include "web_browser_plugin.moc"
