/*
 * Works out what a channel shows at a given second, and keeps and stores sets of clips. A time
 * becomes a progress from 0 to 1, which is then looked up among the channel's keys, so these must
 * be sorted by time. A set is a shared list that is replaced and not edited, which makes copying
 * it cheap.
 */
#include "engine/animation/Clip.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/ClipId.h"
#include "engine/core/Json.h"
#include "engine/core/Strings.h"

FIELDS(ClipKey, FIELD(time), FIELD(value), FIELD(ease), FIELD(text));
FIELDS(ClipChannel, FIELD(property), FIELD(target), FIELD(field), FIELD(from), FIELD(to), FIELD(repeat), FIELD(stagger),
       FIELD(keys));
FIELDS(ClipEvent, FIELD(time), FIELD(name), FIELD(emits));
FIELDS(Clip, FIELD(name), FIELD(length), FIELD(loop), FIELD(trigger), FIELD(next), FIELD(channels), FIELD(events));

float ClipChannel::Progress(float seconds) const {
    // Testing the end first keeps a channel with `from` equal to `to` from dividing by zero, and
    // holds the last key instead of wrapping to 0. From 1 to 3 with a repeat of 2, second 2.5
    // gives 1.5 turns, so 0.5.
    if (seconds >= to) return 1;
    if (seconds <= from) return 0;
    const float turns = (seconds - from) / (to - from) * repeat;
    return turns - std::floor(turns);
}

float ClipChannel::ValueAt(float seconds) const {
    const float progress = Progress(seconds);
    const auto next = std::ranges::upper_bound(keys, progress, {}, &ClipKey::time);
    if (next == keys.begin()) return keys.front().value;
    if (next == keys.end()) return keys.back().value;
    const ClipKey& last = *(next - 1);
    // The key found lies strictly beyond the progress, so the divisor is above zero even where two
    // keys share a time.
    return std::lerp(last.value, next->value, Eased(next->ease, (progress - last.time) / (next->time - last.time)));
}

int ClipChannel::KeyAt(float seconds) const {
    if (seconds < from) return -1;
    return static_cast<int>(std::ranges::upper_bound(keys, Progress(seconds), {}, &ClipKey::time) - keys.begin()) - 1;
}

const std::vector<ClipSet::Entry>& ClipSet::All() const {
    static const std::vector<Entry> kNone;
    return clips ? *clips : kNone;
}

ClipSet::Entry ClipSet::Find(std::string_view name) const {
    const auto found = std::ranges::find(All(), name, &Clip::name);
    return found == All().end() ? nullptr : *found;
}

ClipSet::Entry ClipSet::Find(int clipId) const {
    const auto found = std::ranges::find(All(), clipId, [](const Entry& clip) { return ClipId(clip->name); });
    return found == All().end() ? nullptr : *found;
}

void ClipSet::Add(Clip clip) {
    // Other copies of the set keep the old list; the clips themselves are shared, not copied. A
    // replaced clip moves to the end.
    std::vector<Entry> changed = All();
    std::erase_if(changed, [&](const Entry& old) { return old->name == clip.name; });
    changed.push_back(std::make_shared<const Clip>(std::move(clip)));
    clips = std::make_shared<const std::vector<Entry>>(std::move(changed));
}

bool FromText(std::string_view text, ClipSet& clips) {
    ClipSet read;
    for (const std::string& line : Strings::Words(text, "\n")) {
        std::optional<Clip> clip = Json::Read<Clip>(line);
        // ValueAt takes the first and last key unasked, so a channel without keys is refused here.
        // On failure `clips` stays as it was.
        if (!clip || std::ranges::any_of(clip->channels, [](const ClipChannel& c) { return c.keys.empty(); }))
            return false;
        read.Add(std::move(*clip));
    }
    clips = read;
    return true;
}

std::string ToText(const ClipSet& clips) {
    std::string text;
    for (const ClipSet::Entry& clip : clips.All()) text += Json::Write(*clip) + '\n';
    return text;
}
