#include "OutsideView.h"

#include <atspi/atspi.h>

namespace {

std::string Owned(gchar* text) {
    std::string result = text != nullptr ? text : "";
    g_free(text);
    return result;
}

void Collect(AtspiAccessible* object, int depth, std::vector<TAccessibleObject>& tree) {
    const int children = atspi_accessible_get_child_count(object, nullptr);
    TAccessibleObject seen;
    seen.Depth = depth;
    seen.Role = Owned(atspi_accessible_get_role_name(object, nullptr));
    seen.Name = Owned(atspi_accessible_get_name(object, nullptr));
    if (AtspiText* text = atspi_accessible_get_text_iface(object); text != nullptr) {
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
    tree.push_back(seen);
    for (int index = 0; index < children; ++index)
        if (AtspiAccessible* child = atspi_accessible_get_child_at_index(object, index, nullptr);
            child != nullptr) {
            Collect(child, depth + 1, tree);
            g_object_unref(child);
        }
}

// The process's application on the bus, or null; the caller unrefs it.
AtspiAccessible* ApplicationOf(pid_t pid) {
    AtspiAccessible* desktop = atspi_get_desktop(0);
    atspi_accessible_clear_cache(desktop);
    AtspiAccessible* found = nullptr;
    const int applications = atspi_accessible_get_child_count(desktop, nullptr);
    for (int index = 0; index < applications && found == nullptr; ++index) {
        AtspiAccessible* application = atspi_accessible_get_child_at_index(desktop, index, nullptr);
        if (application == nullptr)
            continue;
        if (static_cast<pid_t>(atspi_accessible_get_process_id(application, nullptr)) == pid)
            found = application;
        else
            g_object_unref(application);
    }
    g_object_unref(desktop);
    return found;
}

// The first object below, depth first, for which the test holds; the caller unrefs it.
template <typename Test> AtspiAccessible* FindBelow(AtspiAccessible* object, const Test& test) {
    const int children = atspi_accessible_get_child_count(object, nullptr);
    for (int index = 0; index < children; ++index) {
        AtspiAccessible* child = atspi_accessible_get_child_at_index(object, index, nullptr);
        if (child == nullptr)
            continue;
        if (test(child))
            return child;
        AtspiAccessible* found = FindBelow(child, test);
        g_object_unref(child);
        if (found != nullptr)
            return found;
    }
    return nullptr;
}

template <typename Test, typename Use> bool UseFirst(pid_t pid, const Test& test, const Use& use) {
    static const bool started = atspi_init() >= 0;
    if (!started)
        return false;
    AtspiAccessible* application = ApplicationOf(pid);
    if (application == nullptr)
        return false;
    AtspiAccessible* found = FindBelow(application, test);
    g_object_unref(application);
    if (found == nullptr)
        return false;
    const bool done = use(found);
    g_object_unref(found);
    return done;
}

} // namespace

bool DoAccessibleAction(pid_t pid, const std::string& role, const std::string& name) {
    return UseFirst(
        pid,
        [&](AtspiAccessible* object) {
            return Owned(atspi_accessible_get_role_name(object, nullptr)) == role &&
                   Owned(atspi_accessible_get_name(object, nullptr)) == name;
        },
        [](AtspiAccessible* object) {
            AtspiAction* action = atspi_accessible_get_action_iface(object);
            if (action == nullptr)
                return false;
            const bool done = atspi_action_do_action(action, 0, nullptr) != FALSE;
            g_object_unref(action);
            return done;
        });
}

bool SetAccessibleText(pid_t pid, const std::string& text) {
    return UseFirst(
        pid,
        [](AtspiAccessible* object) {
            AtspiEditableText* editable = atspi_accessible_get_editable_text_iface(object);
            if (editable == nullptr)
                return false;
            g_object_unref(editable);
            return true;
        },
        [&](AtspiAccessible* object) {
            AtspiEditableText* editable = atspi_accessible_get_editable_text_iface(object);
            const bool done =
                atspi_editable_text_set_text_contents(editable, text.c_str(), nullptr) != FALSE;
            g_object_unref(editable);
            return done;
        });
}

std::vector<TAccessibleObject> AccessibleTreeOf(pid_t pid) {
    static const bool started = atspi_init() >= 0;
    std::vector<TAccessibleObject> tree;
    if (!started)
        return tree;
    AtspiAccessible* desktop = atspi_get_desktop(0);
    // Asked afresh each time: the program may have registered since the last look.
    atspi_accessible_clear_cache(desktop);
    const int applications = atspi_accessible_get_child_count(desktop, nullptr);
    for (int index = 0; index < applications && tree.empty(); ++index) {
        AtspiAccessible* application = atspi_accessible_get_child_at_index(desktop, index, nullptr);
        if (application == nullptr)
            continue;
        if (static_cast<pid_t>(atspi_accessible_get_process_id(application, nullptr)) == pid)
            Collect(application, 0, tree);
        g_object_unref(application);
    }
    g_object_unref(desktop);
    return tree;
}

std::optional<std::string> FieldText(const std::vector<TAccessibleObject>& tree) {
    for (const TAccessibleObject& object : tree)
        if (object.Role == "text")
            return object.Text;
    return std::nullopt;
}
