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

// The handle of fd, or null when there is none: the runtime gives -1, or -2 for a standard
// stream that the process was started without.
HANDLE HandleOf(int fd) {
    const intptr_t handle = _get_osfhandle(fd);
    return handle == -1 || handle == -2 ? nullptr : reinterpret_cast<HANDLE>(handle);
}

// Read through the system too, with its errors named as elsewhere: the runtime says "Invalid
// argument" for a directory and for a missing standard input alike. A directory cannot be read
// (ERROR_INVALID_FUNCTION); a pipe whose writer has gone ends the input.
ByteCount ReadSome(int fd, char* data, std::size_t size) {
    const HANDLE handle = HandleOf(fd);
    DWORD got = 0;
    if (handle != nullptr && ReadFile(handle, data, static_cast<DWORD>(size), &got, nullptr) != 0) {
        return static_cast<ByteCount>(got);
    }
    switch (handle == nullptr ? ERROR_INVALID_HANDLE : GetLastError()) {
    case ERROR_BROKEN_PIPE:
    case ERROR_HANDLE_EOF:
        return 0;
    case ERROR_INVALID_FUNCTION:
        errno = EISDIR;
        break;
    case ERROR_INVALID_HANDLE:
        errno = EBADF;
        break;
    case ERROR_ACCESS_DENIED:
        errno = EACCES;
        break;
    default:
        errno = EIO;
        break;
    }
    return -1;
}

// Written through the system, not the runtime, whose errno loses the cause: a write into a
// closed pipe fails with ERROR_NO_DATA or ERROR_BROKEN_PIPE (the runtime says EINVAL), or under
// Wine on a Unix pipe with ERROR_PIPE_NOT_CONNECTED, which is named EPIPE here as elsewhere.
ByteCount WriteSome(int fd, const char* data, std::size_t size) {
    const auto handle = reinterpret_cast<HANDLE>(_get_osfhandle(fd));
    DWORD written = 0;
    if (WriteFile(handle, data, static_cast<DWORD>(size), &written, nullptr) != 0) {
        return static_cast<ByteCount>(written);
    }
    switch (GetLastError()) {
    case ERROR_NO_DATA:
    case ERROR_BROKEN_PIPE:
    case ERROR_PIPE_NOT_CONNECTED:
        errno = EPIPE;
        break;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
        errno = ENOSPC;
        break;
    case ERROR_INVALID_HANDLE:
        errno = EBADF;
        break;
    default:
        errno = EIO;
        break;
    }
    return -1;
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
