/*
 * Turns a source text into characters in reading order, each with its embedding level and an index
 * into a list of markups. Tokenize() cuts the bytes into characters and whole tags,
 * OrderParagraphs() restores the reading order or resolves the levels, and Parse() then folds the
 * tags into markups. Tags stay in the row as tokens until the order is settled, so they move
 * together with the letters around them. DrawnFromTheLeft() goes on from there to the order seen
 * on screen.
 */
#include "engine/text/RichText.h"

#include "engine/core/Strings.h"
#include "engine/text/ArabicShaping.h"

#include <fribidi.h>

#include <algorithm>
#include <charconv>
#include <span>

namespace {

enum class TagKind { None, Color, Size, Bold, Italic, Break, Sprite };

struct TextTag {
    TagKind kind = TagKind::None;
    bool closes = false;
    std::string value;
};

// A character or a whole tag.
struct TextToken {
    RichText::Character character;
    TextTag tag;
};

// In bytes, both brackets included. An opening bracket with no closing one within this reach is
// plain text, which also keeps the search short in a text full of them.
constexpr size_t kLongestTag = 96;
constexpr float kSmallestTagScale = 0.1f;
constexpr float kLargestTagScale = 8;

// Splits the inside of a tag at its first equals sign: size=40 gives Size with "40", and /b gives
// Bold with `closes` set. Names must match exactly; for others the kind stays None, and the caller
// shows the tag as text.
TextTag ReadTag(std::string_view body) {
    static constexpr std::pair<std::string_view, TagKind> kNames[] = {
        {"color", TagKind::Color},       {"size", TagKind::Size}, {"b", TagKind::Bold},
        {"i", TagKind::Italic},          {"br", TagKind::Break},  {"sprite", TagKind::Sprite},
        {"sprite name", TagKind::Sprite}};

    TextTag tag;
    tag.closes = body.starts_with('/');
    body.remove_prefix(tag.closes);
    const size_t equals = body.find('=');
    for (const auto& [name, kind] : kNames)
        if (body.substr(0, equals) == name) tag.kind = kind;
    if (equals != body.npos) tag.value = body.substr(equals + 1);
    std::erase(tag.value, '"');
    return tag;
}

void Tokenize(std::string_view source, bool tags, std::vector<TextToken>& tokens) {
    tokens.clear();
    for (size_t at = 0; at < source.size();) {
        TextToken& token = tokens.emplace_back();
        token.character.offset = int(at);
        const size_t length = tags && source[at] == '<' ? source.substr(at, kLongestTag).find('>') : source.npos;
        if (length != source.npos) {
            const std::string_view body = source.substr(at + 1, length - 1);
            token.tag = ReadTag(body);
            // A tag in a text listed backwards may be backwards too: 04=ezis, read from its end,
            // is size=40. The temporary string may go at once, since the tag keeps a copy of its
            // value.
            if (token.tag.kind == TagKind::None) token.tag = ReadTag(std::string(body.rbegin(), body.rend()));
        }
        if (token.tag.kind == TagKind::None) {
            // TakeCodePoint() cuts what it read off `rest`, so what remains tells where the next
            // character starts.
            std::string_view rest = source.substr(at);
            token.character.code = Strings::TakeCodePoint(rest);
            at = source.size() - rest.size();
        } else {
            // A break becomes a real newline, so that OrderParagraphs() splits there. Other tags
            // get the sprite character, which is neutral in direction and doesn't disturb the
            // letters around it.
            token.character.code = token.tag.kind == TagKind::Break ? U'\n' : RichText::kSprite;
            at += length + 1;
        }
    }
}

FriBidiCharType DirectionOf(const TextToken& token) { return fribidi_get_bidi_type(token.character.code); }

// The marks that only steer the order of what is around them (an isolated name): nothing to draw once it is ordered.
bool SteersDirection(char32_t code) {
    return (code >= 0x2066 && code <= 0x2069) || (code >= 0x202A && code <= 0x202E) || code == 0x200E ||
           code == 0x200F || code == 0x061C;
}

bool IsRightToLeftToken(const TextToken& token) {
    return FRIBIDI_IS_RTL(DirectionOf(token)) && FRIBIDI_IS_STRONG(DirectionOf(token));
}

bool IsLeftToRightToken(const TextToken& token) { return DirectionOf(token) == FRIBIDI_TYPE_LTR; }

bool IsDigitToken(const TextToken& token) { return FRIBIDI_IS_NUMBER(DirectionOf(token)); }

// The end of the backwards-spelt phrase or number that starts at `first`.
size_t EndOfBackwardsRun(std::span<const TextToken> paragraph, size_t first) {
    // `end` moves only when a Latin letter or the next digit of a number is met. Spaces and
    // punctuation between words are therefore taken in, and those after the last word are left
    // out.
    size_t end = first + 1;
    for (size_t i = end; i < paragraph.size() && !IsRightToLeftToken(paragraph[i]); ++i) {
        // Digits belong together when they touch or when a single separator stands between them:
        // "05.3" is one run and becomes "3.50", but "21 43" stays two numbers.
        const bool continuesNumber = IsDigitToken(paragraph[i]) && IsDigitToken(paragraph[end - 1]) &&
                                     (i == end || (i == end + 1 && FRIBIDI_IS_ES_OR_CS(DirectionOf(paragraph[end]))));
        if (continuesNumber || IsLeftToRightToken(paragraph[i])) end = i + 1;
    }
    return end;
}

// Turns a paragraph that is listed as seen from the right back into reading order. On one line it
// looks exactly as listed; but now a Latin phrase that wraps is read from the top line down.
void RestoreReadingOrder(std::span<TextToken> paragraph) {
    // With no right-to-left letter the whole paragraph is simply spelt backwards: "olleH" becomes
    // "Hello" and keeps level 0.
    if (std::ranges::none_of(paragraph, IsRightToLeftToken)) {
        std::ranges::reverse(paragraph);
        return;
    }
    for (size_t i = 0; i < paragraph.size();) {
        RichText::Character& character = paragraph[i].character;
        if (!IsLeftToRightToken(paragraph[i]) && !IsDigitToken(paragraph[i])) {
            // Brackets come mirrored already, and shaping will mirror them.
            FriBidiChar mirrored = character.code;
            fribidi_get_mirror_char(character.code, &mirrored);
            character.code = mirrored;
            character.level = 1;
            ++i;
            continue;
        }
        const std::span run = paragraph.subspan(i, EndOfBackwardsRun(paragraph, i) - i);
        std::ranges::reverse(run);
        // Level 2 inside a paragraph of level 1 is turned round twice when drawn, so the phrase
        // still reads from left to right.
        for (TextToken& token : run) token.character.level = 2;
        i += run.size();
    }
    for (TextToken& token : paragraph) token.character.paragraphLevel = 1;
}

void ResolveLevels(std::span<TextToken> paragraph) {
    // The levels are 0 from the start, so a text without right-to-left letters needs no further
    // work.
    if (std::ranges::none_of(paragraph, IsRightToLeftToken)) return;

    thread_local std::vector<FriBidiCharType> types;
    thread_local std::vector<FriBidiLevel> levels;
    types.clear();
    for (const TextToken& token : paragraph) types.push_back(DirectionOf(token));
    levels.assign(types.size(), 0);
    // Leaves the choice to the paragraph's first strong letter; the call writes the direction it
    // found back here.
    FriBidiParType direction = FRIBIDI_PAR_ON;
    if (!fribidi_get_par_embedding_levels_ex(types.data(), nullptr, FriBidiStrIndex(types.size()), &direction,
                                             levels.data()))
        throw std::bad_alloc();
    for (size_t i = 0; i < paragraph.size(); ++i) {
        paragraph[i].character.level = levels[i];
        paragraph[i].character.paragraphLevel = FRIBIDI_IS_RTL(direction) ? 1 : 0;
    }
}

bool IsListedFromTheRight(std::span<const TextToken> tokens, bool declared) {
    const auto joined = [](const TextToken& token) { return ArabicShaping::IsJoinedForm(token.character.code); };
    // Judged over the whole text and not by paragraph, so a purely Latin line in a reversed Arabic
    // text is turned round as well.
    return std::ranges::any_of(tokens, joined) || (declared && std::ranges::none_of(tokens, IsRightToLeftToken));
}

void OrderParagraphs(std::span<TextToken> tokens, bool rightToLeft) {
    const auto order = IsListedFromTheRight(tokens, rightToLeft) ? RestoreReadingOrder : ResolveLevels;
    size_t first = 0;
    // Runs one step past the last token, so that a last paragraph without a newline is ordered
    // too. Newlines stay outside the spans, which keeps the paragraphs in their places.
    for (size_t end = 0; end <= tokens.size(); ++end) {
        if (end < tokens.size() && tokens[end].character.code != '\n') continue;
        order(tokens.subspan(first, end - first));
        first = end + 1;
    }
}

std::optional<Color> ReadTagColor(std::string_view value) {
    static constexpr std::pair<std::string_view, std::string_view> kNames[] = {
        {"white", "#FFFFFF"}, {"black", "#000000"},  {"red", "#DE2F45"},    {"green", "#45B022"},
        {"blue", "#2474DB"},  {"yellow", "#FFDB57"}, {"orange", "#F79A1E"}, {"purple", "#6438C4"}};
    // A name is swapped for its hex form and read like any other value. An unreadable one gives no
    // colour.
    for (const auto& [name, hex] : kNames)
        if (value == name) value = hex;
    Color color;
    return FromText(value, color) ? std::optional(color) : std::nullopt;
}

float ReadTagScale(std::string_view value, float fontSize) {
    const bool relative = value.starts_with('+') || value.starts_with('-');
    // std::from_chars accepts a minus sign but not a plus, so only the plus is taken off.
    value.remove_prefix(value.starts_with('+'));
    int number = 0;
    if (std::from_chars(value.data(), value.data() + value.size(), number).ec != std::errc() || fontSize <= 0) return 1;
    // At a font size of 40, "20" gives 0.5, "150%" gives 1.5, "+8" gives 8 / 40 + 1 = 1.2 and "-8"
    // gives 0.8. The guard above keeps the division away from a size of zero.
    const float scale = value.ends_with('%') ? float(number) / 100 : float(number) / fontSize + (relative ? 1.f : 0.f);
    return std::clamp(scale, kSmallestTagScale, kLargestTagScale);
}

// Closing a tag undoes the latest open one of its kind, so tags may overlap.
void ApplyTag(std::vector<TextTag>& open, const TextTag& tag) {
    if (!tag.closes) return open.push_back(tag);
    const auto latest = std::ranges::find(open.rbegin(), open.rend(), tag.kind, &TextTag::kind);
    // The base of a reverse iterator lies one past its element, hence the step before it is taken.
    // A closing tag with no open partner changes nothing.
    if (latest != open.rend()) open.erase(std::next(latest).base());
}

TextMarkup MarkupOf(const std::vector<TextTag>& open, float fontSize) {
    TextMarkup markup;
    // Runs from the oldest open tag to the newest, so the innermost wins, and closing it brings
    // the outer value back. Sizes replace each other and don't multiply: 50% inside 200% is 0.5.
    for (const TextTag& tag : open) {
        if (tag.kind == TagKind::Color) markup.color = ReadTagColor(tag.value);
        if (tag.kind == TagKind::Size) markup.scale = ReadTagScale(tag.value, fontSize);
        markup.bold |= tag.kind == TagKind::Bold;
        markup.italic |= tag.kind == TagKind::Italic;
    }
    return markup;
}

} // namespace

