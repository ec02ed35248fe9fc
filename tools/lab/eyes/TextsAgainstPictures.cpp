// A text and the pictures around it: one drawn over its letters, one beside it that reaches into them, and an icon
// beside it in its row that its letters are drawn over.
#include "lab/eyes/Geometry.h"
#include "lab/eyes/TextChecks.h"

#include "engine/core/Format.h"
#include "engine/render/Camera.h"
#include "engine/render/Canvas.h"
#include "engine/render/Drawable.h"
#include "engine/render/Image.h"
#include "engine/text/Label.h"
#include "engine/ui/ScrollView.h"
#include "game/profile/UserAvatar.h"
#include "game/rewards/tips/ContentBaseTip.h"
#include "game/ui/windows/BaseAlert.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <optional>

using namespace Eyes;

namespace {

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

// Whether a picture's opaque part lies on the middle of a line anywhere across the box of a text: a player's name
// may fill its box, and one written right to left starts from its right end.
bool CoversTheBoxOfItsLine(const Image& picture, const Label& label) {
    const Rect box = ScreenRectOf(label.node);
    const Rect lines = ScreenRectOfLines(label);
    const float low = lines.y + lines.height * 0.3f, high = lines.y + lines.height * 0.7f;
    constexpr int kSteps = 24;
    for (int i = 0; i < kSteps; ++i) {
        for (const float y : {low, (low + high) / 2, high}) {
            const Vec2 point(box.x + box.width * (i + 0.5f) / kSteps, y);
            if (IsUnmasked(label.node, point) && OpacityAt(picture, point) > 0.6f) return true;
        }
    }
    return false;
}

// A window drawn after the picture that shows the text again wherever the picture lies on it, as a selector's marker
// carries its row's labels in its own colours.
bool ShownAgainOver(const DrawnText& text, std::vector<Ref<Drawable>>::const_iterator picture, const Rect& place) {
    const Vec2 low = glm::max(place.Min(), text.lines.Min()), high = glm::min(place.Max(), text.lines.Max());
    return std::ranges::any_of(text.labels, [&](const Ref<Label>& copy) {
        if (!WindowShowingAgain(*copy, *text.label)) return false;
        const Rect shown = ShownRectOfLines(*copy);
        return glm::all(glm::greaterThanEqual(low, shown.Min() - Vec2(1))) &&
               glm::all(glm::lessThanEqual(high, shown.Max() + Vec2(1))) &&
               std::ranges::find(picture, text.drawn.end(), Ref<Drawable>(copy)) != text.drawn.end();
    });
}

// Walks the pictures drawn after a text, back to front, that may stand over it: of its own window and canvas, and of
// its list where it scrolls in one (what stands over a list, such as the player's own row pinned at its foot, covers
// the rows that scroll), not its own children, faded out or on the move, nor what `passes` lets by. A shade over the
// whole screen, as a menu or a celebration draws under itself, puts what lies under it behind and ends the walk, as
// `look` does by answering false; it is given each picture with its place on screen.
using PictureOver = std::vector<Ref<Drawable>>::const_iterator;
void WalkThePicturesOver(const DrawnText& text, const std::function<bool(const Image&)>& passes,
                         const std::function<bool(PictureOver, const Ref<Image>&, const Rect&)>& look) {
    for (auto over = text.at + 1; over != text.drawn.end(); ++over) {
        const Ref<Image> picture = over->As<Image>();
        if (!picture || picture->node->IsChildOf(text.label->node) || IsFadedOut(picture->node)) continue;
        if (IsOnTheMove(picture->node, text.moving) || passes(*picture)) continue;
        if (std::tuple(picture->node->GetComponentInParent<BaseAlert>().Get(),
                       picture->node->GetComponentInParent<Canvas>().Get()) != text.layer)
            continue;
        if (text.list && !picture->node->IsChildOf(text.list->node)) continue;
        const Rect place = ScreenRectOf(picture->node);
        if (place.Contains(WholeScreen().Min()) && place.Contains(WholeScreen().Max() - Vec2(1))) return;
        if (!look(over, picture, place)) return;
    }
}

// What the checks of a name's box and of cut letters let by besides: a picture played by a rig, and a tip, which
// comes and goes over any caption.
bool PassesOverAnyText(const Image& picture) {
    return IsPlayedByARig(picture.node) || picture.node->GetComponentInParent<ContentBaseTip>();
}

}

