#pragma once
// The tool's output: one record per checked code, as tab-separated fields or as JSON Lines.
// Records are put together in one large block that goes to the stream in few big writes, since
// formatting each field through the stream would cost more than the check itself.

#include "Checker.h"
#include "TextEscaping.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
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

    // The longest code that PutChecked takes, and the most bytes that it writes, its
    // fixed-size copies included.
    static constexpr std::size_t MaxCheckedCode = 16;
    static constexpr std::size_t MaxCheckedSize =
        MaxCheckedCode + 3 * RecordPiece::Chunk + 10 + RecordPiece::Chunk;

    // True when PutChecked can write the record of code: a tab-separated record of a code of 1
    // to MaxCheckedCode bytes that no escaping changes (AllPlain in TextEscaping.h), as almost
    // every code is.
    bool TakesChecked(std::string_view code) const noexcept {
        return TakesChecked() && !code.empty() && code.size() <= MaxCheckedCode &&
               AllPlain(CodeHead(code)) && AllPlain(CodeTail(code));
    }

    // False for a format whose records PutChecked never writes.
    bool TakesChecked() const noexcept { return checkedPieces_; }

    // The same record as Put writes for code with a check's result that converted, or one that
    // gives TRule::TooLong, made straight from the result at at, which has room for
    // MaxCheckedSize bytes; returns its end. For a code that TakesChecked. Every piece is copied
    // at a fixed size, so that valid and broken codes mixed take no branch on which: the date's
    // ten places too, which a broken code's result leaves empty.
    char* PutChecked(std::string_view code, const TCheckResult& result, char* at) const noexcept {
        const std::uint64_t head = CodeHead(code);
        const std::uint64_t tail = CodeTail(code);
        std::memcpy(at, &head, 8);
        std::memcpy(at + std::max<std::size_t>(code.size(), 8) - 8, &tail, 8);
        at += code.size();
        const RecordPiece& middle = middles_[static_cast<std::size_t>(result.Rule)];
        std::memcpy(at, middle.Bytes.data(), 3 * RecordPiece::Chunk);
        at += middle.Size;
        std::memcpy(at, result.BirthDate.View().data(), TDateText::Capacity);
        at += result.BirthDate.size();
        const RecordPiece& closing = checkedClosings_[result.Sex.size()];
        std::memcpy(at, closing.Bytes.data(), RecordPiece::Chunk);
        return at + closing.Size;
    }

private:
    // The first eight bytes of a code of 1 to 16, and the last eight: words that may overlap,
    // or for a code of fewer than eight, the code followed by plain bytes.
    static std::uint64_t CodeHead(std::string_view code) noexcept {
        std::uint64_t word = 0;
        if (code.size() >= 8) {
            std::memcpy(&word, code.data(), 8);
            return word;
        }
        // Byte by byte in a register: bytes stored one by one and read back as a word would
        // wait for the stores.
        word = 0x4141414141414141ULL >> (8 * code.size()) << (8 * code.size()); // "A" after
        for (std::size_t i = 0; i < code.size(); ++i) {
            word |= std::uint64_t{static_cast<unsigned char>(code[i])} << (8 * i);
        }
        return word;
    }
    static std::uint64_t CodeTail(std::string_view code) noexcept {
        if (code.size() < 8) {
            return CodeHead(code);
        }
        std::uint64_t word = 0;
        std::memcpy(&word, code.data() + code.size() - 8, 8);
        return word;
    }

    char* PutCode(std::string_view code, char* at) const noexcept;
    char* PutAge(int age, char* at) const noexcept;

    const RecordLayout* layout_;
    // Each rule's text from the end of the code to the start of the birth date (an error's is
    // cut before its message), and the text after the date for no sex, Mees and Naine, up to
    // the age.
    std::array<RecordPiece, RuleCount> middles_{};
    std::array<RecordPiece, 3> closings_{};
    // For PutChecked: whether its fixed-size copies hold every piece, and the closing with the
    // line's end by the length of the sex's text (empty, Mees, Naine), which tells them apart.
    bool checkedPieces_ = false;
    std::array<RecordPiece, 6> checkedClosings_{};
};

// Records collected in memory, for a block of lines checked away from the output stream.
class RecordBlock {
public:
    explicit RecordBlock(const RecordFormat& format) : format_(&format) {}

    const RecordFormat& Format() const noexcept { return *format_; }

    void Write(const CodeRecord& record);

    // Writes the record that RecordFormat::PutChecked makes.
    void WriteChecked(std::string_view code, const TCheckResult& result) {
        if (bytes_.size() - used_ < RecordFormat::MaxCheckedSize) {
            Grow(RecordFormat::MaxCheckedSize);
        }
        char* const at = bytes_.data() + used_;
        used_ += static_cast<std::size_t>(format_->PutChecked(code, result, at) - at);
    }

    std::string_view Bytes() const noexcept { return {bytes_.data(), used_}; }

    // Empties the block and keeps its memory for the next records.
    void Clear() noexcept { used_ = 0; }

private:
    // Room for size more bytes at least.
    void Grow(std::size_t size);

    const RecordFormat* format_;
    std::vector<char> bytes_;
    std::size_t used_ = 0;
};

class RecordWriter {
public:
    RecordWriter(std::ostream& out, OutputFormat format);

    void Write(const CodeRecord& record);

    // Writes the record that RecordFormat::PutChecked makes.
    void WriteChecked(std::string_view code, const TCheckResult& result);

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
    // Room for size more bytes at the block's end, flushing it first when it is full; null once
    // a write has failed.
    char* Room(std::size_t size);

    std::ostream& out_;
    RecordFormat format_;
    std::vector<char> block_;
    std::size_t used_ = 0;
    int failureCause_ = 0;
};
