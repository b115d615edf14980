// Waits until a program has handled the X input sent to it so far, and what that input
// asked for at once: pings one of its shown windows (_NET_WM_PING, which Qt answers from
// its event loop) twice, the second after the first answer. Qt answers a ping as it reads
// it but hands the input read with it to the widgets just after; the second ping is read
// after that input is handled and the repaints it asked for are done.
//   usage: e2e_ping_program <pid> [<seconds>]      (DISPLAY: the display)
// Exits 0 when both pings are answered, or when the program shows no window (it has
// ended, or it closed the window pinged); 1 when an answer takes longer than <seconds>
// (default 15); 2 on bad use or without a display.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>

#include <poll.h>

namespace {

using Clock = std::chrono::steady_clock;

// A window that goes away while it is asked about is no error here: it is not shown.
int IgnoreErrors(Display*, XErrorEvent*) { return 0; }

struct Atoms {
    Atom protocols, ping, pid;
};

std::optional<unsigned long> WindowPid(Display* display, Window window, Atom property)
{
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(display, window, property, 0, 1, False, XA_CARDINAL, &type, &format, &count, &after,
                           &data) != Success)
        return std::nullopt;
    std::optional<unsigned long> pid;
    if (data && type == XA_CARDINAL && format == 32 && count == 1)
        pid = *reinterpret_cast<unsigned long*>(data);
    if (data)
        XFree(data);
    return pid;
}

bool Shown(Display* display, Window window)
{
    XWindowAttributes attributes{};
    return XGetWindowAttributes(display, window, &attributes) && attributes.map_state == IsViewable;
}

bool AnswersPings(Display* display, Window window, const Atoms& atoms)
{
    Atom* protocols = nullptr;
    int count = 0;
    if (!XGetWMProtocols(display, window, &protocols, &count))
        return false;
    const bool answers = std::find(protocols, protocols + count, atoms.ping) != protocols + count;
    XFree(protocols);
    return answers;
}

// A shown top-level window of the process `pid` that answers pings, or None. Without a
// window manager the top-level windows are the root's children.
Window ProgramWindow(Display* display, unsigned long pid, const Atoms& atoms)
{
    Window root = None, parent = None, *children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count))
        return None;
    Window found = None;
    for (unsigned int i = 0; i < count && found == None; ++i) {
        if (WindowPid(display, children[i], atoms.pid) == pid && Shown(display, children[i]) &&
            AnswersPings(display, children[i], atoms))
            found = children[i];
    }
    if (children)
        XFree(children);
    return found;
}

enum class Answer { Given, WindowGone, Late };

// One ping of `window`, told apart from others by `token`; the answer comes to the root.
Answer Ping(Display* display, Window window, const Atoms& atoms, long token, Clock::time_point deadline)
{
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = atoms.protocols;
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(atoms.ping);
    event.xclient.data.l[1] = token;
    event.xclient.data.l[2] = static_cast<long>(window);
    XSendEvent(display, window, False, NoEventMask, &event);
    XFlush(display);
    pollfd connection{ConnectionNumber(display), POLLIN, 0};
    while (Clock::now() < deadline) {
        while (XPending(display)) {
            XEvent answer{};
            XNextEvent(display, &answer);
            if (answer.type == ClientMessage && answer.xclient.message_type == atoms.protocols &&
                static_cast<Atom>(answer.xclient.data.l[0]) == atoms.ping && answer.xclient.data.l[1] == token)
                return Answer::Given;
        }
        if (poll(&connection, 1, 100) == 0 && !Shown(display, window))
            return Answer::WindowGone;
    }
    return Answer::Late;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2 && argc != 3) {
        std::fprintf(stderr, "usage: %s <pid> [<seconds>]\n", argv[0]);
        return 2;
    }
    const unsigned long pid = std::strtoul(argv[1], nullptr, 10);
    const long seconds = argc == 3 ? std::strtol(argv[2], nullptr, 10) : 15;
    Display* display = XOpenDisplay(nullptr);
    if (!display || pid == 0 || seconds <= 0) {
        std::fprintf(stderr, "e2e_ping_program: %s\n", display ? "bad pid or seconds" : "cannot open the display");
        return 2;
    }
    XSetErrorHandler(IgnoreErrors);
    const Atoms atoms{XInternAtom(display, "WM_PROTOCOLS", False), XInternAtom(display, "_NET_WM_PING", False),
                      XInternAtom(display, "_NET_WM_PID", False)};
    const Window window = ProgramWindow(display, pid, atoms);
    if (window == None)
        return 0;
    XSelectInput(display, DefaultRootWindow(display), StructureNotifyMask);
    const auto deadline = Clock::now() + std::chrono::seconds(seconds);
    for (long token = 1; token <= 2; ++token) {
        const Answer answer = Ping(display, window, atoms, token, deadline);
        if (answer == Answer::WindowGone)
            break;
        if (answer == Answer::Late) {
            std::fprintf(stderr, "e2e_ping_program: process %lu did not answer within %lds\n", pid, seconds);
            return 1;
        }
    }
    XCloseDisplay(display);
    return 0;
}
