#include "engine/text/ShapedText.h"

#include "engine/text/ArabicShaping.h"
#include "engine/text/Font.h"
#include "engine/text/ThaiWords.h"
#include "engine/text/Typeface.h"

#include <hb.h>
#include <linebreak.h>
#include <unicode/brkiter.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <memory>
#include <span>

// Small kana and the long vowel mark never start a line of Japanese, though the general rules let them.
bool ShapedText::MayStartALine(char32_t code) {
    static constexpr std::u32string_view kSmall = U"ぁぃぅぇぉっゃゅょゎゕゖァィゥェォッャュョヮヵヶーｧｨｩｪｫｬｭｮｯｰ";
    return kSmall.find(code) == kSmall.npos && !(code >= 0x31F0 && code <= 0x31FF);
}

namespace {

constexpr char32_t kEllipsisCharacter = 0x2026;
constexpr char32_t kZeroWidthSpace = 0x200B;
constexpr char32_t kIdeographicSpace = 0x3000;

bool IsHangul(char32_t code) { return code >= 0xAC00 && code <= 0xD7A3; }

bool IsThai(char32_t code) { return code >= 0x0E01 && code <= 0x0E5B; }

// Japanese writes a loanword in katakana, with no space around it: a run of katakana is one word.
bool IsKatakana(char32_t code) {
    return (code >= 0x30A1 && code <= 0x30FA) || code == 0x30FC || (code >= 0x31F0 && code <= 0x31FF) ||
           (code >= 0xFF66 && code <= 0xFF9D);
}

// Thai has no spaces between its words. These are the places where a syllable surely ends: before a
// vowel that is written ahead of its consonant, and after a closing vowel or a repeat sign.
bool EndsThaiSyllable(char32_t before, char32_t after) {
    const auto leads = [](char32_t code) { return code >= 0x0E40 && code <= 0x0E44; };
    const bool closes = before == 0x0E30 || before == 0x0E33 || before == 0x0E46;
    const bool consonant = after <= 0x0E2E;
    return IsThai(before) && IsThai(after) && !leads(before) && (leads(after) || (closes && consonant));
}

// Chinese, Japanese and Thai put no spaces between their words: a line of them may end only where a word does.
bool IsWrittenWithoutSpaces(char32_t code) {
    return IsThai(code) || (code >= 0x3040 && code <= 0x30FF) || (code >= 0x31F0 && code <= 0x31FF) ||
           (code >= 0x3400 && code <= 0x4DBF) || (code >= 0x4E00 && code <= 0x9FFF) ||
           (code >= 0xF900 && code <= 0xFAFF) || (code >= 0xFF66 && code <= 0xFF9D) ||
           (code >= 0x20000 && code <= 0x3134F) || code == 0x3005;
}

// Where the words of a text end, by the dictionaries of its languages: wordEnds[i] is true when a word ends after
// the character i. Empty when the text holds no character written without spaces.
void FindWordEnds(const std::vector<uint32_t>& codes, std::vector<bool>& wordEnds) {
    wordEnds.clear();
    if (std::ranges::none_of(codes, IsWrittenWithoutSpaces)) return;
    struct Words {
        std::unique_ptr<icu::BreakIterator> iterator;
        Words() {
            UErrorCode status = U_ZERO_ERROR;
            iterator.reset(icu::BreakIterator::createWordInstance(icu::Locale::getRoot(), status));
            if (U_FAILURE(status)) iterator.reset();
        }
    };
    // An iterator keeps state while it works, so each thread has its own.
    thread_local const Words words;
    if (!words.iterator) return;
    icu::UnicodeString text;
    // The character that each unit of `text` belongs to.
    thread_local std::vector<size_t> owner;
    owner.clear();
    for (size_t i = 0; i < codes.size(); ++i) {
        text.append(UChar32(codes[i]));
        owner.resize(size_t(text.length()), i);
    }
    words.iterator->setText(text);
    wordEnds.assign(codes.size(), false);
    for (int32_t at = words.iterator->first(); at != icu::BreakIterator::DONE; at = words.iterator->next())
        if (at > 0) wordEnds[owner[size_t(at) - 1]] = true;
}

// Within a run of Thai, a line may end where the dictionary sees a word end, or else (with no dictionary) where a
// syllable surely ends. A word of the game's own vocabulary is never split, and a line may end between two of them
// unless the dictionary reads the two as one word.
void BreakThaiAtWords(const std::vector<uint32_t>& codes, const std::vector<bool>& wordEnds,
                      std::vector<LineBreak>& breaks) {
    for (size_t start = 0; start < codes.size();) {
        if (!IsThai(codes[start])) {
            ++start;
            continue;
        }
        size_t end = start;
        while (end < codes.size() && IsThai(codes[end])) ++end;
        if (!wordEnds.empty())
            for (size_t i = start; i + 1 < end; ++i) breaks[i] = wordEnds[i] ? LineBreak::Allowed : LineBreak::Never;
        const std::u32string run(codes.begin() + std::ptrdiff_t(start), codes.begin() + std::ptrdiff_t(end));
        const std::vector<ThaiWord> words = SplitThaiWords(run);
        for (size_t w = 0; w < words.size(); ++w) {
            const ThaiWord& word = words[w];
            if (!word.known) continue;
            for (size_t i = 1; i < word.length; ++i) breaks[start + word.begin + i - 1] = LineBreak::Never;
            const size_t last = start + word.begin + word.length - 1;
            if (w + 1 < words.size() && words[w + 1].known && (wordEnds.empty() || wordEnds[last]))
                breaks[last] = LineBreak::Allowed;
        }
        start = end;
    }
}

bool IsDigit(char32_t code) { return code >= '0' && code <= '9'; }

// The space that groups a number in threes ("5 000", "1 250 000") is part of the number.
bool GroupsANumber(const std::vector<uint32_t>& codes, size_t space) {
    if (codes[space] != ' ' || space == 0 || space + 3 >= codes.size() || !IsDigit(codes[space - 1])) return false;
    for (size_t i = space + 1; i <= space + 3; ++i)
        if (!IsDigit(codes[i])) return false;
    return space + 4 == codes.size() || !IsDigit(codes[space + 4]);
}

// The hyphen that joins a number to its ending ("6-й", "24-Stunden", "24-hour") is part of the word.
bool JoinsANumberToItsEnding(const std::vector<uint32_t>& codes, size_t hyphen) {
    if ((codes[hyphen] != '-' && codes[hyphen] != 0x2010) || hyphen == 0 || hyphen + 1 >= codes.size()) return false;
    return IsDigit(codes[hyphen - 1]) && u_isalpha(UChar32(codes[hyphen + 1]));
}

void FindLineBreaks(const std::vector<uint32_t>& codes, std::string& classes, std::vector<bool>& wordEnds,
                    std::vector<LineBreak>& breaks) {
    [[maybe_unused]] static const bool ready = (init_linebreak(), true);
    classes.assign(codes.size(), LINEBREAK_NOBREAK);
    set_linebreaks_utf32(codes.data(), codes.size(), nullptr, classes.data());

    breaks.assign(codes.size(), LineBreak::Never);
    for (size_t i = 0; i < codes.size(); ++i) {
        const char32_t next = i + 1 < codes.size() ? codes[i + 1] : 0;
        // Korean words are kept whole, and so are the katakana words of Japanese.
        const bool insideWord = (IsHangul(next) && codes[i] != ' ') || (IsKatakana(codes[i]) && IsKatakana(next));
        if (codes[i] == '\n')
            breaks[i] = LineBreak::Forced;
        else if ((classes[i] == LINEBREAK_ALLOWBREAK && !insideWord && ShapedText::MayStartALine(next) &&
                  !GroupsANumber(codes, i) && !JoinsANumberToItsEnding(codes, i)) ||
                 EndsThaiSyllable(codes[i], next))
            breaks[i] = LineBreak::Allowed;
    }
    FindWordEnds(codes, wordEnds);
    if (!wordEnds.empty())
        for (size_t i = 0; i + 1 < codes.size(); ++i)
            if (IsWrittenWithoutSpaces(codes[i]) && IsWrittenWithoutSpaces(codes[i + 1]) && !wordEnds[i])
                breaks[i] = LineBreak::Never;
    BreakThaiAtWords(codes, wordEnds, breaks);
}

bool IsControl(char32_t code) { return code < ' ' || code == 0x7F; }

// Marks and invisible format characters belong to the character before them.
bool Attaches(char32_t code) {
    const auto category = hb_unicode_general_category(hb_unicode_funcs_get_default(), code);
    return category == HB_UNICODE_GENERAL_CATEGORY_NON_SPACING_MARK || category == HB_UNICODE_GENERAL_CATEGORY_FORMAT;
}

// What shaping needs on the way, kept from one text to the next.
struct ShapingScratch {
    std::vector<uint32_t> codes;
    std::vector<const Font::Link*> links;
    std::vector<LineBreak> breaks;
    std::vector<bool> wordEnds;
    std::string classes;
    std::unique_ptr<hb_buffer_t, void (*)(hb_buffer_t*)> buffer{hb_buffer_create(), hb_buffer_destroy};
};

class TextShaper {
public:
    TextShaper(ShapedText& shaped, const Font& font, std::span<const RichText::Character> characters,
               ShapingScratch& scratch)
        : shaped(shaped), font(font), characters(characters), codes(scratch.codes), links(scratch.links),
          breaks(scratch.breaks), buffer(scratch.buffer) {
        codes.clear();
        links.clear();
        for (const RichText::Character& character : characters) {
            codes.push_back(character.code == '\t' ? U' ' : character.code);
            links.push_back(ChooseLink(character));
        }
        FindLineBreaks(codes, scratch.classes, scratch.wordEnds, breaks);
    }

