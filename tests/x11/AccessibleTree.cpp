/*
 * Reads and works another process's user interface over the accessibility bus, through the AT-SPI
 * library. The calls that take a process id find that process's application under the desktop
 * object and walk down from it: one copies the objects into plain values, the others look for a
 * single object by role and name and act on it. FieldText needs only such a copy, not the bus.
 * Error details are not asked for, so failures show as null, empty or false results. References
 * taken from the library are counted, and each has to be dropped or handed to the caller.
 */
#include "OutsideView.h"

#include <atspi/atspi.h>

namespace {

// Takes over a string the library allocated and frees it; null becomes an empty text.
std::string Owned(gchar* text) {
    std::string result = text != nullptr ? text : "";
    g_free(text);
    return result;
}

void Collect(AtspiAccessible* object, int depth, std::vector<TAccessibleObject>& tree) {
    // The form shadow's strips are windows of their own with nothing in them, shown a moment
    // after their form: left out, so that a look at the windows is the same each time.
    const int children = atspi_accessible_get_child_count(object, nullptr);
    // Depth 0 is the application and depth 1 its windows. Deeper objects without children, such as
    // labels, are kept.
    if (depth == 1 && children == 0)
        return;
    TAccessibleObject seen;
    seen.Depth = depth;
    seen.Role = Owned(atspi_accessible_get_role_name(object, nullptr));
    seen.Name = Owned(atspi_accessible_get_name(object, nullptr));
    // The interface is null for an object that has no text, and Text then stays empty.
    if (AtspiText* text = atspi_accessible_get_text_iface(object); text != nullptr) {
        // The end offset -1 stands for the end of the text.
        seen.Text = Owned(atspi_text_get_text(text, 0, -1, nullptr));
        g_object_unref(text);
    }
    if (AtspiComponent* component = atspi_accessible_get_component_iface(object);
        component != nullptr) {
        if (AtspiRect* place =
                atspi_component_get_extents(component, ATSPI_COORD_TYPE_SCREEN, nullptr);
            place != nullptr) {
            seen.Place = {place->x, place->y, place->width, place->height};
            g_free(place);
        }
        g_object_unref(component);
    }
    if (AtspiAction* actions = atspi_accessible_get_action_iface(object); actions != nullptr) {
        const int count = atspi_action_get_n_actions(actions, nullptr);
        for (int index = 0; index < count; ++index)
            seen.Actions.push_back(Owned(atspi_action_get_action_name(actions, index, nullptr)));
        g_object_unref(actions);
    }
    // Added before its children, so that an object is followed by all that lies in it, at greater
    // depths: 1, 2, 3, 3, then 1 for the next window. Readers of the list can cut out a window by
    // depth alone.
    tree.push_back(seen);
    // The count was taken earlier; a child gone since then comes back null and is passed over.
    for (int index = 0; index < children; ++index)
        if (AtspiAccessible* child = atspi_accessible_get_child_at_index(object, index, nullptr);
            child != nullptr) {
            Collect(child, depth + 1, tree);
            g_object_unref(child);
        }
}

// The first object below with the role and name, with a reference of its own; or null.
AtspiAccessible* Find(AtspiAccessible* object, const std::string& role, const std::string& name) {
    // The object itself is tried before its children, so the first match in reading order wins.
    // The windows that Collect leaves out are searched too.
    if (Owned(atspi_accessible_get_role_name(object, nullptr)) == role &&
        Owned(atspi_accessible_get_name(object, nullptr)) == name)
        return static_cast<AtspiAccessible*>(g_object_ref(object));
    AtspiAccessible* found = nullptr;
    const int children = atspi_accessible_get_child_count(object, nullptr);
    for (int index = 0; index < children && found == nullptr; ++index)
        if (AtspiAccessible* child = atspi_accessible_get_child_at_index(object, index, nullptr);
            child != nullptr) {
            found = Find(child, role, name);
            // Dropped whether or not it held the match: what was found has its own reference, even
            // when it is this very child.
            g_object_unref(child);
        }
    return found;
}

bool Started() {
    // Runs once, at first use, and the result is kept, so a failure is not tried again. A positive
    // value means the library was already initialised.
    static const bool started = atspi_init() >= 0;
    return started;
}

// The process's application on the bus, with a reference of its own; or null.
AtspiAccessible* ApplicationOf(pid_t pid) {
    if (!Started())
        return nullptr;
    AtspiAccessible* desktop = atspi_get_desktop(0);
    // Asked afresh each time: the program may have registered since the last look.
    atspi_accessible_clear_cache(desktop);
    AtspiAccessible* found = nullptr;
    const int applications = atspi_accessible_get_child_count(desktop, nullptr);
    for (int index = 0; index < applications && found == nullptr; ++index) {
        AtspiAccessible* application = atspi_accessible_get_child_at_index(desktop, index, nullptr);
        // An application may leave the bus between the count and this call.
        if (application == nullptr)
            continue;
        if (static_cast<pid_t>(atspi_accessible_get_process_id(application, nullptr)) == pid)
            found = static_cast<AtspiAccessible*>(g_object_ref(application));
        g_object_unref(application);
    }
    g_object_unref(desktop);
    return found;
}

AtspiAccessible* FindIn(pid_t pid, const std::string& role, const std::string& name) {
    AtspiAccessible* application = ApplicationOf(pid);
    if (application == nullptr)
        return nullptr;
    AtspiAccessible* found = Find(application, role, name);
    // The object found keeps its own reference, so the application can be let go first.
    g_object_unref(application);
    return found;
}

} // namespace

