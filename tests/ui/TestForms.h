#pragma once
// Small forms that the layer's tests drive: a field, buttons, a label and a menu, each
// handler writing what it saw into the form's log.

#include "Buttons.h"
#include "Forms.h"
#include "Menus.h"
#include "StdCtrls.h"

#include <memory>
#include <string>
#include <vector>

class TTestForm : public TForm {
public:
    explicit TTestForm(TComponent* AOwner);

    TEdit* Edit1;
    TEdit* Edit2;
    TButton* Button1;
    TSpeedButton* SpeedButton1;
    TLabel* Label1;
    TGroupBox* GroupBox1;
    TMainMenu* MainMenu1;
    TMenuItem* File1;
    TMenuItem* Item1; // F2
    TMenuItem* Item2; // Ctrl+S

    std::vector<std::string> Log;
};

// Deletes a form at the end of a test.
struct TFormDeleter {
    void operator()(TForm* form) const { delete form; }
};
template <class T> using TFormPtr = std::unique_ptr<T, TFormDeleter>;

inline TFormPtr<TTestForm> MakeTestForm() {
    return TFormPtr<TTestForm>(new TTestForm(nullptr));
}
