#include "platform/qt/web_engine_trial.h"

#include "platform/qt/browser_plugin.h"

#include <QCoreApplication>
#include <QPointer>
#include <QProcess>
#include <QTimer>

#include <cstring>
#include <utility>
#include <vector>

#include <signal.h>
#include <sys/prctl.h>
#include <unistd.h>

namespace platform::qt {

namespace {

struct TrialCommand {
    QString program;
    QStringList arguments;
    std::chrono::milliseconds limit = kWebEngineTrialLimit;
};

TrialCommand& CommandForTests()
{
    static TrialCommand command;
    return command;
}

QString Tried(const QString& what) { return what + QStringLiteral(" when it was tried in a separate process"); }

// What the trial process's end says of the engine: nothing when it went through.
QString Verdict(int code, QProcess::ExitStatus status)
{
    // On a crash, Qt keeps the signal's number as the exit code.
    if (status == QProcess::CrashExit) {
        const char* name = sigabbrev_np(code);
        return Tried(QStringLiteral("the web engine ended with signal %1%2")
                         .arg(code)
                         .arg(name ? QStringLiteral(" (SIG%1)").arg(QString::fromLatin1(name)) : QString()));
    }
    if (code == kEngineShowedNoPage)
        return Tried(QStringLiteral("the web engine showed no page (its page process did not start or ended)"));
    return code == 0 ? QString() : Tried(QStringLiteral("the web engine ended with exit code %1").arg(code));
}

// The run's one trial: started by the first browser, its verdict kept for the rest of
// the run. A child of the application object, so that a trial still running when the
// run ends is ended with it.
class Trial : public QObject {
public:
    explicit Trial(TrialCommand command) : QObject(qApp), command_(std::move(command)) {}

    ~Trial() override
    {
        if (process_.state() != QProcess::NotRunning)
            endChild();
    }

    void whenDecided(QObject* context, std::function<void(const QString&)> decided)
    {
        if (decided_) {
            decided(failure_);
            return;
        }
        waiting_.push_back({context, std::move(decided)});
        if (!started_)
            start();
    }

private:
    struct Waiting {
        QPointer<QObject> context;
        std::function<void(const QString&)> decided;
    };

    void start()
    {
        started_ = true;
        process_.setStandardInputFile(QProcess::nullDevice());
        // The engine's own complaints in the child are no news for the user: the
        // verdict says what matters, in one line.
        process_.setStandardOutputFile(QProcess::nullDevice());
        process_.setStandardErrorFile(QProcess::nullDevice());
        // A group of its own, so that a child that takes too long goes with every
        // process its engine started; and it ends when the program ends first.
        process_.setChildProcessModifier([] {
            setpgid(0, 0);
            prctl(PR_SET_PDEATHSIG, SIGKILL);
        });
        connect(&process_, &QProcess::finished, this,
                [this](int code, QProcess::ExitStatus status) { decide(Verdict(code, status)); });
        connect(&process_, &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
            if (error == QProcess::FailedToStart) {
                decide(
                    QStringLiteral("the web engine could not be tried in a separate process: %1 could not be started")
                        .arg(process_.program()));
            }
        });
        limit_.setSingleShot(true);
        connect(&limit_, &QTimer::timeout, this, [this] {
            endChild();
            decide(Tried(QStringLiteral("the web engine did not end within %1 s")
                             .arg(QString::number(static_cast<double>(command_.limit.count()) / 1000.0))));
        });
        limit_.start(command_.limit);
        process_.start(command_.program, command_.arguments);
    }

    // Ends the child and every process of its group, without a verdict from it.
    void endChild()
    {
        process_.disconnect(this);
        if (const qint64 pid = process_.processId(); pid > 0)
            kill(-static_cast<pid_t>(pid), SIGKILL);
        process_.kill();
        process_.waitForFinished();
    }

    void decide(const QString& failure)
    {
        if (decided_)
            return;
        decided_ = true;
        failure_ = failure;
        limit_.stop();
        // A waiting browser may make another browser; each is handed the verdict once.
        const std::vector<Waiting> waiting = std::exchange(waiting_, {});
        for (const Waiting& w : waiting) {
            if (w.context)
                w.decided(failure_);
        }
    }

    TrialCommand command_;
    QProcess process_;
    QTimer limit_;
    bool started_ = false;
    bool decided_ = false;
    QString failure_;
    std::vector<Waiting> waiting_;
};

QPointer<Trial>& RunTrial()
{
    static QPointer<Trial> trial;
    return trial;
}

}  // namespace

int RunWebEngineTrial()
{
    // A plugin that the program loaded and its trial cannot: told by the exit code.
    BrowserProvider* provider = LoadBrowserPlugin(nullptr);
    return provider ? provider->tryEngine() : 2;
}

void WhenWebEngineTried(QObject* context, std::function<void(const QString& failure)> decided)
{
    if (!RunTrial()) {
        TrialCommand command = CommandForTests();
        if (command.program.isEmpty()) {
            command.program = QCoreApplication::applicationFilePath();
            command.arguments = {QString::fromLatin1(kWebEngineTrialArgument)};
        }
        RunTrial() = new Trial(std::move(command));
    }
    RunTrial()->whenDecided(context, std::move(decided));
}

void SetWebEngineTrialForTests(const QString& program, const QStringList& arguments, std::chrono::milliseconds limit)
{
    delete RunTrial().data();
    CommandForTests() = {program, arguments, limit};
}

}  // namespace platform::qt