std::string RichText::Isolate(std::string_view text) {
    // First strong isolate ... pop directional isolate.
    return "\u2068" + std::string(text) + "\u2069";
}

std::vector<RichText::Character> RichText::DrawnFromTheLeft(std::string_view line) {
    const RichText text = Parse(line, {.tags = false});
    // A character with the marks it carries, which go where it goes, as the shaping keeps them in its cluster.
    struct Carried {
        size_t first = 0;
        size_t end = 0;
        int level = 0;
    };
    std::vector<Carried> carried;
    for (size_t i = 0; i < text.characters.size(); ++i) {
        const FriBidiCharType type = fribidi_get_bidi_type(text.characters[i].code);
        // Turning a run round would otherwise put a mark before its letter. A mark that opens the
        // line has no letter to join and stands alone.
        if (!carried.empty() && (type == FRIBIDI_TYPE_NSM || type == FRIBIDI_TYPE_BN)) {
            carried.back().end = i + 1;
            continue;
        }
        carried.push_back({i, i + 1, text.characters[i].level});
    }
    // Each run as deep as a level or deeper turns round, from the deepest level up, as the layout places a line.
    int deepest = 0;
    for (const Carried& one : carried) deepest = std::max(deepest, one.level);
    // Letters A B at level 1 followed by digits 1 2 at level 2: the first pass gives A B 2 1, the
    // next turns the whole row into 1 2 B A, and the number reads correctly again.
    for (int level = deepest; level > 0; --level) {
        const auto inside = [level](const Carried& one) { return one.level >= level; };
        for (auto first = std::ranges::find_if(carried, inside); first != carried.end();) {
            const auto end = std::find_if_not(first, carried.end(), inside);
            std::reverse(first, end);
            first = std::find_if(end, carried.end(), inside);
        }
    }
    std::vector<Character> drawn;
    drawn.reserve(text.characters.size());
    for (const Carried& one : carried) {
        for (size_t i = one.first; i < one.end; ++i) {
            Character character = text.characters[i];
            // Only the leading character is mirrored; the marks it carries stay as they are.
            if (i == one.first && character.level % 2 == 1) {
                FriBidiChar mirrored = character.code;
                if (fribidi_get_mirror_char(character.code, &mirrored)) character.code = mirrored;
            }
            drawn.push_back(character);
        }
    }
    return drawn;
}

