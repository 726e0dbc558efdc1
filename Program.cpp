/*
 * Sets title and icon, then creates the main window first and the about window second.
 */
#include "Program.h"

#include "Forms.h"
#include "Unit1.h"
#include "Unit2.h"

void StartProgram() {
    Application->Initialize();
    Application->Title("Tamsuvi");
    Application->Icon->LoadFromResourceName("tamsuvi");
    Application->CreateForm(MainForm);
    Application->CreateForm(frmAbout);
}
