#pragma once
// The tool's output: one record per checked code, as tab-separated fields or as JSON Lines.
// Records are put together in one large block that goes to the stream in few big writes, since
// formatting each field through the stream would cost more than the check itself.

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
    std::string_view Message;   // escaped on output only for an error, which names outside text
    std::string_view BirthDate; // empty unless valid
    std::string_view Sex;       // empty unless valid
};

struct RecordLayout;

// Writes bytes to out and flushes it: 0, or the errno of the failed write (EIO when the stream
// left none).
int WriteOut(std::ostream& out, std::string_view bytes) noexcept;

// The text of a record from its status to its date, or after its date, depends only on the
// status and on a constant text of the checker (the verdict, the sex). Each such piece is made
// once and kept padded to a fixed size, so that it goes out as one short copy that the compiler
// inlines instead of a call per field. A piece is found by the address of its text, which holds
// only because those texts are constants; an error's message is never looked up here.
class RecordPieces {
public:
    static constexpr std::size_t Capacity = 160;

    struct Piece {
        const char* Key = nullptr; // the constant text it was made from
        std::size_t KeySize = 0;
        CodeStatus Status = CodeStatus::Invalid;
        std::size_t Size = 0; // 0 while the slot is unused
        std::array<char, Capacity> Bytes{};
    };

    // The slot for a piece made from status and text; Size tells whether it is filled.
    Piece& Slot(CodeStatus status, std::string_view text) noexcept;

private:
    std::array<Piece, 32> slots_{};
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
