#include "Unit2.h"

#include "BuildValues.h"
#include "SysApi.h"

#include <string>

using namespace ui::sys;

// Null until StartProgram creates the window, after the main one. The main window's menu and its
// exit question both go through this pointer, so the form has to exist before either is used.
TfrmAbout* frmAbout = nullptr;

namespace {

// clang-format off
//                          face             height style     colour        character set
const TFontLook Sans11     {"MS Sans Serif", 11,    {},       clWindowText, DEFAULT_CHARSET};
const TFontLook Sans11Bold {"MS Sans Serif", 11,    {fsBold}, clWindowText, DEFAULT_CHARSET};
const TFontLook Arial12    {"Arial",         12,    {},       clWindowText, DEFAULT_CHARSET};
const TFontLook Arial12Bold{"Arial",         12,    {fsBold}, clWindowText, DEFAULT_CHARSET};
// clang-format on

// A dark blue, in the platform's byte order (blue 157 in the third byte).
constexpr TColor LinkHoverColor = 0x9D0000;

// The notice is cut at a sentence end because each half fills a wrapped label of its own.
const char* const NoticeFirstHalf =
    "This program is provided as is, without warranty of any kind. The author is not liable "
    "for any loss caused by its use.";
const char* const NoticeSecondHalf =
    "A code found correct is only well formed: that does not prove it was ever issued to "
    "anyone.";

// With ToText the width and height of a row are only a starting size, so a longer build value is
// not held to them. WrappedInBox keeps the row's box and breaks the text inside it.
enum class TSizing { ToText, WrappedInBox };

// The form is both owner and parent, so the returned pointer is for access and callers do not
// delete it.
TLabel* NewLabel(TForm* form, const char* name, int left, int top, int width, int height,
                 const std::string& caption, const TFontLook& font, TCursor cursor,
                 TSizing sizing = TSizing::ToText) {
    auto* label = new TLabel(form);
    label->Name(name);
    label->Parent(form);
    // Must come before the bounds and the caption: a label still sizing itself to its text would
    // give up the box it is set to here.
    if (sizing == TSizing::WrappedInBox) {
        label->AutoSize(false);
        label->WordWrap(true);
    }
    label->SetBounds(left, top, width, height);
    label->Font->Set(font);
    label->Cursor(cursor);
    label->Caption(caption);
    return label;
}

} // namespace

TfrmAbout::TfrmAbout(TComponent* AOwner) : TForm(AOwner) {
    Name("frmAbout");
    Caption("Programmist");
    SetBounds(291, 190, Width(), Height());
    ClientWidth(370);
    ClientHeight(325);
    BorderStyle(bsDialog);
    BorderIcons({biSystemMenu});
    Color(clBtnFace);
    Font->Set(Sans11);
    Position(poOwnerFormCenter);

    const std::string Author = BuildValues::AuthorName, Phone = BuildValues::AuthorPhone;
    const std::string Email = BuildValues::MakerEmail, HomePage = BuildValues::MakerHomePage;
    const std::string Copyright = BuildValues::Copyright, Licence = BuildValues::LicenceType;
    const TCursor Plain = crDefault, Hand = crHandPoint;
    const auto Wrapped = TSizing::WrappedInBox;
    const auto Add = [this](auto&&... row) { return NewLabel(this, row...); };
    // clang-format off
    //        name       left  top width height caption           font         cursor
    Label13 = Add("Label13",  14, 232, 337, 26, NoticeFirstHalf,   Sans11,      Plain, Wrapped);
    Label14 = Add("Label14",  14, 258, 335, 26, NoticeSecondHalf,  Sans11,      Plain, Wrapped);
    Label1  = Add("Label1",   16,  16,  64, 15, "Programm:",       Arial12Bold, Plain);
    Label2  = Add("Label2",  112,  16, 112, 15, "Tamsuvi",         Arial12,     Plain);
    Label3  = Add("Label3",   16,  48,  54, 15, "Versioon:",       Arial12Bold, Plain);
    Label4  = Add("Label4",  112,  48,  69, 15, "Versioon 1.0",    Arial12,     Plain);
    Label5  = Add("Label5",   16,  80,  34, 15, "Autor:",          Arial12Bold, Plain);
    Label6  = Add("Label6",  160,  80,  93, 15, Author,            Arial12,     Plain);
    Label7  = Add("Label7",  160,  96, 111, 15, Email,             Arial12,     Hand);
    Label8  = Add("Label8",  160, 128,  90, 15, Phone,             Arial12,     Plain);
    Label9  = Add("Label9",   16, 160,  57, 15, "Copyright:",      Arial12Bold, Plain);
    Label10 = Add("Label10", 112, 160, 240, 15, Copyright,         Arial12,     Plain);
    Label11 = Add("Label11",  16, 192,  80, 15, "Litsentsi tüüp:", Arial12Bold, Plain);
    Label12 = Add("Label12", 112, 192,  23, 15, Licence,           Arial12,     Plain);
    Label15 = Add("Label15", 160, 112, 138, 15, HomePage,          Arial12,     Hand);
    Label16 = Add("Label16", 112,  96,  38, 15, "e-mail:",         Arial12,     Hand);
    Label17 = Add("Label17", 112, 112,  30, 15, "www:",            Arial12,     Hand);
    Label18 = Add("Label18", 112, 128,  40, 15, "telefon:",        Arial12,     Plain);
    Label19 = Add("Label19", 112,  80,  27, 15, "nimi:",           Arial12,     Plain);
    // clang-format on
    // The build's texts show as they stand: an "&" in a maker's name marks no access key.
    for (TLabel* Value : {Label6, Label7, Label8, Label10, Label12, Label15})
        Value->ShowAccelChar(false);

    Button1 = new TButton(this);
    Button1->Name("Button1");
    Button1->Parent(this);
    Button1->SetBounds(138, 294, 89, 25);
    Button1->TabOrder(0);
    Button1->Font->Set(Sans11Bold);
    Button1->Caption("OK");
    Button1->Hint("Tagasi");
    Button1->ShowHint(true);
    Button1->Cursor(crHandPoint);

    // A caption-less frame of 8 pixels: the divider above the legal notice.
    GroupBox1 = new TGroupBox(this);
    GroupBox1->Name("GroupBox1");
    GroupBox1->Parent(this);
    GroupBox1->SetBounds(8, 217, 353, 8);
    GroupBox1->TabOrder(1);
    GroupBox1->Font->Set(Sans11);

    Button1->OnClick = Handler(&TfrmAbout::Button1Click);
    Label7->OnClick = Handler(&TfrmAbout::Label7Click);
    Label7->OnMouseEnter = Handler(&TfrmAbout::Label7MouseEnter);
    Label7->OnMouseLeave = Handler(&TfrmAbout::Label7MouseLeave);
    Label15->OnClick = Handler(&TfrmAbout::Label15Click);
    Label15->OnMouseEnter = Handler(&TfrmAbout::Label15MouseEnter);
    Label15->OnMouseLeave = Handler(&TfrmAbout::Label15MouseLeave);
    Label16->OnClick = Handler(&TfrmAbout::Label7Click);
    Label17->OnClick = Handler(&TfrmAbout::Label15Click);
}

