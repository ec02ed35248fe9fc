// Timed routines: coroutines that a component owns and the frame loop resumes.
//
//     Routine CoinBar::CountUp(int target) {
//         co_await Seconds(0.2f);
//         co_await Flash();                    // another Routine, run to its end
//     }
//     StartRoutine(CountUp(100));              // runs up to its first wait, here and now
//
// Write them as member or free functions, never as capturing lambdas, and take arguments by value.
// A member routine never outlives its `this`: it ends with an Object, and keeps a shared_from_this object alive.
#pragma once

#include "engine/core/Callback.h"

#include <coroutine>
#include <exception>

class RunningRoutine;

class [[nodiscard]] Routine {
public:
    struct promise_type;
    using Coroutine = std::coroutine_handle<promise_type>;

    struct promise_type {
        promise_type() = default;
        template <class Self, class... Args>
        explicit promise_type(Self& self, Args&...) {
            if constexpr (std::is_base_of_v<Object, Self>) subject = self.GetObjectId();
            if constexpr (requires { self.weak_from_this(); }) keptAlive = self.weak_from_this().lock();
        }

        Routine get_return_object() { return Routine(Coroutine::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }

        ObjectId subject;
        std::shared_ptr<const void> keptAlive;
        RunningRoutine* runner = nullptr;
        Coroutine caller;
        Routine* holder = nullptr;
        std::exception_ptr error;
    };

    Routine(Routine&& other) noexcept : coroutine(std::exchange(other.coroutine, {})) {}
    Routine& operator=(Routine&&) = delete;
    ~Routine() { Discard(); }

    bool await_ready() const { return !coroutine; }
    void await_suspend(Coroutine caller);
    void await_resume() const;

private:
    friend class RunningRoutine;

    explicit Routine(Coroutine coroutine) : coroutine(coroutine) {}
    void Discard();

    Coroutine coroutine;
};

// Something a routine can co_await. IsOver is asked once a frame, from the frame after the wait began.
class [[nodiscard]] Wait {
public:
    virtual bool IsOver() const = 0;
    virtual bool EndsWithTheFrame() const { return false; }

    bool await_ready() const { return false; }
    void await_suspend(Routine::Coroutine waiter) const;
    void await_resume() const {}

protected:
    ~Wait() = default;
};

// Game time. Zero still waits for the next frame.
class [[nodiscard]] Seconds final : public Wait {
public:
    explicit Seconds(float seconds);
    bool IsOver() const override;

private:
    double end;
};

// Ignores the time scale.
class [[nodiscard]] RealSeconds final : public Wait {
public:
    explicit RealSeconds(float seconds);
    bool IsOver() const override;

private:
    double end;
};

// Displayed frames, however long they last.
class [[nodiscard]] NextFrame final : public Wait {
public:
    explicit NextFrame(int count = 1);
    bool IsOver() const override;

private:
    int end;
};

// After this frame has been drawn.
class [[nodiscard]] EndOfFrame final : public Wait {
public:
    bool IsOver() const override { return true; }
    bool EndsWithTheFrame() const override { return true; }
};

// co_await Until([&] { return isReady; }); does not wait when it holds already.
template <class Condition>
class [[nodiscard]] Until final : public Wait {
public:
    explicit Until(Condition condition) : condition(std::move(condition)) {}
    bool IsOver() const override { return bool(condition()); }
    bool await_ready() const { return IsOver(); }

private:
    Condition condition;
};

// A started routine. It tests true while that runs, and can be awaited by any other.
class RoutineHandle {
public:
    RoutineHandle() = default;
    RoutineHandle(std::nullptr_t) {}

    bool IsRunning() const { return bool(runner); }
    explicit operator bool() const { return IsRunning(); }
    // Unwinds its scopes at once or, when a routine stops itself, at its next wait.
    void Stop() const;

    auto operator co_await() const {
        return Until([handle = *this] { return !handle; });
    }

private:
    friend class RunningRoutine;
    Ref<RunningRoutine> runner;
};
