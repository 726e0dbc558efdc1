// Conversions between the layer's values and Qt's: texts, colours, fonts, keys, pictures.

#include "QtNative.h"
#include "SysApi.h"

#include "Geometry.h"

#include <QApplication>
#include <QFontDatabase>
#include <QImageReader>
#include <QVariant>

#include <algorithm>
#include <cmath>
#include <cstdlib>

using namespace ui::sys;

namespace ui::qt {

QString ToQString(const std::string& text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

std::string FromQString(const QString& text) {
    return text.toUtf8().toStdString();
}

QColor ToQColor(TColor color) {
    const TColor rgb = ColorToRGB(color);
    return QColor(static_cast<int>(rgb & 0xFF), static_cast<int>((rgb >> 8) & 0xFF),
                  static_cast<int>((rgb >> 16) & 0xFF));
}

namespace {

double Luminance(const QColor& colour) {
    const auto linear = [](int channel) {
        const double c = channel / 255.0;
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(colour.red()) + 0.7152 * linear(colour.green()) +
           0.0722 * linear(colour.blue());
}

} // namespace

double Contrast(const QColor& a, const QColor& b) {
    const double la = Luminance(a);
    const double lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor ReadableTextColour(TColor text, const QColor& background, QPalette::ColorRole role) {
    const QColor fixed = ToQColor(text);
    constexpr double Readable = 4.5;
    if ((text & 0xFF000000u) == 0xFF000000u || Contrast(fixed, background) >= Readable)
        return fixed;
    return QApplication::palette().color(role);
}

TColor FromQColor(const QColor& color) {
    return static_cast<TColor>(color.red()) | (static_cast<TColor>(color.green()) << 8) |
           (static_cast<TColor>(color.blue()) << 16);
}

void InstallFontSubstitutes() {
    // "MS Sans Serif" is a Windows bitmap face that Linux lacks and fontconfig has no alias
    // for: it would fall back to the much wider DejaVu Sans. Liberation Sans has Arial's
    // metrics, which are close to MS Sans Serif's at 8 points, and it holds the Estonian
    // letters. "Arial" goes to the same face where fontconfig has no alias of its own.
    QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"),
                               {QStringLiteral("Liberation Sans"), QStringLiteral("Arial")});
    QFont::insertSubstitutions(QStringLiteral("Arial"), {QStringLiteral("Liberation Sans")});
}

namespace {

// The faces that the substitutes above stand for, when the system lacks them: the font then
// asks for Liberation Sans first, and Qt spends no search on the missing name. A system that
// has the face itself keeps it.
QStringList FamiliesFor(const std::string& name) {
    static const QString replacement = QStringLiteral("Liberation Sans");
    const QString family = ToQString(name);
    if (family.compare(QStringLiteral("MS Sans Serif"), Qt::CaseInsensitive) != 0 &&
        family.compare(QStringLiteral("Arial"), Qt::CaseInsensitive) != 0)
        return {family};
    // The installed families alone: hasFamily() would ask fontconfig for aliases as well.
    static const QStringList installed = QFontDatabase::families();
    const auto here = [](const QString& face) {
        return installed.contains(face, Qt::CaseInsensitive);
    };
    static const bool replacementHere = here(replacement);
    const bool faceHere = here(family);
    if (faceHere || !replacementHere)
        return {family};
    return {replacement, family};
}

} // namespace

QFont ToQFont(const TFont& font) {
    QFont qfont;
    qfont.setFamilies(FamiliesFor(font.Name()));
    qfont.setPixelSize(std::max(font.Height(), 1));
    qfont.setBold(font.Style().Contains(fsBold));
    qfont.setItalic(font.Style().Contains(fsItalic));
    qfont.setUnderline(font.Style().Contains(fsUnderline));
    qfont.setStrikeOut(font.Style().Contains(fsStrikeOut));
    qfont.setStyleHint(QFont::SansSerif);
    return qfont;
}

namespace {
constexpr const char* ControlProperty = "tamsuviControl";
}

void Bind(QWidget* widget, TControl& control) {
    widget->setProperty(ControlProperty, QVariant::fromValue(static_cast<void*>(&control)));
}

TControl* ControlOf(const QObject* object) {
    if (object == nullptr)
        return nullptr;
    return static_cast<TControl*>(object->property(ControlProperty).value<void*>());
}

TShiftState ShiftOf(Qt::KeyboardModifiers modifiers) {
    TShiftState shift;
    if (modifiers & Qt::ShiftModifier)
        shift.Include(ssShift);
    if (modifiers & Qt::ControlModifier)
        shift.Include(ssCtrl);
    if (modifiers & Qt::AltModifier)
        shift.Include(ssAlt);
    return shift;
}

namespace {

struct TKeyPair {
    int Qt;
    std::uint16_t Vk;
};

// Keys whose virtual-key code is not their character code. The Estonian letters sit where
// the Estonian keyboard has them.
constexpr TKeyPair KeyPairs[] = {
    {Qt::Key_Backspace, VK_BACK},    {Qt::Key_Tab, VK_TAB},         {Qt::Key_Backtab, VK_TAB},
    {Qt::Key_Return, VK_RETURN},     {Qt::Key_Enter, VK_RETURN},    {Qt::Key_Shift, VK_SHIFT},
    {Qt::Key_Control, VK_CONTROL},   {Qt::Key_Alt, VK_MENU},        {Qt::Key_Pause, 0x13},
    {Qt::Key_CapsLock, 0x14},        {Qt::Key_Escape, VK_ESCAPE},   {Qt::Key_Space, VK_SPACE},
    {Qt::Key_PageUp, VK_PRIOR},      {Qt::Key_PageDown, VK_NEXT},   {Qt::Key_End, VK_END},
    {Qt::Key_Home, VK_HOME},         {Qt::Key_Left, VK_LEFT},       {Qt::Key_Up, VK_UP},
    {Qt::Key_Right, VK_RIGHT},       {Qt::Key_Down, VK_DOWN},       {Qt::Key_Insert, VK_INSERT},
    {Qt::Key_Delete, VK_DELETE},     {Qt::Key_Meta, 0x5B},          {Qt::Key_Menu, 0x5D},
    {Qt::Key_Semicolon, 0xBA},       {Qt::Key_Udiaeresis, 0xBA},    {Qt::Key_Plus, VK_OEM_PLUS},
    {Qt::Key_Equal, VK_OEM_PLUS},    {Qt::Key_Comma, VK_OEM_COMMA}, {Qt::Key_Minus, VK_OEM_MINUS},
    {Qt::Key_Period, VK_OEM_PERIOD}, {Qt::Key_Slash, 0xBF},         {Qt::Key_QuoteLeft, 0xC0},
    {Qt::Key_Odiaeresis, 0xC0},      {Qt::Key_BracketLeft, 0xDB},   {Qt::Key_Backslash, 0xDC},
    {Qt::Key_BracketRight, 0xDD},    {Qt::Key_Otilde, 0xDD},        {Qt::Key_Apostrophe, 0xDE},
    {Qt::Key_Adiaeresis, 0xDE},
};

} // namespace

std::uint16_t VirtualKeyOf(int qtKey, Qt::KeyboardModifiers modifiers) {
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)
        return static_cast<std::uint16_t>(
            (modifiers & Qt::KeypadModifier) ? VK_NUMPAD0 + (qtKey - Qt::Key_0) : qtKey);
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z)
        return static_cast<std::uint16_t>(qtKey);
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24)
        return static_cast<std::uint16_t>(VK_F1 + (qtKey - Qt::Key_F1));
    for (const TKeyPair& pair : KeyPairs)
        if (pair.Qt == qtKey)
            return pair.Vk;
    return VK_PACKET;
}

