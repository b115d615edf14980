// The web engine tried once a run in a process of its own, before the program makes
// its first browser. An engine that is damaged inside (a resource pack that is whole
// but wrong, a mixed-up installation) ends the process it starts in with a crash,
// which no check of its files can foresee; tried in a child first, it ends the child,
// and the program shows its browsers' note instead.
//
// The child is this executable, started with kWebEngineTrialArgument: it loads the
// browser plugin and tries its engine (BrowserProvider::tryEngine), with the same
// environment, so the same profile, switches and sandbox rule as the program's own
// browsers. It passes when it ends with exit code 0 within the limit; any other end
// (a signal, another exit code, no end in time, no start) fails it.
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include <chrono>
#include <functional>

namespace platform::qt {

// The argument that makes the executable a trial process, for RunWebEngineTrial.
inline constexpr char kWebEngineTrialArgument[] = "--lanque-web-engine-trial";

// The trial itself, in the process started for it (needs the application object):
// the process's exit code, 0 when the engine went through.
int RunWebEngineTrial();

// Hands `decided` the run's verdict: empty when the engine went through, otherwise what
// happened to it, as one clause ("the web engine ended with signal 11 (SIGSEGV) when it
// was tried in a separate process"). The first call starts the trial and returns at
// once; `decided` runs when the trial has ended, unless `context` is gone by then.
// Once decided, every later call gets the same verdict at once.
void WhenWebEngineTried(QObject* context, std::function<void(const QString& failure)> decided);

// The longest a sound engine may take to pass, on a loaded machine too.
inline constexpr std::chrono::milliseconds kWebEngineTrialLimit{60000};

// For tests: the program and arguments of the trial process and its limit, in place of
// this executable; forgets the run's verdict (ending a trial still running).
void SetWebEngineTrialForTests(const QString& program, const QStringList& arguments, std::chrono::milliseconds limit);

}  // namespace platform::qt
