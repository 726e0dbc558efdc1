#include "DescriptorBuffer.h"

#include <algorithm>
#include <cerrno>
#include <ios>
#include <system_error>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <windows.h>
#else
#include <unistd.h>
#endif

namespace {

#ifdef _WIN32
using ByteCount = int;

ByteCount ReadSome(int fd, char* data, std::size_t size) {
    return _read(fd, data, static_cast<unsigned>(size));
}

// The runtime names a write into a closed pipe EINVAL (ERROR_NO_DATA) or EPIPE
// (ERROR_BROKEN_PIPE); the Windows error behind it tells the closed pipe apart.
ByteCount WriteSome(int fd, const char* data, std::size_t size) {
    const ByteCount written = _write(fd, data, static_cast<unsigned>(size));
    if (written < 0 && (_doserrno == ERROR_NO_DATA || _doserrno == ERROR_BROKEN_PIPE)) {
        errno = EPIPE;
    }
    return written;
}
#else
using ByteCount = ssize_t;

ByteCount ReadSome(int fd, char* data, std::size_t size) {
    return read(fd, data, size);
}

ByteCount WriteSome(int fd, const char* data, std::size_t size) {
    return write(fd, data, size);
}
#endif

// One call moves at most this much, so that a count fits the Windows runtime's int.
constexpr std::size_t LargestTransfer = std::size_t{1} << 30U;

} // namespace

DescriptorBuffer::DescriptorBuffer(int fd, std::size_t readSize)
    : fd_(fd), readSize_(std::min(readSize, LargestTransfer)),
      readBlock_(std::make_unique_for_overwrite<char[]>(readSize_)) {
#ifdef _WIN32
    _setmode(fd, _O_BINARY);
#endif
}

DescriptorBuffer::int_type DescriptorBuffer::underflow() {
    for (;;) {
        const ByteCount got = ReadSome(fd_, readBlock_.get(), readSize_);
        if (got > 0) {
            setg(readBlock_.get(), readBlock_.get(), readBlock_.get() + got);
            return traits_type::to_int_type(*gptr());
        }
        if (got == 0) {
            return traits_type::eof();
        }
        if (errno != EINTR) {
            const int cause = errno;
            throw std::ios_base::failure("read", std::error_code(cause, std::generic_category()));
        }
    }
}

std::streamsize DescriptorBuffer::xsputn(const char* data, std::streamsize size) {
    std::streamsize done = 0;
    while (done < size) {
        const auto piece = std::min(static_cast<std::size_t>(size - done), LargestTransfer);
        const ByteCount written = WriteSome(fd_, data + done, piece);
        if (written > 0) {
            done += written;
        } else if (written == 0 || errno != EINTR) {
            break; // errno tells why
        }
    }
    return done;
}

DescriptorBuffer::int_type DescriptorBuffer::overflow(int_type c) {
    if (traits_type::eq_int_type(c, traits_type::eof())) {
        return traits_type::not_eof(c);
    }
    const char one = traits_type::to_char_type(c);
    return xsputn(&one, 1) == 1 ? c : traits_type::eof();
}
