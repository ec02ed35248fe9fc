// What keeps one player, or one address, from holding up the others: the connections and new accounts of each
// address, and the tally of what the server refused and closed, which its log prints a line a minute.
#pragma once

#include "engine/core/Enum.h"
#include "server/ServerSettings.h"

#include <array>
#include <atomic>
#include <chrono>
#include <mutex>
#include <string>
#include <unordered_map>

namespace ServerWire {

// Every address's connections, and the new accounts it may still make, across the server's wire threads.
class Addresses {
public:
    explicit Addresses(const ServerSettings& settings) : settings(settings) {}

    // Whether one more connection from the address may open: it counts until it has Left.
    bool Enter(const std::string& address);
    void Leave(const std::string& address);
    // Whether a new account may be made from the address now, and the one made.
    bool MayMakeAccount(const std::string& address);
    void MadeAccount(const std::string& address);
    // Forgets the addresses with no connection whose allowance of new accounts is whole again.
    void Forget();
    int Count(const std::string& address);

private:
    using Clock = std::chrono::steady_clock;
    struct Held {
        int connections = 0;
        double accounts = 0;
        Clock::time_point refilled;
    };
    Held& Of(const std::string& address);
    void Refill(Held& held, Clock::time_point now) const;

    const ServerSettings& settings;
    std::mutex lock;
    std::unordered_map<std::string, Held> held;
};

// The address a connection is counted under: an IPv4 address whole, an IPv6 address by its first 64 bits (one
// household's or one machine's network).
std::string AddressKey(const std::string& address);

// What the log tells of the connections: each as a line of its own (the first few a minute of each kind, at Info, or
// every one at Debug), and how many of each came in the last minute.
ENUM(WireEvent, Opened, Closed, SessionStarted, SessionRefused, Flood, NotReading, NoSessionInTime, AddressFull, Shed,
     Full, NoDescriptors, AccountLimit, WriteLimit, ReadLimit, TooLarge, Refused, DatabaseError);

// The words the log counts a kind under ("requests the rules refused").
std::string_view CountedAs(WireEvent event);

class Tally {
public:
    // Counts one, and writes its line when this kind has not written too many this minute.
    void Note(WireEvent event, std::string_view detail);
    // The counts since the last call, as one line; empty when nothing came.
    std::string TakeMinute();
    // The counts since the server started, as one line.
    std::string Totals() const;
    long Total(WireEvent event) const { return totals[size_t(event)]; }

private:
    static constexpr size_t kKinds = size_t(WireEvent::DatabaseError) + 1;
    std::array<std::atomic<long>, kKinds> counts{};
    std::array<std::atomic<long>, kKinds> totals{};
};

}
