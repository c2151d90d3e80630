#include "drivano/engine/internal/search_ring.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <thread>

#include "drivano/engine/internal/divergence_terms.h"
#include "drivano/engine/internal/worker_pool.h"

namespace drivano {

namespace {

// An idle worker looks for work for a while before it sleeps (yielding, so that it
// never keeps the calling thread off a core): longer than the calling thread's
// naps, so that the workers are still awake when the ring is finished and its
// next points or its end need no wake-up through the system, which costs tens of
// microseconds on a virtual machine.
constexpr auto worker_linger = std::chrono::microseconds(300);
constexpr auto caller_spin = std::chrono::microseconds(5);
constexpr auto caller_nap = std::chrono::microseconds(100);
// Points queued before a publication: a few microseconds of the calling thread's
// work, while a worker spins far longer than that before it sleeps.
constexpr std::int64_t publish_batch = 8;

void pause_briefly() {
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#else
    std::this_thread::yield();
#endif
}

// A worker's search gives up as soon as its slot is cancelled.
class CancelCheck final : public SearchCheck {
public:
    explicit CancelCheck(const std::atomic<SlotStatus>& status) : status_(status) {}
    bool keep_searching(std::int64_t) override {
        return status_.load(std::memory_order_relaxed) != SlotStatus::cancelled;
    }

private:
    const std::atomic<SlotStatus>& status_;
};

}  // namespace

namespace {

std::int64_t nanoseconds_since(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() - start).count();
}

// The first divergence terms of a searched slot (none for an abandoned search).
void fill_terms(const Embedding& e, SearchSlot& slot, std::int32_t term_capacity) {
    slot.term_count = 0;
    if (!slot.outcome.abandoned && slot.outcome.neighbour >= 0) {
        slot.term_count = compute_divergence_terms(e, slot.point, slot.outcome.neighbour, slot.terms, term_capacity);
    }
}

}  // namespace

void search_into_slot(const Embedding& e, SearchSlot& slot, PairCounts& counts, double* block, SearchCheck* check,
                      std::int32_t term_capacity) {
    const auto start = std::chrono::steady_clock::now();
    slot.outcome = search_reference_point(e, slot.point, counts, block, check);
    fill_terms(e, slot, term_capacity);
    slot.search_nanoseconds = nanoseconds_since(start);
}

namespace {

// Each slot's terms start on a cache line of their own, for the same reason.
constexpr std::size_t doubles_per_line = 64 / sizeof(double);
std::size_t term_stride(std::int32_t term_capacity) {
    return (static_cast<std::size_t>(term_capacity) + doubles_per_line - 1) / doubles_per_line * doubles_per_line;
}

}  // namespace

SearchRing::SearchRing(const Embedding& e, unsigned workers, int slot_count, std::int32_t term_capacity,
                       int grouped_points, std::int32_t tile)
    : e_(e), term_capacity_(term_capacity), grouped_points_(std::clamp(grouped_points, 1, most_grouped_points)),
      tile_(std::max<std::int32_t>(tile, 1)), slots_(static_cast<std::size_t>(slot_count)),
      points_(static_cast<std::size_t>(slot_count), -1),
      // Not zeroed: a slot's terms are always written before they are read.
      term_pool_(new double[static_cast<std::size_t>(slot_count) * term_stride(term_capacity) + doubles_per_line]),
      take_backs_(new TakeBack[static_cast<std::size_t>(std::max(e.nref, 1))]), worker_totals_(workers) {
    void* base = term_pool_.get();
    std::size_t room = (slots_.size() * term_stride(term_capacity_) + doubles_per_line) * sizeof(double);
    double* const first = static_cast<double*>(std::align(64, sizeof(double), base, room));
    for (std::size_t k = 0; k < slots_.size(); ++k) slots_[k].terms = first + k * term_stride(term_capacity_);
    WorkerPool::shared().run(workers, [this] { work(); });
}

SearchRing::~SearchRing() {
    if (finished_) return;
    std::array<std::int64_t, correlation_bin_count> unused{};
    finish_into(unused.data());
}

bool SearchRing::can_push() const {
    return in_flight() < capacity() &&
           slots_[back_ % slots_.size()].status.load(std::memory_order_acquire) == SlotStatus::free;
}

void SearchRing::push(std::int32_t point) {
    SearchSlot& slot = slots_[back_ % slots_.size()];
    slot.point = point;
    points_[back_ % slots_.size()] = point;
    slot.status.store(SlotStatus::queued, std::memory_order_relaxed);  // published by publish()
    ++back_;
    if (back_ - published_.load(std::memory_order_relaxed) >= publish_batch) publish();
}

void SearchRing::publish() {
    const std::int64_t fresh = back_ - published_.load(std::memory_order_relaxed);
    if (fresh <= 0) return;
    published_.store(back_);  // releases the slot fields to the claimers
    signal_workers(fresh);
}

void SearchRing::signal_workers(std::int64_t fresh) {
    signal_.fetch_add(1);
    // Only sleeping workers need a wake-up, one per new piece of work.
    const int idle = idle_workers_.load();
    if (idle == 0) return;
    if (fresh >= idle) {
        signal_.notify_all();
    } else {
        for (std::int64_t k = 0; k < fresh; ++k) signal_.notify_one();
    }
}

