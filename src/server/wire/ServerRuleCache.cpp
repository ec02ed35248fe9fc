/*
 * Keeps what was read from the store until a change touches it, numbering the changes so that a
 * read overlapped by one is not kept. StartFill hands out the current number, Heard raises it, and
 * Fill or Abandon must hand that number back exactly once, or recent keeps growing. Nothing here
 * locks.
 */
#include "server/wire/ServerRuleCache.h"

#include <algorithm>

namespace ServerWire {

bool IsWithin(const DbPath& inner, const DbPath& outer) {
    return inner == outer || outer.Depth() == 0 || inner.Text().starts_with(outer.Text() + '/');
}

uint64_t RuleCache::StartFill() {
    fills.insert(serial);
    return serial;
}

void RuleCache::Heard(const StoreChange& change) {
    ++serial;
    if (!fills.empty()) recent.push_back({serial, change.isDocument, change.path});
    if (change.isDocument) {
        documents.erase(change.path.Text());
        return;
    }
    for (DbPath above = change.path;; above = above.Parent()) {
        nodes.erase(above.Text());
        if (above.Depth() == 0) break;
    }
    // '0' comes right after '/' in ASCII, so for a/b the range drops a/b/c and leaves a/bc.
    nodes.erase(nodes.lower_bound(change.path.Text() + '/'), nodes.lower_bound(change.path.Text() + '0'));
}

void RuleCache::Fill(uint64_t since, const CachingReader& read) {
    // A fill begun at 5 is dropped once Clear has made the number 6; one begun afterwards holds 6
    // and passes.
    if (since < clearedAt) return Abandon(since);
    if (documents.size() + nodes.size() > kMostKept) {
        documents.clear();
        nodes.clear();
    }
    const auto changedSince = [&](bool isDocument, const DbPath& place) {
        return std::ranges::any_of(recent, [&](const Change& change) {
            if (change.serial <= since || change.isDocument != isDocument) return false;
            return isDocument ? change.path == place : IsWithin(change.path, place) || IsWithin(place, change.path);
        });
    };
    for (const auto& [path, document] : read.documents) {
        if (!changedSince(true, document.path)) documents.insert_or_assign(path, document);
    }
    for (const auto& [path, value] : read.nodes) {
        if (!changedSince(false, DbPath(path))) nodes.insert_or_assign(path, value);
    }
    // Erasing by iterator removes one entry, since several fills may share a number.
    fills.erase(fills.find(since));
    const uint64_t oldest = fills.empty() ? serial : *fills.begin();
    while (!recent.empty() && recent.front().serial <= oldest) recent.pop_front();
}

void RuleCache::Clear() {
    documents.clear();
    nodes.clear();
    clearedAt = ++serial;
}

void RuleCache::Abandon(uint64_t since) {
    fills.erase(fills.find(since));
    if (fills.empty()) recent.clear();
}

}
