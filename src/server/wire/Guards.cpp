/*
 * Keeps two sets of books for the connection code: what each address holds, and how often each
 * kind of event came. An address goes through AddressKey to get the key it is counted under;
 * Addresses then keeps a connection count and a refilling allowance of new accounts per key, under
 * one lock. An Enter that returned true is paired with one Leave, and MayMakeAccount is asked
 * before MadeAccount takes from the allowance. Tally needs no lock: Note raises two atomic
 * counters, one emptied by TakeMinute and one that keeps growing for Totals.
 */
#include "server/wire/Guards.h"

#include "engine/core/Format.h"
#include "engine/core/Log.h"

#include <algorithm>

namespace ServerWire {

namespace {

// Of each kind, so many lines a minute at Info; the rest are counted in the minute's line.
constexpr long kLinesAMinute = 5;

// What the minute's line says of each kind.
constexpr std::array<const char*, 17> kCounted = {"connections opened",
                                                  "closed",
                                                  "sessions started",
                                                  "sessions refused",
                                                  "floods closed",
                                                  "closed for not reading",
                                                  "closed with no session in time",
                                                  "refused for their address's connections",
                                                  "shed to make room",
                                                  "refused as the server is full",
                                                  "accepts that found no file free",
                                                  "new accounts refused to their address",
                                                  "writes refused as too fast",
                                                  "reads refused as too fast",
                                                  "writes refused as too large",
                                                  "requests the rules refused",
                                                  "database errors"};

// The texts are looked up by the event's value, so their order must follow the enum's; this checks
// the size alone.
static_assert(kCounted.size() == size_t(WireEvent::DatabaseError) + 1, "a text for each kind");

// Those worth a line of their own at Info; the others are lines at Debug.
bool IsToldAtInfo(WireEvent event) {
    switch (event) {
    case WireEvent::Opened:
    case WireEvent::Closed:
    case WireEvent::SessionStarted:
    case WireEvent::SessionRefused: return false;
    // A kind added to the enum is told at Info unless it is listed above.
    default: return true;
    }
}

}

std::string AddressKey(const std::string& address) {
    if (address.find(':') == std::string::npos) return address;
    // An IPv4 address written as IPv6 is that IPv4 address.
    if (address.starts_with("::ffff:") && address.find('.') != std::string::npos) return address.substr(7);
    // The first four groups of the address as written out, with "::" spelled as the groups it stands for.
    std::string key;
    int groups = 0;
    const size_t gap = address.find("::");
    const std::string head = address.substr(0, gap);
    size_t start = 0;
    // The head is empty for an address such as "::1", which then gets all four groups from the
    // zeros below.
    while (groups < 4 && start <= head.size() && !head.empty()) {
        const size_t end = std::min(head.find(':', start), head.size());
        key += (groups ? ":" : "") + head.substr(start, end - start);
        ++groups;
        start = end + 1;
        if (end == head.size()) break;
    }
    for (; groups < 4; ++groups) key += groups ? ":0" : "0";
    return key + "::/64";
}

// The caller holds the lock. A new entry starts with the whole allowance.
Addresses::Held& Addresses::Of(const std::string& address) {
    const auto [found, isNew] = held.try_emplace(address);
    if (isNew) {
        found->second.accounts = settings.newAccountBurst;
        found->second.refilled = Clock::now();
    }
    return found->second;
}

// Time is turned into allowance in fractions: at 2 accounts a minute, 30 seconds add 1, up to the
// burst. Moving the refill time on keeps the same seconds from being added twice.
void Addresses::Refill(Held& each, Clock::time_point now) const {
    const double minutes = std::chrono::duration<double>(now - each.refilled).count() / 60;
    each.accounts = std::min<double>(settings.newAccountBurst, each.accounts + minutes * settings.newAccountsPerMinute);
    each.refilled = now;
}

bool Addresses::Enter(const std::string& address) {
    const std::lock_guard guard(lock);
    Held& each = Of(address);
    // A limit of zero turns the check off, but connections are still counted. A refusal adds
    // nothing, so it must not be followed by Leave.
    if (settings.connectionsPerAddress > 0 && each.connections >= settings.connectionsPerAddress) return false;
    ++each.connections;
    return true;
}

void Addresses::Leave(const std::string& address) {
    const std::lock_guard guard(lock);
    const auto found = held.find(address);
    if (found == held.end()) return;
    --found->second.connections;
    Refill(found->second, Clock::now());
    // An entry erased with its allowance short would come back whole on the next connection, so it
    // stays until Forget finds it refilled.
    if (found->second.connections <= 0 && found->second.accounts >= settings.newAccountBurst) held.erase(found);
}

bool Addresses::MayMakeAccount(const std::string& address) {
    if (settings.newAccountsPerMinute == 0) return true;
    const std::lock_guard guard(lock);
    Held& each = Of(address);
    Refill(each, Clock::now());
    // Only looks, so an attempt that makes no account costs nothing. A fraction such as 0.9 is not
    // enough.
    return each.accounts >= 1;
}

void Addresses::MadeAccount(const std::string& address) {
    if (settings.newAccountsPerMinute == 0) return;
    const std::lock_guard guard(lock);
    Held& each = Of(address);
    Refill(each, Clock::now());
    each.accounts -= 1;
}

void Addresses::Forget() {
    const std::lock_guard guard(lock);
    const auto now = Clock::now();
    for (auto each = held.begin(); each != held.end();) {
        Refill(each->second, now);
        const bool isIdle = each->second.connections <= 0 && each->second.accounts >= settings.newAccountBurst;
        // Erasing invalidates the iterator, so the loop goes on from the one erase returns.
        each = isIdle ? held.erase(each) : std::next(each);
    }
}

int Addresses::Count(const std::string& address) {
    const std::lock_guard guard(lock);
    const auto found = held.find(address);
    return found == held.end() ? 0 : found->second.connections;
}

std::string_view CountedAs(WireEvent event) { return kCounted[size_t(event)]; }

void Tally::Note(WireEvent event, std::string_view detail) {
    ++totals[size_t(event)];
    // The count starts again at each TakeMinute, so the sixth event of a kind since then goes to
    // Debug.
    const long count = ++counts[size_t(event)];
    const bool isInfo = IsToldAtInfo(event) && count <= kLinesAMinute;
    Log::Write(isInfo ? LogLevel::Info : LogLevel::Debug, Format("{0}: {1}", kCounted[size_t(event)], detail));
}

namespace {

template <class Counts, class Take>
std::string Told(Counts& counts, Take take) {
    std::string line;
    for (size_t kind = 0; kind < counts.size(); ++kind) {
        const long count = take(counts[kind]);
        if (count == 0) continue;
        line += Format("{0}{1:N0} {2}", line.empty() ? "" : ", ", count, kCounted[kind]);
    }
    return line;
}

}

std::string Tally::TakeMinute() {
    // Reading and clearing in one step loses no event noted meanwhile by another thread.
    return Told(counts, [](std::atomic<long>& count) { return count.exchange(0); });
}

std::string Tally::Totals() const {
    return Told(totals, [](const std::atomic<long>& count) { return count.load(); });
}

}
