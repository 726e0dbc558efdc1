// The checks that ask Qt, which knows the fonts and translations the program itself finds.

#include "MissingTool.h"

#include <QFileInfo>
#include <QFontDatabase>
#include <QLibraryInfo>

namespace missing_tool {

std::optional<std::string> Font(const std::string& family, const std::string& package) {
    if (QFontDatabase::hasFamily(QString::fromStdString(family)))
        return std::nullopt;
    return Reason("the font " + family, package);
}

std::optional<std::string> SansFallbackFont() {
    return Font("Liberation Sans", "fonts-liberation");
}

std::optional<std::string> QtTranslation(const std::string& name, const std::string& package) {
    const QString file = QLibraryInfo::path(QLibraryInfo::TranslationsPath) + "/" +
                         QString::fromStdString(name) + ".qm";
    if (QFileInfo::exists(file))
        return std::nullopt;
    return Reason("Qt's translation " + file.toStdString(), package);
}

} // namespace missing_tool
