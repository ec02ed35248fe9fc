// What the driver can tell about the screen.
#include "lab/Driver.h"

#include "engine/animation/Animator.h"
#include "engine/animation/Skeleton.h"
#include "engine/core/Lists.h"
#include "engine/core/Strings.h"
#include "engine/render/Camera.h"
#include "engine/render/Canvas.h"
#include "engine/render/DrawOrder.h"
#include "engine/render/Groups.h"
#include "engine/render/Image.h"
#include "engine/render/Masks.h"
#include "engine/text/Label.h"
#include "engine/tween/Timeline.h"
#include "engine/ui/Pointer.h"
#include "engine/ui/ScrollView.h"
#include "game/config/PlayerTables.h"
#include "game/config/language/LanguageMgr.h"
#include "game/core/UnitTexts.h"
#include "game/home/activity/ActivityButton.h"
#include "game/rewards/tips/ContentBaseTip.h"
#include "game/ui/services/ServiceSheets.h"
#include "game/ui/text/TextLabelEx.h"
#include "game/ui/text/Text_Time.h"
#include "game/ui/widgets/AspectScaleFitter.h"
#include "game/ui/windows/BaseAlert.h"
#include "game/ui/windows/TutorialTip.h"
#include "game/ui/windows/UIMgr.h"

#include <unicode/brkiter.h>
#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include <climits>
#include <cmath>
#include <functional>
#include <limits>
#include <regex>
#include <set>