RichText RichText::Parse(std::string_view source, const Options& options) {
    RichText text;
    Parse(source, options, text);
    return text;
}

void RichText::Parse(std::string_view source, const Options& options, RichText& text) {
    // Kept from one text to the next, as are the lists of `text`.
    thread_local std::vector<TextToken> tokens;
    thread_local std::vector<TextTag> open;
    Tokenize(source, options.tags, tokens);
    OrderParagraphs(tokens, options.rightToLeft);

    text.characters.clear();
    text.markups.clear();
    // The plain markup at index 0 serves the characters before any tag, so each index is valid
    // from the start.
    text.markups.emplace_back();
    open.clear();
    int current = 0;
    for (auto& [character, tag] : tokens) {
        // Dropped only now, because the levels had to be resolved with these marks in place.
        if (tag.kind == TagKind::None && SteersDirection(character.code)) continue;
        character.markup = current;
        if (tag.kind == TagKind::Sprite) {
            character.markup = int(text.markups.size());
            // A sprite gets its own copy of the markup in force. `current` stays as it is, so the
            // text after the sprite doesn't take on its name.
            text.markups.push_back(text.markups[current]);
            text.markups.back().sprite = tag.value;
        } else if (tag.kind != TagKind::None && tag.kind != TagKind::Break) {
            ApplyTag(open, tag);
            current = int(text.markups.size());
            // Opening and closing tags alike add a new entry; earlier characters keep pointing at
            // the old ones.
            text.markups.push_back(MarkupOf(open, options.fontSize));
            continue;
        }
        text.characters.push_back(character);
    }
}