namespace Eyes {

// A picture of the same window drawn over a text's letters (a marker over a label, a tip over a line). What is on the
// move may well pass over it.
Ref<Image> NameTextUnderAPicture(const DrawnText& text, std::vector<std::string>& problems) {
    const Ref<Label>& label = text.label;
    Ref<Image> namedUnder;
    WalkThePicturesOver(
        text, [](const Image&) { return false; },
        [&](PictureOver over, const Ref<Image>& picture, const Rect& place) {
            const bool seen = place.width > 0 && place.height > 0 && place.Overlaps(text.lines);
            Hidden hidden = seen ? HiddenBy(*picture, *label) : Hidden::Nothing;
            if (seen && hidden == Hidden::Nothing && (picture->DrawnBorder() != Insets{} || !picture->GetSprite()) &&
                !IsPlayedByARig(picture->node) && HidesALetter(*picture, *label))
                hidden = Hidden::Part;
            // A tip that the player opens stands over the window's captions and counts as any bubble does, and may
            // hide a paragraph whole, but never leaves one showing in part.
            if (hidden == Hidden::Nothing) return true;
            if (picture->node->GetComponentInParent<ContentBaseTip>() && (hidden == Hidden::Whole || !label->Wraps()))
                return false;
            if (ShownAgainOver(text, over, place)) return false;
            problems.push_back(
                Format("{0}: text under {1} \"{2}\"", ShortPath(label->node), ShortPath(picture->node), label->Text()));
            namedUnder = picture;
            return false;
        });
    return namedUnder;
}

// A picture beside the text, drawn before or after it, whose opaque part reaches into its letters' room: the
// mark before a time under the time's first figure, a timer against the paragraph above it. What the text is
// set on lies under its middle, and what was drawn before that lies behind both (an event's icon under the
// bar its count is set on); a tip and a rig come and go over anything.
void NameTextAgainstAPicture(const DrawnText& text, const Ref<Image>& namedUnder, std::vector<std::string>& problems) {
    const Ref<Label>& label = text.label;
    const std::vector<Ref<Drawable>>& drawn = text.drawn;
    const auto at = text.at;
    const Rect& lines = text.lines;
    const std::set<const Object*>& moving = text.moving;
    auto ground = drawn.begin();
    Ref<Image> groundPicture;
    for (auto under = at; under != drawn.begin();) {
        const Ref<Image> picture = (--under)->As<Image>();
        if (!picture || picture->node->IsChildOf(label->node) ||
            std::tuple(picture->node->GetComponentInParent<BaseAlert>().Get(),
                       picture->node->GetComponentInParent<Canvas>().Get()) != text.layer)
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
                       picture->node->GetComponentInParent<Canvas>().Get()) != text.layer)
            continue;
        if (text.list && !picture->node->IsChildOf(text.list->node)) continue;
        if (picture->node->GetComponentInParent<ContentBaseTip>() !=
            label->node->GetComponentInParent<ContentBaseTip>())
            continue;
        const Rect place = ScreenRectOf(picture->node);
        if (place.width <= 0 || place.height <= 0 || !place.Overlaps(lines) || place.Contains(lines.Center())) continue;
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
        problems.push_back(
            Format("{0}: text against {1} \"{2}\"", ShortPath(label->node), ShortPath(picture->node), label->Text()));
        break;
    }
}

// An icon drawn before the text beside it in its row.
void NameTextOverAnIconBesideIt(const DrawnText& text, std::vector<std::string>& problems) {
    const Ref<Label>& label = text.label;
    const auto at = text.at;
    for (auto under = at; under != text.drawn.begin();) {
        const Ref<Image> icon = (--under)->As<Image>();
        if (!icon || icon->node->Parent() != label->node->Parent() || icon->DrawnBorder() != Insets{} ||
            !icon->GetSprite() || IsFadedOut(icon->node) || IsOnTheMove(icon->node, text.moving))
            continue;
        if (CoversAnIconBesideIt(*label, *icon, text.lines))
            problems.push_back(Format("{0}: text over {1} beside it \"{2}\"", ShortPath(label->node),
                                      ShortPath(icon->node), label->Text()));
    }
}

}

