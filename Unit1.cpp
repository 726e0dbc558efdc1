#include "Unit1.h"

#include "Checker.h"
#include "SysApi.h"
#include "SysUtils.h"
#include "Unit2.h"

#include <string>

using namespace ui::sys;

TMainForm* MainForm = nullptr;

namespace {

// clang-format off
//                           face             height style     colour        character set
const TFontLook Sans11      {"MS Sans Serif", 11,    {},       clWindowText, DEFAULT_CHARSET};
const TFontLook Bold11      {"MS Sans Serif", 11,    {fsBold}, clWindowText, DEFAULT_CHARSET};
const TFontLook Bold11Baltic{"MS Sans Serif", 11,    {fsBold}, clWindowText, BALTIC_CHARSET};
const TFontLook Sans13      {"MS Sans Serif", 13,    {},       clWindowText, DEFAULT_CHARSET};
const TFontLook Bold13      {"MS Sans Serif", 13,    {fsBold}, clWindowText, DEFAULT_CHARSET};
const TFontLook Bold13Navy  {"MS Sans Serif", 13,    {fsBold}, clNavy,       DEFAULT_CHARSET};
const TFontLook Sans16Baltic{"MS Sans Serif", 16,    {},       clWindowText, BALTIC_CHARSET};
const TFontLook HintSans11  {"MS Sans Serif", 11,    {},       clInfoText,   DEFAULT_CHARSET};
// clang-format on

// Creates a control inside parent, owned by parent's form, with its layout values.
template <class T>
void Place(T*& control, const char* name, TWinControl* parent, int left, int top, int width,
           int height, const std::string& caption, const TFontLook& font) {
    control = new T(parent->ParentForm());
    control->Name(name);
    control->Parent(parent);
    control->SetBounds(left, top, width, height);
    control->Font->Set(font);
    if (!caption.empty())
        control->Caption(caption);
}

TMenuItem* NewMenuItem(TForm* form, const char* name, const std::string& caption,
                       TShortCut shortCut, const char* picture) {
    auto* item = new TMenuItem(form);
    item->Name(name);
    item->Caption(caption);
    item->ShortCut(shortCut);
    if (picture != nullptr)
        item->Bitmap->LoadFromResourceName(picture);
    return item;
}

// The verdict label keeps its box and wraps inside it; the value labels follow their text.
void MakeVerdictBox(TLabel* label) {
    label->AutoSize(false);
    label->WordWrap(true);
    label->SetBounds(16, 30, 245, 59);
}

constexpr TShortCut F10 = 121;
constexpr TShortCut F12 = 123;

} // namespace

TMainForm::TMainForm(TComponent* AOwner) : TForm(AOwner) {
    Name("MainForm");
    Caption("Tamsuvi");
    SetBounds(201, 311, Width(), Height());
    BorderStyle(bsSingle);
    BorderIcons({biSystemMenu, biMinimize});
    Color(clBtnFace);
    Font->Set(Sans11);
    Position(poDesktopCenter);
    BuildMenu();
    ClientWidth(298);
    ClientHeight(299);
    BuildLayout();
    BindEvents();
}

void TMainForm::BuildLayout() {
    // clang-format off
    //    control       name            parent     left  top width height caption        font
    Place(SpeedButton1, "SpeedButton1", this,       13, 101, 129,  25, "Kontrolli",    Bold11);
    Place(SpeedButton2, "SpeedButton2", this,      157, 101, 129,  25, "Puhasta väli", Bold11);
    Place(GroupBox1,    "GroupBox1",    this,       12,  15, 273,  70, "Andmed",       Bold11Baltic);
    Place(Label6,       "Label6",       GroupBox1,  16,  31,  61,  16, "Isikukood:",   Sans13);
    Place(Edit1,        "Edit1",        GroupBox1,  96,  24, 161,  28, "",             Sans16Baltic);
    Place(GroupBox2,    "GroupBox2",    this,       12, 141, 273, 148, "Tulemus",      Bold11);
    Place(lblOK,        "lblOK",        GroupBox2,  16,  30, 245,  59, "",             Bold13Navy);
    Place(Label3,       "Label3",       GroupBox2,  16, 110,  34,  16, "Sugu:",        Sans13);
    Place(lblSugu,      "lblSugu",      GroupBox2, 112, 110,   5,  16, "",             Bold13);
    Place(Label2,       "Label2",       GroupBox2,  16,  78,  60,  16, "Sünniaeg:",    Sans13);
    Place(lblAeg,       "lblAeg",       GroupBox2, 112,  78,   5,  16, "",             Bold13);
    // clang-format on

    for (TSpeedButton* button : {SpeedButton1, SpeedButton2}) {
        button->Cursor(crHandPoint);
        button->ShowHint(true);
        button->NumGlyphs(2);
    }
    SpeedButton1->Hint("Kontrolli");
    SpeedButton1->Glyph->LoadFromResourceName("kontrolli");
    SpeedButton2->Hint("Puhasta väli");
    SpeedButton2->Glyph->LoadFromResourceName("puhasta");

    GroupBox1->TabOrder(0);
    Edit1->TabOrder(0);
    Edit1->MaxLength(11);
    Edit1->Hint("Isikukood");
    Edit1->ShowHint(true);
    // A screen reader names the field by its caption, not by the group around it.
    Label6->FocusControl(Edit1);
    GroupBox2->TabOrder(1);

    MakeVerdictBox(lblOK);
    Label2->Visible(false);
    Label3->Visible(false);
    // Shown hints need a hint text, and these two have none: the setting is the layout's.
    lblAeg->ShowHint(true);
    lblSugu->ShowHint(true);

    LMDShapeHint1 = new TLMDShapeHint(this);
    LMDShapeHint1->Name("LMDShapeHint1");
    LMDShapeHint1->Font->Set(HintSans11);
    LMDFormShadow1 = new TLMDFormShadow(this);
    LMDFormShadow1->Name("LMDFormShadow1");
    LMDFormShadow1->Shadow->Depth(2);
}

