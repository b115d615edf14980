// The check before the web engine starts, on folders made for each case: the places
// are searched in the engine's order, the first place that has the thing is the one
// judged (as the engine takes it), and a variable that is set is the only place. A main
// resource pack passes exactly when the engine's pack loader takes it: packs written
// byte by byte, whole, cut or damaged.
#include "platform/qt/browser/web_engine_check.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <chrono>
#include <ostream>
#include <string>
#include <vector>

using platform::qt::CheckWebEngine;
using platform::qt::WebEngineCheck;
using platform::qt::WebEnginePlaces;
using namespace std::chrono_literals;

namespace {

enum class Kind {
    Executable,             // mode 0755, ends with 0
    FailingExecutable,      // ends with exit code 3
    CrashingExecutable,     // ends on a segmentation fault
    SlowExecutable,         // ends with 0 after 2 s
    SlowFailingExecutable,  // ends with exit code 3 after 2 s
    UnstartableExecutable,  // mode 0755, no program the system can start
    PlainFile,              // mode 0644
    Folder,
    Pack,   // a data pack of format version 5
    Pack4,  // version 4
    EmptyFile,
    OtherFormat,  // a file with a version the engine does not read
    Bytes,        // the entry's bytes, in hexadecimal
};

struct Entry {
    const char* path;  // under the case's folder
    Kind kind;
    const char* hex = "";  // Kind::Bytes: two digits a byte; spaces and | only for the reader
};

// The places of a case, relative to its folder ("" for a variable that is unset).
struct Places {
    const char* processVariable = "";
    const char* resourcesVariable = "";
    const char* localesVariable = "";
};

struct Case {
    const char* name;
    std::vector<Entry> files;
    Places places;
    std::string failure;  // with %T for the case's folder
    std::string warning;
    std::chrono::milliseconds helperLimit = platform::qt::kHelperVersionLimit;
};

// Qt's installation places of every case; each case adds what it needs.
constexpr Entry kProcess{"libexec/QtWebEngineProcess", Kind::Executable};
constexpr Entry kResources{"data/resources/qtwebengine_resources.pak", Kind::Pack};
constexpr Entry kLocales{"translations/qtwebengine_locales/en-US.pak", Kind::Pack};

// Packs byte by byte, as the cases above take them. Version 5: version, text encoding, 3
// bytes of padding, resource count, alias count | entries (id, offset), one more than
// the resources | aliases (id, entry index) | the resources. Two resources "ab" and "cd"
// at 34 and 36, the end entry at 38, the file's end; resource 3 is an alias of the last
// entry; UTF-16 text, the last encoding there is.
constexpr const char* kPack5 =
    "05000000 02000000 0200 0100 | 0100 22000000 0200 24000000 0000 26000000 | 0300 0100 | 61626364";
// Version 4: version, resource count, text encoding | entries | one resource "ok" at 21
// (an odd offset: the header has 9 bytes), the end entry at 23.
constexpr const char* kPack4 = "04000000 01000000 00 | 0100 15000000 0000 17000000 | 6f6b";

// A case with everything in Qt's installation, the main pack of these bytes; `problem`
// follows "the web engine's resources <pack> are ", nothing when it loads.
Case PackRow(const char* name, const char* hex, const std::string& problem)
{
    const std::string failure =
        problem.empty() ? "" : "the web engine's resources %T/data/resources/qtwebengine_resources.pak are " + problem;
    return {
        name, {kProcess, {"data/resources/qtwebengine_resources.pak", Kind::Bytes, hex}, kLocales}, {}, failure, ""};
}

const char* const kLocalesWarning =
    "the web engine's locales (qtwebengine_locales) are not in %T/translations/qtwebengine_locales or "
    "%T/home/.lanque-assistant; the embedded browser starts with its built-in texts untranslated";

const Case kCases[] = {
    {"EverythingInQtsInstallation", {kProcess, kResources, kLocales}, {}, "", ""},
    {"HelperInTheBinariesFolder", {{"bin/QtWebEngineProcess", Kind::Executable}, kResources, kLocales}, {}, "", ""},
    {"HelperBesideTheExecutable", {{"app/QtWebEngineProcess", Kind::Executable}, kResources, kLocales}, {}, "", ""},
    {"NoHelperAnywhere",
     {kResources, kLocales},
     {},
     "the web engine's helper process does not exist at %T/libexec/QtWebEngineProcess, "
     "%T/bin/QtWebEngineProcess or %T/app/QtWebEngineProcess",
     ""},
    {"NonExecutableHelperFirstInOrderIsTheOneTaken",
     {{"libexec/QtWebEngineProcess", Kind::PlainFile},
      {"app/QtWebEngineProcess", Kind::Executable},
      kResources,
      kLocales},
     {},
     "the web engine's helper process %T/libexec/QtWebEngineProcess is not an executable file",
     ""},
    {"HelperVariableIsTheOnlyPlace",
     {kProcess, kResources, kLocales},
     {.processVariable = "nowhere/QtWebEngineProcess"},
     "the web engine's helper process does not exist at %T/nowhere/QtWebEngineProcess "
     "(from QTWEBENGINEPROCESS_PATH)",
     ""},
    {"HelperVariableNamesAFolder",
     {{"app", Kind::Folder}, kResources, kLocales},
     {.processVariable = "app"},
     "the web engine's helper process %T/app is not an executable file",
     ""},
    {"HelperThatEndsWithAnError",
     {{"libexec/QtWebEngineProcess", Kind::FailingExecutable}, kResources, kLocales},
     {},
     "the web engine's helper process %T/libexec/QtWebEngineProcess ended with exit code 3 when asked for its "
     "version",
     ""},
    {"HelperThatCrashes",
     {{"libexec/QtWebEngineProcess", Kind::CrashingExecutable}, kResources, kLocales},
     {},
     "the web engine's helper process %T/libexec/QtWebEngineProcess crashed when asked for its version",
     ""},
    {"HelperThatCannotBeStarted",
     {{"libexec/QtWebEngineProcess", Kind::UnstartableExecutable}, kResources, kLocales},
     {},
     "the web engine's helper process %T/libexec/QtWebEngineProcess could not be started",
     ""},
    // A helper that has not answered within the limit is left to the engine, however
    // it ends later.
    {"SlowHelper", {{"libexec/QtWebEngineProcess", Kind::SlowExecutable}, kResources, kLocales}, {}, "", "", 300ms},
    {"SlowHelperThatEndsWithAnError",
     {{"libexec/QtWebEngineProcess", Kind::SlowFailingExecutable}, kResources, kLocales},
     {},
     "",
     "",
     300ms},
    {"HelperVariableNamesAnExecutable",
     {{"elsewhere/helper", Kind::Executable}, kResources, kLocales},
     {.processVariable = "elsewhere/helper"},
     "",
     ""},
    {"ResourcesInTheDataFolderItself",
     {kProcess, {"data/qtwebengine_resources.pak", Kind::Pack4}, kLocales},
     {},
     "",
     ""},
    {"ResourcesBesideTheExecutable", {kProcess, {"app/qtwebengine_resources.pak", Kind::Pack}, kLocales}, {}, "", ""},
    {"ResourcesInTheHomeFallback",
     {kProcess, {"home/.lanque-assistant/qtwebengine_resources.pak", Kind::Pack}, kLocales},
     {},
     "",
     ""},
    {"NoResourcesAnywhere",
     {kProcess, {"data/resources", Kind::Folder}, kLocales},
     {},
     "the web engine's resources (qtwebengine_resources.pak) are not in %T/data/resources, %T/data, %T/app or "
     "%T/home/.lanque-assistant",
     ""},
    {"ResourcesVariableIsTheOnlyPlace",
     {kProcess, kResources, {"empty", Kind::Folder}, kLocales},
     {.resourcesVariable = "empty"},
     "the web engine's resources (qtwebengine_resources.pak) are not in %T/empty (from QTWEBENGINE_RESOURCES_PATH)",
     ""},
    {"EmptyPackFirstInOrderIsTheOneTaken",
     {kProcess,
      {"data/resources/qtwebengine_resources.pak", Kind::EmptyFile},
      {"app/qtwebengine_resources.pak", Kind::Pack},
      kLocales},
     {},
     "the web engine's resources %T/data/resources/qtwebengine_resources.pak are not a readable resource pack",
     ""},
    {"PackThatIsAFolder",
     {kProcess, {"data/resources/qtwebengine_resources.pak", Kind::Folder}, kLocales},
     {},
     "the web engine's resources %T/data/resources/qtwebengine_resources.pak are not a readable resource pack",
     ""},
    {"PackOfAnotherFormat",
     {kProcess, {"data/resources/qtwebengine_resources.pak", Kind::OtherFormat}, kLocales},
     {},
     "the web engine's resources %T/data/resources/qtwebengine_resources.pak are not a readable resource pack",
     ""},
    {"HelperAndResourcesBothMissing",
     {kLocales},
     {.processVariable = "none", .resourcesVariable = "none"},
     "the web engine's helper process does not exist at %T/none (from QTWEBENGINEPROCESS_PATH); the web engine's "
     "resources (qtwebengine_resources.pak) are not in %T/none (from QTWEBENGINE_RESOURCES_PATH)",
     ""},
    {"NoLocalesOnlyWarns", {kProcess, kResources}, {}, "", kLocalesWarning},
    {"EmptyLocalesFolderOnlyWarns",
     {kProcess, kResources, {"translations/qtwebengine_locales", Kind::Folder}},
     {},
     "",
     kLocalesWarning},
    {"LocalesInTheHomeFallback", {kProcess, kResources, {"home/.lanque-assistant/en-US.pak", Kind::Pack}}, {}, "", ""},
    {"LocalesVariableIsTheOnlyPlace",
     {kProcess, kResources, kLocales},
     {.localesVariable = "none"},
     "",
     "the web engine's locales (qtwebengine_locales) are not in %T/none (from QTWEBENGINE_LOCALES_PATH); the "
     "embedded browser starts with its built-in texts untranslated"},
    PackRow("Version5HeaderCut", "05000000 02000000",
            "cut or damaged: the file has 8 bytes, its version 5 header needs 12"),
    PackRow("Version4HeaderCut", "04000000 01000000",
            "cut or damaged: the file has 8 bytes, its version 4 header needs 9"),
    PackRow("VersionWordOnly", "05000000", "cut or damaged: the file has 4 bytes, its version 5 header needs 12"),
    PackRow("TextEncodingPastUtf16",
            "05000000 03000000 0200 0100 | 0100 22000000 0200 24000000 0000 26000000 | 0300 0100 | 61626364",
            "cut or damaged: its text encoding is 3, not 0, 1 or 2"),
    PackRow("GarbageAfterTheVersionWord", "05000000 a73c91ff 0e5b 77d2 | 19c4 8e02f1aa 6b30",
            "cut or damaged: its text encoding is 167, not 0, 1 or 2"),
    PackRow("AliasTableCut", "05000000 02000000 0200 0100 | 0100 22000000 0200 24000000 0000 26000000 | 0300 01",
            "cut or damaged: the file has 33 bytes, its header and tables need 34"),
    PackRow("EntryTableCut", "05000000 02000000 0200 0100 | 0100 22000000 0200 2400",
            "cut or damaged: the file has 22 bytes, its header and tables need 34"),
    PackRow("LastResourceCut",
            "05000000 02000000 0200 0100 | 0100 22000000 0200 24000000 0000 26000000 | 0300 0100 | 616263",
            "cut or damaged: entry 2 points at byte 38, past the end of the file (37 bytes)"),
    PackRow("Version4ResourceCut", "04000000 01000000 00 | 0100 15000000 0000 17000000 | 6f",
            "cut or damaged: entry 1 points at byte 23, past the end of the file (22 bytes)"),
    PackRow("FirstEntryPastTheEnd",
            "05000000 01000000 0200 0100 | 0100 27000000 0200 24000000 0000 26000000 | 0300 0100 | 61626364",
            "cut or damaged: entry 0 points at byte 39, past the end of the file (38 bytes)"),
    PackRow("AliasOfAnEntryPastTheResources",
            "05000000 02000000 0200 0100 | 0100 22000000 0200 24000000 0000 26000000 | 0300 0200 | 61626364",
            "cut or damaged: alias 0 names entry 2, past its 2 entries"),
    PackRow("Version4CountBeyond32Bits", "04000000 ffffffff 00 | 0000 09000000",
            "cut or damaged: the file has 15 bytes, its header and tables need 25769803785"),
    // Tables that end exactly at the file's end: no resource, the end entry alone,
    // pointing at the end.
    PackRow("EmptyPack", "05000000 01000000 0000 0000 | 0000 12000000", ""),
    PackRow("EmptyVersion4Pack", "04000000 00000000 01 | 0000 0f000000", ""),
    PackRow("OtherVersion", "06000000 01000000 0100 0000 | 0100 18000000 0000 1a000000 | 6f6b",
            "not a readable resource pack"),
    PackRow("ShorterThanTheVersionWord", "050000", "not a readable resource pack"),
};

QByteArray FromHex(const char* hex)
{
    QByteArray digits(hex);
    digits.replace(' ', QByteArray()).replace('|', QByteArray());
    return QByteArray::fromHex(digits);
}

QByteArray ExecutableContent(Kind kind)
{
    switch (kind) {
    case Kind::FailingExecutable: return "#!/bin/sh\nexit 3\n";
    case Kind::CrashingExecutable: return "#!/bin/sh\nkill -SEGV $$\n";
    case Kind::SlowExecutable: return "#!/bin/sh\nsleep 2\nexit 0\n";
    case Kind::SlowFailingExecutable: return "#!/bin/sh\nsleep 2\nexit 3\n";
    case Kind::UnstartableExecutable:
        return "\x7f"
               "ELF cut short";
    default: return "#!/bin/sh\n";
    }
}

void Make(const QString& path, Kind kind, const char* hex = "")
{
    if (kind == Kind::Folder) {
        ASSERT_TRUE(QDir().mkpath(path)) << path.toStdString();
        return;
    }
    ASSERT_TRUE(QDir().mkpath(QFileInfo(path).path()));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    switch (kind) {
    case Kind::Executable:
    case Kind::FailingExecutable:
    case Kind::CrashingExecutable:
    case Kind::SlowExecutable:
    case Kind::SlowFailingExecutable:
    case Kind::UnstartableExecutable:
        file.write(ExecutableContent(kind));
        file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                            QFileDevice::ReadGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther |
                            QFileDevice::ExeOther);
        break;
    case Kind::PlainFile:
        file.write("#!/bin/sh\n");
        file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
                            QFileDevice::ReadOther);
        break;
    case Kind::Pack: file.write(FromHex(kPack5)); break;
    case Kind::Pack4: file.write(FromHex(kPack4)); break;
    case Kind::Bytes: file.write(FromHex(hex)); break;
    case Kind::OtherFormat: file.write("<html>not found</html>"); break;
    case Kind::EmptyFile:
    case Kind::Folder: break;
    }
}