namespace {

// A word of the game in Latin letters, in a language that writes in another script: what the language's table says,
// and what a countdown adds to it. Names and prices, which are set as they stand, may well be Latin.
bool ShowsLatinWord(const Label& label) {
    using enum Language;
    if (!IsAnyOf(LanguageMgr::GetLanguage(), RU, ZH, ZHT, JP, KO, AR, TH)) return false;
    const Ref<TextLabelEx> game = label.node->GetComponent<TextLabelEx>();
    const bool countdown = label.node->GetComponent<Text_Time>() || label.node->GetComponent<Text_TimeCountdown>();
    if (!countdown && !(game && game->IsTableText())) return false;
    // Words these languages write in Latin letters as they stand ("TV", "OK", "NEW"), and the game's names that every
    // language keeps: the game itself, the peak of the level pass, the starter teams, the sign-in's provider. A
    // right-to-left line may hold a name in the order it is drawn, so each is known backwards too.
    static const std::regex kTag("<[^>]*>"), kLatinWord("[A-Za-z]+");
    static const std::set<std::string, std::less<>> kAsTheyStand = {"TV",        "OK",        "NEW", "Google",
                                                                    "Larkbloom", "Quillpeak", "Mali"};
    const std::string text = std::regex_replace(label.Text(), kTag, "");
    for (auto word = std::sregex_iterator(text.begin(), text.end(), kLatinWord); word != std::sregex_iterator();
         ++word) {
        const std::string found = word->str();
        // A tier's number is a Roman numeral in every language (Sprout II).
        if (found.size() < 2 || found.find_first_not_of("IVX") == std::string::npos) continue;
        const std::string backwards(found.rbegin(), found.rend());
        if (kAsTheyStand.contains(found) || kAsTheyStand.contains(backwards)) continue;
        const auto starterTeam = [&](const StarterTeamVo& team) {
            return team.Name == found || team.Name == backwards;
        };
        if (std::ranges::any_of(StarterTeamCFG::Rows(), starterTeam)) continue;
        return true;
    }
    return false;
}

// In Arabic a text in Arabic letters reads from the right, whichever call set it, and a label that may mirror its
// alignment starts it on the right: one sentence of a window laid out from the left while the next starts on the
// right is the mistake.
bool ReadsFromTheWrongSide(const Label& label) {
    if (LanguageMgr::GetLanguage() != Language::AR || !ArabicShaping::HoldsArabic(label.Text())) return false;
    if (std::ranges::any_of(label.Layout().lines, [](const PlacedLine& line) { return !line.rightToLeft; }))
        return true;
    using enum TextAlignment;
    return label.node->GetComponent<TextLocalizeAlignment>() && IsAnyOf(label.Alignment(), TopLeft, Left, BottomLeft);
}

// A time, an age or a measure put together from its language's units that reads backwards in Arabic: "س 23 ي 1" read
// from the right, where the unit's pattern says "{0} ي {1} س". Each unit's pattern, as the table has it, is looked for
// in the label's characters in the order a reader meets them, and so is the pattern with its words the other way.
bool ReadsAUnitBackwards(const Label& label) {
    if (LanguageMgr::GetLanguage() != Language::AR || !ArabicShaping::HoldsArabic(label.Text())) return false;
    std::vector<const PlacedCharacter*> placed;
    for (const PlacedCharacter& character : label.Layout().characters) placed.push_back(&character);
    std::ranges::sort(placed, {}, &PlacedCharacter::index);
    icu::UnicodeString read;
    for (const PlacedCharacter* character : placed) read.append(UChar32(character->cluster.character.code));
    UErrorCode status = U_ZERO_ERROR;
    // The joined forms of the letters are the letters themselves.
    const icu::Normalizer2* plain = icu::Normalizer2::getNFKCInstance(status);
    if (U_FAILURE(status)) return false;
    std::string text;
    plain->normalize(read, status).toUTF8String(text);
    // Whole words: "بعد 3" holds no minutes ("{0} د") the other way round.
    const auto toRegex = [](const std::vector<std::string>& words) {
        std::string pattern = "(^| )";
        for (size_t w = 0; w < words.size(); ++w) {
            const std::string& word = words[w];
            if (w > 0) pattern += " +";
            if (word.size() >= 3 && word.front() == '{' && word.back() == '}') {
                pattern += "[0-9][0-9 .,]*";
                continue;
            }
            for (const char c : word) {
                if (std::string_view(".^$|()[]{}*+?\\").find(c) != std::string_view::npos) pattern += '\\';
                pattern += c;
            }
        }
        return std::regex(pattern + "( |[!.,:]|$)");
    };
    for (const UnitTexts::Unit& unit : UnitTexts::kAll) {
        std::vector<std::string> words = Strings::Split(UnitTexts::Pattern(unit), ' ');
        std::erase(words, "");
        if (words.size() < 2 || !ArabicShaping::HoldsArabic(UnitTexts::Pattern(unit))) continue;
        if (std::regex_search(text, toRegex(words))) continue;
        std::ranges::reverse(words);
        if (std::regex_search(text, toRegex(words))) return true;
    }
    return false;
}

// Japanese writes its loanwords in katakana, and a line that ends inside one breaks a word in two.
bool IsKatakana(char32_t code) {
    return (code >= 0x30A1 && code <= 0x30FA) || code == 0x30FC || (code >= 0x31F0 && code <= 0x31FF);
}

// Chinese, Japanese and Thai write their words without spaces between them.
bool IsWrittenWithoutSpaces(char32_t code) {
    return (code >= 0x0E01 && code <= 0x0E5B) || (code >= 0x3040 && code <= 0x30FF) ||
           (code >= 0x3400 && code <= 0x4DBF) || (code >= 0x4E00 && code <= 0x9FFF);
}

bool IsDigit(char32_t code) { return code >= '0' && code <= '9'; }

// What a reader meets of a label, character by character in reading order: its first code, the code points it is
// made of (a Thai letter with its marks) and its line.
struct ReadCharacter {
    char32_t code = 0;
    std::u32string whole;
    int line = 0;
};

std::vector<ReadCharacter> InReadingOrder(const Label& label) {
    const TextLayout& layout = label.Layout();
    std::vector<const PlacedCharacter*> placed;
    for (const PlacedCharacter& character : layout.characters) placed.push_back(&character);
    std::ranges::sort(placed, {}, &PlacedCharacter::index);
    std::vector<int> offsets;
    for (const PlacedCharacter* character : placed) offsets.push_back(character->cluster.character.offset);
    std::ranges::sort(offsets);
    static const std::regex kTag("<[^>]*>");
    std::vector<ReadCharacter> read;
    for (const PlacedCharacter* character : placed) {
        const int from = character->cluster.character.offset;
        const auto next = std::ranges::upper_bound(offsets, from);
        const int to = next == offsets.end() ? int(label.Text().size()) : *next;
        std::string source = label.Text().substr(size_t(from), size_t(to - from));
        if (label.IsRichText()) source = std::regex_replace(source, kTag, "");
        read.push_back({character->cluster.character.code, Strings::DecodeUtf8(source), character->line});
        if (read.back().whole.empty()) read.back().whole = {read.back().code};
    }
    return read;
}

// Where the language's dictionary ends a word: after the character i when ends[i] is true.
std::vector<bool> WordEnds(const std::vector<ReadCharacter>& read) {
    UErrorCode status = U_ZERO_ERROR;
    static const std::unique_ptr<icu::BreakIterator> words(
        icu::BreakIterator::createWordInstance(icu::Locale::getRoot(), status));
    std::vector<bool> ends(read.size(), true);
    if (!words) return ends;
    icu::UnicodeString text;
    std::vector<size_t> owner;
    for (size_t i = 0; i < read.size(); ++i) {
        for (const char32_t code : read[i].whole) text.append(UChar32(code));
        owner.resize(size_t(text.length()), i);
    }
    words->setText(text);
    ends.assign(read.size(), false);
    for (int32_t at = words->first(); at != icu::BreakIterator::DONE; at = words->next())
        if (at > 0) ends[owner[size_t(at) - 1]] = true;
    return ends;
}

// A line that ends inside a word of a language written without spaces (a katakana word of Japanese, "宝箱" of
// Chinese), inside a word written between spaces (a Korean word, a word too long for its line cut where it ran out),
// or between the groups of a number ("5" / "000 монет") in any language.
bool BreaksAWord(const Label& label) {
    if (label.LineCount() < 2) return false;
    const std::vector<ReadCharacter> read = InReadingOrder(label);
    const bool withoutSpaces =
        IsAnyOf(LanguageMgr::GetLanguage(), Language::JP, Language::ZH, Language::ZHT, Language::TH);
    const std::vector<bool> ends = withoutSpaces ? WordEnds(read) : std::vector<bool>(read.size(), true);
    for (size_t i = 0; i + 1 < read.size(); ++i) {
        const auto& [code, whole, line] = read[i];
        const char32_t next = read[i + 1].code;
        const int nextLine = read[i + 1].line;
        if (withoutSpaces && line != nextLine && IsWrittenWithoutSpaces(code) && IsWrittenWithoutSpaces(next) &&
            (!ends[i] || (IsKatakana(code) && IsKatakana(next))))
            return true;
        // Words written between spaces end only at a space or a mark such as a hyphen: two letters or digits on
        // either side of a line's end are one word cut in two.
        const auto spaced = [](char32_t c) { return u_isalnum(UChar32(c)) && !IsWrittenWithoutSpaces(c); };
        if (line != nextLine && spaced(code) && spaced(next)) return true;
        // A digit, the group's space, then three digits and no more, on the next line.
        if (IsDigit(code) && next == ' ') {
            size_t digits = 0;
            while (i + 2 + digits < read.size() && IsDigit(read[i + 2 + digits].code)) ++digits;
            if (digits == 3 && read[i + 2].line != line) return true;
        }
    }
    return false;
}

// A clock of hours, minutes and seconds that runs past a day: "43:59:43" reads as forty-three minutes, where the
// game's own forms put days and hours ("1d 19h") or names the hours ("43 h").
bool ShowsAClockPastADay(const Label& label) {
    static const std::regex kClock("([0-9]+):([0-5][0-9]):([0-5][0-9])");
    const std::string& text = label.Text();
    for (auto clock = std::sregex_iterator(text.begin(), text.end(), kClock); clock != std::sregex_iterator();
         ++clock) {
        if ((*clock)[1].length() > 2) return true;
        const int hours = std::stoi((*clock)[1].str());
        if (hours > 24 || (hours == 24 && ((*clock)[2].str() != "00" || (*clock)[3].str() != "00"))) return true;
    }
    return false;
}

// Less than an hour in hours ("0.5h", "0,5 Std."), where every other duration of the game reads "30m".
bool ShowsPartOfAnHourInHours(const Label& label) {
    const std::string hours = Strings::Replace(UnitTexts::Pattern(UnitTexts::kHours), "{0}", "\x01");
    std::string pattern;
    for (const char c : hours) {
        if (c == '\x01') {
            pattern += "(^|[^0-9])0[.,][0-9]+";
        } else {
            if (std::string_view(".^$|()[]{}*+?\\").find(c) != std::string_view::npos) pattern += '\\';
            pattern += c;
        }
    }
    return std::regex_search(label.Text(), std::regex(pattern));
}

constexpr size_t kShortestTextId = 7;
// A plain text fainter than this against its ground is hard to read at a glance, as large print is counted: the kit's
// ink stands at about ten to one on its paper and under three to one on black.
constexpr float kLeastContrast = 3;

bool MatchesPath(Ref<Node> node, std::span<const std::string> steps) {
    const auto isNamed = [&](const std::string& step) {
        return node->Name() == step || node->Name() == step + "(Clone)";
    };
    if (!isNamed(steps.back())) return false;
    size_t left = steps.size() - 1;
    for (node = node->Parent(); node && left > 0; node = node->Parent()) left -= isNamed(steps[left - 1]);
    return left == 0;
}

// "Window/name": enough for Find, and short enough to read.
std::string ShortPath(Ref<Node> node) {
    const Ref<BaseAlert> window = node->GetComponentInParent<BaseAlert>();
    const Ref<Node> owner = window ? window->node : node->Parent();
    return owner && owner != node ? owner->Name() + "/" + node->Name() : node->Name();
}

Rect ScreenRectOf(Ref<Node> node) {
    const ScreenView view = ScreenView::Of(*node);
    const Rect world = node->WorldRect();
    return Rect::FromCorners(view.ToScreen(Vec3(world.Min(), 0)), view.ToScreen(Vec3(world.Max(), 0)));
}

Rect WholeScreen() { return Rect::FromCorners({0, 0}, Display::Size()); }

// Where a label's lines are drawn, whatever its own rectangle.
Rect ScreenRectOfLines(const Label& label) {
    const ScreenView view = ScreenView::Of(*label.node);
    Vec2 min(std::numeric_limits<float>::max()), max(std::numeric_limits<float>::lowest());
    for (const PlacedLine& line : label.Layout().lines) {
        for (const Vec2 corner : {Vec2(line.left, line.bottom), Vec2(line.right, line.top)}) {
            const Vec2 seen = view.ToScreen(label.node->TransformPoint(Vec3(corner, 0)));
            min = glm::min(min, seen);
            max = glm::max(max, seen);
        }
    }
    return Rect::FromCorners(min, max);
}

bool IsFadedOut(Ref<Node> node) {
    for (; node; node = node->Parent()) {
        const Ref<CanvasGroup> group = node->GetComponent<CanvasGroup>();
        if ((group && group->Alpha() <= 0) || node->LocalScale().x == 0) return true;
    }
    return false;
}

// Neither it nor a group above it is part faded: a text that fades in or out may pass over another.
// What of a label's lines its masks let show: a row half scrolled out of a list covers nothing below the list.
// The rectangle masks above a node that clip it, nearest first: an Unmasked node lets its tree out of those above it.
std::vector<Ref<Node>> MasksAbove(Ref<Node> node) {
    std::vector<Ref<Node>> masks;
    for (Ref<Node> above = node; above; above = above->Parent()) {
        const Ref<RectMask> mask = above == node ? nullptr : above->GetComponent<RectMask>();
        if (mask && mask->Enabled()) masks.push_back(above);
        if (above->GetComponent<Unmasked>()) break;
    }
    return masks;
}

Rect ShownRectOfLines(const Label& label) {
    Rect shown = ScreenRectOfLines(label);
    for (const Ref<Node>& node : MasksAbove(label.node)) {
        const Rect window = ScreenRectOf(node);
        const Vec2 low = glm::max(shown.Min(), window.Min()), high = glm::min(shown.Max(), window.Max());
        shown = Rect::FromCorners(low, glm::max(low, high));
    }
    return shown;
}

// A copy of a text shown again over it through a window: the same words on the same lines, clipped by a mask that the
// text itself is not under, as a selector's marker carries the row's labels in its own colours and shows the one it
// stands on. Returns that window.
Ref<Node> WindowShowingAgain(const Label& copy, const Label& text) {
    if (copy.Text() != text.Text()) return nullptr;
    const Rect a = ScreenRectOfLines(copy), b = ScreenRectOfLines(text);
    if (glm::any(glm::greaterThan(glm::abs(a.Min() - b.Min()), Vec2(2))) ||
        glm::any(glm::greaterThan(glm::abs(a.Max() - b.Max()), Vec2(2))))
        return nullptr;
    for (const Ref<Node>& mask : MasksAbove(copy.node))
        if (!text.node->IsChildOf(mask)) return mask;
    return nullptr;
}

bool IsOpaque(const Label& label) {
    if (label.Alpha() < 1) return false;
    for (Ref<Node> node = label.node; node; node = node->Parent()) {
        const Ref<CanvasGroup> group = node->GetComponent<CanvasGroup>();
        if (group && group->Alpha() < 1) return false;
    }
    return true;
}

// Whether a screen point of a node is let through by the masks above it.
bool IsUnmasked(Ref<Node> node, Vec2 screenPoint) {
    return std::ranges::all_of(MasksAbove(node),
                               [&](Ref<Node> mask) { return ScreenRectOf(mask).Contains(screenPoint); });
}

float GroupAlpha(Ref<Node> node) {
    float alpha = 1;
    for (; node; node = node->Parent())
        if (const Ref<CanvasGroup> group = node->GetComponent<CanvasGroup>()) alpha *= group->Alpha();
    return alpha;
}

// How opaque a picture is drawn at a screen point, its masks and groups included.
float OpacityAt(const Image& image, Vec2 screenPoint) {
    if (!IsUnmasked(image.node, screenPoint)) return 0;
    const Vec3 world = ScreenView::Of(*image.node).ToWorld(screenPoint);
    return image.OpacityAt(Vec2(image.node->InverseTransformPoint(world))) * GroupAlpha(image.node);
}

// How much of a text a picture drawn over it hides: the points across the middle of each line's letters under an
// opaque part of the picture. A sixteenth of a line, a letter of a short word, is more than an outline or the tip of
// a tail.
enum class Hidden { Nothing, Part, Whole };

Hidden HiddenBy(const Image& picture, const Label& label) {
    int hidden = 0, all = 0;
    bool part = false;
    const ScreenView view = ScreenView::Of(*label.node);
    // Points taken along the line in the label's own space, so that a turned text (a segment's count on a wheel) is
    // sampled on its letters, not across the box that holds it on the screen.
    const auto onScreen = [&](float x, float y) { return view.ToScreen(label.node->TransformPoint(Vec3(x, y, 0))); };
    for (const PlacedLine& line : label.Layout().lines) {
        const float length = glm::length(onScreen(line.right, line.bottom) - onScreen(line.left, line.bottom));
        const float height = glm::length(onScreen(line.left, line.top) - onScreen(line.left, line.bottom));
        const float step = std::max(3.0f, height / 6) / std::max(1e-3f, length) * (line.right - line.left);
        int points = 0, covered = 0;
        for (float y : {0.3f, 0.5f, 0.7f}) {
            for (float x = line.left + step / 2; x < line.right && step > 0; x += step) {
                const Vec2 point = onScreen(x, line.bottom + (line.top - line.bottom) * y);
                if (!IsUnmasked(label.node, point)) continue;
                ++points;
                covered += OpacityAt(picture, point) > 0.6f;
            }
        }
        hidden += covered;
        all += points;
        part |= points > 0 && covered * 16 >= points && covered >= 2;
    }
    if (all > 0 && hidden * 8 >= all * 7) return Hidden::Whole;
    return part ? Hidden::Part : Hidden::Nothing;
}

// The surface that a text is set on: the picture drawn last before it under the middle of its lines, when that is a
// nine-sliced surface with room for them. A count set on an icon over the corner of a panel is the icon's.
Ref<Image> PanelBehind(const Label& label, std::span<const Ref<Drawable>> behind, const Rect& lines) {
    const auto window = label.node->GetComponentInParent<BaseAlert>();
    for (auto drawn = behind.rbegin(); drawn != behind.rend(); ++drawn) {
        const Ref<Image> image = drawn->As<Image>();
        if (!image || image->node->GetComponentInParent<BaseAlert>() != window) continue;
        if (image->node->IsChildOf(label.node) || OpacityAt(*image, lines.Center()) < 0.5f) continue;
        const Rect place = ScreenRectOf(image->node);
        const bool holds = place.width > lines.width && place.height > lines.height;
        return image->DrawnBorder() != Insets{} && holds ? image : nullptr;
    }
    return nullptr;
}

// A text that runs onto the rim of its surface: its letters keep a sixth of the drawn border clear on each side, or,
// where the surface is too small for that, half of what they would have centred (a line's; never a paragraph's). A
// line's box holds the space above and below its letters, a tenth of its height each way.
bool RunsOntoRim(const Image& panel, const Label& label, Rect lines) {
    const float leading = lines.height / std::max(1, int(label.Layout().lines.size())) / 10;
    lines = Rect::FromCorners(lines.Min() + Vec2(0, leading), lines.Max() - Vec2(0, leading));
    const Rect place = ScreenRectOf(panel.node);
    const Insets border = panel.DrawnBorder();
    const float scale = place.width / std::max(1e-3f, panel.node->Size().x);
    const Vec2 room = (place.Size() - lines.Size()) / 2.0f;
    // A paragraph that wraps could always have been given room: it keeps the sixth of the border clear however
    // close its card was cut.
    const bool paragraph = label.Layout().lines.size() > 1;
    const auto clear = [&](float side, float spare) {
        return (paragraph ? side * scale / 6 : std::min(side * scale / 6, spare / 2)) - 1;
    };
    return lines.x - place.x < clear(border.left, room.x) ||
           place.Max().x - lines.Max().x < clear(border.right, room.x) ||
           lines.y - place.y < clear(border.bottom, room.y) ||
           place.Max().y - lines.Max().y < clear(border.top, room.y);
}

// What tweens that will end are moving now: a picture on its way somewhere may pass over anything.
std::set<const Object*> MovingTargets() {
    std::set<const Object*> targets;
    const std::function<void(const Timeline&)> add = [&](const Timeline& timeline) {
        if (const Object* target = timeline.target.Get()) targets.insert(target);
        for (const Timeline::Item& item : timeline.items)
            if (const Timeline* inner = Timeline::Of(item.tween)) add(*inner);
    };
    const auto running = [](const Timeline& t) { return t.alive && !t.paused && !t.complete && !t.IsEndless(); };
    for (const Tween& tween : Timeline::Roots(running))
        if (const Timeline* timeline = Timeline::Of(tween)) add(*timeline);
    return targets;
}

// It, or a node above it, is moved by such a tween or plays the first turn of a clip.
bool IsOnTheMove(Ref<Node> node, const std::set<const Object*>& moving) {
    for (; node; node = node->Parent()) {
        if (moving.contains(node.Get())) return true;
        for (const Ref<Component>& component : node->ComponentSpan()) {
            if (moving.contains(component.Get())) return true;
            const Ref<Animator> clips = component.As<Animator>();
            if (clips && clips->IsActiveAndEnabled() && !clips->CurrentState().empty() && clips->NormalizedTime() < 1)
                return true;
            // A skeleton's clip on its first turn: a bolt that strikes and is gone.
            if (const Ref<Skeleton> rig = component.As<Skeleton>(); rig && rig->IsActiveAndEnabled()) {
                const TrackEntryPtr clip = rig->Current();
                if (clip && !clip->Loops() && !clip->IsComplete()) return true;
            }
        }
    }
    return false;
}

std::vector<Ref<Label>> VisibleLabels() {
    std::vector<Ref<Label>> labels = Scenes::FindAll<Label>();
    std::erase_if(labels, [](Ref<Label> label) {
        if (!label->IsActiveAndEnabled() || label->Text().empty() || label->Alpha() <= 0) return true;
        const Rect place = ScreenRectOf(label->node);
        return IsFadedOut(label->node) || !(WholeScreen().Overlaps(place) || WholeScreen().Contains(place.Center()));
    });
    return labels;
}

// The fitted frame that a window's page stands in, for a window whose page is fitted apart from the dimmed screen.
Ref<Node> WindowFrame(const Ref<Node>& part) {
    const Ref<BaseAlert> alert = part->GetComponentInParent<BaseAlert>();
    if (!alert || !alert->rootObj) return {};
    const Ref<Node> fitted = alert->rootObj->Parent();
    if (!fitted || fitted == alert->node || !fitted->GetComponent<AspectScaleFitter>()) return {};
    return fitted;
}

bool Holds(const Rect& outer, const Rect& inner) {
    return inner.x >= outer.x - 1 && inner.y >= outer.y - 1 && inner.Max().x <= outer.Max().x + 1 &&
           inner.Max().y <= outer.Max().y + 1;
}

// The surface that a text is set on: the picture drawn last before it under the middle of its lines, when that is
// nine-sliced (a button's face, a card, a badge, a ribbon) and holds the label's own rectangle, or is the face of the
// button that the label belongs to, whose row of icon and caption may grow past it. A count set across a bar's edge
// stands there by design, and one on a button's corner is set on its own badge.
Ref<Image> SurfaceBehind(const Label& label, std::span<const Ref<Drawable>> behind, const Rect& lines) {
    const auto window = label.node->GetComponentInParent<BaseAlert>();
    for (auto drawn = behind.rbegin(); drawn != behind.rend(); ++drawn) {
        const Ref<Image> image = drawn->As<Image>();
        if (!image || image->node->GetComponentInParent<BaseAlert>() != window) continue;
        if (image->node->IsChildOf(label.node) || OpacityAt(*image, lines.Center()) < 0.5f) continue;
        const auto handlesPresses = [](Ref<Component> c) { return c->IsActiveAndEnabled() && c.Is<PressHandler>(); };
        const bool face =
            label.node->IsChildOf(image->node) && std::ranges::any_of(image->node->ComponentSpan(), handlesPresses);
        const Rect place = ScreenRectOf(image->node), own = ScreenRectOf(label.node);
        // A paragraph that wraps in a card as wide as it grows downwards with its lines, past the card it is set on.
        const bool across = label.Layout().lines.size() > 1 && own.x >= place.x - 1 && own.Max().x <= place.Max().x + 1;
        const bool holds = Holds(place, own) || across;
        return image->DrawnBorder() != Insets{} && (holds || face) ? image : nullptr;
    }
    return nullptr;
}

// The face of the button that a text belongs to, when the text is set on it or beside all else of its button: a
// caption and a count in a row with an icon grow past the face where the language writes them long. A count set on
// its own badge over the button's corner is that badge's.
Ref<Image> ButtonFaceOf(const Label& label, std::span<const Ref<Drawable>> behind, const Rect& lines) {
    const auto handlesPresses = [](Ref<Component> c) { return c->IsActiveAndEnabled() && c.Is<PressHandler>(); };
    Ref<Node> button;
    for (Ref<Node> above = label.node->Parent(); above && !button; above = above->Parent()) {
        if (above->GetComponent<ScrollView>() || above->GetComponent<BaseAlert>()) return nullptr;
        if (std::ranges::any_of(above->ComponentSpan(), handlesPresses)) button = above;
    }
    const Ref<Image> face = button ? button->GetComponent<Image>() : nullptr;
    if (!face || !face->IsActiveAndEnabled() || face->DrawnBorder() == Insets{}) return nullptr;
    for (auto drawn = behind.rbegin(); drawn != behind.rend(); ++drawn) {
        const Ref<Image> image = drawn->As<Image>();
        if (!image || image == face || !image->node->IsChildOf(button) || image->node->IsChildOf(label.node)) continue;
        if (OpacityAt(*image, lines.Center()) >= 0.5f) return nullptr;
    }
    return face;
}

// A text whose middle stands on a surface and whose letters run past its edge: a line's box holds the space above
// and below its letters, a tenth of its height each way, and a pixel either side is rounding.
bool RunsPast(const Label& label, const Rect& lines, const Rect& surface) {
    const float leading = lines.height / std::max(1, int(label.Layout().lines.size())) / 10;
    return lines.x < surface.x - 1 || lines.Max().x > surface.Max().x + 1 || lines.y + leading < surface.y - 1 ||
           lines.Max().y - leading > surface.Max().y + 1;
}

// It, or a node above it, is a rig that plays a clip: a bolt that the code fires strikes and is gone, and a hand that
// taps a button comes and goes over its caption, whatever they cross, as long as they leave the words whole.
bool IsPlayedByARig(Ref<Node> node) {
    for (; node; node = node->Parent()) {
        const Ref<Skeleton> rig = node->GetComponent<Skeleton>();
        if (rig && rig->IsActiveAndEnabled() && rig->Current()) return true;
    }
    return false;
}

// A letter of a text that a picture hides a fifth of: the end of a word under a badge reads as another word, though
// the rest of the line shows. Asked of nine-sliced pictures and plain panels, badges and stickers laid over a text; an
// icon or a hand over a caption is the older rule's, a sixteenth of the line.
bool HidesALetter(const Image& picture, const Label& label) {
    const ScreenView view = ScreenView::Of(*label.node);
    const TextLayout& layout = label.Layout();
    const auto onScreen = [&](float x, float y) { return view.ToScreen(label.node->TransformPoint(Vec3(x, y, 0))); };
    for (const PlacedCharacter& character : layout.characters) {
        if (character.right - character.left < 1 || character.line >= int(layout.lines.size())) continue;
        const PlacedLine& line = layout.lines[size_t(character.line)];
        const float height = line.top - line.bottom;
        const float low = line.bottom + height * 0.3f, high = line.bottom + height * 0.7f;
        if (glm::length(onScreen(character.right, low) - onScreen(character.left, low)) < 2) continue;
        int points = 0, covered = 0;
        for (float y : {0.0f, 1 / 3.0f, 2 / 3.0f, 1.0f}) {
            for (float x : {0.2f, 0.4f, 0.6f, 0.8f}) {
                const Vec2 point =
                    onScreen(character.left + (character.right - character.left) * x, low + (high - low) * y);
                if (!IsUnmasked(label.node, point)) continue;
                ++points;
                covered += OpacityAt(picture, point) > 0.6f;
            }
        }
        if (points > 0 && covered * 5 >= points) return true;
    }
    return false;
}

// An icon beside a text in one row, such as the infinity mark before a booster's time, that the text's letters are
// drawn over: a fifth of the icon under them cuts it. A count set on its icon (a heart's lives, a booster's number)
// stands there by design: its middle is on the icon; and so does a caption along the foot of a tile, over its icon.
bool CoversAnIconBesideIt(const Label& label, const Image& icon, const Rect& lines) {
    const Rect place = ScreenRectOf(icon.node);
    // Beside it: level with its lines and before or after them. A caption at a tile's foot over its icon is the tile's.
    const Vec2 middle = place.Center();
    const bool beside =
        middle.y >= lines.y && middle.y <= lines.Max().y && (middle.x < lines.x || middle.x > lines.Max().x);
    if (place.width < 2 || place.height < 2 || !place.Overlaps(lines) || place.Contains(lines.Center()) || !beside)
        return false;
    const ScreenView view = ScreenView::Of(*label.node);
    const TextLayout& layout = label.Layout();
    const auto onScreen = [&](float x, float y) { return view.ToScreen(label.node->TransformPoint(Vec3(x, y, 0))); };
    // With the outline that the style draws round each letter.
    const float outline = label.Style().width * label.FontSize() * 0.5f;
    std::vector<Rect> letters;
    for (const PlacedCharacter& character : layout.characters) {
        if (character.right - character.left < 1 || character.line >= int(layout.lines.size())) continue;
        const PlacedLine& line = layout.lines[size_t(character.line)];
        const Vec2 a = onScreen(character.left - outline, line.bottom),
                   b = onScreen(character.right + outline, line.top);
        letters.push_back(Rect::FromCorners(glm::min(a, b), glm::max(a, b)));
    }
    int opaque = 0, covered = 0;
    constexpr int kSteps = 8;
    for (int i = 0; i < kSteps; ++i) {
        for (int j = 0; j < kSteps; ++j) {
            const Vec2 point = place.Min() + place.Size() * Vec2((i + 0.5f) / kSteps, (j + 0.5f) / kSteps);
            if (OpacityAt(icon, point) <= 0.6f) continue;
            ++opaque;
            covered += std::ranges::any_of(letters, [&](const Rect& letter) { return letter.Contains(point); });
        }
    }
    return opaque > 0 && covered * 5 >= opaque;
}

// A picture beside a text that reaches into the room of its letters: a mark set before a time that the time's first
// figure stands on, a timer that touches the last line of the paragraph above it. A paragraph keeps its lines' whole
// room, the space above and below the letters included; a count or a caption the middle three fifths of its line,
// as a count is set under its icon.
bool ReachesIntoALetter(const Image& picture, const Label& label) {
    const ScreenView view = ScreenView::Of(*label.node);
    const TextLayout& layout = label.Layout();
    const auto onScreen = [&](float x, float y) { return view.ToScreen(label.node->TransformPoint(Vec3(x, y, 0))); };
    const bool paragraph = layout.lines.size() > 1;
    for (const PlacedCharacter& character : layout.characters) {
        if (character.right - character.left < 1 || character.line >= int(layout.lines.size())) continue;
        if (character.cluster.isSpace) continue;
        const PlacedLine& line = layout.lines[size_t(character.line)];
        const float height = line.top - line.bottom;
        const float low = line.bottom + height * (paragraph ? 0 : 0.2f),
                    high = line.top - height * (paragraph ? 0 : 0.2f);
        for (float y = 0; y <= 1.001f; y += 0.25f) {
            for (float x : {0.2f, 0.4f, 0.6f, 0.8f}) {
                const Vec2 point =
                    onScreen(character.left + (character.right - character.left) * x, low + (high - low) * y);
                if (IsUnmasked(label.node, point) && OpacityAt(picture, point) > 0.6f) return true;
            }
        }
    }
    return false;
}

// The light that a colour gives off, as the eye weighs its red, green and blue.
float Luminance(Color color) {
    const auto linear = [](float c) { return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f); };
    return 0.2126f * linear(color.r) + 0.7152f * linear(color.g) + 0.0722f * linear(color.b);
}