namespace Eyes {

// A player's name (or a team's) set in a box that a picture drawn after it covers some of: a name as long as the box,
// or one typed in a right-to-left script, which starts from the box's right end, runs under the picture, though the
// name on show may stop short of it (the level's star over the end of the profile's name box).
void NameANameBoxUnderAPicture(const DrawnText& text, std::vector<std::string>& problems) {
    const Ref<Label>& label = text.label;
    if (!label->node->GetComponentInParent<UserName>() || label->Layout().lines.size() > 1) return;
    const Rect box = ScreenRectOf(label->node);
    WalkThePicturesOver(text, PassesOverAnyText, [&](PictureOver, const Ref<Image>& picture, const Rect& place) {
        if (place.width <= 0 || place.height <= 0 || !place.Overlaps(box)) return true;
        if (!CoversTheBoxOfItsLine(*picture, *label)) return true;
        problems.push_back(Format("{0}: a name that fills its box or starts from the right runs under {1} \"{2}\"",
                                  ShortPath(label->node), ShortPath(picture->node), label->Text()));
        return false;
    });
}

}

namespace {

// The part of a letter's face that a picture drawn over it covers: the points of a pixel's grid over the face's box
// that lie under an opaque part of the picture, and the box that holds them. Beyond the two pixels of a face's soft
// edge each way, as two texts' letters may meet, it is a cut a player sees: the foot of a figure gone under a panel's
// edge reads as another figure, or as none.
constexpr float kFringe = 2;

std::optional<Rect> CutOfALetter(const Image& picture, const Rect& place, std::span<const Rect> letters) {
    constexpr int kMostSteps = 32;
    for (const Rect& face : letters) {
        if (!face.Overlaps(place)) continue;
        const int columns = std::clamp(int(face.width), 1, kMostSteps),
                  rows = std::clamp(int(face.height), 1, kMostSteps);
        const Vec2 cell = face.Size() / Vec2(columns, rows);
        Vec2 low(std::numeric_limits<float>::max()), high(std::numeric_limits<float>::lowest());
        for (int i = 0; i < columns; ++i) {
            for (int j = 0; j < rows; ++j) {
                const Vec2 point = face.Min() + cell * Vec2(i + 0.5f, j + 0.5f);
                if (!place.Contains(point) || OpacityAt(picture, point) <= 0.6f) continue;
                low = glm::min(low, point - cell / 2.0f);
                high = glm::max(high, point + cell / 2.0f);
            }
        }
        if (high.x - low.x > kFringe && high.y - low.y > kFringe) return Rect::FromCorners(low, high);
    }
    return std::nullopt;
}

}

namespace Eyes {

// A picture of the same window drawn after a text, over part of its letters' faces: a panel whose edge is laid over
// the foot of a clock, a ribbon over the top of a caption. What the text is set on is drawn before it and what fills
// a box of its own (a child of the text) is its own; a dim or a mask laid over it lets it show through (only what is
// drawn opaque cuts), a shade over the whole screen puts the text behind, a window over another stands over all of
// it, a tip comes and goes over any caption, and what is on its way or played by a rig passes.
void NameLettersCutByAPictureOverThem(const DrawnText& text, std::vector<std::string>& problems) {
    const Ref<Label>& label = text.label;
    const std::vector<Rect> letters = ShownInkBoxes(*label);
    if (letters.empty()) return;
    const auto passes = [&](const Image& picture) {
        return label->node->IsChildOf(picture.node) || PassesOverAnyText(picture);
    };
    WalkThePicturesOver(text, passes, [&](PictureOver over, const Ref<Image>& picture, const Rect& place) {
        if (place.width <= 0 || place.height <= 0 || !place.Overlaps(text.lines)) return true;
        const std::optional<Rect> cut = CutOfALetter(*picture, place, letters);
        if (!cut) return true;
        if (ShownAgainOver(text, over, place)) return false;
        problems.push_back(Format("{0}: letters cut by {1} drawn over them (over {2}x{3} px) \"{4}\"",
                                  ShortPath(label->node), ShortPath(picture->node), int(std::lround(cut->width)),
                                  int(std::lround(cut->height)), label->Text()));
        return false;
    });
}

}
