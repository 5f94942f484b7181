#pragma once
// A writer thread behind a fixed ring of slots: the show's thread fills a slot
// and hands it over, the writer empties it into a pipe and gives it back. The
// show's thread waits only when every slot is still queued; once a write has
// failed, it no longer waits at all. Nothing is allocated after construction.
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace host {

template <class Slot>
class SlotPipe {
public:
    // `write` empties one slot; false when writing has failed for good.
    SlotPipe(std::vector<Slot> slots, std::function<bool(Slot&)> write)
        : slots_(std::move(slots)), write_(std::move(write)), thread_([this] { run(); }) {}
    ~SlotPipe() { finish(); }
    SlotPipe(const SlotPipe&) = delete;
    SlotPipe& operator=(const SlotPipe&) = delete;

    // The slot to fill next, or nullptr once writing has failed.
    Slot* acquire() {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [&] { return queued_ < slots_.size() || failed_; });
        if (failed_) return nullptr;
        return &slots_[(first_ + queued_) % slots_.size()];
    }
    // Hands the slot from acquire() to the writer.
    void commit() {
        {
            std::lock_guard lock(mutex_);
            ++queued_;
        }
        changed_.notify_all();
    }
    // Writes what is queued and stops the writer; false when a write failed.
    bool finish() {
        {
            std::lock_guard lock(mutex_);
            closing_ = true;
        }
        changed_.notify_all();
        if (thread_.joinable()) thread_.join();
        return !failed_;
    }

private:
    void run() {
        for (;;) {
            std::unique_lock lock(mutex_);
            changed_.wait(lock, [&] { return queued_ > 0 || closing_; });
            if (queued_ == 0) return;
            Slot& slot = slots_[first_];
            lock.unlock();
            // The slot is the writer's until it is given back below.
            const bool ok = failed_ || write_(slot);
            lock.lock();
            if (!ok) failed_ = true;
            first_ = (first_ + 1) % slots_.size();
            --queued_;
            lock.unlock();
            changed_.notify_all();
        }
    }

    std::vector<Slot> slots_;
    std::function<bool(Slot&)> write_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::size_t first_ = 0;   // the oldest queued slot
    std::size_t queued_ = 0;  // slots handed over and not yet written
    bool closing_ = false;
    bool failed_ = false;
    std::thread thread_;  // last: starts once everything above exists
};

}  // namespace host
