#include "RecordWriter.h"

#include "TextEscaping.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <ostream>

// The fixed texts around a record's fields, in their order. A record is
// Opening code BeforeStatus status AfterStatus [rule] BeforeMessage message BeforeDate date
// BeforeSex sex AfterSex [age] Closing, the rule and the age only where their keys are set.
struct RecordLayout {
    std::string_view Opening;
    std::string_view BeforeStatus;
    std::string_view AfterStatus;
    std::string_view RuleKey; // empty: the layout has no rule
    std::string_view BeforeMessage;
    std::string_view BeforeDate;
    std::string_view BeforeSex;
    std::string_view AfterSex;
    std::string_view AgeKey;  // empty: the layout has no age
    std::string_view Closing; // the newline included
    char* (*Escape)(std::string_view, char*) noexcept;
};

namespace {

constexpr RecordLayout TsvLayout{"", "\t", "", "", "\t", "\t", "\t", "", "", "\n", EscapeForTsv};
constexpr RecordLayout JsonLayout{
    R"({"code":")",       R"(","status":")", "\"", R"(,"rule":)", R"(,"message":")",
    R"(","birthDate":")", R"(","sex":")",    "\"", R"(,"age":)",  "}\n",
    EscapeForJson};

const RecordLayout& LayoutOf(OutputFormat format) {
    return format == OutputFormat::Json ? JsonLayout : TsvLayout;
}

constexpr std::size_t BlockSize = std::size_t{1024} * 1024;
// Room for the opening, the two padded pieces and the age of a record beside its texts.
constexpr std::size_t RecordSlack = 2 * RecordPiece::Capacity + 64;
constexpr std::size_t BirthDateSize = 10;

char* Put(char* at, std::string_view text) {
    // std::copy, unlike memcpy, takes the empty text of a null view.
    return std::copy(text.begin(), text.end(), at);
}

// The whole padded piece is copied, a fixed size; the record goes on after its real end.
// The piece goes out in fixed-size chunks, the last one padded; the record goes on after the
// piece's real end.
char* PutPiece(char* at, const RecordPiece& piece) {
    for (std::size_t done = 0; done < piece.Size; done += RecordPiece::Chunk) {
        std::memcpy(at + done, piece.Bytes.data() + done, RecordPiece::Chunk);
    }
    return at + piece.Size;
}

RecordPiece MakePiece(std::string_view text) {
    RecordPiece piece;
    piece.Size = std::min(text.size(), RecordPiece::Capacity);
    std::copy_n(text.begin(), piece.Size, piece.Bytes.begin());
    return piece;
}

std::string MiddleText(const RecordLayout& layout, TRule rule) {
    std::string text;
    text.append(layout.BeforeStatus).append(StatusName(rule)).append(layout.AfterStatus);
    if (!layout.RuleKey.empty()) {
        text.append(layout.RuleKey);
        text.append(rule == TRule::None ? "null" : "\"" + std::string(RuleName(rule)) + "\"");
    }
    text.append(layout.BeforeMessage);
    if (rule != TRule::Conversion) {
        text.append(VerdictText(rule)).append(layout.BeforeDate);
    }
    return text;
}

std::size_t SexIndex(std::string_view sex) {
    return sex.empty() ? 0 : sex == Sexes::Male ? 1 : 2;
}

} // namespace

std::string_view StatusName(TRule rule) noexcept {
    switch (rule) {
    case TRule::None:
        return "valid";
    case TRule::Conversion:
        return "error";
    default:
        return "invalid";
    }
}

int WriteOut(std::ostream& out, std::string_view bytes) noexcept {
    errno = 0;
    bool written = false;
    try {
        written = static_cast<bool>(
            out.write(bytes.data(), static_cast<std::streamsize>(bytes.size())).flush());
    } catch (...) { // a stream set to throw: a failed write all the same
    }
    // Read at once, before anything else can set errno again.
    return written ? 0 : (errno != 0 ? errno : EIO);
}

RecordFormat::RecordFormat(OutputFormat format) : layout_(&LayoutOf(format)) {
    for (std::size_t rule = 0; rule < RuleCount; ++rule) {
        middles_[rule] = MakePiece(MiddleText(*layout_, static_cast<TRule>(rule)));
    }
    const std::string_view sexes[] = {"", Sexes::Male, Sexes::Female};
    for (std::size_t sex = 0; sex < closings_.size(); ++sex) {
        closings_[sex] = MakePiece(std::string(layout_->BeforeSex)
                                       .append(sexes[sex])
                                       .append(layout_->AfterSex)
                                       .append(layout_->AgeKey));
    }
    // A record without an age: the closing goes on to the line's end.
    checkedPieces_ = layout_->AgeKey.empty() && layout_->Opening.empty();
    for (const std::string_view sex : sexes) {
        const std::string closing = std::string(layout_->BeforeSex)
                                        .append(sex)
                                        .append(layout_->AfterSex)
                                        .append(layout_->Closing);
        checkedClosings_.at(sex.size()) = MakePiece(closing);
        checkedPieces_ = checkedPieces_ && closing.size() <= RecordPiece::Chunk;
    }
    for (const RecordPiece& middle : middles_) {
        checkedPieces_ = checkedPieces_ && middle.Size <= 3 * RecordPiece::Chunk;
    }
}

