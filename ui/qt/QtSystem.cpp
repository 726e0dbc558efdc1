// The shell's open operation, the message box and the command line on Linux with Qt.

#include "QtNative.h"
#include "SysApi.h"

#include <QApplication>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>

#include <fstream>
#include <iterator>
#include <utility>
#include <vector>

using namespace ui::sys;

namespace {

struct TBoxButton {
    int Id;
    const char* Text;
};

std::vector<TBoxButton> ButtonsOf(unsigned type) {
    if ((type & 0x0Fu) == MB_YESNO)
        return {{IDYES, "&Yes"}, {IDNO, "&No"}};
    return {{IDOK, "OK"}};
}

QMessageBox::Icon IconOf(unsigned type) {
    switch (type & 0xF0u) {
    case MB_ICONERROR:
        return QMessageBox::Critical;
    case MB_ICONQUESTION:
        return QMessageBox::Question;
    default:
        return QMessageBox::NoIcon;
    }
}

} // namespace

namespace ui::backend {

void OpenWithDesktop(HWND, const char*, const std::string& file, const char*, const char*, int) {
    // The link is one argument and no shell sees it, so no character of it is special.
    // Whether an opener exists is not examined: a missing one is silent.
    Start();
    QProcess::startDetached(QStringLiteral("xdg-open"), {qt::ToQString(file)});
}

std::vector<std::string> ProcessCommandLine() {
    std::ifstream file("/proc/self/cmdline", std::ios::binary);
    const std::string all{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    std::vector<std::string> arguments;
    std::string current;
    for (char c : all) {
        if (c != '\0') {
            current += c;
            continue;
        }
        arguments.push_back(std::exchange(current, {}));
    }
    if (!current.empty())
        arguments.push_back(current);
    return arguments;
}

int ShowMessageBox(HWND owner, const std::string& text, const std::string& caption, unsigned type) {
    Start();
    const QPointer<QWidget> previous = QApplication::activeWindow();
    QWidget* parent = nullptr;
    if (owner != nullptr)
        parent = QWidget::find(static_cast<WId>(reinterpret_cast<std::uintptr_t>(owner)));
    QMessageBox box(IconOf(type), qt::ToQString(caption), qt::ToQString(text),
                    QMessageBox::NoButton, parent);
    box.setTextFormat(Qt::PlainText);
    box.setWindowModality(Qt::ApplicationModal);
    box.setProperty("tamsuviIcon", type & 0xF0u);
    // One role for all keeps the buttons in the order added, the Windows order, whatever
    // order the desktop theme gives yes and no.
    const std::vector<TBoxButton> buttons = ButtonsOf(type);
    std::vector<QPushButton*> made;
    for (const TBoxButton& button : buttons) {
        QPushButton* pushButton =
            box.addButton(qt::QtText("QPlatformTheme", button.Text), QMessageBox::ActionRole);
        pushButton->setProperty("tamsuviId", button.Id);
        made.push_back(pushButton);
    }
    box.setDefaultButton(made.front());
    // As on Windows, Escape answers a box only when it has a single button.
    if (made.size() == 1)
        box.setEscapeButton(made.back());
    box.exec();
    qt::ReactivateAfterModal(previous.data());
    const QAbstractButton* clicked = box.clickedButton();
    if (clicked == nullptr)
        return buttons.back().Id;
    return clicked->property("tamsuviId").toInt();
}

} // namespace ui::backend
