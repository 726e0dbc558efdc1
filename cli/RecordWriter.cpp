#include "RecordWriter.h"

#include "TextEscaping.h"

#include <cstring>
#include <ostream>

namespace {

constexpr std::size_t BlockSize = 1024 * 1024;
// Room for the separators, the keys and the status of a record.
constexpr std::size_t FixedPartSize = 96;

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
    std::memcpy(at, text.data(), text.size());
    return at + text.size();
}

char* PutMessage(const CodeRecord& record, char* at, char* (*escape)(std::string_view, char*)) {
    return record.Status == CodeStatus::Error ? escape(record.Message, at)
                                              : Put(at, record.Message);
}

} // namespace

RecordWriter::RecordWriter(std::ostream& out, OutputFormat format)
    : out_(out), format_(format), block_(BlockSize) {}

void RecordWriter::Write(const CodeRecord& record) {
    if (failed_) {
        return;
    }
    const std::size_t size = FixedPartSize + MaxEscapedSize(record.Code.size()) +
                             MaxEscapedSize(record.Message.size()) + record.BirthDate.size() +
                             record.Sex.size();
    char* at = Reserve(size);
    if (at == nullptr) {
        return;
    }
    char* end = format_ == OutputFormat::Json ? WriteJson(record, at) : WriteTsv(record, at);
    used_ = static_cast<std::size_t>(end - block_.data());
}

bool RecordWriter::Flush() {
    if (failed_) {
        return false;
    }
    out_.write(block_.data(), static_cast<std::streamsize>(used_));
    out_.flush();
    used_ = 0;
    failed_ = !out_;
    return !failed_;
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

char* RecordWriter::WriteTsv(const CodeRecord& record, char* at) const {
    at = EscapeForTsv(record.Code, at);
    *at++ = '\t';
    at = Put(at, StatusName(record.Status));
    *at++ = '\t';
    at = PutMessage(record, at, EscapeForTsv);
    *at++ = '\t';
    at = Put(at, record.BirthDate);
    *at++ = '\t';
    at = Put(at, record.Sex);
    *at++ = '\n';
    return at;
}

char* RecordWriter::WriteJson(const CodeRecord& record, char* at) const {
    at = Put(at, R"({"code":")");
    at = EscapeForJson(record.Code, at);
    at = Put(at, R"(","status":")");
    at = Put(at, StatusName(record.Status));
    at = Put(at, R"(","message":")");
    at = PutMessage(record, at, EscapeForJson);
    at = Put(at, R"(","birthDate":")");
    at = Put(at, record.BirthDate);
    at = Put(at, R"(","sex":")");
    at = Put(at, record.Sex);
    at = Put(at, "\"}\n");
    return at;
}
