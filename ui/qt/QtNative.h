#pragma once
// The Qt backend's side of the layer's objects, shared by the backend's files only.

#include "Backend.h"
#include "FormShadow.h"

#include <QColor>
#include <QEventLoop>
#include <QFont>
#include <QImage>
#include <QLabel>
#include <QMenuBar>
#include <QPalette>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <cstdint>
#include <string>

struct TControl::TNative {
    QPointer<QWidget> Widget;   // the control's widget; for a form its top-level window
    QPointer<QWidget> Client;   // where child controls go: a form's client area, a group box
    QPointer<QMenuBar> MenuBar; // forms only
    QEventLoop* ModalLoop = nullptr;
    bool MovePending = false; // a waiting form was moved: its window goes there once made
};

struct TMenuItem::TNative {
    QPointer<QAction> Action;
};

struct TBitmap::TImage {
    QImage Image;
};

namespace ui::qt {

QString ToQString(const std::string& text);
std::string FromQString(const QString& text);
QColor ToQColor(TColor color);
TColor FromQColor(const QColor& color);
// The contrast ratio of two colours (1 to 21), as readability guidelines measure it.
double Contrast(const QColor& a, const QColor& b);
// The layout's colours stand on the usual light palette: a fixed text colour that the user's
// palette makes unreadable on its background (contrast below 4.5:1) gives way to the palette's
// own colour for the role. System colours are the palette's already.
QColor ReadableTextColour(TColor text, const QColor& background, QPalette::ColorRole role);
// The font as Qt draws it: pixel size, weight, underline, with our face substitutes.
QFont ToQFont(const TFont& font);
void InstallFontSubstitutes();

// Pastes the clipboard's text into an edit field's widget as the field's own paste does.
void PasteIntoField(QWidget& field);

// The layer's control behind a widget made by the backend, or null.
TControl* ControlOf(const QObject* object);
void Bind(QWidget* widget, TControl& control);

// Our accessibility interfaces, installed at the start. A label's new text is told to a screen
// reader with the rest of its group, once the window is up and active, without moving the focus.
void InstallAccessibleInterfaces();
void AnnounceChange(QLabel& label);

std::uint16_t VirtualKeyOf(int qtKey, Qt::KeyboardModifiers modifiers);
TShiftState ShiftOf(Qt::KeyboardModifiers modifiers);
int QtKeyOf(std::uint16_t virtualKey);

// The part of a glyph picture that a speed button shows.
QImage GlyphPart(const TBitmap& glyph, int numGlyphs);

// Where the pointer entered a control, on the desktop: the hint's place where the platform
// knows no pointer (offscreen).
void NotePointer(QPoint globalPos);
// The shaped hint window, when one exists.
QWidget* ShapedHintWindow();

// The shadow strips of a form whose widgets came later.
void CreateShadowsOf(TForm& form);
// The shadow's strips, which wait for the form's first paint, shown now if the form is.
void ShowShadowNow(TLMDFormShadow& shadow);
// The same for every shadow of a shown form: a test looks at them as they are a moment after.
void ShowShadowsNow(TForm& form);

// The user's language for the texts that Qt shows (QtLanguage.cpp), installed when first
// needed; QtText is a text of Qt's own in that language ("QPlatformTheme", "&Yes").
void UseUserLanguage();
QString QtText(const char* context, const char* source);

// Fusion, with a picture or two made when first drawn (QtStyle.cpp).
QStyle* MakeProgramStyle();

// Forms: the top-level window with its menu bar and client area.
void CreateFormWidget(TForm& form);
void LayoutForm(TForm& form);
void MirrorFormKind(TForm& form);

// The application icon's other sizes, given to the windows once the first has painted.
void AddIconSizesAfterFirstPaint(const QPixmap& picture);

// Without a window manager nothing gives the focus back after a modal box: the window that
// was active before it is activated again.
void ReactivateAfterModal(QWidget* previous);

} // namespace ui::qt
