#include "server/wire/Outbox.h"

#include "server/wire/Messages.h"

namespace ServerWire {

void Outbox::Push(Message message) {
    if (messages.empty()) since = std::chrono::steady_clock::now();
    bytes += message.text.size();
    answers += message.isAnswer;
    messages.push_back(std::move(message));
}

void Outbox::Add(std::string text) {
    Push({std::move(text), false, true});
    barrier = first + messages.size();
}

void Outbox::AddEvent(int64_t sub, int64_t& sequence, std::string_view answer) {
    int64_t number = 0;
    if (const auto found = waiting.find(sub); found != waiting.end() && found->second.at >= std::max(first, barrier)) {
        Message& older = messages[size_t(found->second.at - first)];
        bytes -= older.text.size();
        older.text = {};
        older.isGone = true;
        number = found->second.sequence;
        ++replaced;
    } else {
        number = ++sequence;
    }
    waiting[sub] = {first + messages.size(), number};
    Push({Messages::PrintedEvent(sub, number, answer)});
}

std::vector<std::string> Outbox::Take(size_t most) {
    std::vector<std::string> taken;
    size_t size = 0;
    while (!messages.empty()) {
        Message& front = messages.front();
        if (!front.isGone) {
            if (!taken.empty() && size + front.text.size() > most) break;
            size += front.text.size();
            bytes -= front.text.size();
            answers -= front.isAnswer;
            taken.push_back(std::move(front.text));
        }
        messages.pop_front();
        ++first;
    }
    // What has gone is no longer there to replace.
    std::erase_if(waiting, [&](const auto& each) { return each.second.at < first; });
    return taken;
}

void Outbox::Clear() {
    first += messages.size();
    messages.clear();
    waiting.clear();
    bytes = 0;
    answers = 0;
}

}
