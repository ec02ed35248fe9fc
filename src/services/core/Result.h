// How a service answers: on the main thread, never inside the call that asked, and exactly once.
#pragma once

#include "engine/core/Enum.h"
#include "engine/core/Jobs.h"

#include <stdexcept>
#include <string>

ENUM(Outcome, Completed, Faulted, Cancelled);

struct Status {
    // The error of what the service's rules do not allow this install.
    static constexpr std::string_view kRefused = "permission denied";
    // The error of a request that could not leave the device, or reach the service.
    static constexpr std::string_view kNoConnection = "no connection";

    Outcome outcome = Outcome::Completed;
    std::string error;
    // A refusal's own words, where the service tells them (the server does): what the rules refused it for.
    std::string why;

    static Status Faulted(std::string error) { return {Outcome::Faulted, std::move(error)}; }
    static Status Cancelled() { return {Outcome::Cancelled, "cancelled"}; }
    bool Ok() const { return outcome == Outcome::Completed; }
    bool Refused() const { return outcome == Outcome::Faulted && error == kRefused; }
    bool Unreachable() const { return outcome == Outcome::Faulted && error == kNoConnection; }
};

// What a service's rules refused, thrown where it is judged: its text is the one refusal (Status::kRefused), and it
// carries the rules' own words.
struct Refusal : std::runtime_error {
    explicit Refusal(std::string words) : std::runtime_error(std::string(Status::kRefused)), why(std::move(words)) {}
    std::string why;
};

// The faulted answer of what threw `error`: a refusal keeps its words.
inline Status FaultOf(const std::exception& error) {
    Status fault = Status::Faulted(error.what());
    if (const auto* refusal = dynamic_cast<const Refusal*>(&error)) fault.why = refusal->why;
    return fault;
}

// The value means something only when the status is Ok.
template <class T>
struct Result : Status {
    Result(T value) : value(std::move(value)) {}
    Result(Status status) : Status(std::move(status)) {}

    T value{};
};

template <class T>
using Answered = Callback<const Result<T>&>;
using Finished = Callback<const Status&>;

// An answer that is owed, to be handed to whoever can give it, such as a screen. Copies share it. The first Send
// counts, and when the last copy goes without one, the answer is "cancelled": so it cannot be lost with its screen.
template <class Answer>
class Reply {
public:
    Reply() = default;
    explicit Reply(Callback<const Answer&> done) : debt(std::make_shared<Debt>(std::move(done))) {}

    void Send(Answer answer) const {
        if (debt) debt->Pay(std::move(answer));
    }

private:
    struct Debt {
        explicit Debt(Callback<const Answer&> done) : done(std::move(done)) {}
        ~Debt() { Pay(Status::Cancelled()); }

        void Pay(Answer answer) {
            if (done) MainThread::Post(Unowned([to = std::exchange(done, nullptr), answer] { to(answer); }));
        }

        Callback<const Answer&> done;
    };

    std::shared_ptr<Debt> debt;
};