bool SearchRing::wait_front_finished(std::chrono::nanoseconds timeout) {
    return wait_status(front(), SlotStatus::finished, timeout);
}

void SearchRing::wait_back_free(std::chrono::nanoseconds timeout) {
    wait_status(slots_[back_ % slots_.size()], SlotStatus::free, timeout);
}

bool SearchRing::wait_status(const SearchSlot& slot, SlotStatus wanted, std::chrono::nanoseconds timeout) {
    if (slot.status.load(std::memory_order_acquire) == wanted) return true;
    publish();  // what this thread waits for may depend on points not yet published
    const auto start = std::chrono::steady_clock::now();
    const auto deadline = start + timeout;
    // A short spin for a search that is about to end, then naps. The workers never
    // wake this thread: the ring holds enough points for them to go on while it
    // naps, and what they finish meanwhile is committed in one go. With fewer
    // searches in flight than workers (at the end of a run) some workers have
    // nothing to do: a nap would only leave the cores idle, so this thread spins.
    const bool workers_to_spare = in_flight() < static_cast<int>(worker_totals_.size());
    const auto spin_end = start + (workers_to_spare ? timeout : std::min<std::chrono::nanoseconds>(caller_spin, timeout));
    do {
        for (int k = 0; k < 64; ++k) {
            if (slot.status.load(std::memory_order_acquire) == wanted) return true;
            pause_briefly();
        }
    } while (std::chrono::steady_clock::now() < spin_end);
    for (;;) {
        if (slot.status.load(std::memory_order_acquire) == wanted) return true;
        const auto now = std::chrono::steady_clock::now();
        if (now >= deadline) return false;
        std::this_thread::sleep_for(std::min<std::chrono::nanoseconds>(caller_nap, deadline - now));
    }
}

void SearchRing::pop() {
    SearchSlot& slot = front();
    // A committed result frees its slot here; a cancelled one is freed by its worker.
    if (slot.status.load(std::memory_order_relaxed) == SlotStatus::finished) {
        slot.status.store(SlotStatus::free, std::memory_order_release);
    }
    ++front_;
}

void SearchRing::drop(std::int32_t point) {
    // The points in the ring ascend from front to back: bisect for `point`.
    std::int64_t low = front_, high = back_;
    while (low < high) {
        const std::int64_t middle = low + (high - low) / 2;
        if (points_[middle % points_.size()] < point) {
            low = middle + 1;
        } else {
            high = middle;
        }
    }
    if (low < back_ && points_[low % points_.size()] == point) drop_slot(slots_[low % slots_.size()]);
}

void SearchRing::drop_slot(SearchSlot& slot) {
    SlotStatus status = slot.status.load(std::memory_order_acquire);
    for (;;) {
        if (status == SlotStatus::queued || status == SlotStatus::running) {
            // Its worker sees the cancel and frees the slot (taking back its pairs).
            if (slot.status.compare_exchange_weak(status, SlotStatus::cancelled, std::memory_order_acq_rel)) return;
        } else if (status == SlotStatus::finished) {
            // Its pairs are counted: a worker takes them back; the slot is free now.
            const std::int64_t n = take_backs_published_.load(std::memory_order_relaxed);
            take_backs_[n] = TakeBack{slot.point, slot.outcome.counted};
            take_backs_published_.store(n + 1, std::memory_order_release);
            slot.status.store(SlotStatus::free, std::memory_order_release);
            return;
        } else {
            return;  // already dropped
        }
    }
}

void SearchRing::finish_into(std::int64_t* totals) {
    if (!finished_) {
        finished_ = true;
        for (std::int64_t seq = front_; seq < back_; ++seq) drop_slot(slots_[seq % slots_.size()]);
        quitting_.store(true);
        signal_workers(static_cast<std::int64_t>(worker_totals_.size()));
        WorkerPool::shared().wait();
    }
    for (const auto& worker : worker_totals_) {
        for (int b = 0; b < correlation_bin_count; ++b) totals[b] += worker[b];
    }
}

bool SearchRing::take_back_one(PairCounts& counts, double* block) {
    std::int64_t n = take_backs_claimed_.load(std::memory_order_relaxed);
    while (n < take_backs_published_.load(std::memory_order_acquire)) {
        if (take_backs_claimed_.compare_exchange_weak(n, n + 1, std::memory_order_acq_rel)) {
            take_back_pairs(e_, take_backs_[n].point, take_backs_[n].counted, counts, block);
            return true;
        }
    }
    return false;
}

// Takes the next queued sequence number, if there is one.
bool SearchRing::claim(std::int64_t& seq) {
    seq = claimed_.load(std::memory_order_relaxed);
    while (seq < published_.load(std::memory_order_acquire)) {
        if (claimed_.compare_exchange_weak(seq, seq + 1, std::memory_order_acq_rel)) return true;
    }
    return false;
}

