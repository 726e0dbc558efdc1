/*
 * Builds a fixed form of 300 by 200 in the constructor: first the controls, then a File menu with
 * two items, and last the handlers. The menu items and the first edit field append a line to Log
 * for an event, so a test can check both which events came and in what order. The handlers capture
 * the form's pointer and take Key by reference, but leave it unchanged.
 */
#include "TestForms.h"

#include "SysApi.h"

using namespace ui::sys;

TTestForm::TTestForm(TComponent* AOwner) : TForm(AOwner) {
    Caption("Test");
    ClientWidth(300);
    ClientHeight(200);
    BorderStyle(bsSingle);

    GroupBox1 = new TGroupBox(this);
    GroupBox1->Parent(this);
    GroupBox1->SetBounds(8, 8, 284, 70);
    GroupBox1->Caption("Group");
    Edit1 = new TEdit(this);
    Edit1->Parent(GroupBox1);
    Edit1->SetBounds(10, 20, 120, 24);
    Edit2 = new TEdit(this);
    Edit2->Parent(GroupBox1);
    Edit2->SetBounds(140, 20, 120, 24);
    Button1 = new TButton(this);
    Button1->Parent(this);
    Button1->SetBounds(8, 90, 80, 25);
    Button1->Caption("OK");
    SpeedButton1 = new TSpeedButton(this);
    SpeedButton1->Parent(this);
    SpeedButton1->SetBounds(100, 90, 100, 25);
    SpeedButton1->Caption("Speed");
    Label1 = new TLabel(this);
    Label1->Parent(this);
    Label1->SetBounds(8, 130, 60, 15);
    Label1->Caption("Label");

    MainMenu1 = new TMainMenu(this);
    File1 = new TMenuItem(this);
    File1->Caption("&File");
    Item1 = new TMenuItem(this);
    Item1->Caption("Item &one");
    Item1->ShortCut(ShortCut(VK_F1 + 1, {}));
    Item2 = new TMenuItem(this);
    Item2->Caption("Item &two");
    Item2->ShortCut(ShortCut('S', {ssCtrl}));
    MainMenu1->Items->Add(File1);
    File1->Add(Item1);
    File1->Add(Item2);
    Menu(MainMenu1);

    Item1->OnClick = [this](TObject*) { Log.push_back("menu F2"); };
    Item2->OnClick = [this](TObject*) { Log.push_back("menu Ctrl+S"); };
    Edit1->OnKeyDown = [this](TObject*, std::uint16_t& Key, TShiftState) {
        Log.push_back("down " + std::to_string(Key));
    };
    Edit1->OnKeyPress = [this](TObject*, char& Key) {
        // The cast keeps a byte above 127 positive where char is signed: 0xE4 is logged as "press
        // 228", not "press -28".
        Log.push_back("press " + std::to_string(static_cast<unsigned char>(Key)));
    };
    Edit1->OnChange = [this](TObject*) { Log.push_back("change " + Edit1->Text()); };
}