// What the screen shows at a point under a text that its window sets on nothing of its own, of the pictures drawn
// before it, each over the ones before, the nearest being a shade or a backdrop over the whole screen (none when it
// stands on a picture of its window); what no picture covers shows the screen's dark ground.
std::optional<Color> DimmedGroundAt(Vec2 point, std::span<const Ref<Drawable>> behind) {
    Color shown = Color::Clear();
    float covered = 0;
    for (auto drawn = behind.rbegin(); drawn != behind.rend() && covered < 0.98f; ++drawn) {
        const Ref<Image> image = drawn->As<Image>();
        if (!image || !image->IsActiveAndEnabled() || !IsUnmasked(image->node, point)) continue;
        const Vec3 world = ScreenView::Of(*image->node).ToWorld(point);
        const Color color = image->ColorAt(Vec2(image->node->InverseTransformPoint(world)));
        const float alpha = color.a * GroupAlpha(image->node) * (1 - covered);
        if (alpha <= 0.01f) continue;
        const Rect place = ScreenRectOf(image->node);
        if (covered == 0 && !(place.Contains(WholeScreen().Min()) && place.Contains(WholeScreen().Max() - Vec2(1))))
            return std::nullopt;
        shown = shown + color.WithAlpha(1) * alpha;
        covered += alpha;
    }
    // What no picture covers shows the screen's own dark ground.
    if (covered <= 0) return std::nullopt;
    return Color{shown.r, shown.g, shown.b, 1};
}

