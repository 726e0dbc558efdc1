// The user's language for the texts that Qt itself shows: the buttons of a message box and the
// edit field's context menu, as the system's own do on Windows.

#include "QtNative.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <cstring>

namespace ui::qt {
namespace {

struct TEstonianText {
    const char* Context;
    const char* Source;
    const char* Estonian;
};

// Qt ships no Estonian; these are the texts of the boxes and the edit menu in Estonian, with
// an access key for each entry that no other entry of its menu has.
// clang-format off
constexpr TEstonianText EstonianTexts[] = {
    {"QPlatformTheme", "&Yes", "&Jah"},
    {"QPlatformTheme", "&No", "&Ei"},
    {"QPlatformTheme", "OK", "OK"},
    {"QPlatformTheme", "Cancel", "Loobu"},
    {"QLineEdit", "&Undo", "&Võta tagasi"},
    {"QLineEdit", "&Redo", "&Tee uuesti"},
    {"QLineEdit", "Cu&t", "&Lõika"},
    {"QLineEdit", "&Copy", "&Kopeeri"},
    {"QLineEdit", "&Paste", "Klee&bi"},
    {"QLineEdit", "Delete", "K&ustuta"},
    {"QLineEdit", "Select All", "Vali kõ&ik"},
};
// clang-format on

class TEstonianTranslator : public QTranslator {
public:
    using QTranslator::QTranslator;
    QString translate(const char* context, const char* source, const char*, int) const override {
        for (const TEstonianText& text : EstonianTexts)
            if (std::strcmp(text.Context, context) == 0 && std::strcmp(text.Source, source) == 0)
                return QString::fromUtf8(text.Estonian);
        return {};
    }
    bool isEmpty() const override { return false; }
};

bool Estonian(const QLocale& locale) {
    const QStringList languages = locale.uiLanguages();
    const QString first = languages.isEmpty() ? locale.name() : languages.front();
    return first.startsWith(QStringLiteral("et"));
}

} // namespace

void UseUserLanguage() {
    // Loaded when first needed, not at start-up: most runs never show a box or a menu.
    static const bool installed = [] {
        const QLocale locale = QLocale::system();
        if (Estonian(locale)) {
            QCoreApplication::installTranslator(
                new TEstonianTranslator(QCoreApplication::instance()));
            return true;
        }
        auto* translator = new QTranslator(QCoreApplication::instance());
        if (translator->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                             QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
            QCoreApplication::installTranslator(translator);
        else
            delete translator;
        return true;
    }();
    (void)installed;
}

QString QtText(const char* context, const char* source) {
    UseUserLanguage();
    return QCoreApplication::translate(context, source);
}

} // namespace ui::qt
