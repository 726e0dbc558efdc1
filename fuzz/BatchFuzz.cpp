// tamsuvi-check's line reader and record writers on any bytes, through the same wiring as the
// real program: standard input and output are stream buffers over file descriptors, here of two
// temporary files. Every line with more than white space gives one record, a tab-separated
// record has exactly five fields, and a JSON record always parses with the seven keys.
#include "DescriptorBuffer.h"
#include "TamsuviCheck.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <istream>
#include <ostream>
#include <sstream>
#include <string>
#include <string_view>
#include <unistd.h>
#include <vector>

namespace {

// Aborts instead of using assert, so the check still holds in a build with NDEBUG, and the fuzzer
// sees a failed condition as a crash on the current input.
void Require(bool condition) {
    if (!condition) {
        std::abort();
    }
}

// The white space dropped around a code, written out here on its own terms.
constexpr std::array<std::string_view, 19> Spaces = {" ",
                                                     "\t",
                                                     "\r",
                                                     "\xC2\xA0",
                                                     "\xE1\x9A\x80",
                                                     "\xE2\x80\x80",
                                                     "\xE2\x80\x81",
                                                     "\xE2\x80\x82",
                                                     "\xE2\x80\x83",
                                                     "\xE2\x80\x84",
                                                     "\xE2\x80\x85",
                                                     "\xE2\x80\x86",
                                                     "\xE2\x80\x87",
                                                     "\xE2\x80\x88",
                                                     "\xE2\x80\x89",
                                                     "\xE2\x80\x8A",
                                                     "\xE2\x80\xAF",
                                                     "\xE2\x81\x9F",
                                                     "\xE3\x80\x80"};

// Peels one whole space sequence at a time off the front and stops at the first bytes that match
// no entry. No entry is a prefix of another, so the order of the table does not matter. An empty
// line gives true and so counts as holding no code.
bool IsOnlySpace(std::string_view line) {
    while (!line.empty()) {
        const auto* space = std::find_if(Spaces.begin(), Spaces.end(), [&line](std::string_view s) {
            return line.starts_with(s);
        });
        if (space == Spaces.end()) {
            return false;
        }
        line.remove_prefix(space->size());
    }
    return true;
}

// Works out, apart from the program's own reader, how many records to expect. A byte order mark is
// dropped only at the very start of the input. For example "a\n\n b" splits into "a", "" and " b"
// and gives 2.
std::size_t CountCodeLines(std::string_view input) {
    if (input.starts_with("\xEF\xBB\xBF")) {
        input.remove_prefix(3);
    }
    std::size_t count = 0;
    std::size_t start = 0;
    while (start < input.size()) {
        // Without a further line feed, find gives npos and min turns that into the end of the
        // input, so an unterminated last line still counts. After a final line feed start equals
        // the size, and no extra empty line is seen.
        const std::size_t end = std::min(input.find('\n', start), input.size());
        count += IsOnlySpace(input.substr(start, end - start)) ? 0 : 1;
        start = end + 1;
    }
    return count;
}

std::vector<std::string> Lines(const std::string& output) {
    // Checked before splitting, because getline would return an unterminated last record just like
    // a complete one.
    Require(output.empty() || output.back() == '\n');
    std::vector<std::string> lines;
    std::istringstream stream(output);
    for (std::string line; std::getline(stream, line);) {
        lines.push_back(line);
    }
    return lines;
}

// A temporary file's descriptor, removed when closed.
class TemporaryFile {
public:
    TemporaryFile() : file_(std::tmpfile()) { Require(file_ != nullptr); }
    ~TemporaryFile() { std::fclose(file_); }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;
    // Reads and writes go straight to the descriptor and never through the FILE's own buffer, so
    // the two cannot get out of step.
    int Descriptor() const { return fileno(file_); }

private:
    std::FILE* file_;
};

std::string ReadBack(int fd) {
    // The descriptor has a single offset, which writing left at the end of the data; without the
    // rewind the first read would find nothing.
    Require(lseek(fd, 0, SEEK_SET) == 0);
    std::string text;
    char block[65536];
    for (ssize_t got = 0; (got = read(fd, block, sizeof block)) > 0;) {
        text.append(block, static_cast<std::size_t>(got));
    }
    return text;
}

// Runs the check once over the input and returns its records, with the exit status in status. The
// input has to be written and rewound before the run. The inner block destroys the streams and
// their buffers before the output is read back, so whatever they write on destruction is in the
// file by then.
std::vector<std::string> Run(std::string_view input, bool json, int& status) {
    const TemporaryFile inFile;
    const TemporaryFile outFile;
    // The whole input must go out in this one write; a short write aborts rather than testing a
    // cut-off input.
    Require(write(inFile.Descriptor(), input.data(), input.size()) ==
            static_cast<ssize_t>(input.size()));
    Require(lseek(inFile.Descriptor(), 0, SEEK_SET) == 0);
    {
        // Small reads, so that lines run over many of them as on a slow pipe.
        DescriptorBuffer inBuffer(inFile.Descriptor(), 61);
        DescriptorBuffer outBuffer(outFile.Descriptor());
        std::istream in(&inBuffer);
        std::ostream out(&outBuffer);
        std::ostringstream err;
        std::vector<std::string_view> args;
        if (json) {
            args.push_back("--json");
        }
        status = RunTamsuviCheck(args, in, out, err);
        // Neither argument list used here is a usage error and both files are usable, so any
        // diagnostic counts as a failure whatever bytes the input holds.
        Require(err.str().empty());
    }
    return Lines(ReadBack(outFile.Descriptor()));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::size_t codes = CountCodeLines(input);

    int tsvStatus = 0;
    const std::vector<std::string> tsv = Run(input, false, tsvStatus);
    Require(tsv.size() == codes);
    for (const std::string& record : tsv) {
        // Four tabs part five fields; a tab copied unescaped from the input would make a fifth and
        // fail here.
        Require(std::count(record.begin(), record.end(), '\t') == 4);
    }

    int jsonStatus = 0;
    const std::vector<std::string> json = Run(input, true, jsonStatus);
    // The output form may change neither the number of records nor the exit status.
    Require(json.size() == codes && jsonStatus == tsvStatus);
    for (const std::string& record : json) {
        const nlohmann::json parsed = nlohmann::json::parse(record); // throws on invalid JSON
        // Together with the lookups below this fixes the exact set of keys: five strings, rule and
        // age. The at calls throw on an absent key, and nothing here catches that, so it ends the
        // run like a failed Require.
        Require(parsed.size() == 7);
        for (const char* key : {"code", "status", "message", "birthDate", "sex"}) {
            Require(parsed.at(key).is_string());
        }
        // The rule is null exactly when the status is "valid". The age is looser: a valid code may
        // have a null age, but a code that is not valid must have one.
        Require(parsed.at("rule").is_null() == (parsed.at("status") == "valid"));
        Require(parsed.at("age").is_null() ||
                (parsed.at("status") == "valid" && parsed.at("age").is_number_unsigned()));
    }
    return 0;
}
