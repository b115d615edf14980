// The embedded web browser, provided by a plugin beside the executable so that the
// executable itself never links or loads the web engine: the engine costs start-up
// time and memory that only the windows with a browser control need.
#pragma once

#include <QString>
#include <QtPlugin>

#include <functional>

class QUrl;
class QWidget;

namespace platform::qt {

class BrowserProvider {
public:
    virtual ~BrowserProvider() = default;
    // Empty when browsers can be made in this process; otherwise why not (what the
    // web engine lacks and where it was looked for). Decided on the first call,
    // before the engine starts, and the same on every later call.
    virtual QString whyUnavailable() = 0;
    // A browser widget inside `parent`, or nothing when whyUnavailable() says why.
    // Its pages keep nothing beyond the run. `note` is the host's note for a browser
    // area that shows no page, a child of `parent`: a browser that is made takes it and
    // shows it in place of its pages while its page process has ended or cannot start,
    // until a page loads again; when no browser is made, it stays the host's.
    virtual QWidget* createBrowser(QWidget* parent, QWidget* note) = 0;
    // Readies the window of `area`, before it is first shown, for a browser that
    // createBrowser makes in `area` later: the engine's views draw with OpenGL, and a
    // window shown without it would be made anew when one comes (losing the keyboard
    // focus and, under a window manager, its place).
    virtual void prepareWindow(QWidget* area) = 0;
    // Starts loading an http or https address in a widget of createBrowser and
    // returns at once, also while the previous page is still loading. A load asked for
    // before the page answers takes its place, and the engine may drop it before its
    // request has reached the server: `answered` runs once (also during the call) when
    // the page answers (its address commits, also an error page's or a move within the
    // page; its load ends or fails; its page process goes), or after a limit for a
    // server that never answers. False, and `answered` never runs, when nothing is
    // loaded (an address that is not http or https).
    virtual bool navigate(QWidget* browser, const QUrl& url, std::function<void()> answered) = 0;
    // Starts the web engine as createBrowser does, loads a small page from memory and
    // then a loopback address that refuses the connection (the engine's error page),
    // and returns 0 once both have shown, kEngineShowedNoPage when its page process did
    // not start or ended. Only for a process of its own, made to try the engine: an
    // engine that is damaged inside ends the process instead.
    virtual int tryEngine() = 0;
};

// The provider of the browser plugin, loaded on the first call and kept for the rest
// of the run (never unloaded); nothing when the plugin is missing or unusable or its
// web engine cannot start here, and then `why` says why (the same answer on every
// later call).
BrowserProvider* LoadBrowserProvider(QString* why);

// The plugin's provider as loaded, without asking whether its engine can start (for a
// process that only tries the engine); nothing when the plugin is missing or unusable,
// and then `why` says why.
BrowserProvider* LoadBrowserPlugin(QString* why);

// For tests: a provider used in place of the plugin's, asked anew whether browsers can
// be made; nothing returns to the plugin.
void SetBrowserProviderForTests(BrowserProvider* provider);

// tryEngine's answer for an engine that started but showed no page.
inline constexpr int kEngineShowedNoPage = 3;

// The plugin's file, in the executable's folder.
inline constexpr char kBrowserPluginFile[] = "lanque-browser.so";

}  // namespace platform::qt

#define LQ_BROWSER_PROVIDER_IID "lanque.BrowserProvider/6"
Q_DECLARE_INTERFACE(platform::qt::BrowserProvider, LQ_BROWSER_PROVIDER_IID)
