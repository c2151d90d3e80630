#include "drivano/search_ring.h"

#include <memory>

#include "drivano/divergence_terms.h"

namespace drivano {

namespace {

// A worker's search gives up as soon as its slot is cancelled.
class CancelCheck final : public SearchCheck {
public:
    explicit CancelCheck(const std::atomic<bool>& cancelled) : cancelled_(cancelled) {}
    bool keep_searching(std::int64_t) override { return !cancelled_.load(std::memory_order_relaxed); }

private:
    const std::atomic<bool>& cancelled_;
};

}  // namespace

SearchRing::SearchRing(const Embedding& e, unsigned threads, int slot_count, std::int32_t term_capacity)
    : e_(e), term_capacity_(term_capacity), slots_(static_cast<std::size_t>(slot_count)),
      term_pool_(static_cast<std::size_t>(slot_count) * static_cast<std::size_t>(term_capacity)) {
    for (std::size_t k = 0; k < slots_.size(); ++k) slots_[k].terms = term_pool_.data() + k * term_capacity_;
    workers_.reserve(threads);
    for (unsigned t = 0; t < threads; ++t) workers_.emplace_back([this](std::stop_token stop) { work(stop); });
}

SearchRing::~SearchRing() {
    cancel_all();
    {
        std::lock_guard lock(mutex_);
        quitting_ = true;
    }
    work_ready_.notify_all();
    workers_.clear();  // joins
}

void SearchRing::push(std::int32_t point) {
    SearchSlot& slot = slots_[back_ % slots_.size()];
    slot.point = point;
    slot.done.store(false, std::memory_order_relaxed);
    slot.cancelled.store(false, std::memory_order_relaxed);
    ++back_;
}

void SearchRing::publish() {
    {
        std::lock_guard lock(mutex_);  // also makes the slot fields visible to the claimer
        if (published_ == back_) return;
        published_ = back_;
    }
    work_ready_.notify_all();
}

bool SearchRing::wait_front_done(std::chrono::milliseconds timeout) {
    SearchSlot& slot = front();
    if (slot.done.load(std::memory_order_acquire)) return true;
    std::unique_lock lock(mutex_);
    // The flag and the done store of the worker are both sequentially consistent:
    // either the worker sees the flag and notifies under the mutex (which this thread
    // holds until it waits), or this thread sees done.
    caller_waiting_.store(true);
    const bool done = front_done_.wait_for(lock, timeout, [&] { return slot.done.load(); });
    caller_waiting_.store(false);
    return done;
}

void SearchRing::pop() { ++front_; }

void SearchRing::cancel(std::int32_t point) {
    for (std::int64_t seq = front_; seq < back_; ++seq) {
        SearchSlot& slot = slots_[seq % slots_.size()];
        if (slot.point == point) slot.cancelled.store(true, std::memory_order_relaxed);
        if (slot.point >= point) return;  // ascending: nothing further can match
    }
}

void SearchRing::cancel_all() {
    for (std::int64_t seq = front_; seq < back_; ++seq) {
        slots_[seq % slots_.size()].cancelled.store(true, std::memory_order_relaxed);
    }
}

void SearchRing::work(std::stop_token) {
    const auto counts = std::make_unique<PairCounts>();
    std::vector<double> block(search_block);
    for (;;) {
        std::int64_t seq;
        {
            std::unique_lock lock(mutex_);
            work_ready_.wait(lock, [&] { return quitting_ || claimed_ < published_; });
            if (quitting_) return;
            seq = claimed_++;
        }
        SearchSlot& slot = slots_[seq % slots_.size()];
        CancelCheck check(slot.cancelled);
        slot.outcome = search_reference_point(e_, slot.point, *counts, block.data(), &check);
        slot.term_count = 0;
        if (slot.outcome.abandoned) {
            counts->clear();
        } else {
            slot.pair_counts.fill(0);
            counts->move_into(slot.pair_counts.data());
            if (slot.outcome.neighbour >= 0) {
                slot.term_count =
                    compute_divergence_terms(e_, slot.point, slot.outcome.neighbour, slot.terms, term_capacity_);
            }
        }
        slot.done.store(true);
        if (caller_waiting_.load()) {
            std::lock_guard lock(mutex_);
            front_done_.notify_one();
        }
    }
}

}  // namespace drivano
