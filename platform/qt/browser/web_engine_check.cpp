#include "platform/qt/browser/web_engine_check.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QProcess>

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

// The engine reads its packs with Chromium's data pack loader, which maps the file
// and reads it as follows (all numbers little-endian):
//
//   version 4: a 32-bit version, a 32-bit resource count and the text encoding byte
//              (9 bytes);
//   version 5: a 32-bit version, the text encoding byte, 3 bytes of padding, then a
//              16-bit resource count and a 16-bit alias count (12 bytes);
//
// then the entry table, one entry more than the resource count, 6 bytes each (a 16-bit
// resource id and the 32-bit file offset where its bytes start; the extra last entry
// marks where the last resource ends), and in version 5 the alias table, 4 bytes each
// (a 16-bit resource id and the 16-bit index of the entry it shares).
//
// The loader refuses a file shorter than its version's header, any other version, a
// text encoding other than 0, 1 or 2 (binary, UTF-8, UTF-16), tables that end past
// the file's end, an entry offset past the file's end (an offset at the very end is an
// empty resource) and an alias index that is not below the resource count. For the
// main pack, a refusal is no error the engine reports: it goes on without its
// resources and ends the whole process with a segmentation fault when it starts. So
// exactly these are checked, nothing more: the loader does not require offsets in
// order, and a valid installed pack must pass.
//
// The engine loads three more packs as it starts: the 100% and 200% scale packs and
// the developer tools' pack. A damaged copy of any of them is refused by the loader
// and the engine goes on without it, showing pages normally, so they are not checked.
// (The loader also takes a gzip-compressed pack, which Qt never installs; this check
// does not unpack one and answers that it is not a resource pack.)
//
// Empty when the engine's loader takes the main pack at `path`; otherwise what is
// wrong, naming the file.
QString ResourcePackProblem(const QString& path)
{
    const QString notAPack = QStringLiteral("the web engine's resources %1 are not a readable resource pack").arg(path);
    const auto damaged = [&](const QString& what) {
        return QStringLiteral("the web engine's resources %1 are cut or damaged: %2").arg(path, what);
    };
    if (!QFileInfo(path).isFile())
        return notAPack;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return notAPack;
    const qint64 size = file.size();
    if (size < 4)
        return notAPack;
    // Mapped, as the loader maps it: only the header and the tables are read.
    const uchar* data = file.map(0, size);
    if (!data)
        return notAPack;
    const auto u16 = [&](qint64 at) { return static_cast<quint32>(data[at] | data[at + 1] << 8); };
    const auto u32 = [&](qint64 at) {
        return static_cast<quint32>(data[at]) | static_cast<quint32>(data[at + 1]) << 8 |
               static_cast<quint32>(data[at + 2]) << 16 | static_cast<quint32>(data[at + 3]) << 24;
    };

    const quint32 version = u32(0);
    if (version != 4 && version != 5)
        return notAPack;
    const qint64 headerLength = version == 4 ? 9 : 12;
    if (size < headerLength) {
        return damaged(QStringLiteral("the file has %1 bytes, its version %2 header needs %3")
                           .arg(size)
                           .arg(version)
                           .arg(headerLength));
    }
    const quint32 encoding = version == 4 ? data[8] : data[4];
    const quint64 resources = version == 4 ? u32(4) : u16(8);
    const quint64 aliases = version == 4 ? 0 : u16(10);
    if (encoding > 2)
        return damaged(QStringLiteral("its text encoding is %1, not 0, 1 or 2").arg(encoding));
    // At most 9 + (2^32 + 1) * 6 bytes: no overflow in 64 bits.
    const quint64 tablesEnd = static_cast<quint64>(headerLength) + (resources + 1) * 6 + aliases * 4;
    if (tablesEnd > static_cast<quint64>(size)) {
        return damaged(QStringLiteral("the file has %1 bytes, its header and tables need %2").arg(size).arg(tablesEnd));
    }
    for (quint64 i = 0; i <= resources; ++i) {
        const quint32 offset = u32(headerLength + static_cast<qint64>(i) * 6 + 2);
        if (offset > size) {
            return damaged(QStringLiteral("entry %1 points at byte %2, past the end of the file (%3 bytes)")
                               .arg(i)
                               .arg(offset)
                               .arg(size));
        }
    }
    const qint64 aliasTable = headerLength + static_cast<qint64>(resources + 1) * 6;
    for (quint64 i = 0; i < aliases; ++i) {
        const quint32 index = u16(aliasTable + static_cast<qint64>(i) * 4 + 2);
        if (index >= resources) {
            return damaged(
                QStringLiteral("alias %1 names entry %2, past its %3 entries").arg(i).arg(index).arg(resources));
        }
    }
    return QString();
}

// Whether the helper at `path` runs: started without arguments, Qt's helper prints its
// name and version and ends with 0. One that cannot be started, ends with an error or
// crashes will not start a page process either, and with Chromium's sandbox on (any
// user but root) the engine then ends the whole process as it starts. A helper that
// has not ended after a few seconds is not judged: the engine may still take it.
QString HelperProblem(const QString& path, std::chrono::milliseconds limit)
{
    QProcess helper;
    helper.setStandardInputFile(QProcess::nullDevice());
    helper.setStandardOutputFile(QProcess::nullDevice());
    helper.setStandardErrorFile(QProcess::nullDevice());
    helper.start(path, QStringList());
    if (!helper.waitForStarted())
        return QStringLiteral("the web engine's helper process %1 could not be started").arg(path);
    if (!helper.waitForFinished(static_cast<int>(limit.count()))) {
        helper.kill();
        helper.waitForFinished();
        return QString();
    }
    if (helper.exitStatus() == QProcess::CrashExit)
        return QStringLiteral("the web engine's helper process %1 crashed when asked for its version").arg(path);
    if (helper.exitCode() != 0) {
        return QStringLiteral("the web engine's helper process %1 ended with exit code %2 when asked for its version")
            .arg(path, QString::number(helper.exitCode()));
    }
    return QString();
}

QString CheckProcess(const WebEnginePlaces& places, std::chrono::milliseconds helperLimit)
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
        return HelperProblem(candidate, helperLimit);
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
        return ResourcePackProblem(pak);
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

WebEngineCheck CheckWebEngine(const WebEnginePlaces& places, std::chrono::milliseconds helperLimit)
{
    WebEngineCheck check;
    QStringList missing;
    for (const QString& problem : {CheckProcess(places, helperLimit), CheckResources(places)}) {
        if (!problem.isEmpty())
            missing << problem;
    }
    check.failure = missing.join(QStringLiteral("; "));
    check.warning = CheckLocales(places);
    return check;
}

}  // namespace platform::qt