// How a plain text set straight on the dimmed screen or a window's backdrop stands out from it: the ratio of the
// lighter's light to the darker's, each with a little of the room's, along the middle of its lines (the middling of
// the points taken). An outlined caption reads on any ground, and a text on a card or a button is the card's.
float ContrastOnTheDimmedScreen(const Label& label, std::span<const Ref<Drawable>> behind) {
    const LabelStyle& style = label.Style();
    if (style.width > 0 && style.outline.a > 0) return std::numeric_limits<float>::infinity();
    const Color ink = label.GetColor() * (style.top + style.bottom) * 0.5f;
    const ScreenView view = ScreenView::Of(*label.node);
    std::vector<float> ratios;
    for (const PlacedLine& line : label.Layout().lines) {
        for (float x : {0.1f, 0.3f, 0.5f, 0.7f, 0.9f}) {
            const float middle = (line.bottom + line.top) / 2;
            const Vec2 point =
                view.ToScreen(label.node->TransformPoint(Vec3(line.left + (line.right - line.left) * x, middle, 0)));
            const std::optional<Color> ground = DimmedGroundAt(point, behind);
            if (!ground) return std::numeric_limits<float>::infinity();
            const float a = Luminance(ink) + 0.05f, b = Luminance(*ground) + 0.05f;
            ratios.push_back(std::max(a, b) / std::min(a, b));
        }
    }
    if (ratios.empty()) return std::numeric_limits<float>::infinity();
    std::ranges::nth_element(ratios, ratios.begin() + ratios.size() / 2);
    return ratios[ratios.size() / 2];
}

std::vector<Ref<Node>> ActiveControls() {
    std::vector<Ref<Node>> controls;
    Scenes::World()->ForEachInSubtree(false, [&](Node& node) {
        const auto handlesPresses = [](Ref<Component> c) { return c->IsActiveAndEnabled() && c.Is<PressHandler>(); };
        if (std::ranges::any_of(node.ComponentSpan(), handlesPresses)) controls.emplace_back(&node);
    });
    return controls;
}

}

Ref<Node> Driver::Find(std::string_view path) const {
    // "Row#2": the second of the rows in reach, in the order of the tree, where rows of a list share their names.
    std::optional<int> place;
    if (const size_t hash = path.rfind('#'); hash != std::string_view::npos) {
        place = Strings::ParseInt(path.substr(hash + 1));
        if (!place || *place < 1) Fail("{0}: a place counts from 1", path);
        path = path.substr(0, hash);
    }
    const std::vector<std::string> steps = Strings::Split(path, '/');
    Ref<Node> found;
    bool isInReach = false;
    int reached = 0;
    Scenes::World()->ForEachInSubtree(false, [&](Node& node) {
        if (!MatchesPath(&node, steps)) return;
        const bool reachable = ReachablePoint(&node).has_value();
        if (place) {
            if (reachable && ++reached == *place) found = &node;
            return;
        }
        if (reachable || !isInReach) found = &node;
        isInReach |= reachable;
    });
    return found;
}

Vec2 Driver::ScreenPointOf(Ref<Node> node) const { return ScreenRectOf(node).Center(); }

Rect Driver::ScreenRectOf(Ref<Node> node) const { return ::ScreenRectOf(node); }

