#include "drivano/engine/internal/committer.h"

#include "drivano/engine/internal/divergence_terms.h"

namespace drivano {

void Committer::commit_front() {
    SearchSlot& slot = ring_.front();
    if (!decide(slot)) {
        ring_.pop();
        return;
    }
    ring_.pop_keeping();
    pending_[pending_count_++] = &slot;
    if (pending_count_ == terms_batch) add_pending_terms();
}

void Committer::commit_own(const SearchSlot& own) {
    if (decide(own)) {
        add_pending_terms();  // the points before come first
        add_terms(own);
    }
    ring_.pop();
}

void Committer::add_pending_terms() {
    for (int k = 0; k < pending_count_; ++k) {
        add_terms(*pending_[k]);
        ring_.release(*pending_[k]);
    }
    pending_count_ = 0;
}

bool Committer::decide(const SearchSlot& slot) {
    const std::int32_t nn = slot.outcome.neighbour;
    if (nn >= 0) {
        state_.neighbour_flags[nn] = 1;
        // A search of nn in flight is now of no use. (With mp = 0 a point may be
        // its own neighbour: the result being committed is not dropped.)
        if (nn > slot.point) ring_.drop(nn);
    }
    state_.processed_count = state_.processed_count + 1;
    return nn >= 0;
}

void Committer::add_terms(const SearchSlot& slot) {
    add_divergence_terms(state_, slot.terms, slot.term_count);
    if (slot.term_count == term_capacity_) {
        follow_and_add(e_, slot.point, slot.outcome.neighbour, state_, slot.term_count);
    }
}

}  // namespace drivano
