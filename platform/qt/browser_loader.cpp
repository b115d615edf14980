#include "platform/qt/browser_plugin.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QPluginLoader>

#include <optional>

namespace platform::qt {

namespace {

BrowserProvider*& ProviderForTests()
{
    static BrowserProvider* provider = nullptr;
    return provider;
}

// The provider's answer whether browsers can be made, asked once.
std::optional<QString>& Unavailable()
{
    static std::optional<QString> why;
    return why;
}

}  // namespace

BrowserProvider* LoadBrowserPlugin(QString* why)
{
    static bool tried = false;
    static BrowserProvider* provider = nullptr;
    static QString failure;
    if (ProviderForTests())
        return ProviderForTests();
    if (!tried) {
        tried = true;
        const QString file =
            QDir(QCoreApplication::applicationDirPath()).filePath(QString::fromLatin1(kBrowserPluginFile));
        // Qt's own answer for a missing file names no file (and is translated).
        if (!QFileInfo::exists(file)) {
            failure = file + QStringLiteral(": no such file");
        } else {
            // Never unloaded: the engine it starts lives until the end of the run.
            auto* loader = new QPluginLoader(file, qApp);
            loader->setLoadHints(QLibrary::PreventUnloadHint);
            QObject* instance = loader->instance();
            provider = qobject_cast<BrowserProvider*>(instance);
            if (!instance)
                failure = loader->errorString();
            else if (!provider)
                failure = file + QStringLiteral(": not a browser plugin of this program");
        }
    }
    if (!provider && why)
        *why = failure;
    return provider;
}

BrowserProvider* LoadBrowserProvider(QString* why)
{
    BrowserProvider* provider = LoadBrowserPlugin(why);
    if (!provider)
        return nullptr;
    if (!Unavailable())
        Unavailable() = provider->whyUnavailable();
    if (!Unavailable()->isEmpty()) {
        if (why)
            *why = *Unavailable();
        return nullptr;
    }
    return provider;
}

void SetBrowserProviderForTests(BrowserProvider* provider)
{
    ProviderForTests() = provider;
    Unavailable().reset();
}

}  // namespace platform::qt
