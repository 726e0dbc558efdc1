// The desktop entry as a desktop's search finds it: GLib's search over the installed entries,
// which GNOME's and other menus use, in the user's language. Each test runs in a process of
// its own with the locale it is named after (see CMakeLists.txt), with the entry installed
// alone in a data folder of its own.

#include <gio/gdesktopappinfo.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

const char* const EntryId = "ee.tamsuvi.tamsuvi.desktop";

// The ids that a search for the words finds, best first.
std::vector<std::string> Found(const char* words) {
    std::vector<std::string> ids;
    gchar*** groups = g_desktop_app_info_search(words);
    for (gchar*** group = groups; *group != nullptr; ++group) {
        for (gchar** id = *group; *id != nullptr; ++id)
            ids.emplace_back(*id);
        g_strfreev(*group);
    }
    g_free(groups);
    return ids;
}

void ExpectFound(const std::vector<const char*>& searches) {
    for (const char* words : searches)
        EXPECT_EQ(Found(words), std::vector<std::string>{EntryId}) << "searching for " << words;
    EXPECT_TRUE(Found("spreadsheet").empty()) << "a search finds only what the entry says";
}

// No translation for the user: the entry speaks English.
TEST(EntrySearchInC, FindsItInEnglish) {
    ExpectFound({"personal code", "Estonian", "identification"});
}

TEST(EntrySearchInGerman, FindsItInEnglish) {
    ExpectFound({"personal code", "Estonian"});
}

TEST(EntrySearchInEstonian, FindsItInEstonian) {
    ExpectFound({"isikukood", "kontroll", "sünniaeg"});
}

} // namespace
