// The check before the web engine starts, on folders made for each case: the places
// are searched in the engine's order, the first place that has the thing is the one
// judged (as the engine takes it), and a variable that is set is the only place.
#include "platform/qt/browser/web_engine_check.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

using platform::qt::CheckWebEngine;
using platform::qt::WebEngineCheck;
using platform::qt::WebEnginePlaces;

namespace {

enum class Kind {
    Executable,  // mode 0755
    PlainFile,   // mode 0644
    Folder,
    Pack,   // a data pack of format version 5
    Pack4,  // version 4
    EmptyFile,
    OtherFormat,  // a file with a version the engine does not read
};

struct Entry {
    const char* path;  // under the case's folder
    Kind kind;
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
    const char* failure;  // with %T for the case's folder
    const char* warning;
};

// Qt's installation places of every case; each case adds what it needs.
constexpr Entry kProcess{"libexec/QtWebEngineProcess", Kind::Executable};
constexpr Entry kResources{"data/resources/qtwebengine_resources.pak", Kind::Pack};
constexpr Entry kLocales{"translations/qtwebengine_locales/en-US.pak", Kind::Pack};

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
};

void Make(const QString& path, Kind kind)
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
        file.write("#!/bin/sh\n");
        file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                            QFileDevice::ReadGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther |
                            QFileDevice::ExeOther);
        break;
    case Kind::PlainFile:
        file.write("#!/bin/sh\n");
        file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
                            QFileDevice::ReadOther);
        break;
    case Kind::Pack: file.write(QByteArray("\x05\x00\x00\x00\x01\x00\x00\x00", 8)); break;
    case Kind::Pack4: file.write(QByteArray("\x04\x00\x00\x00\x01\x00\x00\x00", 8)); break;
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
        ASSERT_NO_FATAL_FAILURE(Make(Under(root, entry.path), entry.kind));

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

    const auto expected = [&](const char* text) {
        return QString::fromUtf8(text).replace(QStringLiteral("%T"), root).toStdString();
    };
    const WebEngineCheck check = CheckWebEngine(places);
    EXPECT_EQ(check.failure.toStdString(), expected(c.failure));
    EXPECT_EQ(check.warning.toStdString(), expected(c.warning));
}

INSTANTIATE_TEST_SUITE_P(Cases, WebEngineCheckTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
