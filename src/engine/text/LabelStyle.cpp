/*
 * Reads the text form of a label style and registers the loader for styles kept as assets. Parse()
 * takes the words from left to right: name=value sets one member, and a bare word loads a whole
 * named style, whose own text went through Parse() as well. The helpers report bad input by
 * throwing std::invalid_argument, which FromText() turns into false.
 */
#include "engine/text/LabelStyle.h"

#include "engine/assets/Assets.h"
#include "engine/core/Strings.h"

#include <stdexcept>

namespace {

void SetStyleValue(LabelStyle& style, std::string_view key, std::string_view value) {
    static constexpr std::pair<std::string_view, Color LabelStyle::*> kColors[] = {{"top", &LabelStyle::top},
                                                                                   {"bottom", &LabelStyle::bottom},
                                                                                   {"outline", &LabelStyle::outline},
                                                                                   {"shadow", &LabelStyle::shadow}};
    static constexpr std::pair<std::string_view, float LabelStyle::*> kLengths[] = {{"width", &LabelStyle::width},
                                                                                    {"lip", &LabelStyle::lip},
                                                                                    {"drop", &LabelStyle::drop},
                                                                                    {"blur", &LabelStyle::blur}};

    // A known key with an unreadable value doesn't return here, so it ends at the same throw as an
    // unknown key.
    for (const auto& [name, member] : kColors)
        if (key == name && FromText(value, style.*member)) return;
    for (const auto& [name, member] : kLengths) {
        if (const auto length = key == name ? Strings::ParseFloat(value) : std::nullopt) {
            style.*member = *length;
            return;
        }
    }
    throw std::invalid_argument("A label style can't have " + std::string(key) + "=" + std::string(value));
}

LabelStyle NamedLabelStyle(std::string_view name) {
    const auto style = Assets::TryLoad(std::string(LabelStyle::kFolder).append(name)).asset.As<LabelStyle>();
    if (!style) throw std::invalid_argument("There is no label style " + std::string(name));
    // Returns a copy, so the words that follow the name don't alter the loaded asset.
    return *style;
}

std::shared_ptr<LabelStyle> DecodeLabelStyle(AssetData& data) {
    return std::make_shared<LabelStyle>(LabelStyle::Parse(data.bytes));
}

} // namespace

ASSET_LOADER("label_style", DecodeLabelStyle);

LabelStyle LabelStyle::Parse(std::string_view text) {
    LabelStyle style;
    for (const std::string& word : Strings::Words(text)) {
        // A name replaces everything read so far: "Shadow width=0.1" overrides the width of
        // Shadow, while "width=0.1 Shadow" loses the 0.1.
        if (const size_t equals = word.find('='); equals != word.npos)
            SetStyleValue(style, word.substr(0, equals), word.substr(equals + 1));
        else
            style = NamedLabelStyle(word);
    }
    // Set last, because a named style brings its own source along.
    style.source = text;
    return style;
}

bool FromText(std::string_view text, LabelStyle& value) {
    try {
        // When Parse() throws, nothing has been assigned yet and `value` keeps its old content.
        value = LabelStyle::Parse(text);
        return true;
    } catch (const std::invalid_argument&) {
        return false;
    }
}