QString Under(const QString& root, const char* relative)
{
    return *relative ? root + QLatin1Char('/') + QString::fromUtf8(relative) : QString();
}

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class WebEngineCheckTest : public ::testing::TestWithParam<Case> {};

TEST_P(WebEngineCheckTest, JudgesThePlaceTheEngineWouldTake)
{
    const Case& c = GetParam();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString root = dir.path();
    for (const Entry& entry : c.files)
        ASSERT_NO_FATAL_FAILURE(Make(Under(root, entry.path), entry.kind, entry.hex));

    WebEnginePlaces places;
    places.processVariable = Under(root, c.places.processVariable);
    places.resourcesVariable = Under(root, c.places.resourcesVariable);
    places.localesVariable = Under(root, c.places.localesVariable);
    places.libraryExecutables = root + QStringLiteral("/libexec");
    places.binaries = root + QStringLiteral("/bin");
    places.data = root + QStringLiteral("/data");
    places.translations = root + QStringLiteral("/translations");
    places.applicationDir = root + QStringLiteral("/app");
    places.fallbackDir = root + QStringLiteral("/home/.lanque-assistant");

    const auto expected = [&](const std::string& text) {
        return QString::fromStdString(text).replace(QStringLiteral("%T"), root).toStdString();
    };
    const WebEngineCheck check = CheckWebEngine(places, c.helperLimit);
    EXPECT_EQ(check.failure.toStdString(), expected(c.failure));
    EXPECT_EQ(check.warning.toStdString(), expected(c.warning));
}

INSTANTIATE_TEST_SUITE_P(Cases, WebEngineCheckTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The main pack Qt installed here passes: the check reads real packs as the engine does.
TEST(WebEngineCheckInstalled, InstalledMainPackPasses)
{
    const QString resources = QLibraryInfo::path(QLibraryInfo::DataPath) + QStringLiteral("/resources");
    if (!QFileInfo::exists(resources + QStringLiteral("/qtwebengine_resources.pak")))
        GTEST_SKIP() << "no qtwebengine_resources.pak in " << resources.toStdString();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ASSERT_NO_FATAL_FAILURE(Make(dir.path() + QStringLiteral("/QtWebEngineProcess"), Kind::Executable));
    WebEnginePlaces places;
    places.processVariable = dir.path() + QStringLiteral("/QtWebEngineProcess");
    places.resourcesVariable = resources;
    places.localesVariable = dir.path();
    EXPECT_EQ(CheckWebEngine(places).failure.toStdString(), "");
}

}  // namespace