std::optional<Vec2> Driver::ReachablePoint(Ref<Node> node) const {
    if (!node || !node->ActiveInHierarchy()) return std::nullopt;
    const Rect place = ScreenRectOf(node);
    for (const Vec2 part : {Vec2(0.5f), Vec2(0.25f), Vec2(0.75f), Vec2(0.5f, 0.05f), Vec2(0.5f, 0.95f)}) {
        const Vec2 point = place.Min() + place.Size() * part;
        const std::vector<Ref<Node>> hits = WholeScreen().Contains(point) ? Pointer::HitsAt(point) : decltype(hits)();
        if (hits.empty()) continue;
        const Ref<Node> target = Pointer::PressTargetAt(point);
        if (hits.front()->IsChildOf(node) || (target && node->IsChildOf(target))) return point;
    }
    return std::nullopt;
}

std::vector<Ref<Node>> Driver::ReachableControls() const {
    std::vector<Ref<Node>> controls = ActiveControls();
    std::erase_if(controls, [this](Ref<Node> control) {
        const std::optional<Vec2> point = ReachablePoint(control);
        return !point || Pointer::PressTargetAt(*point) != control;
    });
    return controls;
}

std::string Driver::TextOf(std::string_view node) const {
    const Ref<Node> found = Find(node);
    const Ref<Label> label = found ? found->GetComponentInChildren<Label>() : nullptr;
    if (!label) Fail("there is no label at {0}\n{1}", node, Describe());
    return label->Text();
}

bool Driver::Shows(std::string_view text) const {
    return std::ranges::any_of(VisibleLabels(),
                               [&](Ref<Label> label) { return Strings::Contains(label->Text(), text); });
}

int Driver::PopupCount() const { return int(PopupNames().size()); }

std::vector<std::string> Driver::PopupNames() const {
    std::vector<std::string> names;
    if (!UIMgr::Instance()) return names;
    for (const Ref<BaseAlert>& window : UIMgr::Instance()->AlertList())
        if (window && window->uiOrder >= UIOrder::Alert1) names.push_back(window->node->Name());
    return names;
}

std::span<const std::string_view> Driver::GoOnControlNames() {
    // Then the claim of a finished event's window that hides its close (a cup's final place), and last a window's
    // tap-anywhere background: a completed set or an opened pack has nothing else to go on by.
    // The question before leaving an offer ("leave without the pass?") is answered by leaving: its close goes back to
    // the offer, whose close asks again.
    static constexpr std::string_view kGoOn[] = {
        "advertCloseBtn", "continueButton", "tapToContinueBtn", "getRewardBtn", "_quitBtn", "Close",     "closeBtn",
        "_closeBtn",      "btnTxt",         "_continueBtn",     "clainmBtn",    "claimBtn", "_claimBtn", "_bgBtn"};
    return kGoOn;
}

std::string Driver::Describe() const {
    std::vector<std::string> windows, controls, texts;
    if (UIMgr::Instance()) {
        for (const Ref<BaseAlert>& window : UIMgr::Instance()->AlertList()) windows.push_back(window->node->Name());
    }
    for (const Ref<Node>& control : ReachableControls()) controls.push_back(ShortPath(control));
    for (const Ref<Label>& label : VisibleLabels()) texts.push_back('"' + label->Text() + '"');
    return Format("scene: {0}\nwindows: {1}\ncontrols: {2}\ntexts: {3}", Scenes::Active()->Name(),
                  Strings::Join(windows, " "), Strings::Join(controls, " "), Strings::Join(texts, " "));
}

