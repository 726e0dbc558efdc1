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

enum class CodeStatus { Valid, Invalid, Error };

struct CodeRecord {
    std::string_view Code; // as read, escaped on output
    CodeStatus Status = CodeStatus::Invalid;
    TRule Rule = TRule::None;   // decides Status, and the Message but for an error
    std::string_view Message;   // escaped on output only for an error, which names outside text
    std::string_view BirthDate; // empty unless valid
    std::string_view Sex;       // empty unless valid
};

struct RecordLayout;

// Writes bytes to out and flushes it: 0, or the errno of the failed write (EIO when the stream
// left none).
int WriteOut(std::ostream& out, std::string_view bytes) noexcept;

// The text of a record from its status to its date depends only on the rule that it broke (but
// for an error, whose message names outside text and is never kept), and the text after its
// date only on its sex. Each such piece is made once and kept padded to a fixed size, so that it
// goes out as one short copy that the compiler inlines instead of a call per field.
class RecordPieces {
public:
    static constexpr std::size_t Capacity = 160;

    struct Piece {
        std::size_t Size = 0; // 0 while the slot is unused
        std::array<char, Capacity> Bytes{};
    };

    // The slot of a piece by its index: a rule's, or a sex's.
    Piece& Slot(std::size_t index) noexcept { return slots_[index]; }

private:
    std::array<Piece, RuleCount> slots_{};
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
    template <const RecordLayout& Layout> char* WriteRecord(const CodeRecord& record, char* at);
    template <const RecordLayout& Layout> char* PutMiddle(const CodeRecord& record, char* at);
    template <const RecordLayout& Layout> char* PutClosing(const CodeRecord& record, char* at);

    std::ostream& out_;
    OutputFormat format_;
    std::vector<char> block_;
    std::size_t used_ = 0;
    int failureCause_ = 0;
    RecordPieces middles_;
    RecordPieces closings_;
};
