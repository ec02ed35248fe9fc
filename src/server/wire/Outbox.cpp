/*
 * Queues what waits to be sent and lets a listener's newer event take over from one not yet sent.
 * Places only grow: messages[i] is at first + i. A replaced event stays in the deque as an empty
 * slot, so the places kept in waiting hold until Take or Clear moves first on. Nothing here locks,
 * so calls must not overlap.
 */
#include "server/wire/Outbox.h"

#include <charconv>

namespace ServerWire {

namespace {

constexpr std::string_view kSub = R"({"sub":)", kSequence = R"(,"seq":)", kOk = R"(,"ok":)";

size_t Digits(int64_t number) {
    char digits[24];
    return size_t(std::to_chars(digits, digits + sizeof digits, number).ptr - digits);
}

void AppendNumber(std::string& out, int64_t number) {
    char digits[24];
    out.append(digits, std::to_chars(digits, digits + sizeof digits, number).ptr);
}

}

// {"sub":<sub>,"seq":<sequence>,"ok":<answer>}, as Messages::Event prints an event.
void Outgoing::AppendTo(std::string& out) const {
    if (!answer) {
        out += text;
        return;
    }
    out += kSub;
    AppendNumber(out, sub);
    out += kSequence;
    AppendNumber(out, sequence);
    out += kOk;
    out += *answer;
    out += '}';
}

std::string Outgoing::Text() const {
    if (!answer) return text;
    std::string out;
    out.reserve(size);
    AppendTo(out);
    return out;
}

void Outbox::Push(Message message) {
    if (messages.empty()) since = std::chrono::steady_clock::now();
    bytes += message.out.size;
    answers += message.isAnswer;
    messages.push_back(std::move(message));
}

void Outbox::Add(std::string text) {
    const size_t size = text.size();
    Push({.out = {.text = std::move(text), .size = size}, .isAnswer = true});
    // The place just past this message: with first 10 and three messages now queued it is 13, so
    // an event at 11 can no longer be replaced.
    barrier = first + messages.size();
}

void Outbox::AddEvent(int64_t sub, int64_t& sequence, std::shared_ptr<const std::string> answer) {
    int64_t number = 0;
    if (const auto found = waiting.find(sub); found != waiting.end() && found->second.at >= std::max(first, barrier)) {
        Message& older = messages[size_t(found->second.at - first)];
        bytes -= older.out.size;
        older.out = {};
        older.isGone = true;
        // The dropped event was never sent, so reusing its number leaves no hole in the sequence.
        number = found->second.sequence;
        ++replaced;
    } else {
        number = ++sequence;
    }
    waiting[sub] = {first + messages.size(), number};
    // Must equal what AppendTo writes: sub 7, sequence 12 and a 10-byte answer make 7 + 1 + 7 + 2
    // + 6 + 10 + 1 = 34.
    const size_t size = kSub.size() + Digits(sub) + kSequence.size() + Digits(number) + kOk.size() + answer->size() + 1;
    Push({.out = {.answer = std::move(answer), .sub = sub, .sequence = number, .size = size}});
}

std::vector<Outgoing> Outbox::Take(size_t most) {
    std::vector<Outgoing> taken;
    size_t size = 0;
    while (!messages.empty()) {
        Message& front = messages.front();
        if (!front.isGone) {
            // The first goes even when larger than most, or it would block the queue for good.
            if (!taken.empty() && size + front.out.size > most) break;
            size += front.out.size;
            bytes -= front.out.size;
            answers -= front.isAnswer;
            taken.push_back(std::move(front.out));
        }
        messages.pop_front();
        ++first;
    }
    // What has gone is no longer there to replace.
    std::erase_if(waiting, [&](const auto& each) { return each.second.at < first; });
    return taken;
}

void Outbox::Clear() {
    // Places are not reused after a clear, so the old barrier cannot cover new messages.
    first += messages.size();
    messages.clear();
    waiting.clear();
    bytes = 0;
    answers = 0;
}

}