std::size_t RecordFormat::MaxSize(const CodeRecord& record) noexcept {
    return RecordSlack + MaxEscapedSize(record.Code.size()) +
           MaxEscapedSize(record.ErrorMessage.size()) + BirthDateSize;
}

char* RecordFormat::Put(const CodeRecord& record, char* at) const noexcept {
    at = ::Put(at, layout_->Opening);
    at = PutCode(record.Code, at);
    at = PutPiece(at, middles_[static_cast<std::size_t>(record.Rule)]);
    if (record.Rule == TRule::Conversion) {
        at = ::Put(layout_->Escape(record.ErrorMessage, at), layout_->BeforeDate);
    }
    // Every valid date has ten characters; a fixed-size copy for them is inlined.
    if (record.BirthDate.size() == BirthDateSize) {
        std::memcpy(at, record.BirthDate.data(), BirthDateSize);
        at += BirthDateSize;
    }
    at = PutPiece(at, closings_[SexIndex(record.Sex)]);
    return ::Put(PutAge(record.Age, at), layout_->Closing);
}

// An age is at most four digits: years from 1800 to a day no later than 9999.
char* RecordFormat::PutAge(int age, char* at) const noexcept {
    if (layout_->AgeKey.empty()) {
        return at;
    }
    if (age == NoAge) {
        return ::Put(at, "null");
    }
    char digits[4];
    char* first = std::end(digits);
    unsigned years = static_cast<unsigned>(age) % 10000;
    do {
        *--first = static_cast<char>('0' + years % 10);
        years /= 10;
    } while (years != 0);
    return std::copy(first, std::end(digits), at);
}

// A code of 8 to 16 bytes is looked at as two words that may overlap, each copied whole.
char* RecordFormat::PutCode(std::string_view code, char* at) const noexcept {
    constexpr std::size_t Word = sizeof(std::uint64_t);
    const std::size_t size = code.size();
    if (size >= Word && size <= 2 * Word) {
        std::uint64_t head = 0;
        std::uint64_t tail = 0;
        std::memcpy(&head, code.data(), Word);
        std::memcpy(&tail, code.data() + size - Word, Word);
        if (AllPlain(head) && AllPlain(tail)) {
            std::memcpy(at, &head, Word);
            std::memcpy(at + size - Word, &tail, Word);
            return at + size;
        }
    }
    return layout_->Escape(code, at);
}

void RecordBlock::Grow(std::size_t size) {
    bytes_.resize(std::max(2 * bytes_.size(), used_ + size));
}

void RecordBlock::Write(const CodeRecord& record) {
    const std::size_t size = RecordFormat::MaxSize(record);
    if (bytes_.size() - used_ < size) {
        Grow(size);
    }
    used_ = static_cast<std::size_t>(format_->Put(record, bytes_.data() + used_) - bytes_.data());
}

RecordWriter::RecordWriter(std::ostream& out, OutputFormat format)
    : out_(out), format_(format), block_(BlockSize) {}

void RecordWriter::Write(const CodeRecord& record) {
    if (char* const at = Room(RecordFormat::MaxSize(record)); at != nullptr) {
        used_ += static_cast<std::size_t>(format_.Put(record, at) - at);
    }
}

char* RecordWriter::Room(std::size_t size) {
    if (Failed() || (block_.size() - used_ < size && !Flush())) {
        return nullptr;
    }
    if (block_.size() < size) {
        block_.resize(size);
    }
    return block_.data() + used_;
}

void RecordWriter::WriteChecked(std::string_view code, const TCheckResult& result) {
    if (char* const at = Room(RecordFormat::MaxCheckedSize); at != nullptr) {
        used_ += static_cast<std::size_t>(format_.PutChecked(code, result, at) - at);
    }
}

void RecordWriter::WriteBytes(std::string_view bytes) {
    if (Flush() && !bytes.empty()) {
        failureCause_ = WriteOut(out_, bytes);
    }
}

bool RecordWriter::Flush() {
    if (!Failed() && used_ > 0) {
        failureCause_ = WriteOut(out_, std::string_view(block_.data(), used_));
        used_ = 0;
    }
    return !Failed();
}
