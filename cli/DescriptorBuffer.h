#pragma once
// A stream buffer straight over an open file descriptor: the real wiring of the tool's standard
// input and output. Bytes pass as they are (binary also on Windows, where the C runtime would
// otherwise end input at byte 0x1A and turn every LF into CR LF); line ends are the line
// reader's to handle. Each buffer belongs to one thread, and nothing ties one stream to another.
//
// A failed read throws from underflow, so that the stream sets its badbit (an end of input does
// not), with errno telling the cause. A failed write leaves errno telling it, and a closed pipe
// says EPIPE on every system (on Windows it arrives as one of the system's pipe errors).

#include <cstddef>
#include <memory>
#include <streambuf>

class DescriptorBuffer : public std::streambuf {
public:
    // fd stays open and owned by the caller. Reads go through a block of readSize bytes; writes
    // are not buffered, since every caller here hands over large blocks.
    explicit DescriptorBuffer(int fd, std::size_t readSize = std::size_t{1024} * 1024);

protected:
    int_type underflow() override;
    std::streamsize xsputn(const char* data, std::streamsize size) override;
    int_type overflow(int_type c) override;

private:
    int fd_;
    std::size_t readSize_;
    std::unique_ptr<char[]> readBlock_;
};
