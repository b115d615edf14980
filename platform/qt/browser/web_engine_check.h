// Whether Qt WebEngine has what it needs to start, checked before it is initialised:
// the engine ends the whole process when its helper process is missing or does not
// run (the helper is started once, without arguments, to see it run) or its resources
// are missing, or its main resource pack is cut or damaged, so the browser plugin asks
// first and declines to make a browser instead.
//
// The places are those Qt WebEngine 6.4 searches, in its order: a variable that is
// set is the only place looked at; otherwise Qt's installation paths, then the
// executable's folder, then ~/.<application name>.
#pragma once

#include <QString>
#include <QStringList>

#include <chrono>

namespace platform::qt {

// Where the engine looks, as the environment and the Qt installation say.
struct WebEnginePlaces {
    QString processVariable;     // QTWEBENGINEPROCESS_PATH; empty when unset
    QString resourcesVariable;   // QTWEBENGINE_RESOURCES_PATH
    QString localesVariable;     // QTWEBENGINE_LOCALES_PATH
    QString libraryExecutables;  // QLibraryInfo::LibraryExecutablesPath
    QString binaries;            // QLibraryInfo::BinariesPath
    QString data;                // QLibraryInfo::DataPath
    QString translations;        // QLibraryInfo::TranslationsPath
    QString applicationDir;      // the executable's folder
    QString fallbackDir;         // ~/.<application name>
};

// The places of this process (needs the application object).
WebEnginePlaces CurrentWebEnginePlaces();

struct WebEngineCheck {
    // Empty when the engine can start; otherwise what is missing and where it was
    // looked for, or which file is damaged and how.
    QString failure;
    // Something the engine starts without, but worse (its pages' built-in texts
    // untranslated); empty when nothing is amiss.
    QString warning;
};

// How long the helper may take to answer for its version before it is left unjudged.
inline constexpr std::chrono::milliseconds kHelperVersionLimit{5000};

WebEngineCheck CheckWebEngine(const WebEnginePlaces& places,
                              std::chrono::milliseconds helperLimit = kHelperVersionLimit);

}  // namespace platform::qt
