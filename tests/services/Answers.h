// Waiting for the services in a test.
#pragma once

#include "engine/core/Frame.h"
#include "services/core/Result.h"

#include <gmock/gmock.h>

// Collects what a service answers.
template <class Answer>
class Answers {
public:
    operator Callback<const Answer&>() const {
        return Unowned([heard = heard](const Answer& answer) { heard->push_back(answer); });
    }

    // All so far, once a prompt service has had its time.
    const std::vector<Answer>& Settled() const {
        Frame::StepFrames(10);
        return *heard;
    }

    // The one answer since the last Take.
    Answer Take() const {
        EXPECT_EQ(Settled().size(), 1u);
        return std::exchange(*heard, {}).at(0);
    }

private:
    std::shared_ptr<std::vector<Answer>> heard = std::make_shared<std::vector<Answer>>();
};
