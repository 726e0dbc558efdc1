#pragma once
// Checks blocks of complete lines on threads of their own and hands each block, once checked,
// to a delivering thread of its own in the order the blocks came, while the calling thread
// goes on reading: with a file of codes, checking and formatting cost more than reading and
// storing, and spread over cores, with the writing beside them, they keep up with the disk.
// Each block is delivered as soon as it and those before it are done, whatever the reading
// thread waits for meanwhile. A thread that would wait works on a block that nobody has
// started instead. The threads never touch a stream; the caller's deliver does.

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
    // threads work on jobs with work, and one more thread calls deliver on each in turn. The
    // pool holds at most two jobs more than it has threads, so that no thread waits for the
    // delivery while memory stays bounded.
    CheckPool(std::size_t threads, std::function<void(Job&)> work,
              std::function<void(Job&)> deliver)
        : work_(std::move(work)), deliver_(std::move(deliver)), limit_(threads + 2) {
        try {
            for (std::size_t i = 0; i < threads; ++i) {
                threads_.emplace_back([this] { Work(); });
            }
            threads_.emplace_back([this] { Deliver(); });
        } catch (...) { // no more threads to be had: the ones started stop again
            Stop();
            throw;
        }
    }

    // Stops the threads; jobs not delivered by then never are.
    ~CheckPool() { Stop(); }

    CheckPool(const CheckPool&) = delete;
    CheckPool& operator=(const CheckPool&) = delete;

    // Hands job over. While the pool holds its limit, the calling thread works on a job or
    // waits for one to be delivered.
    void Submit(std::unique_ptr<Job> job) {
        std::unique_lock lock(mutex_);
        HelpWhile(lock, [this] { return jobs_.size() >= limit_; });
        jobs_.push_back({std::move(job), false, false});
        changed_.notify_all();
    }

    // Waits until every job handed over has been delivered, working on them meanwhile.
    void Drain() {
        std::unique_lock lock(mutex_);
        HelpWhile(lock, [this] { return !jobs_.empty() || delivering_; });
    }

    // A job delivered before, with its memory, for reuse; null when there is none.
    std::unique_ptr<Job> TakeSpare() {
        const std::lock_guard lock(mutex_);
        if (spares_.empty()) {
            return nullptr;
        }
        std::unique_ptr<Job> job = std::move(spares_.back());
        spares_.pop_back();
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

    // While busy() holds: works on a job that no thread has started, or waits for a change.
    template <typename Busy> void HelpWhile(std::unique_lock<std::mutex>& lock, Busy busy) {
        while (busy() && !stopping_) {
            if (Entry* next = FirstWaiting(); next != nullptr) {
                RunLocked(*next, lock);
            } else {
                changed_.wait(lock);
            }
        }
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

    // Delivers the oldest job once it is done, and helps with the checking while it is not.
    void Deliver() {
        std::unique_lock lock(mutex_);
        for (;;) {
            HelpWhile(lock, [this] { return jobs_.empty() || !jobs_.front().Done; });
            if (stopping_) {
                return;
            }
            std::unique_ptr<Job> job = std::move(jobs_.front().Item);
            jobs_.pop_front();
            delivering_ = true;
            lock.unlock();
            deliver_(*job);
            lock.lock();
            delivering_ = false;
            spares_.push_back(std::move(job));
            changed_.notify_all();
        }
    }

    std::function<void(Job&)> work_;
    std::function<void(Job&)> deliver_;
    std::size_t limit_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<Entry> jobs_;
    bool delivering_ = false; // a job has left jobs_ and is being delivered
    std::vector<std::unique_ptr<Job>> spares_;
    bool stopping_ = false;
    std::vector<std::thread> threads_; // last, so that they start once everything above is made
};

// How many threads checking pays for here: the cores this process may run on, less the one
// that reads, at most five; 0 on one core, where the calling thread checks and writes alone.
// Storing the records into a file's pages costs one core about as much as checking and
// formatting them costs four: with fewer, the writing waits for the checks; more find the
// writer busy.
std::size_t CheckThreadsWorthUsing();
