// The Qt application: starting it (or saying clearly why not), the message loop, the error box,
// system colours and fonts.

#include "FirstPaintProbe.h"
#include "QtNative.h"

#include <QApplication>
#include <QDir>
#include <QMessageBox>
#include <QPalette>
#include <QPushButton>
#include <QTimer>

#include <unistd.h>
#include <xcb/xcb.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <iterator>
#include <sstream>
#include <vector>

namespace {

std::string ProgramName(const std::string& path) {
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string Environment(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

// Qt aborts with a core dump when it cannot open its display; we say so in one line instead.
// The connection that found the display answering is handed back open, to be closed once Qt
// has its own: an X server left without clients resets itself (Xvfb and xvfb-run's do, unless
// started with -noreset), which takes tens of milliseconds, and it refuses a client that
// connects meanwhile, so Qt would abort after all.
std::string DisplayProblem(xcb_connection_t*& answering) {
    const std::string platform = Environment("QT_QPA_PLATFORM");
    if (!platform.empty() && platform.rfind("xcb", 0) != 0)
        return {};
    const std::string display = Environment("DISPLAY");
    if (display.empty()) {
        if (platform.empty() && !Environment("WAYLAND_DISPLAY").empty())
            return {};
        return "DISPLAY is not set";
    }
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection) != 0) {
        xcb_disconnect(connection);
        return "no X server answers on DISPLAY=" + display;
    }
    answering = connection;
    return {};
}

void ExitWithoutDisplay(const std::string& program, const std::string& problem) {
    std::fprintf(stderr,
                 "%s: cannot open a display: %s; run it in a desktop session, set DISPLAY to a "
                 "running X server, or set QT_QPA_PLATFORM=offscreen\n",
                 program.c_str(), problem.c_str());
    std::exit(1);
}

TColor ClassicSystemColor(unsigned index) {
    // Windows' classic scheme, for a colour asked before the window system runs.
    switch (index) {
    case 5:
        return 0xFFFFFF;
    case 15:
        return 0xC8D0D4;
    case 16:
        return 0x808080;
    case 17:
        return 0x808080;
    case 20:
        return 0xFFFFFF;
    case 24:
        return 0xE1FFFF;
    default:
        return 0x000000;
    }
}

void WatchFirstPaint() {
    if (Environment("TAMSUVI_QUIT_AFTER_FIRST_PAINT") != "1" || Application->MainForm() == nullptr)
        return;
    QWidget* window = Application->MainForm()->Native().Widget;
    window->installEventFilter(new ui::qt::TFirstPaintProbe(window));
}

} // namespace

namespace ui::backend {

bool Started() {
    return QApplication::instance() != nullptr;
}

void Start() {
    if (Started())
        return;
    static std::vector<std::string> arguments = ProcessCommandLine();
    if (arguments.empty())
        arguments.emplace_back("tamsuvi");
    xcb_connection_t* answering = nullptr;
    if (const std::string problem = DisplayProblem(answering); !problem.empty())
        ExitWithoutDisplay(ProgramName(arguments.front()), problem);
    static std::vector<char*> argv;
    argv.reserve(arguments.size() + 1);
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    static int argc = static_cast<int>(arguments.size());
    // Lives until the process ends; reachable through qApp.
    new QApplication(argc, argv.data());
    if (answering != nullptr)
        xcb_disconnect(answering);
    // The program ends when its main form's close completes, not when its last window hides.
    QApplication::setQuitOnLastWindowClosed(false);
    QApplication::setStyle(qt::MakeProgramStyle());
    qt::InstallFontSubstitutes();
    // Qt builds every widget with the application's font before the layer gives it its own,
    // and message boxes and menus keep it: the layer's default font, so that its face is the
    // only one loaded and they look like the program's windows.
    QApplication::setFont(qt::ToQFont(TFont()));
    if (!Application->Title().empty())
        SetApplicationTitle(Application->Title());
    if (!Application->Icon->Empty())
        SetApplicationIcon(*Application->Icon);
}

TColor SystemColor(TColor color) {
    const unsigned index = color & 0xFFu;
    if (!Started())
        return ClassicSystemColor(index);
    const QPalette palette = QApplication::palette();
    switch (index) {
    case 5:
        return qt::FromQColor(palette.color(QPalette::Base));
    case 8:
        return qt::FromQColor(palette.color(QPalette::WindowText));
    case 13:
        return qt::FromQColor(palette.color(QPalette::Highlight));
    case 14:
        return qt::FromQColor(palette.color(QPalette::HighlightedText));
    case 15:
        return qt::FromQColor(palette.color(QPalette::Button));
    case 16:
        return qt::FromQColor(palette.color(QPalette::Dark));
    case 17:
        return qt::FromQColor(palette.color(QPalette::Disabled, QPalette::Text));
    case 18:
        return qt::FromQColor(palette.color(QPalette::ButtonText));
    case 20:
        return qt::FromQColor(palette.color(QPalette::Light));
    case 23:
        return qt::FromQColor(palette.color(QPalette::ToolTipText));
    case 24:
        return qt::FromQColor(palette.color(QPalette::ToolTipBase));
    default:
        return ClassicSystemColor(index);
    }
}

void ShowErrorBox(const std::string& caption, const std::string& text) {
    Start();
    const QPointer<QWidget> previous = QApplication::activeWindow();
    QMessageBox box(QMessageBox::Critical, qt::ToQString(caption), qt::ToQString(text));
    box.setTextFormat(Qt::PlainText);
    box.setWindowModality(Qt::ApplicationModal);
    QPushButton* ok = box.addButton(QStringLiteral("OK"), QMessageBox::ActionRole);
    ok->setProperty("tamsuviId", IDOK);
    box.setDefaultButton(ok);
    box.setEscapeButton(ok);
    box.setProperty("tamsuviIcon", MB_ICONERROR);
    box.exec();
    qt::ReactivateAfterModal(previous.data());
}

void RunEventLoop() {
    WatchFirstPaint();
    QApplication::exec();
}

void QuitEventLoop() {
    QApplication::exit(0);
}

void ProcessEvents() {
    if (Started())
        QApplication::processEvents(QEventLoop::AllEvents);
}

void SetApplicationTitle(const std::string& title) {
    if (Started())
        QApplication::setApplicationName(qt::ToQString(title));
}

void SetApplicationIcon(const TBitmap& icon) {
    if (!Started() || icon.Image() == nullptr || icon.Image()->Image.isNull())
        return;
    // The icon's other sizes, where the program carries them, so that the task bar and the
    // window switcher need not scale one picture.
    QIcon sizes(QPixmap::fromImage(icon.Image()->Image));
    for (const QString& file : QDir(QStringLiteral(":/resources/icons")).entryList(QDir::Files))
        sizes.addFile(QStringLiteral(":/resources/icons/") + file);
    QApplication::setWindowIcon(sizes);
}

} // namespace ui::backend

namespace ui::qt {

void ReactivateAfterModal(QWidget* previous) {
    if (previous != nullptr && previous->isVisible()) {
        previous->raise();
        previous->activateWindow();
    }
}

} // namespace ui::qt
