// Adds committed points to the state, in the order of the points. Their pair counts
// stay where they were counted (search_ring.h) until the loop ends.
//
// The divergence terms are the bulk of what a commit reads, and they come from the
// caches of other cores: one slot at a time, every slot's first lines cost a full
// transfer delay; several slots read in a row overlap them. So the terms of
// committed ring slots wait in their slots (kept from reuse) until a batch is
// complete or the calling thread would otherwise wait, and are then added in the
// order of the points, as one commit after the other would add them.
#pragma once

#include <array>
#include <cstdint>

#include "drivano/engine/divergence_state.h"
#include "drivano/engine/internal/embedding.h"
#include "drivano/engine/internal/search_ring.h"

namespace drivano {

class Committer {
public:
    Committer(const Embedding& e, DivergenceState& state, SearchRing& ring, std::int32_t term_capacity)
        : e_(e), state_(state), ring_(ring), term_capacity_(term_capacity) {}

    // Commits the finished front slot and gives it back.
    void commit_front();

    // Commits the result the calling thread searched itself for the (dropped) front
    // slot, and gives the front slot back.
    void commit_own(const SearchSlot& own);

    // Adds the terms held back, in the order of their points.
    void add_pending_terms();

private:
    static constexpr int terms_batch = 8;

    // The sequential part of a commit: the neighbour's flag and the processed count.
    // True when the point has divergence terms to add.
    bool decide(const SearchSlot& slot);

    void add_terms(const SearchSlot& slot);

    const Embedding& e_;
    DivergenceState& state_;
    SearchRing& ring_;
    const std::int32_t term_capacity_;
    std::array<SearchSlot*, terms_batch> pending_{};
    int pending_count_ = 0;
};

}  // namespace drivano
