// What assistive technology is told about our widgets where Qt's own interfaces say too little
// or the wrong thing: the windows' roles, the speed buttons' press action, labels named by their
// text alone, children in reading order, and new results announced to a screen reader.

#include "QtNative.h"

#include "Buttons.h"
#include "Forms.h"
#include "StdCtrls.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QEvent>
#include <QLabel>
#include <QTimer>

#include <algorithm>

namespace ui::qt {
namespace {

bool CentreWithin(const QRect& a, const QRect& b) {
    const int centre = a.top() + a.height() / 2;
    return centre >= b.top() && centre <= b.bottom();
}

// Widgets in reading order, as the layout places them: row by row from the top, left to right
// within a row. Two widgets share a row when each one's middle lies within the other's height,
// as a caption beside its taller field does.
template <class T> void SortInReadingOrder(QList<T*>& widgets) {
    std::stable_sort(widgets.begin(), widgets.end(),
                     [](const T* a, const T* b) { return a->y() < b->y(); });
    QList<T*> ordered;
    for (qsizetype first = 0; first < widgets.size();) {
        qsizetype end = first + 1;
        const QRect leader = widgets[first]->geometry();
        while (end < widgets.size() && CentreWithin(widgets[end]->geometry(), leader) &&
               CentreWithin(leader, widgets[end]->geometry()))
            ++end;
        QList<T*> row = widgets.mid(first, end - first);
        std::stable_sort(row.begin(), row.end(),
                         [](const T* a, const T* b) { return a->x() < b->x(); });
        ordered.append(row);
        first = end;
    }
    widgets = ordered;
}

// A label is named by its own text alone: an empty one by nothing, not by the group around it,
// which Qt's own label falls back to.
class TAccessibleLabel : public QAccessibleWidget {
public:
    explicit TAccessibleLabel(QLabel* label) : QAccessibleWidget(label, QAccessible::StaticText) {}
    QString text(QAccessible::Text which) const override {
        if (which == QAccessible::Name)
            return static_cast<const QLabel*>(widget())->text();
        return QAccessibleWidget::text(which);
    }
};

// The button that draws itself tells assistive technology what a push button would, and can be
// pressed through it. The press runs the click after the request has been answered: the click
// may open a modal window, which would hold the answer back until it closes.
class TAccessibleSpeedButton : public QAccessibleWidget {
public:
    explicit TAccessibleSpeedButton(QWidget* button)
        : QAccessibleWidget(button, QAccessible::Button) {}
    QStringList actionNames() const override {
        return widget()->isEnabled() ? QStringList{pressAction()} : QStringList{};
    }
    void doAction(const QString& action) override {
        if (action != pressAction() || !widget()->isEnabled())
            return;
        const QPointer<QWidget> button = widget();
        QTimer::singleShot(0, button, [button] {
            if (auto* speed = dynamic_cast<TSpeedButton*>(ControlOf(button));
                speed != nullptr && button->isEnabled())
                speed->Click();
        });
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }
};

// The children of a form's client area or of a group in reading order, whatever order they
// were made in.
class TAccessibleContainer : public QAccessibleWidget {
public:
    TAccessibleContainer(QWidget* container, QAccessible::Role role)
        : QAccessibleWidget(container, role) {}
    int childCount() const override { return static_cast<int>(Children().size()); }
    QAccessibleInterface* child(int index) const override {
        const QList<QWidget*> children = Children();
        if (index < 0 || index >= children.size())
            return nullptr;
        return QAccessible::queryAccessibleInterface(children.at(index));
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        if (child == nullptr || !child->object() || !child->object()->isWidgetType())
            return -1;
        return static_cast<int>(Children().indexOf(static_cast<QWidget*>(child->object())));
    }

private:
    QList<QWidget*> Children() const {
        QList<QWidget*> children;
        for (QObject* object : widget()->children())
            if (auto* child = qobject_cast<QWidget*>(object);
                child != nullptr && !child->isWindow())
                children.append(child);
        SortInReadingOrder(children);
        return children;
    }
};

// A form is a frame, or a dialog when its border makes it one.
class TAccessibleForm : public QAccessibleWidget {
public:
    explicit TAccessibleForm(QWidget* form) : QAccessibleWidget(form, QAccessible::Window) {}
    QAccessible::Role role() const override {
        return widget()->windowType() == Qt::Dialog ? QAccessible::Dialog : QAccessible::Window;
    }
};

const QString AnnouncerName = QStringLiteral("tamsuviAnnouncer");

bool IsFormClient(const QObject* object) {
    const auto* form = dynamic_cast<TForm*>(ControlOf(object->parent()));
    return form != nullptr && form->Native().Client == object;
}

QAccessibleInterface* OwnAccessible(const QString&, QObject* object) {
    if (object == nullptr || !object->isWidgetType())
        return nullptr;
    auto* widget = static_cast<QWidget*>(object);
    TControl* control = ControlOf(object);
    if (dynamic_cast<TSpeedButton*>(control) != nullptr)
        return new TAccessibleSpeedButton(widget);
    if (dynamic_cast<TLabel*>(control) != nullptr)
        return new TAccessibleLabel(static_cast<QLabel*>(widget));
    if (dynamic_cast<TGroupBox*>(control) != nullptr)
        return new TAccessibleContainer(widget, QAccessible::Grouping);
    if (dynamic_cast<TForm*>(control) != nullptr)
        return new TAccessibleForm(widget);
    if (IsFormClient(object))
        return new TAccessibleContainer(widget, QAccessible::Client);
    if (object->objectName() == AnnouncerName)
        return new QAccessibleWidget(widget, QAccessible::Notification);
    return nullptr;
}

// Orca 43 speaks neither an alert event (Qt 6.4's bridge drops it) nor a name change of a label
// without the focus, and Qt 6.4 sends a name or description change with the object in place of
// the new text, which Orca cannot speak. What it does speak is a notification that comes into
// view, read from the object itself: each form has one, unseen, named by the last news.
class TAnnouncer : public QWidget {
public:
    explicit TAnnouncer(QWidget* form) : QWidget(form) {
        setObjectName(AnnouncerName);
        setFixedSize(0, 0);
        setAttribute(Qt::WA_TransparentForMouseEvents);
        hide();
        form->installEventFilter(this);
    }

