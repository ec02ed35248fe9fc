// Curves over a normalised time, and a chain of them played one after another.
#pragma once

#include <algorithm>
#include <memory>
#include <vector>

template <class T>
class ICurve {
public:
    virtual ~ICurve() = default;

    virtual float Duration() const = 0;    // seconds
    virtual T Evaluate(float u) const = 0; // u from 0 to 1
};

template <class T>
class SequenceCurve final : public ICurve<T> {
public:
    using Segments = std::vector<std::shared_ptr<const ICurve<T>>>;

    explicit SequenceCurve(Segments parts) : segments(std::move(parts)) {
        for (const auto& segment : segments) duration += LengthOf(*segment);
    }

    float Duration() const override { return duration; }

    // The moment between two segments belongs to the earlier.
    T Evaluate(float u) const override {
        if (duration <= 0) return T{};
        const float time = std::clamp(u, 0.0f, 1.0f) * duration;
        float start = 0;
        size_t index = 0;
        while (index + 1 < segments.size() && time > start + LengthOf(*segments[index]))
            start += LengthOf(*segments[index++]);
        const float length = LengthOf(*segments[index]);
        return segments[index]->Evaluate(length > 0 ? std::clamp((time - start) / length, 0.0f, 1.0f) : 1.0f);
    }

private:
    static float LengthOf(const ICurve<T>& segment) { return std::max(segment.Duration(), 0.0f); }

    Segments segments;
    float duration = 0;
};
