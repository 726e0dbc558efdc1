#pragma once
// The program's two windows, made afresh for each test the way the main function makes them,
// and small readers of what the main window shows. Everything goes through the layer's test
// driver, so the tests run on every backend.

#include "Checker.h"
#include "TestDriver.h"
#include "Unit1.h"
#include "Unit2.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

// Codes that CheckCode accepts, with what it decodes from them.
inline const std::string ValidMale = "37605030299";   // 03.05.1976, Mees
inline const std::string ValidFemale = "49403136526"; // 13.03.1994, Naine

// The application title, the main window and the about window, as the main function makes
// them, with the given command line; both windows are freed at the end of the test.
class ProgramWindows {
public:
    explicit ProgramWindows(std::vector<std::string> arguments = {})
        : CommandLine(std::move(arguments)) {
        Application->Title("Tamsuvi");
        Application->CreateForm(MainForm);
        Application->CreateForm(frmAbout);
    }
    ~ProgramWindows() {
        delete frmAbout;
        frmAbout = nullptr;
        delete MainForm;
        MainForm = nullptr;
        Application->Title("Tamsuvi");
    }
    ProgramWindows(const ProgramWindows&) = delete;
    ProgramWindows& operator=(const ProgramWindows&) = delete;

    // Shows the main window and makes it active, as the user sees it after start-up.
    void ShowMain() { ASSERT_TRUE(TestDriver::ActivateForm(MainForm)); }

private:
    TCommandLineOverride CommandLine;
};

// What the result group shows: the verdict, and each caption with its value.
struct ResultArea {
    std::string Verdict;
    bool BirthCaptionShown = false;
    std::string BirthDate;
    bool SexCaptionShown = false;
    std::string Sex;

    friend bool operator==(const ResultArea&, const ResultArea&) = default;
    friend std::ostream& operator<<(std::ostream& out, const ResultArea& area) {
        return out << "{verdict \"" << area.Verdict << "\", "
                   << (area.BirthCaptionShown ? "Sünniaeg: shown" : "Sünniaeg: hidden") << " \""
                   << area.BirthDate << "\", "
                   << (area.SexCaptionShown ? "Sugu: shown" : "Sugu: hidden") << " \"" << area.Sex
                   << "\"}";
    }
};

inline ResultArea ShownResult() {
    return {TestDriver::View(MainForm->lblOK).Caption, TestDriver::View(MainForm->Label2).Visible,
            TestDriver::View(MainForm->lblAeg).Caption, TestDriver::View(MainForm->Label3).Visible,
            TestDriver::View(MainForm->lblSugu).Caption};
}

inline const ResultArea EmptyResult{};

inline ResultArea VerdictResult(std::string_view verdict) {
    ResultArea area;
    area.Verdict = verdict;
    return area;
}

inline ResultArea ValidResult(const std::string& birthDate, const std::string& sex) {
    return {std::string(Verdicts::Valid), true, birthDate, true, sex};
}

// The result area by its own settings, for a window that is not shown.
inline ResultArea ResultSettings() {
    return {MainForm->lblOK->Caption(), MainForm->Label2->Visible(), MainForm->lblAeg->Caption(),
            MainForm->Label3->Visible(), MainForm->lblSugu->Caption()};
}

inline std::string FieldText() {
    return MainForm->Edit1->Text();
}

// One thing a user does in the code field.
struct Step {
    enum TKind { TypeText, PressKey, SelectAll, Clipboard, Paste };
    TKind Kind;
    std::string Text;
    std::uint16_t Key = 0;
    TShiftState Shift{};
};

inline Step Type(std::string text) {
    return {Step::TypeText, std::move(text), 0, {}};
}
inline Step Press(std::uint16_t key, TShiftState shift = {}) {
    return {Step::PressKey, "", key, shift};
}
inline Step SelectWhole() {
    return {Step::SelectAll, "", 0, {}};
}
inline Step CopyToClipboard(std::string text) {
    return {Step::Clipboard, std::move(text), 0, {}};
}
inline Step PasteFromMenu(std::string text) {
    return {Step::Paste, std::move(text), 0, {}};
}

inline void Perform(const std::vector<Step>& steps) {
    TEdit* field = MainForm->Edit1;
    for (const Step& step : steps) {
        switch (step.Kind) {
        case Step::TypeText:
            TestDriver::TypeText(field, step.Text);
            break;
        case Step::PressKey:
            TestDriver::PressKey(field, step.Key, step.Shift);
            break;
        case Step::SelectAll:
            field->SelectAll();
            break;
        case Step::Clipboard:
            TestDriver::SetClipboardText(step.Text);
            break;
        case Step::Paste:
            TestDriver::PasteText(field, step.Text);
            break;
        }
    }
    TestDriver::ProcessEvents();
}

// A row name as a test name: "a twelfth digit" becomes "ATwelfthDigit".
inline std::string TestName(std::string_view rowName) {
    std::string name;
    bool upper = true;
    for (char c : rowName) {
        const bool isAlnum =
            (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        if (!isAlnum) {
            upper = true;
            continue;
        }
        name += upper && c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
        upper = false;
    }
    return name;
}

// The control of the form with this designer name, or null.
inline TControl* FindControl(TForm* form, std::string_view name) {
    for (TComponent* component : form->Components()) {
        if (component->Name() == name)
            return dynamic_cast<TControl*>(component);
    }
    return nullptr;
}

// Names parameterised cases after their row's Name.
struct RowNamer {
    template <class Row> std::string operator()(const testing::TestParamInfo<Row>& row) const {
        return TestName(row.param.Name);
    }
};
