/*
 * Claims an X selection for a tiny window that is never mapped, and answers requests for it on a
 * background thread. Each request is answered by writing the text, or the list of offered types,
 * to a property of the asking window and then sending it a notification. Once the thread runs, it
 * alone uses the display connection until the destructor has joined it.
 */
#include "XSelection.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <poll.h>
#include <stdexcept>

TXSelection::TXSelection(const char* selection, std::string text)
    : FText(std::move(text)), FDisplay(XOpenDisplay(nullptr)) {
    if (FDisplay == nullptr)
        throw std::runtime_error("no X display");
    FWindow = XCreateSimpleWindow(FDisplay, DefaultRootWindow(FDisplay), 0, 0, 1, 1, 0, 0, 0);
    XSetSelectionOwner(FDisplay, XInternAtom(FDisplay, selection, False), FWindow, CurrentTime);
    // The server has processed the claim before the constructor returns, so a paste right
    // afterwards already finds this owner.
    XSync(FDisplay, False);
    FServer = std::thread([this] { Serve(); });
}

TXSelection::~TXSelection() {
    // The thread must have ended before the window and the connection it uses go away.
    FStop = true;
    FServer.join();
    XDestroyWindow(FDisplay, FWindow);
    XCloseDisplay(FDisplay);
}

void TXSelection::Serve() {
    const Atom targets = XInternAtom(FDisplay, "TARGETS", False);
    const Atom utf8 = XInternAtom(FDisplay, "UTF8_STRING", False);
    const Atom plain = XInternAtom(FDisplay, "text/plain;charset=utf-8", False);
    pollfd socket{ConnectionNumber(FDisplay), POLLIN, 0};
    while (!FStop) {
        // Xlib may already hold events that it has read from the socket, which poll would not
        // report, so its queue is checked first. The 20 ms limit lets the loop notice FStop when
        // no request comes.
        if (XPending(FDisplay) == 0) {
            poll(&socket, 1, 20);
            continue;
        }
        XEvent event{};
        XNextEvent(FDisplay, &event);
        if (event.type != SelectionRequest)
            continue;
        const XSelectionRequestEvent& request = event.xselectionrequest;
        XSelectionEvent answer{};
        answer.type = SelectionNotify;
        answer.requestor = request.requestor;
        answer.selection = request.selection;
        answer.target = request.target;
        answer.time = request.time;
        // Older clients may name no property; by convention the target's name then serves as the
        // property.
        answer.property = request.property != None ? request.property : request.target;
        if (request.target == targets) {
            const Atom offered[] = {targets, utf8, plain};
            XChangeProperty(FDisplay, request.requestor, answer.property, XA_ATOM, 32,
                            PropModeReplace, reinterpret_cast<const unsigned char*>(offered), 3);
        } else if (request.target == utf8 || request.target == plain) {
            XChangeProperty(FDisplay, request.requestor, answer.property, request.target, 8,
                            PropModeReplace, reinterpret_cast<const unsigned char*>(FText.data()),
                            static_cast<int>(FText.size()));
        } else {
            // A property of None tells the asker that this type is refused.
            answer.property = None;
        }
        XSendEvent(FDisplay, request.requestor, False, 0, reinterpret_cast<XEvent*>(&answer));
        XFlush(FDisplay);
    }
}
