// Dropping text on the code field with the mouse, as a user drags it from another window:
// the platform's edit field takes no drop.

#include "AppTestSupport.h"
#include "XKeyboard.h"

#include <QApplication>
#include <QDrag>
#include <QMimeData>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <gtest/gtest.h>

namespace {

TEST(CodeFieldOnX, TakesNoDrop) {
    ProgramWindows windows;
    windows.ShowMain();
    QWidget* field = QApplication::focusWidget();
    ASSERT_NE(field, nullptr);
    const QPoint target = field->mapToGlobal(field->rect().center());

    // The drag starts in a window of the test's own, away from the main window.
    QWidget source;
    source.setGeometry(20, 20, 80, 60);
    source.show();
    ASSERT_TRUE(TestDriver::WaitUntil(
        [&] { return source.windowHandle() != nullptr && source.windowHandle()->isExposed(); }));
    const QPoint start = source.mapToGlobal(source.rect().center());
    TXPointer pointer;
    pointer.MoveTo(start.x(), start.y());
    pointer.Button(true);

    // Once the drag runs, the pointer travels to the field in a few steps and lets go there.
    // The X server hands the moves and the release to the drag in their order.
    QTimer::singleShot(0, &source, [&] {
        constexpr int steps = 8;
        for (int step = 1; step <= steps; ++step)
            pointer.MoveTo(start.x() + (target.x() - start.x()) * step / steps,
                           start.y() + (target.y() - start.y()) * step / steps);
        pointer.Button(false);
    });
    auto* drag = new QDrag(&source);
    auto* text = new QMimeData;
    text->setText(QStringLiteral("12345"));
    drag->setMimeData(text);
    const Qt::DropAction done = drag->exec(Qt::CopyAction | Qt::MoveAction);

    EXPECT_EQ(done, Qt::IgnoreAction);
    EXPECT_EQ(TestDriver::View(MainForm->Edit1).Caption, "");
    EXPECT_EQ(ShownResult(), EmptyResult);
}

} // namespace
