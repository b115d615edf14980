// A browser control's place in its window. The first browser of a run waits, empty,
// while the web engine is tried in a separate process (web_engine_trial.h); then the
// place holds the plugin's browser, or the host's note when no browser can be made, and
// the error output says why in one line, once a run for each reason however many
// browsers meet it. A page asked for while it waits is loaded when the browser comes.
// The place also waits from each page it hands the browser until that page answers: a
// page asked for before then would take its place, perhaps before its request reached
// the server.
#pragma once

#include <QStackedWidget>
#include <QUrl>

#include <functional>
#include <utility>

class QLabel;

namespace platform::qt {

class BrowserSlot : public QStackedWidget {
public:
    explicit BrowserSlot(QWidget* parent);

    // Starts loading an http or https address in the browser, or keeps it (the latest
    // one) for the browser to come; nothing when the note shows.
    void navigate(const QUrl& url);

    // True while a page asked for now would not load in its turn: until the browser
    // comes or the note shows, and while the page it was given last has yet to answer.
    bool waiting() const;
    // Runs `ready` each time it stops waiting.
    void whenReady(std::function<void()> ready) { ready_ = std::move(ready); }

    // The plugin's browser; nothing before it comes or when the note shows.
    QWidget* browser() const { return browser_; }
    // The note that no page can show here.
    QLabel* note() const { return note_; }

private:
    void tried(const QString& failure);
    void load(const QUrl& url);
    void pageAnswered();
    void showNote(const QString& why);
    void becameReady();

    QLabel* note_;
    QWidget* browser_ = nullptr;
    QUrl pending_;              // asked for before the browser came
    bool loadWaiting_ = false;  // the page handed to the browser last has yet to answer
    std::function<void()> ready_;
};

}  // namespace platform::qt
