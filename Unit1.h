#pragma once
// The main window: the code field with its key filter, the check and clear buttons, the result
// group, and the menu. Also the start-up check of the first argument and the exit prompt.

#include "Buttons.h"
#include "FormShadow.h"
#include "Forms.h"
#include "Menus.h"
#include "ShapeHint.h"
#include "StdCtrls.h"

#include <cstdint>

class TMainForm : public TForm {
public:
    explicit TMainForm(TComponent* AOwner);

    TSpeedButton* SpeedButton1;
    TSpeedButton* SpeedButton2;
    TLabel* lblOK;
    TLabel* Label2;
    TLabel* Label3;
    TLabel* Label6;
    TGroupBox* GroupBox1;
    TGroupBox* GroupBox2;
    TMainMenu* MainMenu1;
    TMenuItem* File1;
    TMenuItem* Vlju1;
    TMenuItem* Abi1;
    TMenuItem* Programmist1;
    TEdit* Edit1;
    TLMDShapeHint* LMDShapeHint1;
    TLMDFormShadow* LMDFormShadow1;
    TLabel* lblAeg;
    TLabel* lblSugu;

    void SpeedButton1Click(TObject* Sender);
    void SpeedButton2Click(TObject* Sender);
    void Vlju1Click(TObject* Sender);
    void Programmist1Click(TObject* Sender);
    void Edit1KeyPress(TObject* Sender, char& Key);
    void Edit1KeyDown(TObject* Sender, std::uint16_t& Key, TShiftState Shift);
    void Edit1Change(TObject* Sender);
    void FormCreate(TObject* Sender);
    void FormCloseQuery(TObject* Sender, bool& CanClose);

private:
    void BuildLayout();
    void BuildMenu();
    void BindEvents();
};

extern TMainForm* MainForm;
