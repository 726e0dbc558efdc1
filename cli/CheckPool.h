#pragma once
// Checks blocks of complete lines on threads of their own while the calling thread reads the
// input and writes the output, and helps with the checking while it would wait: with a file of
// codes, checking and formatting cost more than reading and storing, and spread over cores they
// keep up with the disk. The threads never touch a stream; the caller takes the blocks back in
// the order it handed them over.

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

template <typename Job> class CheckPool {
public:
    // threads work on jobs with work. The pool holds at most two jobs more than it has
    // threads: one being taken back and one waiting, so that no thread waits for the caller
    // while memory stays bounded.
    CheckPool(std::size_t threads, std::function<void(Job&)> work)
        : work_(std::move(work)), limit_(threads + 2) {
        try {
            for (std::size_t i = 0; i < threads; ++i) {
                threads_.emplace_back([this] { Work(); });
            }
        } catch (...) { // no more threads to be had: the ones started stop again
            Stop();
            throw;
        }
    }

    ~CheckPool() { Stop(); }

    CheckPool(const CheckPool&) = delete;
    CheckPool& operator=(const CheckPool&) = delete;

    bool Full() const {
        const std::lock_guard lock(mutex_);
        return jobs_.size() >= limit_;
    }

    bool Empty() const {
        const std::lock_guard lock(mutex_);
        return jobs_.empty();
    }

    void Submit(std::unique_ptr<Job> job) {
        {
            const std::lock_guard lock(mutex_);
            jobs_.push_back({std::move(job), false, false});
        }
        changed_.notify_all();
    }

    // Takes back the oldest job handed over once it is done; there must be one. While it is
    // not, the calling thread works on a job that no thread has started, rather than wait.
    std::unique_ptr<Job> TakeOldest() {
        std::unique_lock lock(mutex_);
        while (!jobs_.front().Done) {
            if (Entry* next = FirstWaiting(); next != nullptr) {
                RunLocked(*next, lock);
            } else {
                changed_.wait(lock);
            }
        }
        std::unique_ptr<Job> job = std::move(jobs_.front().Item);
        jobs_.pop_front();
        return job;
    }

private:
    struct Entry {
        std::unique_ptr<Job> Item;
        bool Started;
        bool Done;
    };

    void Stop() {
        {
            const std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        changed_.notify_all();
        for (std::thread& thread : threads_) {
            thread.join();
        }
    }

    Entry* FirstWaiting() {
        for (Entry& entry : jobs_) {
            if (!entry.Started) {
                return &entry;
            }
        }
        return nullptr;
    }

    // Works on entry with the lock let go meanwhile. A deque keeps its elements in place while
    // it grows at the back, and only done entries leave at the front: entry stays valid.
    void RunLocked(Entry& entry, std::unique_lock<std::mutex>& lock) {
        entry.Started = true;
        lock.unlock();
        work_(*entry.Item);
        lock.lock();
        entry.Done = true;
        changed_.notify_all();
    }

    void Work() {
        std::unique_lock lock(mutex_);
        for (;;) {
            Entry* next = nullptr;
            changed_.wait(lock, [this, &next] {
                next = FirstWaiting();
                return stopping_ || next != nullptr;
            });
            if (stopping_) {
                return;
            }
            RunLocked(*next, lock);
        }
    }

    std::function<void(Job&)> work_;
    std::size_t limit_;
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<Entry> jobs_;
    bool stopping_ = false;
    std::vector<std::thread> threads_; // last, so that they start once everything above is made
};

// How many threads checking pays for here: the cores this process may run on, less the one
// that reads and writes, at most three; 0 on one core, where the calling thread checks alone.
std::size_t CheckThreadsWorthUsing();
