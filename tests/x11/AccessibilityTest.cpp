// What a screen reader is told about the main window, read through Qt's accessibility
// interfaces of the real widgets: the field named by its caption, empty result labels named by
// nothing, and a new verdict announced without the focus moving.

#include "AppTestSupport.h"
#include "SysApi.h"

#include <QAccessible>
#include <QApplication>
#include <QWidget>

#include <string>
#include <utility>
#include <vector>

using namespace ui::sys;

namespace {

// The unseen notification that a screen reader speaks when it comes into view.
const char* const Announcer = "tamsuviAnnouncer";

QWidget* WidgetNamed(const char* name) {
    for (QWidget* window : QApplication::topLevelWidgets())
        if (auto* widget = window->findChild<QWidget*>(QString::fromLatin1(name));
            widget != nullptr)
            return widget;
    return nullptr;
}

std::string NameOf(QObject* object) {
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(object);
    return accessible != nullptr ? accessible->text(QAccessible::Name).toStdString() : "?";
}

// The events that reach assistive technology meanwhile, as (event, object's name) pairs.
class EventLog {
public:
    EventLog() {
        // Qt's bridge to the accessibility bus comes up a moment after the start.
        EXPECT_TRUE(TestDriver::WaitUntil([] { return QAccessible::isActive(); }));
        Current() = this;
        QAccessible::installUpdateHandler([](QAccessibleEvent* event) {
            if (Current() != nullptr && event->object() != nullptr)
                Current()->Events.emplace_back(event->type(), event->object()->objectName());
        });
    }
    ~EventLog() {
        QAccessible::installUpdateHandler(nullptr);
        Current() = nullptr;
    }
    EventLog(const EventLog&) = delete;
    EventLog& operator=(const EventLog&) = delete;

    bool Has(QAccessible::Event type, const char* object) const {
        for (const auto& [seen, name] : Events)
            if (seen == type && name == QString::fromLatin1(object))
                return true;
        return false;
    }

    std::vector<std::pair<QAccessible::Event, QString>> Events;

private:
    static EventLog*& Current() {
        static EventLog* current = nullptr;
        return current;
    }
};

TEST(MainWindowAccessibility, TheFieldIsNamedByItsCaption) {
    ProgramWindows windows;
    windows.ShowMain();
    QWidget* field = WidgetNamed("Edit1");
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(NameOf(field), "Isikukood:");
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(field);
    bool labelled = false;
    for (const auto& [label, relation] : accessible->relations(QAccessible::Label))
        labelled = labelled || label->object() == WidgetNamed("Label6");
    EXPECT_TRUE(labelled);
}

TEST(MainWindowAccessibility, EmptyResultLabelsAreNamedByNothing) {
    ProgramWindows windows;
    windows.ShowMain();
    for (const char* name : {"lblOK", "lblAeg", "lblSugu"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(NameOf(WidgetNamed(name)), "");
    }
    TestDriver::TypeText(MainForm->Edit1, ValidMale);
    TestDriver::PressKey(MainForm->Edit1, VK_RETURN);
    EXPECT_EQ(NameOf(WidgetNamed("lblOK")), "Isikukood korrektne.");
    EXPECT_EQ(NameOf(WidgetNamed("lblAeg")), "03.05.1976");
}

TEST(MainWindowAccessibility, ANewVerdictIsAnnouncedAndTheFocusStaysInTheField) {
    ProgramWindows windows;
    windows.ShowMain();
    TestDriver::TypeText(MainForm->Edit1, "123");
    EventLog log;
    TestDriver::PressKey(MainForm->Edit1, VK_RETURN);
    EXPECT_TRUE(TestDriver::WaitUntil([&] { return log.Has(QAccessible::ObjectShow, Announcer); }));
    EXPECT_FALSE(log.Has(QAccessible::Focus, "lblOK"));
    EXPECT_TRUE(TestDriver::View(MainForm->Edit1).Focused);

    // The same verdict again is no news; an emptied one is nothing to announce.
    log.Events.clear();
    TestDriver::PressKey(MainForm->Edit1, VK_RETURN);
    TestDriver::PressKey(MainForm->Edit1, VK_ESCAPE);
    TestDriver::ProcessEvents();
    EXPECT_FALSE(log.Has(QAccessible::ObjectShow, Announcer));
}

} // namespace