std::vector<std::string> Driver::LayoutProblems() const {
    std::vector<std::string> problems;
    const std::set<const Object*> moving = MovingTargets();
    for (const Ref<Label>& label : VisibleLabels()) {
        const auto note = [&](const char* problem) {
            problems.push_back(Format("{0}: {1} \"{2}\"", ShortPath(label->node), problem, label->Text()));
        };
        if (label->Overflows() && label->Overflow() != TextOverflow::Ellipsis) note("clipped text");
        const Rect lines = ScreenRectOfLines(*label);
        const bool mayBeAway = label->node->GetComponentInParent<ScrollView>() || IsFadedOut(label->node);
        const Vec2 screen = WholeScreen().Max();
        if (!mayBeAway &&
            (lines.Min().x < 0 || lines.Min().y < 0 || lines.Max().x > screen.x || lines.Max().y > screen.y))
            note("text off screen");
        if (const Ref<Node> frame = WindowFrame(label->node);
            frame && !mayBeAway && !ScreenRectOf(frame).Contains(lines.Center()))
            note("text outside its window's frame:");
        if (!label->MissingCharacters().empty()) note("missing glyph in");
        if (label->Text().size() >= kShortestTextId && Strings::ParseInt(label->Text())) note("bare text id");
        // A pattern's "{0}" that no argument filled, also as right-to-left lines list it.
        static const std::regex kPlaceholder(R"([{}][0-9]+(:[^{}]*)?[{}])");
        if (std::regex_search(label->Text(), kPlaceholder)) note("unfilled placeholder in");
        if (ShowsLatinWord(*label)) note("Latin letters in");
        if (ReadsFromTheWrongSide(*label)) note("right-to-left text laid out from the left:");
        if (ReadsAUnitBackwards(*label)) note("a time or a measure read backwards in");
        if (const Ref<TextLabelEx> game = label->node->GetComponent<TextLabelEx>(); game && !game->HiddenText().empty())
            problems.push_back(Format("{0}: its id {1} hides the text set on it, \"{2}\", with", ShortPath(label->node),
                                      game->TextId(), game->HiddenText()) +
                               Format(" \"{0}\"", label->Text()));
        if (BreaksAWord(*label)) note("a line ends inside a word of");
        if (ShowsAClockPastADay(*label)) note("a clock past a day in");
        if (ShowsPartOfAnHourInHours(*label)) note("less than an hour in hours in");
    }
    // Two texts of one window drawn over each other: a fifth of the smaller one covered is more than any outline or
    // shadow. A window over another may well cover its texts, and so may a tip that a window opens over itself, or a
    // row pinned over a list, such as the player's own on a board, the rows that scroll beneath it; and a screen of
    // its own canvas (a full-screen advert over the banner) covers another's.
    std::vector<Ref<Label>> labels = VisibleLabels();
    std::erase_if(labels, [](Ref<Label> label) { return !IsOpaque(*label); });
    const auto layerOf = [](Ref<Label> label) {
        return std::tuple(Canvas::RootOf(*label->node).Get(), label->node->GetComponentInParent<BaseAlert>().Get(),
                          label->node->GetComponentInParent<ContentBaseTip>().Get(),
                          label->node->GetComponentInParent<ScrollView>().Get());
    };
    for (size_t i = 0; i < labels.size(); ++i) {
        const Rect one = ShownRectOfLines(*labels[i]);
        const auto layer = layerOf(labels[i]);
        for (size_t j = i + 1; j < labels.size(); ++j) {
            if (layerOf(labels[j]) != layer) continue;
            const Rect other = ShownRectOfLines(*labels[j]);
            const Vec2 low = glm::max(one.Min(), other.Min()), high = glm::min(one.Max(), other.Max());
            if (high.x <= low.x || high.y <= low.y) continue;
            if (WindowShowingAgain(*labels[i], *labels[j]) || WindowShowingAgain(*labels[j], *labels[i])) continue;
            const float covered = (high.x - low.x) * (high.y - low.y);
            const float smaller = std::min(one.width * one.height, other.width * other.height);
            if (covered > smaller / 5) {
                problems.push_back(Format("{0}: text over {1} \"{2}\"", ShortPath(labels[i]->node),
                                          ShortPath(labels[j]->node), labels[i]->Text()));
            }
        }
    }
    // A picture of the same window drawn over a text's letters (a marker over a label, a tip over a line), and a plain
    // text that runs onto the rim of the surface it is set on. What is on the move may well pass over either.
    const std::vector<Ref<Drawable>> drawn = DrawnBackToFront();
    for (const Ref<Label>& label : labels) {
        if (IsFadedOut(label->node) || IsOnTheMove(label->node, moving)) continue;
        const auto at = std::ranges::find(drawn, Ref<Drawable>(label));
        if (at == drawn.end()) continue;
        const auto layer = std::tuple(label->node->GetComponentInParent<BaseAlert>().Get(),
                                      label->node->GetComponentInParent<Canvas>().Get());
        const Ref<ScrollView> list = label->node->GetComponentInParent<ScrollView>();
        const Rect lines = ScreenRectOfLines(*label);
        Ref<Image> namedUnder;
        for (auto over = at + 1; over != drawn.end(); ++over) {
            const Ref<Image> picture = over->As<Image>();
            if (!picture || picture->node->IsChildOf(label->node) || IsFadedOut(picture->node)) continue;
            if (IsOnTheMove(picture->node, moving)) continue;
            if (std::tuple(picture->node->GetComponentInParent<BaseAlert>().Get(),
                           picture->node->GetComponentInParent<Canvas>().Get()) != layer)
                continue;
            // What stands over a list, such as the player's own row pinned at its foot, covers the rows that scroll.
            if (list && !picture->node->IsChildOf(list->node)) continue;
            // A shade over the whole screen, as a menu or a celebration draws under itself, puts what lies under it
            // behind: the text is no longer what the screen shows.
            const Rect place = ScreenRectOf(picture->node);
            if (place.Contains(WholeScreen().Min()) && place.Contains(WholeScreen().Max() - Vec2(1))) break;
            const bool seen = place.width > 0 && place.height > 0 && place.Overlaps(lines);
            Hidden hidden = seen ? HiddenBy(*picture, *label) : Hidden::Nothing;
            if (seen && hidden == Hidden::Nothing && (picture->DrawnBorder() != Insets{} || !picture->GetSprite()) &&
                !IsPlayedByARig(picture->node) && HidesALetter(*picture, *label))
                hidden = Hidden::Part;
            // A tip that the player opens stands over the window's captions and counts as any bubble does, and may hide
            // a paragraph whole, but never leaves one showing in part.
            if (hidden == Hidden::Nothing) continue;
            if (picture->node->GetComponentInParent<ContentBaseTip>() && (hidden == Hidden::Whole || !label->Wraps()))
                break;
            // A window drawn over the picture shows the text again wherever the picture lies on it.
            const auto showsAgain = [&](const Ref<Label>& copy) {
                if (!WindowShowingAgain(*copy, *label)) return false;
                const Rect shown = ShownRectOfLines(*copy);
                const Vec2 low = glm::max(place.Min(), lines.Min()), high = glm::min(place.Max(), lines.Max());
                return glm::all(glm::greaterThanEqual(low, shown.Min() - Vec2(1))) &&
                       glm::all(glm::lessThanEqual(high, shown.Max() + Vec2(1))) &&
                       std::ranges::find(over, drawn.end(), Ref<Drawable>(copy)) != drawn.end();
            };
            if (std::ranges::any_of(labels, showsAgain)) break;
            problems.push_back(
                Format("{0}: text under {1} \"{2}\"", ShortPath(label->node), ShortPath(picture->node), label->Text()));
            namedUnder = picture;
            break;
        }
        // A picture beside the text, drawn before or after it, whose opaque part reaches into its letters' room: the
        // mark before a time under the time's first figure, a timer against the paragraph above it. What the text is
        // set on lies under its middle, and what was drawn before that lies behind both (an event's icon under the
        // bar its count is set on); a tip and a rig come and go over anything.
        auto ground = drawn.begin();
        Ref<Image> groundPicture;
        for (auto under = at; under != drawn.begin();) {
            const Ref<Image> picture = (--under)->As<Image>();
            if (!picture || picture->node->IsChildOf(label->node) ||
                std::tuple(picture->node->GetComponentInParent<BaseAlert>().Get(),
                           picture->node->GetComponentInParent<Canvas>().Get()) != layer)
                continue;
            if (OpacityAt(*picture, lines.Center()) >= 0.5f) {
                ground = under;
                groundPicture = picture;
                break;
            }
        }
        for (auto other = ground; other != drawn.end(); ++other) {
            const Ref<Image> picture = other->As<Image>();
            if (!picture || picture == namedUnder || picture->node->IsChildOf(label->node)) continue;
            // Over a caption, what a picture hides of it is the rule above's; over a paragraph, its lines' room too.
            if (other > at && label->Layout().lines.size() <= 1) break;
            if (label->node->IsChildOf(picture->node) || IsFadedOut(picture->node)) continue;
            if (IsOnTheMove(picture->node, moving) || IsPlayedByARig(picture->node)) continue;
            if (std::tuple(picture->node->GetComponentInParent<BaseAlert>().Get(),
                           picture->node->GetComponentInParent<Canvas>().Get()) != layer)
                continue;
            if (list && !picture->node->IsChildOf(list->node)) continue;
            if (picture->node->GetComponentInParent<ContentBaseTip>() !=
                label->node->GetComponentInParent<ContentBaseTip>())
                continue;
            const Rect place = ScreenRectOf(picture->node);
            if (place.width <= 0 || place.height <= 0 || !place.Overlaps(lines) || place.Contains(lines.Center()))
                continue;
            // What a shade over the whole screen drew over lies behind the text's window.
            if (place.Contains(WholeScreen().Min()) && place.Contains(WholeScreen().Max() - Vec2(1))) continue;
            // A count or a caption is set under an icon and over its foot by design: what stands against one stands
            // beside it, across the middle of its line. A paragraph keeps its room on every side.
            const bool beside = place.y < lines.Center().y && place.Max().y > lines.Center().y;
            if (label->Layout().lines.size() <= 1 && !beside) continue;
            // A part of the surface the text is set on, as the fill of the bar that its count is written across.
            if (groundPicture && picture->DrawnBorder() != Insets{} && picture->node->IsChildOf(groundPicture->node))
                continue;
            if (OpacityAt(*picture, lines.Center()) > 0 || !ReachesIntoALetter(*picture, *label)) continue;
            problems.push_back(Format("{0}: text against {1} \"{2}\"", ShortPath(label->node), ShortPath(picture->node),
                                      label->Text()));
            break;
        }
        // An icon drawn before the text beside it in its row.
        for (auto under = at; under != drawn.begin();) {
            const Ref<Image> icon = (--under)->As<Image>();
            if (!icon || icon->node->Parent() != label->node->Parent() || icon->DrawnBorder() != Insets{} ||
                !icon->GetSprite() || IsFadedOut(icon->node) || IsOnTheMove(icon->node, moving))
                continue;
            if (CoversAnIconBesideIt(*label, *icon, lines))
                problems.push_back(Format("{0}: text over {1} beside it \"{2}\"", ShortPath(label->node),
                                          ShortPath(icon->node), label->Text()));
        }
        // Whatever its style, a text drawn on a surface or on its button keeps within it.
        Ref<Image> surface = SurfaceBehind(*label, std::span(drawn.begin(), at), lines);
        if (!surface) surface = ButtonFaceOf(*label, std::span(drawn.begin(), at), lines);
        if (surface && ShownRectOfLines(*label) == lines && RunsPast(*label, lines, ScreenRectOf(surface->node))) {
            problems.push_back(Format("{0}: text past the edge of {1} \"{2}\"", ShortPath(label->node),
                                      ShortPath(surface->node), label->Text()));
        }
        // An outlined caption reads on any ground; a plain text reads only on the face of its surface.
        const LabelStyle& style = label->Style();
        if ((style.width > 0 && style.outline.a > 0) || ShownRectOfLines(*label) != lines) continue;
        const Ref<Image> panel = PanelBehind(*label, std::span(drawn.begin(), at), lines);
        if (panel && RunsOntoRim(*panel, *label, lines)) {
            problems.push_back(Format("{0}: text on the rim of {1} \"{2}\"", ShortPath(label->node),
                                      ShortPath(panel->node), label->Text()));
        }
        if (const float contrast = ContrastOnTheDimmedScreen(*label, std::span(drawn.begin(), at));
            contrast < kLeastContrast)
            problems.push_back(Format("{0}: text hard to read on the dimmed screen ({1} to 1) \"{2}\"",
                                      ShortPath(label->node), std::round(contrast * 10) / 10, label->Text()));
    }
    std::ranges::copy(TipProblems(), std::back_inserter(problems));
    std::ranges::copy(EventButtonsAlike(), std::back_inserter(problems));
    std::ranges::copy(BubbleProblems(), std::back_inserter(problems));
    for (const Ref<Node>& control : ActiveControls()) {
        const bool mayBeAway = control->GetComponentInParent<ScrollView>() || IsFadedOut(control);
        const Rect place = ScreenRectOf(control);
        if (!mayBeAway && WholeScreen().Overlaps(place) && !WholeScreen().Contains(place.Center())) {
            problems.push_back(Format("{0}: control off screen", ShortPath(control)));
        }
        // A window's page is fitted to the design screen; what belongs to it stands over that fitted frame, not by
        // a corner of a screen wider than it.
        if (const Ref<Node> frame = WindowFrame(control); frame && !mayBeAway) {
            if (!ScreenRectOf(frame).Contains(place.Center()))
                problems.push_back(Format("{0}: control outside its window's frame", ShortPath(control)));
        }
    }
    std::ranges::copy(UnderTheBanner(), std::back_inserter(problems));
    return problems;
}

// The advert banner stands over the foot of the screen, over every window: a text of theirs that reaches under it
// is cut, and a control that it covers takes no tap there. What a list scrolls may pass beneath it.
namespace {

// The share of a control's face on screen that the banner may not cover.
constexpr float kBannerCoverShare = 0.2f;

// The sorting order that a node is drawn in: that of the nearest canvas that sorts itself, or of the outermost.
int DrawnOrder(const Node& node) {
    int order = 0;
    for (const Node* at = &node; at; at = at->Parent().Get()) {
        if (const Ref<Canvas> canvas = at->GetComponent<Canvas>()) {
            order = canvas->SortingOrder();
            if (canvas->OverrideSorting()) return order;
        }
    }
    return order;
}

}

std::vector<std::string> Driver::UnderTheBanner() const {
    std::vector<std::string> problems;
    for (const Ref<AdvertBanner>& banner : Scenes::FindAll<AdvertBanner>()) {
        if (!banner->node->ActiveInHierarchy()) continue;
        // Its canvas spans the screen; the strip is where its pictures are drawn.
        std::optional<Rect> strip;
        for (const Ref<Image>& image : banner->node->GetComponentsInChildren<Image>()) {
            const Rect drawn = ScreenRectOf(image->node);
            if (!image->IsActiveAndEnabled() || image->Alpha() <= 0 || drawn.width <= 0 || drawn.height <= 0) continue;
            strip = strip ? Rect::FromCorners(glm::min(strip->Min(), drawn.Min()), glm::max(strip->Max(), drawn.Max()))
                          : drawn;
        }
        if (!strip) continue;
        const Rect place = *strip;
        // A full-screen advert's sheet is drawn over the banner, as a platform's advert covers it.
        const int bannerOrder = DrawnOrder(*banner->node);
        const auto isAway = [&](const Ref<Node>& node) {
            return node->IsChildOf(banner->node) || node->GetComponentInParent<ScrollView>() || IsFadedOut(node) ||
                   DrawnOrder(*node) > bannerOrder;
        };
        for (const Ref<Label>& label : VisibleLabels()) {
            if (isAway(label->node)) continue;
            const Rect lines = ScreenRectOfLines(*label);
            const Vec2 low = glm::max(place.Min(), lines.Min()), high = glm::min(place.Max(), lines.Max());
            if (high.x - low.x > 1 && high.y - low.y > 1)
                problems.push_back(
                    Format("{0}: text under the advert banner \"{1}\"", ShortPath(label->node), label->Text()));
        }
        // A control is under it when its middle is, or a fifth of what of it lies on screen: the banner takes the
        // foot of a tab bar's buttons. A tap area that spans the screen keeps far more than that clear of it.
        const Rect screen = WholeScreen();
        const auto area = [](const Rect& a, const Rect& b) {
            const Vec2 low = glm::max(a.Min(), b.Min()), high = glm::min(a.Max(), b.Max());
            return std::max(high.x - low.x, 0.0f) * std::max(high.y - low.y, 0.0f);
        };
        for (const Ref<Node>& control : ActiveControls()) {
            if (isAway(control)) continue;
            const Rect rect = ScreenRectOf(control);
            const float shown = area(rect, screen);
            if (place.Contains(rect.Center()) || (shown > 0 && area(rect, place) >= shown * kBannerCoverShare))
                problems.push_back(Format("{0}: control under the advert banner", ShortPath(control)));
        }
    }
    return problems;
}