int QtKeyOf(std::uint16_t virtualKey) {
    if ((virtualKey >= '0' && virtualKey <= '9') || (virtualKey >= 'A' && virtualKey <= 'Z'))
        return virtualKey;
    if (virtualKey >= VK_NUMPAD0 && virtualKey <= VK_NUMPAD0 + 9)
        return Qt::Key_0 + (virtualKey - VK_NUMPAD0);
    if (virtualKey >= VK_F1 && virtualKey < VK_F1 + 24)
        return Qt::Key_F1 + (virtualKey - VK_F1);
    for (const TKeyPair& pair : KeyPairs)
        if (pair.Vk == virtualKey)
            return pair.Qt;
    return Qt::Key_unknown;
}

QImage GlyphPart(const TBitmap& glyph, int numGlyphs) {
    if (glyph.Image() == nullptr)
        return {};
    const QImage& image = glyph.Image()->Image;
    const TSize part = SpeedButtonGlyph({image.width(), image.height()}, numGlyphs);
    if (part.Width == 0)
        return {};
    return image.copy(0, 0, part.Width, part.Height);
}

} // namespace ui::qt

bool ui::backend::ReadResourceImage(TBitmap::TImage& image, const std::string& resourceName) {
    // Our pictures are PNG files: read with Qt's own reader, without asking every image
    // plugin (each loaded for that) whether it reads the file instead.
    QImageReader reader(QStringLiteral(":/resources/") + ui::qt::ToQString(resourceName) +
                            QStringLiteral(".png"),
                        "png");
    reader.setAutoDetectImageFormat(false);
    const QImage read = reader.read();
    if (read.isNull())
        return false;
    image.Image = read.convertToFormat(QImage::Format_ARGB32);
    return true;
}

bool TBitmap::Empty() const {
    return FImage->Image.isNull();
}

int TBitmap::Width() const {
    return FImage->Image.width();
}

int TBitmap::Height() const {
    return FImage->Image.height();
}

TColor TBitmap::Pixel(int X, int Y) const {
    if (!FImage->Image.valid(X, Y))
        return clNone;
    return ui::qt::FromQColor(FImage->Image.pixelColor(X, Y));
}

TBitmap::TImage* ui::backend::NewImage() {
    return new TBitmap::TImage;
}

void TBitmap::TImageDeleter::operator()(TImage* image) const {
    delete image;
}
