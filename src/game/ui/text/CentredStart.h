// Aligns a text to the left, but starts it where it would start if it were centred: a running clock then looks
// centred and does not jitter.
#pragma once

#include <optional>

class Label;
class Node;

class CentredStart {
public:
    // Only the first call counts.
    void Record(const Node& node);
    void Recover(Label& label);

private:
    std::optional<float> defaultX;
};
