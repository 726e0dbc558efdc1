// What Orca itself says to a user of the real program: Orca runs on the test's desktop with its
// speech going only to its debug log, the keys are a user's keys through XTest, and the lines it
// spoke are read from the log. Every wait is for a line to come, never for a time to pass.

#include "Checker.h"
#include "ProgramProcess.h"
#include "SysUtils.h"
#include "TestDriver.h"
#include "XKeyboard.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <mutex>
#include <sstream>
#include <stdexcept>
#include <string>
#include <termios.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using namespace std::chrono_literals;

// A loaded machine starts Orca and the program slowly; the waits end early when the line comes.
constexpr auto StartWait = 120s;
constexpr auto LineWait = 60s;

// Orca's debug log is written through a terminal that this process reads: Python writes a file
// in blocks, and a spoken line would wait in Orca's buffer, but a terminal line by line.
class TLogTerminal {
public:
    TLogTerminal() {
        FMaster = posix_openpt(O_RDWR | O_NOCTTY);
        if (FMaster < 0 || grantpt(FMaster) != 0 || unlockpt(FMaster) != 0)
            throw std::runtime_error("no terminal for Orca's log");
        FPath = ptsname(FMaster);
        // Held open here too, so that reading waits for Orca rather than failing before it.
        FSlave = open(FPath.c_str(), O_RDWR | O_NOCTTY);
        termios raw{};
        tcgetattr(FSlave, &raw);
        cfmakeraw(&raw);
        tcsetattr(FSlave, TCSANOW, &raw);
        // Read all the time: a full terminal would stop Orca.
        FReader = std::thread([this] {
            char buffer[4096];
            while (true) {
                const ssize_t count = read(FMaster, buffer, sizeof buffer);
                if (count <= 0)
                    break;
                const std::lock_guard<std::mutex> hold(FLock);
                FText.append(buffer, static_cast<std::size_t>(count));
            }
        });
    }
    // Once Orca has ended: reading ends when no one holds the terminal's other side.
    ~TLogTerminal() {
        close(FSlave);
        FReader.join();
        close(FMaster);
    }
    TLogTerminal(const TLogTerminal&) = delete;
    TLogTerminal& operator=(const TLogTerminal&) = delete;

    const std::string& Path() const { return FPath; }
    std::string Text() {
        const std::lock_guard<std::mutex> hold(FLock);
        return FText;
    }

private:
    int FMaster = -1;
    int FSlave = -1;
    std::string FPath;
    std::mutex FLock;
    std::string FText;
    std::thread FReader;
};

// Orca started afresh with settings of its own: no speech synthesizer (the log still gets every
// line that would be spoken), nothing read from or written to the user's own settings, and the
// laptop layout, whose Orca key is Caps Lock: the desktop one takes Insert, and Shift+Insert
// then pastes nothing.
class TOrca {
public:
    TOrca() {
        std::filesystem::create_directories(Home + "/prefs");
        std::ofstream(Home + "/prefs/user-settings.conf") << R"({
  "general": {"speechServerFactory": "none", "speechFactoryModules": [], "enableSpeech": true,
              "keyboardLayout": 2, "orcaModifierKeys": ["Caps_Lock", "Shift_Lock"]},
  "pronunciations": {}, "keybindings": {},
  "profiles": {"default": {"profile": ["Default", "default"]}}
})";
        Process.emplace(TAMSUVI_ORCA,
                        std::vector<std::string>{"-u", Home + "/prefs", "--debug-file", Log.Path()},
                        TEnvironmentChange{{},
                                           {"HOME=" + Home, "XDG_CONFIG_HOME=" + Home,
                                            "XDG_DATA_HOME=" + Home, "XDG_CACHE_HOME=" + Home}});
    }
    ~TOrca() {
        Process.reset();
        std::filesystem::remove_all(Home);
    }
    TOrca(const TOrca&) = delete;
    TOrca& operator=(const TOrca&) = delete;

    // Each line spoken so far, as the log has it ("return " for the key's echo). A line is
    // logged as SPEECH OUTPUT: 'text' followed by the voice, which starts with {'established'.
    std::vector<std::string> Spoken() const {
        std::istringstream file(Log.Text());
        std::vector<std::string> lines;
        const std::string mark = "SPEECH OUTPUT: '";
        for (std::string line; std::getline(file, line);) {
            const auto start = line.find(mark);
            if (start == std::string::npos)
                continue;
            std::string text = line.substr(start + mark.size());
            text = text.substr(0, text.find('\r'));
            text = text.substr(0, text.rfind("{'established'"));
            while (!text.empty() && text.back() == ' ')
                text.pop_back();
            if (!text.empty() && text.back() == '\'')
                text.pop_back();
            lines.push_back(text);
        }
        return lines;
    }

    // Waits for a line spoken after the first `from` that matches; its index, or -1.
    int WaitForLine(std::size_t from, const std::function<bool(const std::string&)>& wanted,
                    std::chrono::seconds timeout = LineWait) const {
        int found = -1;
        TestDriver::WaitUntil(
            [&] {
                const std::vector<std::string> lines = Spoken();
                for (std::size_t index = from; index < lines.size() && found < 0; ++index)
                    if (wanted(lines[index]))
                        found = static_cast<int>(index);
                return found >= 0;
            },
            timeout);
        return found;
    }
    int WaitForLine(std::size_t from, const std::string& line,
                    std::chrono::seconds timeout = LineWait) const {
        return WaitForLine(
            from, [&line](const std::string& spoken) { return spoken == line; }, timeout);
    }

    // Waits without handling this process's events until Orca has started.
    bool WaitUntilUp() {
        const auto deadline = std::chrono::steady_clock::now() + StartWait;
        while (std::chrono::steady_clock::now() < deadline) {
            for (const std::string& line : Spoken())
                if (line == "Screen reader on.")
                    return true;
            std::this_thread::sleep_for(50ms);
        }
        ADD_FAILURE() << "Orca did not start: " << Process->Output() << Process->Errors();
        return false;
    }

    // All that was spoken, a line each, for a failure's message.
    std::string Transcript() const {
        std::string text;
        for (const std::string& line : Spoken())
            text += "  " + line + "\n";
        return text;
    }

    std::string Errors() { return Process ? Process->Errors() : ""; }

