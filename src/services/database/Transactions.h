// The transaction of both databases: read, compute on the client, compare-and-set, and again when another write came
// between. It needs nothing of a server but that conditional write.
#pragma once

#include "services/core/Result.h"

namespace Transactions {

inline constexpr int kMaxAttempts = 25;

// `read(answered)` fetches a snapshot. `commit(snapshot, answered)` computes, writes, and answers whether the snapshot
// still held. What it throws ends the transaction as faulted.
template <class Snapshot, class Read, class Commit>
void Run(Read read, Commit commit, Finished done, int attempt = 1) {
    const Answered<bool> onCommitted = Unowned([=](const Result<bool>& held) {
        if (!held.Ok() || held.value) return done(held);
        if (attempt == kMaxAttempts) return done(Status::Faulted("too many conflicts"));
        Run<Snapshot>(read, commit, done, attempt + 1);
    });
    read(Answered<Snapshot>(Unowned([=](const Result<Snapshot>& snapshot) {
        if (!snapshot.Ok()) return done(snapshot);
        try {
            commit(snapshot.value, onCommitted);
        } catch (const std::exception& error) {
            done(FaultOf(error));
        }
    })));
}

}