// False when the object, its action interface or the named action is missing, or when the call
// fails. True does not mean that the effect can be seen yet, so callers wait for it in a new tree.
bool DoAccessibleAction(pid_t pid, const std::string& role, const std::string& name,
                        const std::string& action) {
    AtspiAccessible* object = FindIn(pid, role, name);
    if (object == nullptr)
        return false;
    bool done = false;
    if (AtspiAction* actions = atspi_accessible_get_action_iface(object); actions != nullptr) {
        const int count = atspi_action_get_n_actions(actions, nullptr);
        // Stops at the first action of that name that succeeds.
        for (int index = 0; index < count && !done; ++index)
            if (Owned(atspi_action_get_action_name(actions, index, nullptr)) == action)
                done = atspi_action_do_action(actions, index, nullptr) != FALSE;
        g_object_unref(actions);
    }
    g_object_unref(object);
    return done;
}

bool SetAccessibleText(pid_t pid, const std::string& role, const std::string& name,
                       const std::string& text) {
    AtspiAccessible* object = FindIn(pid, role, name);
    if (object == nullptr)
        return false;
    bool done = false;
    if (AtspiEditableText* editable = atspi_accessible_get_editable_text_iface(object);
        editable != nullptr) {
        // Replaces the whole content rather than adding to it.
        done = atspi_editable_text_set_text_contents(editable, text.c_str(), nullptr) != FALSE;
        g_object_unref(editable);
    }
    g_object_unref(object);
    return done;
}

// Empty while the process has no application on the bus, so a caller can ask again until it
// registers.
std::vector<TAccessibleObject> AccessibleTreeOf(pid_t pid) {
    std::vector<TAccessibleObject> tree;
    if (AtspiAccessible* application = ApplicationOf(pid); application != nullptr) {
        Collect(application, 0, tree);
        g_object_unref(application);
    }
    return tree;
}

// Takes the first object with the role "text" in tree order. No such object gives nullopt, which
// keeps a missing field apart from one that is there but empty.
std::optional<std::string> FieldText(const std::vector<TAccessibleObject>& tree) {
    for (const TAccessibleObject& object : tree)
        if (object.Role == "text")
            return object.Text;
    return std::nullopt;
}
