#pragma once
// The tool's output: one record per checked code, as tab-separated fields or as JSON Lines.
// Records are put together in one large block that goes to the stream in few big writes, since
// formatting each field through the stream would cost more than the check itself.

#include <cstddef>
#include <iosfwd>
#include <string_view>
#include <vector>

enum class OutputFormat { Tsv, Json };

enum class CodeStatus { Valid, Invalid, Error };

struct CodeRecord {
    std::string_view Code; // as read, escaped on output
    CodeStatus Status = CodeStatus::Invalid;
    std::string_view Message;   // escaped on output only for an error, which names outside text
    std::string_view BirthDate; // empty unless valid
    std::string_view Sex;       // empty unless valid
};

class RecordWriter {
public:
    RecordWriter(std::ostream& out, OutputFormat format);

    void Write(const CodeRecord& record);

    // Hands the collected records to the stream and flushes it. False once the stream has
    // failed; from then on nothing more is written.
    bool Flush();

    bool Failed() const noexcept { return failed_; }

private:
    char* Reserve(std::size_t size);
    char* WriteTsv(const CodeRecord& record, char* at) const;
    char* WriteJson(const CodeRecord& record, char* at) const;

    std::ostream& out_;
    OutputFormat format_;
    std::vector<char> block_;
    std::size_t used_ = 0;
    bool failed_ = false;
};