private:
    const std::string Home = testing::TempDir() + "tamsuvi-orca-" + std::to_string(getpid());
    mutable TLogTerminal Log;
    std::optional<TProgramProcess> Process;
};

bool IsNews(const std::string& line) {
    return line.rfind("notification ", 0) == 0;
}

// What Orca says for the result: the role's name, then the notification's text, which it ends
// with a full stop where the text has none.
std::string News(const std::string& text) {
    return "notification " + text + (text.back() == '.' ? "" : ".");
}

// Orca up, then the program, with the focus presented in the field.
struct TReadProgram {
    explicit TReadProgram(const std::vector<std::string>& arguments = {}) {
        Program.emplace(TAMSUVI_PROGRAM, arguments);
        Field = Orca.WaitForLine(0, "Isikukood: text.", StartWait);
        EXPECT_GE(Field, 0) << Program->Errors();
    }
    TOrca Orca;
    // This process's application, which pumps the waits and holds the clipboard, once Orca is
    // up, as a user's programs start after the screen reader.
    const bool Started = Orca.WaitUntilUp() && (TestDriver::Start(), true);
    std::optional<TProgramProcess> Program;
    int Field = -1; // the line that presented the field
    TXKeyboard Keyboard;

    // What Orca said, into the test's output; and into the file TAMSUVI_ORCA_TRANSCRIPT names.
    ~TReadProgram() {
        const std::string transcript = Orca.Transcript();
        std::printf("What Orca said:\n%s", transcript.c_str());
        if (const char* file = std::getenv("TAMSUVI_ORCA_TRANSCRIPT"); file != nullptr)
            std::ofstream(file, std::ios::app) << transcript;
    }
    TReadProgram(const TReadProgram&) = delete;
    TReadProgram& operator=(const TReadProgram&) = delete;
};

// Types the code one key at a time, each after Orca has echoed the one before; the index of the
// last echo.
int TypeCode(TReadProgram& reader, const std::string& code) {
    int echo = static_cast<int>(reader.Orca.Spoken().size());
    for (const char digit : code) {
        const std::size_t from = reader.Orca.Spoken().size();
        reader.Keyboard.Type(std::string(1, digit));
        echo = reader.Orca.WaitForLine(from, std::string(1, digit) + " ");
        if (echo < 0)
            return -1;
    }
    return echo;
}

struct CodeCase {
    const char* Code;
    const char* Said; // after "return", the one notification
};

