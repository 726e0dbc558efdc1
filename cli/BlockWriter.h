#pragma once
// Writes blocks of output to a stream on a thread of its own. Storing tens of megabytes takes
// the system about as long as checking the codes that make them, so the two go on side by side:
// the caller fills one block while the thread writes the one before.

#include <condition_variable>
#include <cstddef>
#include <iosfwd>
#include <mutex>
#include <thread>
#include <vector>

class BlockWriter {
public:
    // blockSize: the size of the spare block handed back on the first exchange.
    BlockWriter(std::ostream& out, std::size_t blockSize);
    ~BlockWriter();
    BlockWriter(const BlockWriter&) = delete;
    BlockWriter& operator=(const BlockWriter&) = delete;

    // Hands over the first used bytes of block to be written and flushed, and puts a free block
    // in its place; waits while the block handed over before is still being written. False
    // once a write has failed, and then nothing is handed over.
    bool Exchange(std::vector<char>& block, std::size_t used);

    // Waits until everything handed over is written. False once a write has failed.
    bool Drain();

    // The errno of the write that failed, 0 while none has.
    int FailureCause();

private:
    void WriteHandedBlocks();

    std::ostream& out_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<char> handed_;
    std::size_t handedSize_ = 0;
    bool busy_ = false; // handed_ waits or is being written
    int failureCause_ = 0;
    bool stopping_ = false;
    std::thread thread_; // last, so that it starts once everything above is made
};