    void AppendTo(std::vector<TextCluster>& clusters) {
        for (size_t first = 0, end = 0; first < codes.size(); first = end) {
            end = first + 1;
            if (!links[first]) {
                clusters.push_back(StartCluster(first, end));
                continue;
            }
            while (end < codes.size() && SharesRun(first, end)) ++end;
            ShapeRun(first, end, clusters);
        }
    }

private:
    // Null for what is not drawn with a glyph.
    const Font::Link* ChooseLink(const RichText::Character& character) {
        if (IsControl(codes.back()) || !shaped.markups[character.markup].sprite.empty()) return nullptr;
        if (Attaches(character.code) && !links.empty() && links.back()) return links.back();
        if (const Font::Link* link = font.LinkFor(codes.back())) return link;
        if (!Attaches(character.code)) shaped.missing += character.code;
        return &font.Links().at(0);
    }

    bool SharesRun(size_t first, size_t other) const {
        return links[other] == links[first] && characters[other].level == characters[first].level &&
               characters[other].markup == characters[first].markup;
    }

    TextCluster StartCluster(size_t first, size_t end) const {
        const TextMarkup& markup = shaped.markups[characters[first].markup];
        const char32_t code = codes[first];
        return {.character = characters[first],
                .firstGlyph = int(shaped.glyphs.size()),
                .advance = markup.sprite.empty() ? 0 : ShapedText::kSpriteSize * markup.scale,
                .scale = markup.scale,
                .breakAfter = breaks[end - 1],
                .isSpace = code == ' ' || code == kIdeographicSpace || code == kZeroWidthSpace || IsControl(code),
                .joins = ArabicShaping::IsArabic(code)};
    }