    static TAnnouncer& Of(QWidget* form) {
        for (QObject* child : form->children())
            if (auto* announcer = dynamic_cast<TAnnouncer*>(child); announcer != nullptr)
                return *announcer;
        return *new TAnnouncer(form);
    }

    // The group's labels are read when the handler that changed them is done, so that a
    // verdict with its values is said once, whole.
    void Schedule(QWidget* group) {
        Group = group;
        if (Scheduled)
            return;
        Scheduled = true;
        QTimer::singleShot(0, this, [this] { AnnounceWhenSeen(); });
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // News from before the window was up is told once it is active, after its focus.
        if (event->type() == QEvent::WindowActivate && Waiting)
            Schedule(Group);
        return QWidget::eventFilter(watched, event);
    }

private:
    void AnnounceWhenSeen() {
        Scheduled = false;
        Waiting = !window()->isActiveWindow();
        if (Waiting || !Group)
            return;
        const QString news = News(*Group);
        if (news.isEmpty())
            return;
        setAccessibleName(news);
        // Hidden and shown again: each time it comes into view it is news.
        hide();
        show();
    }

    // The group's shown labels with text, caption before value, in reading order.
    static QString News(QWidget& group) {
        QList<QLabel*> labels = group.findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly);
        SortInReadingOrder(labels);
        QStringList parts;
        for (QLabel* label : labels)
            if (label->isVisibleTo(&group) && !label->text().isEmpty())
                parts.append(label->text());
        return parts.join(u' ');
    }

    QPointer<QWidget> Group;
    bool Scheduled = false;
    bool Waiting = false;
};

} // namespace

void InstallAccessibleInterfaces() {
    QAccessible::installFactory(OwnAccessible);
}

void AnnounceChange(QLabel& label) {
    const auto* form = dynamic_cast<TForm*>(ControlOf(label.window()));
    if (label.text().isEmpty() || label.parentWidget() == nullptr || form == nullptr ||
        !form->Created())
        return;
    TAnnouncer::Of(label.window()).Schedule(label.parentWidget());
}

} // namespace ui::qt
