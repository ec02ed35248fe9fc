/*
 * Reads clip and motion elements from XML into Clip values, and writes a clip out as one line of
 * JSON. Motions are loaded first, because a track's like attribute is looked up among those
 * already stored. Read settles the clip's length and looping from all its tracks before AddTrack
 * builds their channels, since default spans and event times depend on that length. Key lists pass
 * through ReadClipKeys, which splits and times them, and then WithValues, which turns their text
 * into numbers. Mistakes leave through ClipMistake as exceptions.
 */
#include "bake/Clips.h"

#include <algorithm>
#include <ranges>
#include <stdexcept>

#include <fmt/format.h>

#include "bake/Notation.h"
#include "engine/core/Json.h"
#include "engine/core/Math.h"

namespace {

using ClipKeys = std::vector<ClipKey>;

// Lies outside the 0 to 1 that ReadClipKey accepts, so no written time can be mistaken for it.
constexpr float kUntimed = -1;

// Serves both the check of attribute names and the reading of channels, so an entry added here is
// accepted and read at once. An attribute with two properties yields two channels with the same
// keys.
const std::vector<std::pair<std::string, std::vector<ClipProperty>>> kNumberAttributes = {
    {"x", {ClipProperty::X}},
    {"y", {ClipProperty::Y}},
    {"rot", {ClipProperty::Rotation}},
    {"flash", {ClipProperty::Flash}},
    {"scale", {ClipProperty::ScaleX, ClipProperty::ScaleY}},
    {"sx", {ClipProperty::ScaleX}},
    {"sy", {ClipProperty::ScaleY}},
    {"alpha", {ClipProperty::Alpha}},
};

template <class... Args>
[[noreturn]] void ClipMistake(fmt::format_string<Args...> format, Args&&... args) {
    throw std::runtime_error(fmt::format(format, std::forward<Args>(args)...));
}

// AddTrack calls this for the clip or motion element too, as that element doubles as a track;
// hence the extra names for anything that is not a <Track>.
void CheckClipAttributes(pugi::xml_node element) {
    std::vector<std::string> known = {"like",  "target", "amount", "from",  "to",   "repeat", "stagger",
                                      "color", "active", "art",    "field", "keys", "emit"};
    for (const auto& [name, properties] : kNumberAttributes) known.push_back(name);
    if (element.name() != std::string_view("Track"))
        known.insert(known.end(), {"name", "length", "loop", "next", "trigger", "events"});
    for (pugi::xml_attribute attribute : element.attributes())
        if (std::ranges::find(known, attribute.name()) == known.end())
            ClipMistake("<{}> has no attribute '{}'{}", element.name(), attribute.name(),
                        Notation::Suggestion(attribute.name(), known));
}

float ClipNumber(std::string_view text) { return static_cast<float>(Notation::Number(text)); }

// A missing attribute and an empty one both give the fallback, as pugixml returns an empty value
// for either.
float ClipNumberOr(pugi::xml_node element, const char* name, float fallback) {
    const std::string_view text = element.attribute(name).value();
    return text.empty() ? fallback : ClipNumber(text);
}

// "[time:] value [ease]", with the value left as text.
ClipKey ReadClipKey(std::string text) {
    ClipKey key{.time = kUntimed};
    if (const size_t colon = text.find(':'); colon != std::string::npos) {
        key.time = ClipNumber(text.substr(0, colon));
        if (key.time < 0 || key.time > 1) ClipMistake("the time of key '{}' must lie between 0 and 1", text);
        text = Notation::Trim(text.substr(colon + 1));
    }
    // Only a last word that names an ease is cut off. Any other stays part of the value, so a text
    // value may contain spaces.
    if (const size_t space = text.rfind(' '); space != std::string::npos) {
        if (const auto ease = ParseEnum<Ease>(text.substr(space + 1))) {
            key.ease = *ease;
            text = Notation::Trim(text.substr(0, space));
        }
    }
    key.text = text;
    return key;
}

// Keys without a time are spread evenly between their timed neighbours.
void SpreadClipKeys(ClipKeys& keys) {
    // Needs at least one key, which ReadClipKeys ensures. The front is set before the back, so a
    // single untimed key lands at 0, not 1.
    if (keys.front().time == kUntimed) keys.front().time = 0;
    if (keys.back().time == kUntimed) keys.back().time = 1;
    for (size_t last = 0, i = 1; i < keys.size(); ++i) {
        if (keys[i].time == kUntimed) continue;
        // Equal times pass; only a step backwards is refused.
        if (keys[i].time < keys[last].time) ClipMistake("the key at {} is out of order", keys[i].time);
        // With times 0, untimed, untimed, 0.6, the gap has three parts, so the two keys between
        // get 0.2 and 0.4.
        for (size_t between = last + 1; between < i; ++between)
            keys[between].time = std::lerp(keys[last].time, keys[i].time, float(between - last) / float(i - last));
        last = i;
    }
}

enum class KeyBlending { Smooth, Steps };

ClipKeys ReadClipKeys(std::string_view list, KeyBlending blending) {
    ClipKeys keys;
    for (const std::string& text : Notation::Split(list, ',')) keys.push_back(ReadClipKey(text));
    if (keys.empty()) return keys;
    // A step lasts until the next one, so the last needs its share of the time too.
    if (blending == KeyBlending::Steps) keys.push_back({.time = 1});
    SpreadClipKeys(keys);
    // The extra key at 1 has done its work once the times are spread. It can't be out of order,
    // since no written time exceeds 1.
    if (blending == KeyBlending::Steps) keys.pop_back();
    return keys;
}

// Takes the keys by value, so one list can feed several channels. Each text is moved out of its
// key, which then carries only the number.
ClipKeys WithValues(ClipKeys keys, const auto& valueOf) {
    for (ClipKey& key : keys) key.value = valueOf(std::exchange(key.text, {}));
    return keys;
}

// One key that is not a number makes the whole list text. It is then read again rather than
// reused, because steps are spread over the time differently.
ClipKeys ReadFieldKeys(std::string_view list) {
    const ClipKeys keys = ReadClipKeys(list, KeyBlending::Smooth);
    const bool numbers = std::ranges::all_of(keys, [](const ClipKey& key) { return !!Notation::Evaluate(key.text); });
    return numbers ? WithValues(keys, ClipNumber) : ReadClipKeys(list, KeyBlending::Steps);
}

float ClipSwitch(std::string_view text) {
    if (text != "true" && text != "false") ClipMistake("'{}' is neither true nor false", text);
    return text == "true" ? 1 : 0;
}

Color ClipColor(std::string_view text) {
    Color color;
    if (!FromText(text, color)) ClipMistake("'{}' is not a colour such as #FF8800", text);
    return color;
}

std::vector<ClipChannel> OwnChannels(pugi::xml_node track) {
    std::vector<ClipChannel> channels;
    // An absent attribute gives an empty list, which adds no channel.
    const auto add = [&](ClipProperty property, ClipKeys keys, std::string field = {}) {
        if (!keys.empty()) channels.push_back({.property = property, .field = field, .keys = std::move(keys)});
    };
    const auto keysOf = [&](const char* name, KeyBlending blending) {
        return ReadClipKeys(track.attribute(name).value(), blending);
    };

    for (const auto& [name, properties] : kNumberAttributes)
        for (ClipProperty property : properties)
            add(property, WithValues(keysOf(name.c_str(), KeyBlending::Smooth), ClipNumber));

    // One colour list becomes three channels with the same times and eases, one for each
    // component.
    const ClipKeys colors = keysOf("color", KeyBlending::Smooth);
    add(ClipProperty::Red, WithValues(colors, [](const std::string& text) { return ClipColor(text).r; }));
    add(ClipProperty::Green, WithValues(colors, [](const std::string& text) { return ClipColor(text).g; }));
    add(ClipProperty::Blue, WithValues(colors, [](const std::string& text) { return ClipColor(text).b; }));
    add(ClipProperty::Active, WithValues(keysOf("active", KeyBlending::Steps), ClipSwitch));
    add(ClipProperty::Art, keysOf("art", KeyBlending::Steps));

    const std::string field = track.attribute("field").value();
    // The first test fails when just one of field and keys is given; the second demands a dot in
    // the field's name.
    if (!field.empty() != !!track.attribute("keys") || (!field.empty() && field.find('.') == std::string::npos))
        ClipMistake("a field is animated as field=\"Component.name\" keys=\"...\"");
    add(ClipProperty::Field, ReadFieldKeys(track.attribute("keys").value()), field);
    return channels;
}

// Scales how far a movement strays from rest. A key that hides its target stays as it is.
void Exaggerate(ClipChannel& channel, float amount) {
    // Depends on the order of ClipProperty: values up to Flash rest at 0, the following ones up to
    // ScaleY rest at 1, and later ones are left alone. With an amount of 2, a 3 in the first group
    // becomes 6 and a 1.2 in the second becomes 1.4.
    for (ClipKey& key : channel.keys) {
        if (channel.property <= ClipProperty::Flash)
            key.value *= amount;
        else if (channel.property <= ClipProperty::ScaleY && key.value != 0)
            key.value = std::lerp(1.f, key.value, amount);
    }
}

// The clip's length must be final by now, as it is both the meaning of "end" and the upper bound.
float ClipMoment(const Clip& clip, std::string_view text) {
    const float time = text == "end" ? clip.length : ClipNumber(text);
    if (time < 0 || time > clip.length)
        ClipMistake("{} s lies outside clip '{}' of {} s", text, clip.name, clip.length);
    return time;
}

void AddClipEvents(Clip& clip, std::string_view list) {
    for (const std::string& text : Notation::Split(list, ',')) {
        const std::vector<std::string> parts = Notation::Split(text, ':');
        if (parts.size() != 2) ClipMistake("event '{}' should read \"seconds: Name\" or \"end: Name\"", text);
        clip.events.push_back({.time = ClipMoment(clip, parts[0]), .name = parts[1]});
    }
    // Also sorts the events that AddTrack appended for emit, so this must run after all tracks.
    // Events at the same moment keep the order in which they were added.
    std::ranges::stable_sort(clip.events, {}, &ClipEvent::time);
}

} // namespace