namespace {

// The share of a hand's height that its wrist may reach past the screen's foot.
constexpr float kHandWristShare = 0.3f;

// The pictures of a part of a tip that are drawn, with where they cover the screen.
std::vector<std::pair<Ref<Image>, Rect>> DrawnPictures(Ref<Node> part) {
    std::vector<std::pair<Ref<Image>, Rect>> pictures;
    for (const Ref<Image>& image : part->GetComponentsInChildren<Image>()) {
        const Rect place = ScreenRectOf(image->node);
        if (image->IsActiveAndEnabled() && image->Alpha() > 0 && !IsFadedOut(image->node) && place.width > 0 &&
            place.height > 0)
            pictures.emplace_back(image, place);
    }
    return pictures;
}

}

// Two event buttons at home with the same picture, on whatever disc: the player cannot tell which is which.
std::vector<std::string> Driver::EventButtonsAlike() const {
    std::vector<std::string> problems;
    std::map<std::string, Ref<Node>> seen;
    for (const Ref<ActivityButton>& button : Scenes::FindAll<ActivityButton>()) {
        if (!button->node->ActiveInHierarchy() || IsFadedOut(button->node)) continue;
        // The gallery's sample events all wear the kit's one look.
        if (button->node->Name().starts_with("Sample")) continue;
        const Ref<Node> icon = button->node->FindDescendant("Icon");
        const Ref<Image> picture = icon && icon->ActiveInHierarchy() ? icon->GetComponent<Image>() : nullptr;
        if (!picture || picture->ShownSprite().Name().empty()) continue;
        // By the whole path: boards name their items by number, each in its own folder.
        const std::string look = ToText(picture->ShownSprite());
        const auto [at, fresh] = seen.emplace(look, button->node);
        if (!fresh)
            problems.push_back(Format("{0} and {1}: two event buttons with one picture ({2})", ShortPath(at->second),
                                      ShortPath(button->node), look));
    }
    return problems;
}

std::vector<std::string> Driver::TipProblems() const {
    std::vector<std::string> problems;
    if (!UIMgr::Instance()) return problems;
    const std::set<const Object*> moving = MovingTargets();
    const std::vector<Ref<Label>> labels = VisibleLabels();
    std::vector<Ref<Drawable>> order; // back to front, taken when a bubble needs it
    for (const Ref<BaseAlert>& window : UIMgr::Instance()->AlertList()) {
        const auto* shows = dynamic_cast<const ShowsTutorialTip*>(window.Get());
        const std::optional<TutorialTip> tip =
            shows && window->node->ActiveInHierarchy() && !window->IsClosed() ? shows->TipOnShow() : std::nullopt;
        if (!tip) continue;
        std::vector<Ref<Node>> parts = tip->pointers;
        if (tip->bubble) parts.insert(parts.begin(), tip->bubble);
        // Told by its words, or by its window where it has none.
        std::string said = window->node->Name();
        if (tip->bubble)
            for (const Ref<Label>& words : tip->bubble->GetComponentsInChildren<Label>())
                if (!words->Text().empty()) said = words->Text();
        const auto note = [&](const Ref<Node>& part, const std::string& problem) {
            problems.push_back(Format("{0}: tutorial tip {1} \"{2}\"", ShortPath(part), problem, said));
        };
        for (const Ref<Node>& part : parts) {
            if (IsOnTheMove(part, moving)) continue;
            const std::vector<std::pair<Ref<Image>, Rect>> pictures = DrawnPictures(part);
            if (pictures.empty()) continue;
            Rect drawn = pictures.front().second;
            for (const auto& [image, place] : pictures)
                drawn = Rect::FromCorners(glm::min(drawn.Min(), place.Min()), glm::max(drawn.Max(), place.Max()));
            const bool isHand = part == tip->hand;
            const Rect screen = WholeScreen();
            const float foot = isHand ? -drawn.height * kHandWristShare : 0;
            if (drawn.x < screen.x - 1 || drawn.Max().x > screen.Max().x + 1 || drawn.y < screen.y + foot - 1 ||
                drawn.Max().y > screen.Max().y + 1)
                note(part, "off screen");
            // A hand taps what it teaches, and an arrow's point may touch it; the bubble stands beside it.
            const bool isBubble = part == tip->bubble;
            const auto over = [&](const Rect& taught) {
                return std::ranges::any_of(pictures, [&](const auto& picture) {
                    const Rect& place = picture.second;
                    const Vec2 low = glm::max(place.Min(), taught.Min()), high = glm::min(place.Max(), taught.Max());
                    const float shared = std::max(0.0f, high.x - low.x - 1) * std::max(0.0f, high.y - low.y - 1);
                    return isBubble ? shared > 0 : shared * 4 > place.width * place.height;
                });
            };
            if (!isHand && std::ranges::any_of(tip->taught, over)) note(part, "over what it teaches");
            // The board a lesson plays on stays in sight: the bubble stands off it and its rim.
            if (isBubble && std::ranges::any_of(tip->inSight, over)) note(part, "over the board it plays on");
            // Nor over what the lesson's next step teaches, which the player reads as this one shows.
            if (isBubble && std::ranges::any_of(tip->teachesNext, over)) note(part, "over what its next step teaches");
            if (isBubble && std::ranges::any_of(tip->inUse, over)) note(part, "under what the step before put in use");
            for (const Ref<Label>& label : labels) {
                if (label->node->IsChildOf(part) || !IsOpaque(*label) || IsOnTheMove(label->node, moving)) continue;
                // The bubble's own words are to be read past the arrow and the hand.
                const bool readable = (tip->bubble && part != tip->bubble && label->node->IsChildOf(tip->bubble)) ||
                                      std::ranges::any_of(tip->readable, [&](const Ref<Node>& holder) {
                                          return holder && label->node->IsChildOf(holder);
                                      });
                // Its own window's other texts (the skip button's) step aside by themselves, and the rows of a list
                // scroll under whatever stands over it.
                if (!readable &&
                    (label->node->IsChildOf(window->node) || label->node->GetComponentInParent<ScrollView>()))
                    continue;
                Hidden hidden = Hidden::Nothing;
                for (const auto& [image, place] : pictures) {
                    if (!place.Overlaps(ScreenRectOfLines(*label))) continue;
                    hidden = std::max(hidden, HiddenBy(*image, *label));
                }
                // The bubble hides no text in part; a pointer, small and on the move, only what is to be read.
                if (hidden == Hidden::Nothing || (!readable && (hidden == Hidden::Whole || !isBubble))) continue;
                note(part, Format("over {0} \"{1}\" of", readable ? "the text it teaches" : "part of", label->Text()));
            }
        }
        // Nothing of another window is drawn over the bubble's words: a control that an overlay lifts above the dark
        // (the booster in use) stands above the tutorial too.
        if (tip->bubble && !IsOnTheMove(tip->bubble, moving)) {
            if (order.empty()) order = DrawnBackToFront();
            for (const Ref<Label>& words : tip->bubble->GetComponentsInChildren<Label>()) {
                const auto at = std::ranges::find(order, Ref<Drawable>(words));
                if (words->Text().empty() || !IsOpaque(*words) || at == order.end()) continue;
                for (auto over = at + 1; over != order.end(); ++over) {
                    const Ref<Image> picture = over->As<Image>();
                    if (!picture || picture->node->IsChildOf(window->node) || IsFadedOut(picture->node) ||
                        IsOnTheMove(picture->node, moving) ||
                        !ScreenRectOf(picture->node).Overlaps(ScreenRectOfLines(*words)))
                        continue;
                    if (HiddenBy(*picture, *words) == Hidden::Nothing) continue;
                    note(tip->bubble, Format("words under {0}", ShortPath(picture->node)));
                    break;
                }
            }
        }
        // A tail on the bubble's upper or lower side points at what the step teaches: on the side of the bubble that
        // faces it, and over it, or at the end of that side nearest to it where the bubble does not reach over it.
        const Ref<Node> tail = tip->bubble ? tip->bubble->Find("Tail") : Ref<Node>();
        if (!tail || !tail->ActiveInHierarchy() || tip->taught.empty() || IsOnTheMove(tip->bubble, moving)) continue;
        const Rect body = ScreenRectOf(tip->bubble), end = ScreenRectOf(tail), &aim = tip->taught.front();
        if (end.Center().y >= body.y && end.Center().y <= body.Max().y) continue;
        const bool faces = (aim.Center().y < body.Center().y) == (end.Center().y < body.Center().y);
        const bool over = end.Center().x >= aim.x && end.Center().x <= aim.Max().x;
        const float reach = end.width + body.width * 0.1f;
        const bool nearest = aim.Center().x < body.Center().x ? end.Center().x <= body.x + reach
                                                              : end.Center().x >= body.Max().x - reach;
        if (!faces || !(over || nearest)) note(tail, "tail not pointing at what it teaches");
    }
    return problems;
}

