// Keyframed motion as data. The bake writes it from a template's <Clip> elements.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Enum.h"
#include "engine/core/Fields.h"
#include "engine/tween/Ease.h"

// X to Blue are offsets and factors on top of a node's own state, and leave no trace when their clip is over.
// Active, Art and Field overwrite it.
ENUM(ClipProperty, X, Y, Rotation, Flash, ScaleX, ScaleY, Alpha, Red, Green, Blue, Active, Art, Field);

struct ClipKey {
    float time = 0; // from 0 to 1 over its channel
    float value = 0;
    Ease ease = Ease::InOutSine; // of the way up to this key
    std::string text;            // in place of the value, for what cannot be blended
    RECORD(ClipKey);
};

// One property of one target over time.
struct ClipChannel {
    ClipProperty property = ClipProperty::X;
    std::string target;     // a descendant's name or path; "name/*" is each child; empty is the player's body
    std::string field;      // "Component.field", for ClipProperty::Field
    float from = 0, to = 0; // seconds into the clip
    float repeat = 1;
    float stagger = 0; // seconds between one target and the next
    std::vector<ClipKey> keys;

    float ValueAt(float seconds) const;
    // The index of the last key reached, or -1 before the first.
    int KeyAt(float seconds) const;
    RECORD(ClipChannel);

private:
    float Progress(float seconds) const;
};

struct ClipEvent {
    float time = 0; // seconds
    std::string name;
    bool emits = false; // `name` is then a node whose particles play
    RECORD(ClipEvent);
};

struct Clip {
    std::string name;
    float length = 0;
    bool loop = false;   // an Animator's choice; a Skeleton's caller decides for itself
    std::string trigger; // the Animator trigger or switch that starts it, besides its name
    std::string next;    // the Animator state that follows it
    std::vector<ClipChannel> channels;
    std::vector<ClipEvent> events; // by time
    RECORD(Clip);
};

// The clips of one player. Copies share them.
class ClipSet {
public:
    using Entry = std::shared_ptr<const Clip>;

    const std::vector<Entry>& All() const;
    Entry Find(std::string_view name) const;
    Entry Find(int clipId) const;
    // Replaces a clip of the same name, in this copy only.
    void Add(Clip clip);

private:
    std::shared_ptr<const std::vector<Entry>> clips;
};

// One clip a line, as JSON.
bool FromText(std::string_view text, ClipSet& clips);
std::string ToText(const ClipSet& clips);