void ClipBaker::AddMotions(pugi::xml_node motionsRoot) {
    for (pugi::xml_node element : motionsRoot.children("Motion")) {
        // Read runs before the motion is stored, so a motion can be like those defined earlier,
        // but not like a later one.
        const Clip motion = Read(element);
        if (!motions.emplace(motion.name, motion).second) ClipMistake("motion '{}' is defined twice", motion.name);
    }
}

std::string ClipBaker::Bake(pugi::xml_node clip) const { return Json::Write(Read(clip)) + '\n'; }

// The pointers lead into the map, whose entries stay in place when others are added. Without a
// like attribute the result is empty.
std::vector<const Clip*> ClipBaker::MotionsOf(pugi::xml_node element) const {
    std::vector<const Clip*> liked;
    for (const std::string& name : Notation::Split(element.attribute("like").value(), ' ')) {
        const auto found = motions.find(name);
        if (found == motions.end()) {
            const auto names = std::views::keys(motions);
            ClipMistake("no motion '{}'{}", name, Notation::Suggestion(name, {names.begin(), names.end()}));
        }
        liked.push_back(&found->second);
    }
    return liked;
}

// Gives the time at which the track ends, not its duration: a motion of 0.4 s repeated twice from
// 0.5 ends at 1.3. An explicit to wins over this.
float ClipBaker::NaturalLength(pugi::xml_node element) const {
    float length = 0;
    for (const Clip* motion : MotionsOf(element))
        length = std::max(length, motion->length * ClipNumberOr(element, "repeat", 1));
    return ClipNumberOr(element, "to", ClipNumberOr(element, "from", 0) + length);
}

