#include "RecordWriter.h"

#include "TextEscaping.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <ostream>

// The fixed texts around a record's fields, in their order.
struct RecordLayout {
    std::string_view Opening;
    std::string_view BeforeStatus;
    std::string_view BeforeMessage;
    std::string_view BeforeDate;
    std::string_view BeforeSex;
    std::string_view Closing; // the newline included
    char* (*Escape)(std::string_view, char*) noexcept;
};

namespace {

constexpr RecordLayout TsvLayout{"", "\t", "\t", "\t", "\t", "\n", EscapeForTsv};
constexpr RecordLayout JsonLayout{R"({"code":")",       R"(","status":")", R"(","message":")",
                                  R"(","birthDate":")", R"(","sex":")",    "\"}\n",
                                  EscapeForJson};

constexpr std::size_t BlockSize = std::size_t{1024} * 1024;
// Room for the opening and the two padded pieces of a record beside its texts.
constexpr std::size_t RecordSlack = 2 * RecordPieces::Capacity + 64;
constexpr std::size_t BirthDateSize = 10;

std::string_view StatusName(CodeStatus status) {
    switch (status) {
    case CodeStatus::Valid:
        return "valid";
    case CodeStatus::Invalid:
        return "invalid";
    case CodeStatus::Error:
        break;
    }
    return "error";
}

char* Put(char* at, std::string_view text) {
    // std::copy, unlike memcpy, takes the empty text of a null view.
    return std::copy(text.begin(), text.end(), at);
}

// The whole padded piece is copied, a fixed size; the record goes on after its real end.
char* PutPiece(char* at, const RecordPieces::Piece& piece) {
    std::memcpy(at, piece.Bytes.data(), RecordPieces::Capacity);
    return at + piece.Size;
}

// Every valid date has ten characters; a fixed-size copy for them is inlined.
char* PutBirthDate(char* at, std::string_view date) {
    if (date.size() == BirthDateSize) {
        std::memcpy(at, date.data(), BirthDateSize);
        return at + BirthDateSize;
    }
    return Put(at, date);
}

template <const RecordLayout& Layout> char* PutMiddleText(const CodeRecord& record, char* at) {
    at = Put(at, Layout.BeforeStatus);
    at = Put(at, StatusName(record.Status));
    at = Put(at, Layout.BeforeMessage);
    at = record.Status == CodeStatus::Error ? Layout.Escape(record.Message, at)
                                            : Put(at, record.Message);
    return Put(at, Layout.BeforeDate);
}

template <const RecordLayout& Layout> std::size_t MiddleSize(const CodeRecord& record) {
    return Layout.BeforeStatus.size() + StatusName(record.Status).size() +
           Layout.BeforeMessage.size() + record.Message.size() + Layout.BeforeDate.size();
}

template <const RecordLayout& Layout> char* PutClosingText(const CodeRecord& record, char* at) {
    return Put(Put(Put(at, Layout.BeforeSex), record.Sex), Layout.Closing);
}

template <const RecordLayout& Layout> std::size_t ClosingSize(const CodeRecord& record) {
    return Layout.BeforeSex.size() + record.Sex.size() + Layout.Closing.size();
}

// The slot of the text after the date: one for no sex and one for each of the checker's.
constexpr std::size_t NoSlot = RuleCount;
std::size_t SexSlot(std::string_view sex) {
    return sex.empty() ? 0 : sex == Sexes::Male ? 1 : sex == Sexes::Female ? 2 : NoSlot;
}

// Puts the piece that put makes, from the slot when it is filled or can be; a piece too long
// for a slot is made in place every time.
template <typename PutText>
char* PutThroughSlot(RecordPieces::Piece& slot, std::size_t size, char* at, PutText put) {
    if (slot.Size == 0 && size > 0 && size <= RecordPieces::Capacity) {
        put(slot.Bytes.data());
        slot.Size = size;
    }
    return slot.Size == size ? PutPiece(at, slot) : put(at);
}

} // namespace

RecordWriter::RecordWriter(std::ostream& out, OutputFormat format)
    : out_(out), format_(format), block_(BlockSize) {}

void RecordWriter::Write(const CodeRecord& record) {
    if (Failed()) {
        return;
    }
    const std::size_t size = RecordSlack + MaxEscapedSize(record.Code.size()) +
                             MaxEscapedSize(record.Message.size()) + record.BirthDate.size() +
                             record.Sex.size();
    char* at = Reserve(size);
    if (at == nullptr) {
        return;
    }
    char* end = format_ == OutputFormat::Json ? WriteRecord<JsonLayout>(record, at)
                                              : WriteRecord<TsvLayout>(record, at);
    used_ = static_cast<std::size_t>(end - block_.data());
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

template <const RecordLayout& Layout>
char* RecordWriter::WriteRecord(const CodeRecord& record, char* at) {
    at = Put(at, Layout.Opening);
    at = Layout.Escape(record.Code, at);
    at = PutMiddle<Layout>(record, at);
    at = PutBirthDate(at, record.BirthDate);
    return PutClosing<Layout>(record, at);
}

// An error's message names outside text and differs from code to code: never kept.
template <const RecordLayout& Layout>
char* RecordWriter::PutMiddle(const CodeRecord& record, char* at) {
    const auto put = [&record](char* to) { return PutMiddleText<Layout>(record, to); };
    if (record.Status == CodeStatus::Error) {
        return put(at);
    }
    return PutThroughSlot(middles_.Slot(static_cast<std::size_t>(record.Rule)),
                          MiddleSize<Layout>(record), at, put);
}

template <const RecordLayout& Layout>
char* RecordWriter::PutClosing(const CodeRecord& record, char* at) {
    const auto put = [&record](char* to) { return PutClosingText<Layout>(record, to); };
    const std::size_t slot = SexSlot(record.Sex);
    if (slot == NoSlot) {
        return put(at);
    }
    return PutThroughSlot(closings_.Slot(slot), ClosingSize<Layout>(record), at, put);
}
