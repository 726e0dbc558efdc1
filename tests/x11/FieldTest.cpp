// The code field as the platform's one-line field on a real X desktop: pastes of another
// program's clipboard through the X selection, select-all and the context menu by their keys.

#include "AppTestSupport.h"
#include "XKeyboard.h"
#include "XSelection.h"

#include <QApplication>
#include <QMenu>

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace {

struct PasteCase {
    const char* Name;
    const char* Before; // typed into the empty field first
    std::string Copied; // on another program's clipboard
    const char* Field;  // after Shift+Insert

    friend void PrintTo(const PasteCase& row, std::ostream* out) { *out << row.Name; }
};

const PasteCase PasteCases[] = {
    {"OneLine", "", "37605030299", "37605030299"},
    {"UpToTheLineFeed", "", "3760503\n029", "3760503"},
    {"UpToTheCarriageReturn", "", "3760503\r\n029", "3760503"},
    {"AnEmptyFirstLine", "12", "\n345", "12"},
    {"AnEmojiThatFits", "", "376050302\xF0\x9F\x98\x80", "376050302\xF0\x9F\x98\x80"},
    {"AnEmojiAtTheLimit", "", "3760503029\xF0\x9F\x98\x80", "3760503029"},
    {"AnEmojiPastTheLimit", "3760503029", "\xF0\x9F\x98\x80", "3760503029"},
    {"OnlyWhatIsFree", "123456789", "98\n76", "12345678998"},
};

// The main window shown, with the keys reaching it.
class FieldOnX : public testing::Test {
protected:
    void SetUp() override {
        Windows.emplace().ShowMain();
        Keyboard.emplace();
        ASSERT_TRUE(Keyboard->Reach());
    }
    // Types the text into the field and waits until it is there.
    void TypeFirst(const std::string& text) {
        Keyboard->Type(text);
        ASSERT_TRUE(Keyboard->Settle());
        ASSERT_EQ(TestDriver::View(MainForm->Edit1).Caption, text);
    }
    // Made in SetUp: a test skipped for a missing X server never reaches for one.
    std::optional<ProgramWindows> Windows;
    std::optional<TXKeyboard> Keyboard;
};

class PasteOnX : public FieldOnX, public testing::WithParamInterface<PasteCase> {};

TEST_P(PasteOnX, TakesTheFirstLineAndNeverHalfACharacter) {
    const PasteCase& row = GetParam();
    TypeFirst(row.Before);
    const TXSelection clipboard("CLIPBOARD", row.Copied);
    Keyboard->Key("shift+Insert");
    ASSERT_TRUE(Keyboard->Settle());
    EXPECT_EQ(TestDriver::View(MainForm->Edit1).Caption, row.Field);
}

INSTANTIATE_TEST_SUITE_P(Field, PasteOnX, testing::ValuesIn(PasteCases),
                         [](const testing::TestParamInfo<PasteCase>& row) {
                             return std::string(row.param.Name);
                         });

// The open context menu, or null.
QMenu* OpenMenu() {
    return qobject_cast<QMenu*>(QApplication::activePopupWidget());
}

TEST_F(FieldOnX, ShiftF10OpensTheContextMenuWhosePasteTakesTheFirstLine) {
    TypeFirst("12");
    ASSERT_EQ(OpenMenu(), nullptr);
    const TXSelection clipboard("CLIPBOARD", "345\n678");
    Keyboard->Key("shift+F10");
    ASSERT_TRUE(TestDriver::WaitUntil([] { return OpenMenu() != nullptr; }));
    QAction* paste = nullptr;
    for (QAction* action : OpenMenu()->actions())
        if (action->text().startsWith(QCoreApplication::translate("QLineEdit", "&Paste")))
            paste = action;
    ASSERT_NE(paste, nullptr);
    paste->trigger();
    OpenMenu()->close();
    ASSERT_TRUE(Keyboard->Settle());
    EXPECT_EQ(TestDriver::View(MainForm->Edit1).Caption, "12345");
    EXPECT_TRUE(TestDriver::View(MainForm->Edit1).Focused);
}

TEST_F(FieldOnX, TheMiddleButtonPastesTheFirstLineOfTheSelection) {
    TypeFirst("12");
    const TXSelection selection("PRIMARY", "345\n678");
    QWidget* field = QApplication::focusWidget();
    ASSERT_NE(field, nullptr);
    const QPoint middle = field->mapToGlobal(field->rect().center());
    TXPointer pointer;
    pointer.MoveTo(middle.x(), middle.y());
    pointer.Button(true, 2);
    pointer.Button(false, 2);
    ASSERT_TRUE(
        TestDriver::WaitUntil([] { return TestDriver::View(MainForm->Edit1).Caption != "12"; }));
    EXPECT_EQ(TestDriver::View(MainForm->Edit1).Caption, "12345");
}

} // namespace