Clip ClipBaker::Read(pugi::xml_node element) const {
    Clip clip{.name = element.attribute("name").value(),
              .trigger = element.attribute("trigger").value(),
              .next = element.attribute("next").value()};
    if (clip.name.empty()) ClipMistake("<{}> needs a name", element.name());

    // The element itself is the first track, so a simple clip can carry its animation without any
    // <Track>.
    std::vector<pugi::xml_node> tracks = {element};
    for (pugi::xml_node child : element.children()) {
        if (child.type() != pugi::node_element) continue;
        if (child.name() != std::string_view("Track")) ClipMistake("a clip holds only <Track>, not <{}>", child.name());
        tracks.push_back(child);
    }

    bool hasMotion = false, allLoop = true;
    for (pugi::xml_node track : tracks) {
        clip.length = std::max(clip.length, NaturalLength(track));
        for (const Clip* motion : MotionsOf(track)) {
            hasMotion = true;
            allLoop &= motion->loop;
        }
    }
    // A written length replaces the one derived from the tracks, even when it is shorter.
    clip.length = ClipNumberOr(element, "length", clip.length);
    // Unless loop is written, a clip loops only if it uses at least one motion, all of them loop,
    // and no next clip is named.
    clip.loop = element.attribute("loop").as_bool(hasMotion && allLoop && clip.next.empty());

    for (pugi::xml_node track : tracks) AddTrack(clip, track, element.attribute("target").value());
    AddClipEvents(clip, element.attribute("events").value());
    return clip;
}

void ClipBaker::AddTrack(Clip& clip, pugi::xml_node track, const std::string& clipTarget) const {
    CheckClipAttributes(track);
    std::vector<ClipChannel> channels = OwnChannels(track);
    // These are copies, so the changes below leave the stored motion as it was. The track's
    // target, span, repeat and stagger replace the motion's own.
    for (const Clip* motion : MotionsOf(track))
        channels.insert(channels.end(), motion->channels.begin(), motion->channels.end());

    // A stock motion that is given only its start keeps its own pace; everything else fills the clip.
    const bool ownPace = track.attribute("like") && track.attribute("from");
    const float from = ClipNumberOr(track, "from", 0);
    // In a clip of 1 s, a motion of 0.3 s with only from="0.2" ends at 0.5; without from it is
    // stretched to 1. The motion's own end is capped at the clip's length.
    const float to = ClipNumberOr(track, "to", ownPace ? std::min(NaturalLength(track), clip.length) : clip.length);
    const std::string target = track.attribute("target").as_string(clipTarget.c_str());
    for (ClipChannel& channel : channels) {
        channel.target = target;
        channel.from = from;
        channel.to = to;
        channel.repeat = ClipNumberOr(track, "repeat", 1);
        channel.stagger = ClipNumberOr(track, "stagger", 0);
        Exaggerate(channel, ClipNumberOr(track, "amount", 1));
        clip.channels.push_back(std::move(channel));
    }
    // Such an event bears the target's name and is marked by emits. It is put in order of time
    // later, by AddClipEvents.
    for (const std::string& moment : Notation::Split(track.attribute("emit").value(), ','))
        clip.events.push_back({.time = ClipMoment(clip, moment), .name = target, .emits = true});
}