namespace {

// Along a list's axis, in screen pixels from the bottom left: y for a list that scrolls up and down, x across.
struct ListAxis {
    int along;
    // Where a row begins, and where it ends, as the list reads: from the top down, or from the left.
    float Near(const Rect& rect) const { return along == 1 ? rect.Max().y : rect.Min().x; }
    float Far(const Rect& rect) const { return along == 1 ? rect.Min().y : rect.Max().x; }
    // Whether a comes before b as the list reads.
    bool Before(float a, float b) const { return along == 1 ? a > b : a < b; }
};

// Along the list's axis through its middle: the longest stretch at which a touch reaches the list itself (on the
// screen, inside its view, under nothing else), and how far its view runs at either end under another window, such as
// the home screen's tab bar.
struct ListReach {
    std::pair<float, float> reach;
    float underAtLow = 0, underAtHigh = 0;
    std::string under;
};

std::optional<ListReach> ReachOf(const ScrollView& list, const ListAxis& axis) {
    const Rect view = ScreenRectOf(list.Viewport());
    const Rect seen =
        Rect::FromCorners(glm::max(view.Min(), WholeScreen().Min()), glm::min(view.Max(), WholeScreen().Max()));
    if (seen.width <= 0 || seen.height <= 0) return std::nullopt;
    const Ref<BaseAlert> own = list.node->GetComponentInParent<BaseAlert>();
    const int across = 1 - axis.along;
    ListReach found;
    std::optional<std::pair<float, float>> best, run;
    const auto close = [&] {
        if (run && (!best || run->second - run->first > best->second - best->first)) best = run;
        run.reset();
    };
    constexpr float kStep = 4;
    const float low = seen.Min()[axis.along] + 1, high = seen.Max()[axis.along] - 1;
    std::optional<float> lastOwn;
    for (float at = low; at < high; at += kStep) {
        Vec2 point;
        point[axis.along] = at;
        point[across] = seen.Center()[across];
        const std::vector<Ref<Node>> hits = Pointer::HitsAt(point);
        const Ref<Node> front = hits.empty() ? nullptr : hits.front();
        const Ref<BaseAlert> window = front ? front->GetComponentInParent<BaseAlert>() : nullptr;
        if (front && window != own) {
            if (!lastOwn) found.underAtLow = at + kStep - low;
            found.under = ShortPath(front);
        } else {
            lastOwn = at;
        }
        if (!front || !front->IsChildOf(list.node)) {
            close();
            continue;
        }
        if (!run) run = std::pair(at, at);
        run->second = at;
    }
    close();
    if (!best) return std::nullopt;
    if (lastOwn) found.underAtHigh = std::max(0.0f, high - *lastOwn - kStep);
    found.reach = *best;
    return found;
}

// The rows of the content: its shown children that stand in it (a recycled row is parked far outside).
std::vector<Rect> RowsOf(const ScrollView& list) {
    std::vector<Rect> rows;
    const Ref<Node> content = list.Content();
    const Rect inContent = content->GetRect();
    for (int i = 0; i < content->ChildCount(); ++i) {
        const Ref<Node> row = content->Child(i);
        if (!row->ActiveSelf() || row->Size().x <= 0 || row->Size().y <= 0) continue;
        const Vec2 centre = Vec2(content->InverseTransformPoint(row->TransformPoint(Vec3(row->GetRect().Center(), 0))));
        if (!inContent.Contains(centre)) continue;
        rows.push_back(ScreenRectOf(row));
    }
    return rows;
}

}

std::vector<std::string> Driver::ListsOutOfReach() {
    std::vector<std::string> problems;
    std::vector<Ref<ScrollView>> lists = Scenes::FindAll<ScrollView>();
    std::erase_if(lists, [](Ref<ScrollView> list) {
        return !list->IsActiveAndEnabled() || !list->Content() || IsFadedOut(list->node) ||
               list->Horizontal() == list->Vertical();
    });
    for (const Ref<ScrollView>& list : lists) {
        if (!list) continue;
        const ListAxis axis{list->Vertical() ? 1 : 0};
        const std::optional<ListReach> found = ReachOf(*list, axis);
        if (!found || found->reach.second - found->reach.first < 40) continue;
        const std::string name = ShortPath(list->node);
        constexpr float kSlack = 6;
        // A list sized for the space between what stands over the screen's edges, such as a header and a tab bar.
        for (const float under : {found->underAtLow, found->underAtHigh})
            if (under > kSlack)
                problems.push_back(Format("{0}: its view runs {1} px under {2}", name, int(under), found->under));
        // In reading order: where the reach begins and where it ends.
        const std::pair<float, float>& reach = found->reach;
        const float first = axis.along == 1 ? reach.second : reach.first;
        const float last = axis.along == 1 ? reach.first : reach.second;
        const float middle = (first + last) / 2;
        const float across = ScreenRectOf(list->Viewport()).Center()[1 - axis.along];
        const auto pointAt = [&](float at) {
            Vec2 point;
            point[axis.along] = at;
            point[1 - axis.along] = across;
            return point;
        };
        const Ref<Node> content = list->Content();
        // A real drag must move a list whose rows run past its reach; then, so that a long list does not take a drag a
        // page, the content jumps to that end, and the finger pulls on past it, where the list springs back.
        const auto still = [&] {
            for (int i = 0; i < 12 && list && content; ++i) {
                const Vec2 before = content->AnchoredPosition();
                Wait(0.25f);
                if (!list || !content || glm::distance(before, content->AnchoredPosition()) < 0.5f) return;
            }
        };
        const auto dragTowards = [&](bool toTheEnd) {
            Drag(pointAt(Math::Lerp(middle, toTheEnd ? last : first, 0.7f)),
                 pointAt(Math::Lerp(middle, toTheEnd ? first : last, 0.7f)));
            still();
        };
        const auto driveTo = [&](bool toTheEnd) {
            const Vec2 before = content->AnchoredPosition();
            dragTowards(toTheEnd);
            if (!list || !content) return false;
            const bool moved = glm::distance(before, content->AnchoredPosition()) >= 1;
            // Normalised, (0, 0) shows the content's bottom left: the end of a list read downwards or rightwards.
            const float end = axis.along == 1 ? (toTheEnd ? 0.f : 1.f) : (toTheEnd ? 1.f : 0.f);
            // A list that lays out its rows as they come near grows as it goes: on until its content stops growing.
            for (int jump = 0; jump < 20 && list && content; ++jump) {
                const Vec2 size = content->Size();
                if (axis.along == 1)
                    list->SetVerticalNormalizedPosition(end);
                else
                    list->SetHorizontalNormalizedPosition(end);
                still();
                if (!list || !content || glm::distance(size, content->Size()) < 0.5f) break;
            }
            if (list && content) dragTowards(toTheEnd);
            return moved;
        };
        // What stands over a list may change as it scrolls, such as the player's own row pinned at its foot until the
        // list brings that row in: the reach is taken again at each end.
        const auto endOfReach = [&](bool atTheEnd) -> std::optional<float> {
            const std::optional<ListReach> now = list ? ReachOf(*list, axis) : std::nullopt;
            if (!now) return std::nullopt;
            return (atTheEnd == (axis.along == 1)) ? now->reach.first : now->reach.second;
        };
        const bool movedOn = driveTo(true);
        if (!list || !content) continue;
        std::vector<Rect> rows = RowsOf(*list);
        if (!rows.empty()) {
            const float edge = endOfReach(true).value_or(last);
            const Rect end = *std::ranges::max_element(
                rows, [&](const Rect& a, const Rect& b) { return axis.Before(axis.Far(a), axis.Far(b)); });
            if (axis.Before(edge + (axis.along == 1 ? -kSlack : kSlack), axis.Far(end)))
                problems.push_back(Format("{0}: its last row ends {1} px beyond the reach of a finger{2}", name,
                                          int(std::abs(axis.Far(end) - edge)),
                                          movedOn ? "" : ", and a drag does not scroll it"));
        }
        const bool movedBack = driveTo(false);
        if (!list || !content) continue;
        rows = RowsOf(*list);
        if (!rows.empty()) {
            const float edge = endOfReach(false).value_or(first);
            const Rect start = *std::ranges::min_element(
                rows, [&](const Rect& a, const Rect& b) { return axis.Before(axis.Near(a), axis.Near(b)); });
            if (axis.Before(axis.Near(start), edge + (axis.along == 1 ? kSlack : -kSlack)))
                problems.push_back(Format("{0}: its first row begins {1} px before the reach of a finger{2}", name,
                                          int(std::abs(axis.Near(start) - edge)),
                                          movedBack ? "" : ", and a drag does not scroll it"));
        }
    }
    return problems;
}

std::vector<std::string> Driver::BubbleProblems() const {
    std::vector<std::string> problems;
    const std::set<const Object*> moving = MovingTargets();
    const std::vector<Ref<Node>> controls = ActiveControls();
    for (const Ref<ContentBaseTip>& tip : Scenes::FindAll<ContentBaseTip>()) {
        if (!tip->IsActiveAndEnabled() || !tip->isOnShow || IsFadedOut(tip->node) || IsOnTheMove(tip->node, moving))
            continue;
        const std::vector<std::pair<Ref<Image>, Rect>> pictures = DrawnPictures(tip->node);
        if (pictures.empty()) continue;
        Rect drawn = pictures.front().second;
        for (const auto& [image, place] : pictures)
            drawn = Rect::FromCorners(glm::min(drawn.Min(), place.Min()), glm::max(drawn.Max(), place.Max()));
        const Rect screen = WholeScreen();
        if (drawn.x < screen.x - 1 || drawn.Max().x > screen.Max().x + 1 || drawn.y < screen.y - 1 ||
            drawn.Max().y > screen.Max().y + 1)
            problems.push_back(Format("{0}: bubble off screen", ShortPath(tip->node)));
        // A press on a window's close button that lands on a bubble opens or keeps the bubble, not the way out.
        for (const Ref<Node>& control : controls) {
            if (control->IsChildOf(tip->node) || !Strings::Contains(Strings::ToLower(control->Name()), "close"))
                continue;
            const Rect place = ScreenRectOf(control);
            const bool over = std::ranges::any_of(pictures, [&](const auto& picture) {
                return picture.second.Overlaps(place) && OpacityAt(*picture.first, place.Center()) > 0.5f;
            });
            if (over) problems.push_back(Format("{0}: bubble over {1}", ShortPath(tip->node), ShortPath(control)));
        }
    }
    return problems;
}
