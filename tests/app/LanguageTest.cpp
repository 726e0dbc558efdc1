// The texts that the platform shows around the program's own speak the user's language: the
// question box's buttons and the code field's context menu. Each test runs in a process of its
// own with the locale it is named after (see CMakeLists.txt).

#include "AppTestSupport.h"
#include "MissingTool.h"
#include "SysApi.h"

using namespace ui::sys;

namespace {

struct LanguageRow {
    const char* Suite;
    std::vector<std::string> Buttons;
    std::vector<std::string> Menu; // the field's context menu, without the shortcuts
};

const LanguageRow Languages[] = {
    {"EstonianUser",
     {"&Jah", "&Ei"},
     {"&Võta tagasi", "&Tee uuesti", "&Lõika", "&Kopeeri", "Klee&bi", "K&ustuta", "Vali kõ&ik"}},
    {"GermanUser",
     {"&Ja", "&Nein"},
     {"&Rückgängig", "Wieder&herstellen", "&Ausschneiden", "&Kopieren", "Einf&ügen", "Löschen",
      "Alles auswählen"}},
};

const LanguageRow& Language(const std::string& suite) {
    for (const LanguageRow& row : Languages)
        if (suite == row.Suite)
            return row;
    throw std::invalid_argument(suite);
}

std::vector<std::string> WithoutShortcuts(std::vector<std::string> entries) {
    for (std::string& entry : entries)
        entry = entry.substr(0, entry.find('\t'));
    return entries;
}

void ExpectTheUsersLanguage(const LanguageRow& row) {
    ProgramWindows windows;
    windows.ShowMain();
    EXPECT_EQ(WithoutShortcuts(TestDriver::ContextMenuOf(MainForm->Edit1)), row.Menu);
    TMessageBoxAnswer answer(IDNO);
    MainForm->Close();
    TestDriver::ProcessEvents();
    ASSERT_TRUE(answer.Answered());
    EXPECT_EQ(answer.Seen().ButtonTexts, row.Buttons);
    EXPECT_EQ(answer.Seen().Buttons, (std::vector<int>{IDYES, IDNO}));
}

// Qt has no Estonian of its own: these are ours.
TEST(EstonianUser, QuestionBoxAndFieldMenuSpeakEstonian) {
    ExpectTheUsersLanguage(Language("EstonianUser"));
}

// Any other language with Qt's translations.
TEST(GermanUser, QuestionBoxAndFieldMenuSpeakQtsGerman) {
    TAMSUVI_SKIP_IF_MISSING(missing_tool::QtTranslation("qtbase_de", "qt6-translations-l10n"));
    ExpectTheUsersLanguage(Language("GermanUser"));
}

} // namespace
