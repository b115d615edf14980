#include "platform/qt/browser/web_engine_check.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLibraryInfo>

namespace platform::qt {

namespace {

const QString kProcessName = QStringLiteral("QtWebEngineProcess");
const QString kResourcesPak = QStringLiteral("qtwebengine_resources.pak");
const QString kLocalesFolder = QStringLiteral("qtwebengine_locales");

// "a", "a or b", "a, b or c".
QString OneOf(const QStringList& paths)
{
    if (paths.size() < 2)
        return paths.join(QString());
    return paths.mid(0, paths.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" or ") + paths.last();
}

// Where a place came from, when a variable named it.
QString FromVariable(const QString& value, const char* variable)
{
    return value.isEmpty() ? QString() : QStringLiteral(" (from %1)").arg(QString::fromLatin1(variable));
}

// The engine reads its packs with Chromium's data pack loader, which takes format
// versions 4 and 5 only. A main pack it cannot load (an empty file or a folder, for
// one) ends the process as the engine starts.
bool IsResourcePack(const QString& path)
{
    if (!QFileInfo(path).isFile())
        return false;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray head = file.read(4);
    if (head.size() != 4)
        return false;
    const auto byte = [&](int i) { return static_cast<quint32>(static_cast<unsigned char>(head[i])); };
    const quint32 version = byte(0) | byte(1) << 8 | byte(2) << 16 | byte(3) << 24;
    return version == 4 || version == 5;
}

QString CheckProcess(const WebEnginePlaces& places)
{
    QStringList candidates;
    if (!places.processVariable.isEmpty()) {
        candidates << places.processVariable;
    } else {
        candidates << places.libraryExecutables + QLatin1Char('/') + kProcessName
                   << places.binaries + QLatin1Char('/') + kProcessName
                   << places.applicationDir + QLatin1Char('/') + kProcessName;
    }
    // The engine takes the first that exists, whatever it is.
    for (const QString& candidate : candidates) {
        const QFileInfo info(candidate);
        if (!info.exists())
            continue;
        if (!info.isFile() || !info.isExecutable())
            return QStringLiteral("the web engine's helper process %1 is not an executable file").arg(candidate);
        return QString();
    }
    return QStringLiteral("the web engine's helper process does not exist at %1%2")
        .arg(OneOf(candidates), FromVariable(places.processVariable, "QTWEBENGINEPROCESS_PATH"));
}

QString CheckResources(const WebEnginePlaces& places)
{
    QStringList candidates;
    if (!places.resourcesVariable.isEmpty()) {
        candidates << places.resourcesVariable;
    } else {
        candidates << places.data + QStringLiteral("/resources") << places.data << places.applicationDir
                   << places.fallbackDir;
    }
    for (const QString& candidate : candidates) {
        const QString pak = candidate + QLatin1Char('/') + kResourcesPak;
        if (!QFileInfo::exists(pak))
            continue;
        if (!IsResourcePack(pak))
            return QStringLiteral("the web engine's resources %1 are not a readable resource pack").arg(pak);
        return QString();
    }
    return QStringLiteral("the web engine's resources (%1) are not in %2%3")
        .arg(kResourcesPak, OneOf(candidates), FromVariable(places.resourcesVariable, "QTWEBENGINE_RESOURCES_PATH"));
}

QString CheckLocales(const WebEnginePlaces& places)
{
    QStringList candidates;
    if (!places.localesVariable.isEmpty())
        candidates << places.localesVariable;
    else
        candidates << places.translations + QLatin1Char('/') + kLocalesFolder << places.fallbackDir;
    for (const QString& candidate : candidates) {
        if (!QDir(candidate).entryList({QStringLiteral("*.pak")}, QDir::Files | QDir::Readable).isEmpty())
            return QString();
    }
    return QStringLiteral(
               "the web engine's locales (%1) are not in %2%3; the embedded browser starts with its "
               "built-in texts untranslated")
        .arg(kLocalesFolder, OneOf(candidates), FromVariable(places.localesVariable, "QTWEBENGINE_LOCALES_PATH"));
}

}  // namespace

WebEnginePlaces CurrentWebEnginePlaces()
{
    WebEnginePlaces places;
    places.processVariable = qEnvironmentVariable("QTWEBENGINEPROCESS_PATH");
    places.resourcesVariable = qEnvironmentVariable("QTWEBENGINE_RESOURCES_PATH");
    places.localesVariable = qEnvironmentVariable("QTWEBENGINE_LOCALES_PATH");
    places.libraryExecutables = QLibraryInfo::path(QLibraryInfo::LibraryExecutablesPath);
    places.binaries = QLibraryInfo::path(QLibraryInfo::BinariesPath);
    places.data = QLibraryInfo::path(QLibraryInfo::DataPath);
    places.translations = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    places.applicationDir = QCoreApplication::applicationDirPath();
    places.fallbackDir = QDir::homePath() + QStringLiteral("/.") + QCoreApplication::applicationName();
    return places;
}

WebEngineCheck CheckWebEngine(const WebEnginePlaces& places)
{
    WebEngineCheck check;
    QStringList missing;
    for (const QString& problem : {CheckProcess(places), CheckResources(places)}) {
        if (!problem.isEmpty())
            missing << problem;
    }
    check.failure = missing.join(QStringLiteral("; "));
    check.warning = CheckLocales(places);
    return check;
}

}  // namespace platform::qt
