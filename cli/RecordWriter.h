#pragma once
// The tool's output: one record per checked code, as tab-separated fields or as JSON Lines.
// Records are put together in one large block that goes to the stream in few big writes, since
// formatting each field through the stream would cost more than the check itself.

#include "Checker.h"

#include <array>
#include <cstddef>
#include <iosfwd>
#include <optional>
#include <string_view>
#include <vector>

enum class OutputFormat { Tsv, Json };

struct CodeRecord {
    std::string_view Code;         // as read, escaped on output
    TRule Rule = TRule::None;      // the rule broken; gives the status and the verdict
    std::string_view ErrorMessage; // for TRule::Conversion only: outside text, escaped on output
    std::string_view BirthDate;    // empty unless valid
    std::string_view Sex;          // empty unless valid: Sexes::Male or Sexes::Female
    std::optional<int> Age;        // whole years, JSON only; none for null
};

// valid, invalid or error: a record's status, by the rule it broke.
std::string_view StatusName(TRule rule) noexcept;

// Writes bytes to out and flushes it: 0, or the errno of the failed write (EIO when the stream
// left none).
int WriteOut(std::ostream& out, std::string_view bytes) noexcept;

// A fixed text of a record, made once and kept padded to a fixed size, so that it goes out as
// one short copy of a size known to the compiler instead of a call per field.
struct RecordPiece {
    static constexpr std::size_t Capacity = 160;
    std::size_t Size = 0;
    std::array<char, Capacity> Bytes{};
};

class RecordWriter {
public:
    RecordWriter(std::ostream& out, OutputFormat format);

    void Write(const CodeRecord& record);

    // Writes the collected records and flushes the stream. False once a write has failed;
    // from then on nothing more is written.
    bool Flush();

    bool Failed() const noexcept { return failureCause_ != 0; }

    // The errno of the write that failed, 0 while none has.
    int FailureCause() const noexcept { return failureCause_; }

private:
    char* Reserve(std::size_t size);
    char* PutCode(std::string_view code, char* at) const;
    char* PutError(std::string_view message, char* at) const;
    char* PutAge(std::optional<int> age, char* at) const;

    std::ostream& out_;
    OutputFormat format_;
    std::vector<char> block_;
    std::size_t used_ = 0;
    int failureCause_ = 0;
    // Each rule's text from the end of the code to the start of the birth date (an error's is
    // cut before its message), and the text after the date for no sex, Mees and Naine, up to
    // the age.
    std::array<RecordPiece, RuleCount> middles_{};
    std::array<RecordPiece, 3> closings_{};
};
