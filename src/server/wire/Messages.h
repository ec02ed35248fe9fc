// The server's side of the messages (services/database/Wire.h). The reader checks the shape of every request, so that
// what reaches the store is well formed.
#pragma once

#include "services/database/Wire.h"

struct Request {
    int64_t id = 0;
    Op op = Op::Session;
    std::string token;
    DbPath path;
    std::string credential;
    std::string account;
    int provider = 0;
    std::string user;
    DocumentWrite write;
    std::optional<std::string> revision;
    Value value;
    ValueMap children;
    std::string field;
    std::string prefix;
    int count = 0;
    int64_t sub = 0;
};

// What is wrong with a request; the answer names it and the connection goes on.
struct BadRequest {
    int64_t id = 0;
    std::string error;
};

namespace Messages {

inline constexpr int kMaxPrefixResults = 50;
inline constexpr int kMaxLastChildren = 20;
inline constexpr size_t kMaxPathBytes = 768;
inline constexpr size_t kMaxFieldBytes = 128;
inline constexpr size_t kMaxTokenBytes = 128;

std::variant<Request, BadRequest> Read(std::string_view text);

std::string Answer(int64_t id, const Value& result);
std::string Error(int64_t id, std::string_view error, bool refused);
std::string Event(int64_t sub, int64_t sequence, const Value& result);
// The same with a result already printed, for one answer that goes to many listeners (whose events the outbox puts
// together as it sends them).
std::string PrintedAnswer(int64_t id, std::string_view result);
// A listener that stops, and why.
std::string ListenerError(int64_t sub, std::string_view error, bool refused);

}
