#pragma once
// The about window: the program's name and version, the author's contact details, the licence
// and a legal notice, and the two links (e-mail and home page) that it hands to the shell.

#include "Forms.h"
#include "StdCtrls.h"

class TfrmAbout : public TForm {
public:
    explicit TfrmAbout(TComponent* AOwner);

    TLabel* Label13;
    TLabel* Label14;
    TButton* Button1;
    TLabel* Label1;
    TLabel* Label2;
    TLabel* Label3;
    TLabel* Label4;
    TLabel* Label5;
    TLabel* Label6;
    TLabel* Label7;
    TLabel* Label8;
    TLabel* Label9;
    TLabel* Label10;
    TLabel* Label11;
    TLabel* Label12;
    TLabel* Label15;
    TLabel* Label16;
    TLabel* Label17;
    TLabel* Label18;
    TLabel* Label19;
    TGroupBox* GroupBox1;

    void Button1Click(TObject* Sender);
    void Label7Click(TObject* Sender);
    void Label15Click(TObject* Sender);
    void Label7MouseEnter(TObject* Sender);
    void Label7MouseLeave(TObject* Sender);
    void Label15MouseEnter(TObject* Sender);
    void Label15MouseLeave(TObject* Sender);

private:
    TNotifyEvent Handler(void (TfrmAbout::*method)(TObject*));
};

extern TfrmAbout* frmAbout;