void TMainForm::BuildMenu() {
    MainMenu1 = new TMainMenu(this);
    MainMenu1->Name("MainMenu1");
    // clang-format off
    //                         name            caption        shortcut picture
    File1        = NewMenuItem(this, "File1",        "&File",       scNone, nullptr);
    Vlju1        = NewMenuItem(this, "Vlju1",        "&Välju",      F10,    "valju");
    Abi1         = NewMenuItem(this, "Abi1",         "Abi",         scNone, nullptr);
    Programmist1 = NewMenuItem(this, "Programmist1", "Programmist", F12,    "programmist");
    // clang-format on
    MainMenu1->Items->Add(File1);
    File1->Add(Vlju1);
    MainMenu1->Items->Add(Abi1);
    Abi1->Add(Programmist1);
    Menu(MainMenu1);
}

void TMainForm::BindEvents() {
    SpeedButton1->OnClick = [this](TObject* Sender) { SpeedButton1Click(Sender); };
    SpeedButton2->OnClick = [this](TObject* Sender) { SpeedButton2Click(Sender); };
    Vlju1->OnClick = [this](TObject* Sender) { Vlju1Click(Sender); };
    Programmist1->OnClick = [this](TObject* Sender) { Programmist1Click(Sender); };
    Edit1->OnKeyPress = [this](TObject* Sender, char& Key) { Edit1KeyPress(Sender, Key); };
    Edit1->OnKeyDown = [this](TObject* Sender, std::uint16_t& Key, TShiftState Shift) {
        Edit1KeyDown(Sender, Key, Shift);
    };
    Edit1->OnChange = [this](TObject* Sender) { Edit1Change(Sender); };
    OnCreate = [this](TObject* Sender) { FormCreate(Sender); };
    OnCloseQuery = [this](TObject* Sender, bool& CanClose) { FormCloseQuery(Sender, CanClose); };
}

// The check does not empty the result first: any change of the text since the last check has
// emptied it already, and the same text gives the same result. A conversion error leaves
// before anything is written, so the result area stays as it was.
void TMainForm::SpeedButton1Click(TObject*) {
    const TCheckResult Result = CheckCode(Edit1->Text());
    if (Result.IsValid) {
        Label2->Visible(true);
        Label3->Visible(true);
        lblOK->Caption(std::string(Result.Verdict));
        lblAeg->Caption(Result.BirthDate);
        lblSugu->Caption(std::string(Result.Sex));
    } else {
        lblOK->Caption(std::string(Result.Verdict));
    }
}

void TMainForm::SpeedButton2Click(TObject*) {
    lblOK->Caption("");
    lblAeg->Caption("");
    lblSugu->Caption("");
    Edit1->Text("");
    Edit1->SetFocus();
}

void TMainForm::Vlju1Click(TObject*) {
    Close();
}

void TMainForm::Programmist1Click(TObject*) {
    frmAbout->ShowModal();
}

// Only digits and Backspace can be typed. The filter sees keystrokes, not text: a paste from
// the context menu or the start-up path reaches the field unfiltered.
void TMainForm::Edit1KeyPress(TObject*, char& Key) {
    const bool IsDigit = Key >= '0' && Key <= '9';
    if (!IsDigit && Key != '\b')
        Abort();
}

// Modifiers are not looked at: Shift+Enter and Ctrl+Enter check too. The key goes on, and its
// character is then dropped by the key filter.
void TMainForm::Edit1KeyDown(TObject*, std::uint16_t& Key, TShiftState) {
    if (Key == VK_RETURN)
        SpeedButton1->Click();
    if (Key == VK_ESCAPE)
        SpeedButton2->Click();
}

// Keeps the result area true to the field: any change of the code empties it at once.
void TMainForm::Edit1Change(TObject*) {
    lblOK->Caption("");
    lblAeg->Caption("");
    lblSugu->Caption("");
    Label2->Visible(false);
    Label3->Visible(false);
}

// A numeric first argument is checked at start. The number itself is not used: the test only
// decides whether the argument is taken. Nothing here may show a message, so every failure is
// swallowed, the check's conversion error on a sign, blank or prefix included.
void TMainForm::FormCreate(TObject*) {
    if (ParamCount() == 0)
        return;
    try {
        const std::string Argument = ParamStr(1);
        StrToInt64(Argument);
        // The test passed only ASCII, so 11 bytes are 11 characters.
        Edit1->Text(Argument.substr(0, 11));
        Edit1->SelectAll();
        SpeedButton1->Click();
    } catch (...) {
    }
}

// The window goes first, so nothing of it is seen during the question. Only exactly "web"
// skips the question. The close is never refused.
void TMainForm::FormCloseQuery(TObject* Sender, bool&) {
    Hide();
    if (ParamStr(1) == "web")
        return;
    const int Answer = MessageBoxA(nullptr, "Kas soovid külastada programmi kodulehte?", "WEB",
                                   MB_YESNO | MB_ICONQUESTION);
    if (Answer == IDYES)
        frmAbout->Label15Click(Sender);
}
