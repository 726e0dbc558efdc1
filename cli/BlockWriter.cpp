#include "BlockWriter.h"

#include <cerrno>
#include <ostream>

BlockWriter::BlockWriter(std::ostream& out, std::size_t blockSize)
    : out_(out), handed_(blockSize), thread_([this] { WriteHandedBlocks(); }) {}

BlockWriter::~BlockWriter() {
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    thread_.join();
}

bool BlockWriter::Exchange(std::vector<char>& block, std::size_t used) {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return !busy_; });
    if (failureCause_ != 0) {
        return false;
    }
    block.swap(handed_);
    if (block.size() < handed_.size()) {
        block.resize(handed_.size());
    }
    handedSize_ = used;
    busy_ = true;
    lock.unlock();
    changed_.notify_all();
    return true;
}

bool BlockWriter::Drain() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return !busy_; });
    return failureCause_ == 0;
}

int BlockWriter::FailureCause() {
    const std::lock_guard lock(mutex_);
    return failureCause_;
}

// Only this thread touches the stream and handed_ while busy_ is set.
void BlockWriter::WriteHandedBlocks() {
    std::unique_lock lock(mutex_);
    for (;;) {
        changed_.wait(lock, [this] { return busy_ || stopping_; });
        if (!busy_) {
            return;
        }
        lock.unlock();
        bool written = false;
        errno = 0;
        try {
            out_.write(handed_.data(), static_cast<std::streamsize>(handedSize_));
            out_.flush();
            written = static_cast<bool>(out_);
        } catch (...) { // a stream set to throw: a failed write all the same
        }
        // errno is this thread's own and still tells what the failed write met.
        const int cause = written ? 0 : (errno != 0 ? errno : EIO);
        lock.lock();
        failureCause_ = failureCause_ != 0 ? failureCause_ : cause;
        busy_ = false;
        changed_.notify_all();
    }
}