// Takes up to grouped_points_ queued sequence numbers from the oldest unclaimed on,
// but no more than a fair share of them when few are queued (at the end of a run),
// so that no worker idles while another holds a group; returns how many (0: none).
int SearchRing::claim_group(std::int64_t& first) {
    const auto workers = static_cast<std::int64_t>(std::max<std::size_t>(worker_totals_.size(), 1));
    first = claimed_.load(std::memory_order_relaxed);
    for (;;) {
        const std::int64_t queued = published_.load(std::memory_order_acquire) - first;
        if (queued <= 0) return 0;
        const auto count = static_cast<int>(std::clamp<std::int64_t>(queued / workers, 1, grouped_points_));
        if (claimed_.compare_exchange_weak(first, first + count, std::memory_order_acq_rel)) return count;
    }
}

bool SearchRing::search_next_queued(PairCounts& counts, double* block, SearchCheck* check) {
    std::int64_t seq = 0;
    if (!claim(seq)) return false;
    search_claimed(slots_[seq % slots_.size()], counts, block, check);
    return true;
}

void SearchRing::search_claimed(SearchSlot& slot, PairCounts& counts, double* block, SearchCheck* check) {
    SlotStatus status = SlotStatus::queued;
    if (!slot.status.compare_exchange_strong(status, SlotStatus::running, std::memory_order_acq_rel)) {
        slot.status.store(SlotStatus::free, std::memory_order_release);  // cancelled before it started
        return;
    }
    search_into_slot(e_, slot, counts, block, check, term_capacity_);
    finish_search(slot, counts, block);
}

void SearchRing::finish_search(SearchSlot& slot, PairCounts& counts, double* block) {
    SlotStatus status = SlotStatus::running;
    if (slot.outcome.abandoned ||
        !slot.status.compare_exchange_strong(status, SlotStatus::finished, std::memory_order_acq_rel)) {
        // Cancelled while it ran: its pairs never reach the histogram.
        take_back_pairs(e_, slot.point, slot.outcome.counted, counts, block);
        slot.status.store(SlotStatus::free, std::memory_order_release);
    }
}

void SearchRing::search_claimed_group(std::int64_t first, int count, PairCounts& counts, double* block) {
    std::array<SearchSlot*, most_grouped_points> group{};
    std::array<std::int32_t, most_grouped_points> points{};
    std::array<std::optional<CancelCheck>, most_grouped_points> cancel_checks;
    std::array<SearchCheck*, most_grouped_points> checks{};
    std::array<SearchOutcome, most_grouped_points> outcomes{};
    int members = 0;
    for (std::int64_t seq = first; seq < first + count; ++seq) {
        SearchSlot& slot = slots_[seq % slots_.size()];
        SlotStatus status = SlotStatus::queued;
        if (!slot.status.compare_exchange_strong(status, SlotStatus::running, std::memory_order_acq_rel)) {
            slot.status.store(SlotStatus::free, std::memory_order_release);  // cancelled before it started
            continue;
        }
        group[members] = &slot;
        points[members] = slot.point;
        checks[members] = &cancel_checks[members].emplace(slot.status);
        ++members;
    }
    if (members == 0) return;
    const auto start = std::chrono::steady_clock::now();
    search_reference_points(e_, points.data(), members, counts, block, checks.data(), outcomes.data(), tile_);
    // Each result is as late as the group's: that is the search time the calling
    // thread should expect of a point.
    const std::int64_t nanoseconds = nanoseconds_since(start);
    for (int k = 0; k < members; ++k) {
        SearchSlot& slot = *group[k];
        slot.outcome = outcomes[k];
        fill_terms(e_, slot, term_capacity_);
        slot.search_nanoseconds = nanoseconds;
        finish_search(slot, counts, block);
    }
}

bool SearchRing::linger(std::uint32_t seen) const {
    const auto end = std::chrono::steady_clock::now() + worker_linger;
    do {
        for (int k = 0; k < 64; ++k) {
            if (signal_.load(std::memory_order_acquire) != seen ||
                take_backs_claimed_.load(std::memory_order_relaxed) <
                    take_backs_published_.load(std::memory_order_acquire)) {
                return true;
            }
            pause_briefly();
        }
        std::this_thread::yield();
    } while (std::chrono::steady_clock::now() < end);
    return false;
}

void SearchRing::work() {
    const unsigned index = next_worker_index_.fetch_add(1);
    const auto counts = std::make_unique<PairCounts>();
    std::vector<double> block(search_block);
    for (;;) {
        const std::uint32_t seen = signal_.load();
        if (take_back_one(*counts, block.data())) continue;
        if (quitting_.load()) {
            // Every search dropped before quitting_ was set is visible now.
            while (take_back_one(*counts, block.data())) {
            }
            break;
        }
        std::int64_t first = 0;
        const int count = claim_group(first);
        if (count == 0) {
            if (!linger(seen)) {
                idle_workers_.fetch_add(1);
                signal_.wait(seen);
                idle_workers_.fetch_sub(1);
            }
            continue;
        }
        search_claimed_group(first, count, *counts, block.data());
    }
    std::fill(worker_totals_[index].begin(), worker_totals_[index].end(), 0);
    counts->move_into(worker_totals_[index].data());
}

}  // namespace drivano
