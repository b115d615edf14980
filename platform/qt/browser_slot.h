// A browser control's place in its window. The first browser of a run waits, empty,
// while the web engine is tried in a separate process (web_engine_trial.h); then the
// place holds the plugin's browser, or the host's note when no browser can be made,
// and the error output says why in one line. A page asked for while it waits is loaded
// when the browser comes, so that a visit started meanwhile is not lost.
#pragma once

#include <QStackedWidget>
#include <QUrl>

class QLabel;

namespace platform::qt {

class BrowserSlot : public QStackedWidget {
public:
    explicit BrowserSlot(QWidget* parent);

    // Starts loading an http or https address in the browser, or keeps it (the latest
    // one) for the browser to come; nothing when the note shows.
    void navigate(const QUrl& url);

    // The plugin's browser; nothing while it waits or when the note shows.
    QWidget* browser() const { return browser_; }
    // The note that no page can show here.
    QLabel* note() const { return note_; }

private:
    void tried(const QString& failure);
    void showNote(const QString& why);

    QLabel* note_;
    QWidget* browser_ = nullptr;
    QUrl pending_;
};

}  // namespace platform::qt
