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

} // namespace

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