    void ShapeRun(size_t first, size_t end, std::vector<TextCluster>& clusters) {
        // Optional ligatures would close up under character spacing and hide carets.
        static constexpr hb_feature_t kNoLigatures{HB_TAG('l', 'i', 'g', 'a'), 0, HB_FEATURE_GLOBAL_START,
                                                   HB_FEATURE_GLOBAL_END};
        const Font::Link& link = *links[first];
        const bool rightToLeft = characters[first].level % 2 == 1;

        hb_buffer_clear_contents(buffer.get());
        hb_buffer_add_codepoints(buffer.get(), codes.data(), int(codes.size()), unsigned(first), int(end - first));
        hb_buffer_set_direction(buffer.get(), rightToLeft ? HB_DIRECTION_RTL : HB_DIRECTION_LTR);
        hb_buffer_set_language(buffer.get(), hb_language_from_string("und", -1));
        hb_buffer_guess_segment_properties(buffer.get());
        hb_shape(link.Face().Shaper(), buffer.get(), &kNoLigatures, 1);
        if (rightToLeft) hb_buffer_reverse_clusters(buffer.get());

        unsigned count = 0;
        const hb_glyph_info_t* glyphs = hb_buffer_get_glyph_infos(buffer.get(), &count);
        const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer.get(), nullptr);
        for (unsigned i = 0, next = 0; i < count; i = next) {
            while (next < count && glyphs[next].cluster == glyphs[i].cluster) ++next;
            TextCluster cluster = StartCluster(glyphs[i].cluster, next < count ? glyphs[next].cluster : end);
            for (unsigned k = i; k < next; ++k) AddGlyph(cluster, link, glyphs[k].codepoint, positions[k]);
            if (cluster.advance > 0) cluster.advance += link.tracking * cluster.scale;
            clusters.push_back(cluster);
        }
    }

