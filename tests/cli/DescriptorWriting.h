#pragma once
// Writing to a pipe or socket that a real process of the program reads, for the tests that
// start one (POSIX only).

#include <cstddef>
#include <string_view>
#include <unistd.h>

// Writes all of data, or stops where the program stopped reading.
inline void WriteAll(int fd, std::string_view data) {
    while (!data.empty()) {
        const ssize_t written = write(fd, data.data(), data.size());
        if (written <= 0) {
            return;
        }
        data.remove_prefix(static_cast<std::size_t>(written));
    }
}