// Binds a method to this form in the shape that the event fields take. The closure keeps a plain
// pointer to the form, so it must not be called after the form is gone; the controls holding it
// are owned by the same form.
TNotifyEvent TfrmAbout::Handler(void (TfrmAbout::*method)(TObject*)) {
    return [this, method](TObject* Sender) { (this->*method)(Sender); };
}

void TfrmAbout::Button1Click(TObject*) {
    Close();
}

// The title goes into both links as it stands, unencoded: the shell's handler takes the link
// text literally. The owner is this window's own handle, made on demand, so that whatever the
// shell shows about a failure belongs to the about window even while it is hidden.
void TfrmAbout::Label7Click(TObject*) {
    // With the title "Tamsuvi" the link ends in "?subject=Tamsuvi", which fills in the subject of
    // the new message.
    const std::string Link =
        std::string("mailto:") + BuildValues::MakerEmail + "?subject=" + Application->Title();
    ShellExecuteA(Handle(), "open", Link.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}

// Also run by the main window's close query once the user answers yes, so it must not rely on this
// window being visible or on who the sender is.
void TfrmAbout::Label15Click(TObject*) {
    // The slash is added here, so the build value has to come without one at its end.
    const std::string Link =
        std::string(BuildValues::MakerHomePage) + "/?visitor=" + Application->Title();
    ShellExecuteA(Handle(), "open", Link.c_str(), nullptr, nullptr, SW_SHOWMAXIMIZED);
}

// Names Label7 directly instead of using the sender, so it suits that label alone.
void TfrmAbout::Label7MouseEnter(TObject*) {
    Label7->Font->Color(LinkHoverColor);
    Label7->Font->Style({fsUnderline});
}

// Puts back fixed values, not remembered ones: they equal the colour and empty style of Arial12,
// the font the label was made with. If that row gets another font look, these have to follow.
void TfrmAbout::Label7MouseLeave(TObject*) {
    Label7->Font->Color(clWindowText);
    Label7->Font->Style({});
}

void TfrmAbout::Label15MouseEnter(TObject*) {
    Label15->Font->Color(LinkHoverColor);
    Label15->Font->Style({fsUnderline});
}

// Tied to Label15's row in the table in the same way.
void TfrmAbout::Label15MouseLeave(TObject*) {
    Label15->Font->Color(clWindowText);
    Label15->Font->Style({});
}
