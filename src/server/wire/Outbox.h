// What waits to be sent to one game, in the order it is to hear it. A listener's newer news replaces its older news
// that has not gone yet, so a busy place costs a slow game one message, not one for each change.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace ServerWire {

// One message as it goes out: its text, or a listener's event, which holds its place's answer as printed once for
// all the place's listeners and is put together only as it is written to the socket.
struct Outgoing {
    std::string text;
    std::shared_ptr<const std::string> answer;
    int64_t sub = 0;
    int64_t sequence = 0;
    size_t size = 0;

    // The message's bytes, at the end of `out`.
    void AppendTo(std::string& out) const;
    std::string Text() const;
};

class Outbox {
public:
    // An answer, an error, a listener's first answer or its stop: none of these is ever replaced, and no event waiting
    // before one is replaced by one that comes after it, so that a write is still answered after its own listener has
    // heard it.
    void Add(std::string text);
    // A listener's event: its place's answer now. An event of the same listener still waiting since the last of the
    // above goes, and this one goes at the end under the same number, so what the game hears is what it would have
    // heard, less the values that were out of date before they were sent, in the same order. Else it takes the next
    // of `sequence`.
    void AddEvent(int64_t sub, int64_t& sequence, std::shared_ptr<const std::string> answer);
    // The messages from the front, in order, as many as fit in `most` bytes, and at least one.
    std::vector<Outgoing> Take(size_t most);

    bool IsEmpty() const { return messages.empty(); }
    // Whether anything but listeners' events waits: an answer, an error, a first answer or a stop.
    bool HasAnswer() const { return answers > 0; }
    // When the first of what waits came: all of it has waited at least since then.
    std::chrono::steady_clock::time_point WaitingSince() const { return since; }
    // The bytes of what waits.
    size_t Bytes() const { return bytes; }
    // The events that a newer one replaced.
    int64_t Replaced() const { return replaced; }
    void Clear();

private:
    struct Message {
        Outgoing out;
        bool isGone = false;
        bool isAnswer = false;
    };
    void Push(Message message);
    struct Waiting {
        uint64_t at = 0;
        int64_t sequence = 0;
    };
    std::deque<Message> messages;
    // The place in the connection's whole stream of the first message waiting, and of the first after the last one
    // that no event may pass.
    uint64_t first = 0;
    uint64_t barrier = 0;
    std::map<int64_t, Waiting> waiting;
    size_t bytes = 0;
    int64_t replaced = 0;
    size_t answers = 0;
    std::chrono::steady_clock::time_point since;
};

}
