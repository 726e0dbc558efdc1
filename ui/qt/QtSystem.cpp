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

QMessageBox::Icon IconOf(unsigned icon) {
    switch (icon) {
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

int ShowMessageBox(HWND owner, const std::string& text, const std::string& caption,
                   const ui::TMessageBoxLook& look) {
    Start();
    const QPointer<QWidget> previous = QApplication::activeWindow();
    QWidget* parent = nullptr;
    if (owner != nullptr)
        parent = QWidget::find(static_cast<WId>(reinterpret_cast<std::uintptr_t>(owner)));
    QMessageBox box(IconOf(look.Icon), qt::ToQString(caption), qt::ToQString(text),
                    QMessageBox::NoButton, parent);
    box.setTextFormat(Qt::PlainText);
    box.setWindowModality(Qt::ApplicationModal);
    box.setProperty("tamsuviIcon", look.Icon);
    // One role for all keeps the buttons in the order added, the Windows order, whatever
    // order the desktop theme gives yes and no; it also gives Qt no escape button of its own.
    for (const ui::TBoxButton& button : look.Buttons) {
        QPushButton* pushButton =
            box.addButton(qt::QtText("QPlatformTheme", button.Text), QMessageBox::ActionRole);
        pushButton->setProperty("tamsuviId", button.Id);
        if (button.Id == look.DefaultButton)
            box.setDefaultButton(pushButton);
        if (look.EscapeAnswer == button.Id)
            box.setEscapeButton(pushButton);
    }
    box.exec();
    qt::ReactivateAfterModal(previous.data());
    const QAbstractButton* clicked = box.clickedButton();
    return clicked != nullptr ? clicked->property("tamsuviId").toInt() : 0;
}

} // namespace ui::backend
