#pragma once
// The tool's output: one record per checked code, as tab-separated fields or as JSON Lines.
// Records are put together in one large block that goes to the stream in few big writes, since
// formatting each field through the stream would cost more than the check itself.

#include "Checker.h"

#include <array>
#include <cstddef>
#include <iosfwd>
#include <string_view>
#include <vector>

enum class OutputFormat { Tsv, Json };

// The age of a record whose key age is null. A plain number rather than an optional one: a
// record is put together field by field as it is checked, and an optional's flag, stored apart
// from its value, is then read back with it in one wider load, which stalls the check.
inline constexpr int NoAge = -1;

struct CodeRecord {
    std::string_view Code;         // as read, escaped on output
    TRule Rule = TRule::None;      // the rule broken; gives the status and the verdict
    std::string_view ErrorMessage; // for TRule::Conversion only: outside text, escaped on output
    std::string_view BirthDate;    // empty unless valid
    std::string_view Sex;          // empty unless valid: Sexes::Male or Sexes::Female
    int Age = NoAge;               // whole years, JSON only; NoAge for null
};

// valid, invalid or error: a record's status, by the rule it broke.
std::string_view StatusName(TRule rule) noexcept;

// Writes bytes to out and flushes it: 0, or the errno of the failed write (EIO when the stream
// left none).
int WriteOut(std::ostream& out, std::string_view bytes) noexcept;

// A fixed text of a record, made once and kept padded to whole chunks, so that it goes out as
// a few copies of a size known to the compiler instead of a call per field.
struct RecordPiece {
    static constexpr std::size_t Chunk = 32;
    static constexpr std::size_t Capacity = 5 * Chunk;
    std::size_t Size = 0;
    std::array<char, Capacity> Bytes{};
};

struct RecordLayout;

// How records look in one output format: every fixed text made once, then only read, so that
// one format serves records put together on several threads.
class RecordFormat {
public:
    explicit RecordFormat(OutputFormat format);

    // The most bytes that Put can write for record.
    static std::size_t MaxSize(const CodeRecord& record) noexcept;

    // Writes record at at, which has room for MaxSize(record) bytes; returns its end.
    char* Put(const CodeRecord& record, char* at) const noexcept;

private:
    char* PutCode(std::string_view code, char* at) const noexcept;
    char* PutAge(int age, char* at) const noexcept;

    const RecordLayout* layout_;
    // Each rule's text from the end of the code to the start of the birth date (an error's is
    // cut before its message), and the text after the date for no sex, Mees and Naine, up to
    // the age.
    std::array<RecordPiece, RuleCount> middles_{};
    std::array<RecordPiece, 3> closings_{};
};

// Records collected in memory, for a block of lines checked away from the output stream.
class RecordBlock {
public:
    explicit RecordBlock(const RecordFormat& format) : format_(&format) {}

    void Write(const CodeRecord& record);

    std::string_view Bytes() const noexcept { return {bytes_.data(), used_}; }

    // Empties the block and keeps its memory for the next records.
    void Clear() noexcept { used_ = 0; }

private:
    const RecordFormat* format_;
    std::vector<char> bytes_;
    std::size_t used_ = 0;
};

class RecordWriter {
public:
    RecordWriter(std::ostream& out, OutputFormat format);

    void Write(const CodeRecord& record);

    // Writes the records collected so far and then bytes, records put together elsewhere.
    void WriteBytes(std::string_view bytes);

    // Writes the collected records and flushes the stream. False once a write has failed;
    // from then on nothing more is written.
    bool Flush();

    bool Failed() const noexcept { return failureCause_ != 0; }

    // The errno of the write that failed, 0 while none has.
    int FailureCause() const noexcept { return failureCause_; }

    const RecordFormat& Format() const noexcept { return format_; }

private:
    std::ostream& out_;
    RecordFormat format_;
    std::vector<char> block_;
    std::size_t used_ = 0;
    int failureCause_ = 0;
};