    void AddGlyph(TextCluster& cluster, const Font::Link& link, GlyphId id, const hb_glyph_position_t& position) {
        const float scale = link.scale * cluster.scale;
        const float unit = scale / Typeface::kUnitsPerEm;
        if (!cluster.isSpace) {
            const Vec2 offset{cluster.advance + float(position.x_offset) * unit,
                              float(position.y_offset) * unit + link.raise * cluster.scale};
            shaped.glyphs.push_back({&link.Face(), id, offset, scale});
            ++cluster.glyphCount;
        }
        cluster.advance += float(position.x_advance) * unit;
    }

    ShapedText& shaped;
    const Font& font;
    std::span<const RichText::Character> characters;
    std::vector<uint32_t>& codes;
    std::vector<const Font::Link*>& links;
    std::vector<LineBreak>& breaks;
    const std::unique_ptr<hb_buffer_t, void (*)(hb_buffer_t*)>& buffer;
};

} // namespace

ShapedText ShapedText::Shape(std::string_view source, const Font& font, const RichText::Options& options) {
    ShapedText shaped;
    Shape(source, font, options, shaped);
    return shaped;
}

void ShapedText::Shape(std::string_view source, const Font& font, const RichText::Options& options,
                       ShapedText& shaped) {
    thread_local RichText text;
    thread_local ShapingScratch scratch;
    thread_local std::vector<TextCluster> ellipses;
    RichText::Parse(source, options, text);
    shaped.clusters.clear();
    shaped.glyphs.clear();
    shaped.missing.clear();
    shaped.ellipsis = {};
    shaped.markups.swap(text.markups);
    shaped.lineHeight = font.LineHeight();
    shaped.sourceLength = int(source.size());
    if (text.characters.empty()) return;

    TextShaper(shaped, font, text.characters, scratch).AppendTo(shaped.clusters);

    const RichText::Character ellipsis[] = {{.code = kEllipsisCharacter}};
    ellipses.clear();
    TextShaper(shaped, font, ellipsis, scratch).AppendTo(ellipses);
    shaped.ellipsis = ellipses.at(0);
}