const CodeCase CodeCases[] = {
    {"37605030299", "Isikukood korrektne. Sünniaeg: 03.05.1976 Sugu: Mees"},
    {"49403136526", "Isikukood korrektne. Sünniaeg: 13.03.1994 Sugu: Naine"},
    {"3760503029", "Isikukood on liiga lühike (norm = 11 märki)."},
    {"77605030299", "Esimene number peab jääma 1 ja 6 vahele."},
    {"37625030299", "Neljas number peab jääma 0 ja 1 vahele."},
    {"37613030299", "Neljanda ja viienda numbri kombinatsioon peab jääma 1 ja 12 vahele."},
    {"37605430299", "Kuues number peab jääma 0 ja 3 vahele."},
    {"37605320299", "Kuuenda ja seitsmenda numbri kombinatsioon peab jääma 1 ja 31 vahele."},
    {"37604310299", "Kuuenda ja seitsmenda numbri kombinatsioon peab jääma 1 ja 30 vahele."},
    {"50002300299", "Kuuenda ja seitsmenda numbri kombinatsioon peab jääma 1 ja 29 vahele."},
    {"39902290299", "Kuuenda ja seitsmenda numbri kombinatsioon peab jääma 1 ja 28 vahele."},
    {"37605030298", "Vigane isikukood - kontrollnumber ei sobi."},
};

// Enter is followed by the verdict, once, with nothing else: the focus stays in the field, which
// a move would have Orca say. After Escape nothing is said but its echo, up to the next key.
TEST(Orca, SpeaksEachVerdictOnceAfterEnterAndNothingAfterEscape) {
    TReadProgram reader;
    ASSERT_GE(reader.Field, 0);
    for (const CodeCase& row : CodeCases) {
        SCOPED_TRACE(row.Code);
        const int typed = TypeCode(reader, row.Code);
        ASSERT_GE(typed, 0) << "the typing was not echoed";
        const auto from = static_cast<std::size_t>(typed) + 1;
        reader.Keyboard.Key("Return");
        const int said = reader.Orca.WaitForLine(from, IsNews);
        ASSERT_GE(said, 0) << "no verdict was spoken";
        const auto escape = static_cast<std::size_t>(reader.Orca.Spoken().size());
        reader.Keyboard.Key("Escape");
        ASSERT_GE(reader.Orca.WaitForLine(escape, "escape "), 0);
        // The key after Escape marks the end of what Escape made Orca say.
        const int fence = TypeCode(reader, "1");
        ASSERT_GE(fence, 0);
        // Orca may read the character at the caret once more when the typing has settled.
        std::vector<std::string> between;
        const std::vector<std::string> lines = reader.Orca.Spoken();
        for (auto line = lines.begin() + static_cast<long>(from); line != lines.begin() + fence;
             ++line)
            if (line->size() != 1)
                between.push_back(*line);
        EXPECT_EQ(between, (std::vector<std::string>{"return ", News(row.Said), "escape "}));
        reader.Keyboard.Key("BackSpace");
        ASSERT_GE(reader.Orca.WaitForLine(static_cast<std::size_t>(fence) + 1,
                                          [](const std::string&) { return true; }),
                  0);
    }
}

// The check of the first argument is spoken once the window is up, after the field; a
// conversion error's box is spoken as the dialog it is, its message in it.
TEST(Orca, SpeaksTheStartUpCheckAndTheConversionErrorBox) {
    TReadProgram reader({"37605030299"});
    ASSERT_GE(reader.Field, 0);
    const int startUp = reader.Orca.WaitForLine(static_cast<std::size_t>(reader.Field), IsNews);
    ASSERT_GE(startUp, 0) << "the start-up check was not spoken";
    EXPECT_EQ(reader.Orca.Spoken()[static_cast<std::size_t>(startUp)],
              News("Isikukood korrektne. Sünniaeg: 03.05.1976 Sugu: Mees"));

    const std::string code = "3760503029a";
    std::string message;
    try {
        CheckCode(code);
    } catch (const Exception& error) {
        message = error.Message;
    }
    ASSERT_FALSE(message.empty());
    reader.Keyboard.Key("Escape");
    ASSERT_GE(TypeCode(reader, code.substr(0, 10)), 0);
    // The letter comes from the clipboard, which this process holds, as a user pastes it.
    TestDriver::SetClipboardText(code.substr(10));
    reader.Keyboard.Key("shift+Insert");
    const std::size_t from = reader.Orca.Spoken().size();
    reader.Keyboard.Key("Return");
    const int box = reader.Orca.WaitForLine(from, [&message](const std::string& line) {
        return line.find(message) != std::string::npos;
    });
    EXPECT_GE(box, 0) << "the box was not spoken";
    reader.Keyboard.Key("Return");
    EXPECT_GE(reader.Orca.WaitForLine(static_cast<std::size_t>(box) + 1, "Isikukood: text."), 0);
}

} // namespace
