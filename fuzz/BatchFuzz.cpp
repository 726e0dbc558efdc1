// tamsuvi-check's line reader and record writers on any bytes: every non-blank line gives one
// record, a tab-separated record has exactly five fields, and a JSON record always parses with
// the five keys.
#include "TamsuviCheck.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

void Require(bool condition) {
    if (!condition) {
        std::abort();
    }
}

std::size_t CountCodeLines(std::string_view input) {
    std::size_t count = 0;
    std::size_t start = 0;
    while (start < input.size()) {
        const std::size_t end = std::min(input.find('\n', start), input.size());
        const std::string_view line = input.substr(start, end - start);
        count += line.find_first_not_of(" \t\r") != std::string_view::npos ? 1 : 0;
        start = end + 1;
    }
    return count;
}

std::vector<std::string> Lines(const std::string& output) {
    Require(output.empty() || output.back() == '\n');
    std::vector<std::string> lines;
    std::istringstream stream(output);
    for (std::string line; std::getline(stream, line);) {
        lines.push_back(line);
    }
    return lines;
}

std::vector<std::string> Run(std::string_view input, bool json, int& status) {
    std::istringstream in{std::string(input)};
    std::ostringstream out;
    std::ostringstream err;
    std::vector<std::string_view> args;
    if (json) {
        args.push_back("--json");
    }
    status = RunTamsuviCheck(args, in, out, err);
    Require(err.str().empty());
    return Lines(out.str());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::size_t codes = CountCodeLines(input);

    int tsvStatus = 0;
    const std::vector<std::string> tsv = Run(input, false, tsvStatus);
    Require(tsv.size() == codes);
    for (const std::string& record : tsv) {
        Require(std::count(record.begin(), record.end(), '\t') == 4);
    }

    int jsonStatus = 0;
    const std::vector<std::string> json = Run(input, true, jsonStatus);
    Require(json.size() == codes && jsonStatus == tsvStatus);
    for (const std::string& record : json) {
        const nlohmann::json parsed = nlohmann::json::parse(record); // throws on invalid JSON
        for (const char* key : {"code", "status", "message", "birthDate", "sex"}) {
            Require(parsed.at(key).is_string());
        }
    }
    return 0;
}
