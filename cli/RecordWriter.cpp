#include "RecordWriter.h"

#include "TextEscaping.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <ostream>

namespace {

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
// Codes up to this long that need no escaping are copied as one fixed-size block.
constexpr std::size_t ShortCode = 16;

char* Put(char* at, std::string_view text) {
    // std::copy, unlike memcpy, takes the empty text of a null view.
    return std::copy(text.begin(), text.end(), at);
}

// The whole padded piece is copied, a fixed size; the record goes on after its real end.
char* PutPiece(char* at, const RecordPiece& piece) {
    std::memcpy(at, piece.Bytes.data(), RecordPiece::Capacity);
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

// A short code padded to ShortCode bytes that neither layout escapes.
bool NeedsNoEscaping(const char* padded) {
    std::uint64_t words[ShortCode / sizeof(std::uint64_t)];
    std::memcpy(words, padded, sizeof words);
    return std::all_of(std::begin(words), std::end(words), AllPlain);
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

RecordWriter::RecordWriter(std::ostream& out, OutputFormat format)
    : out_(out), format_(format), block_(BlockSize) {
    const RecordLayout& layout = LayoutOf(format);
    for (std::size_t rule = 0; rule < RuleCount; ++rule) {
        middles_[rule] = MakePiece(MiddleText(layout, static_cast<TRule>(rule)));
    }
    const std::string_view sexes[] = {"", Sexes::Male, Sexes::Female};
    for (std::size_t sex = 0; sex < closings_.size(); ++sex) {
        closings_[sex] = MakePiece(std::string(layout.BeforeSex)
                                       .append(sexes[sex])
                                       .append(layout.AfterSex)
                                       .append(layout.AgeKey));
    }
}

void RecordWriter::Write(const CodeRecord& record) {
    if (Failed()) {
        return;
    }
    const std::size_t size = RecordSlack + MaxEscapedSize(record.Code.size()) +
                             MaxEscapedSize(record.ErrorMessage.size()) + BirthDateSize;
    char* at = Reserve(size);
    if (at == nullptr) {
        return;
    }
    at = Put(at, LayoutOf(format_).Opening);
    at = PutCode(record.Code, at);
    at = PutPiece(at, middles_[static_cast<std::size_t>(record.Rule)]);
    if (record.Rule == TRule::Conversion) {
        at = PutError(record.ErrorMessage, at);
    }
    // Every valid date has ten characters; a fixed-size copy for them is inlined.
    if (record.BirthDate.size() == BirthDateSize) {
        std::memcpy(at, record.BirthDate.data(), BirthDateSize);
        at += BirthDateSize;
    }
    at = PutPiece(at, closings_[SexIndex(record.Sex)]);
    at = PutAge(record.Age, at);
    at = Put(at, LayoutOf(format_).Closing);
    used_ = static_cast<std::size_t>(at - block_.data());
}

bool RecordWriter::Flush() {
    if (!Failed() && used_ > 0) {
        failureCause_ = WriteOut(out_, std::string_view(block_.data(), used_));
        used_ = 0;
    }
    return !Failed();
}

// The free space for a record of at most size bytes, or null once the stream has failed.
char* RecordWriter::Reserve(std::size_t size) {
    if (block_.size() - used_ < size && !Flush()) {
        return nullptr;
    }
    if (block_.size() < size) {
        block_.resize(size);
    }
    return block_.data() + used_;
}

// A short code is looked at in one fixed-size block (the block has room past it: the slack).
char* RecordWriter::PutCode(std::string_view code, char* at) const {
    if (code.size() <= ShortCode) {
        char padded[ShortCode];
        std::memset(padded, 'x', sizeof padded);
        std::copy(code.begin(), code.end(), padded);
        if (NeedsNoEscaping(padded)) {
            std::memcpy(at, padded, ShortCode);
            return at + code.size();
        }
    }
    return LayoutOf(format_).Escape(code, at);
}

char* RecordWriter::PutError(std::string_view message, char* at) const {
    const RecordLayout& layout = LayoutOf(format_);
    return Put(layout.Escape(message, at), layout.BeforeDate);
}

// An age is at most four digits: years from 1800 to a day no later than 9999.
char* RecordWriter::PutAge(std::optional<int> age, char* at) const {
    if (LayoutOf(format_).AgeKey.empty()) {
        return at;
    }
    if (!age) {
        return Put(at, "null");
    }
    char digits[4];
    char* first = std::end(digits);
    unsigned years = static_cast<unsigned>(*age) % 10000;
    do {
        *--first = static_cast<char>('0' + years % 10);
        years /= 10;
    } while (years != 0);
    return std::copy(first, std::end(digits), at);
}
