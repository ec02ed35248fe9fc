// The layout check: what is wrong with the texts and controls on show, the tips' and the banner's findings included.
#include "lab/Driver.h"
#include "lab/eyes/Geometry.h"
#include "lab/eyes/TextChecks.h"

#include "engine/core/Strings.h"
#include "engine/render/Canvas.h"
#include "engine/render/DrawOrder.h"
#include "engine/render/Image.h"
#include "engine/scene/Scenes.h"
#include "engine/text/Label.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/TextInput.h"
#include "game/core/motion/UIEnableMove.h"
#include "game/home/activity/ActivityButton.h"
#include "game/ui/text/TextLabelEx.h"
#include "game/ui/windows/BaseAlert.h"

#include <map>
#include <regex>

using namespace Eyes;

namespace {

constexpr size_t kShortestTextId = 7;

// A page beside the one on show, of a window whose pages stand side by side and turn at a swipe: a sibling of the
// same size holds the middle of the screen.
bool IsOnAPageBeside(Ref<Node> node) {
    const Rect screen = WholeScreen();
    for (; node && node->Parent(); node = node->Parent()) {
        const Rect page = ScreenRectOf(node);
        if (page.Min().x < screen.Max().x && page.Max().x > screen.Min().x) continue;
        for (const Ref<Node>& sibling : node->Parent()->Children()) {
            if (sibling == node || !sibling->ActiveInHierarchy()) continue;
            const Rect shown = ScreenRectOf(sibling);
            if (shown.Contains(screen.Center()) && std::abs(shown.width - page.width) < 1 &&
                std::abs(shown.height - page.height) < 1)
                return true;
        }
    }
    return false;
}

// A bar that waits where it slides in from, off the screen, until its moment.
bool WaitsToSlideIn(Ref<Node> node) {
    for (; node; node = node->Parent())
        if (const Ref<UIEnableMove> move = node->GetComponent<UIEnableMove>();
            move && glm::distance(node->LocalPosition(), move->startPos) < 1)
            return true;
    return false;
}

// A text that shows, in a window that shows, whose lines lie wholly past the screen's edge: no player ever reads it.
// The walk of the texts on screen leaves out what lies wholly past it, so this one takes every label. What a list
// scrolls away, what is faded out and what is on its way somewhere (a window sliding in, a bar leaving) may well lie
// there.
void NameTextsWhollyOffScreen(const std::set<const Object*>& moving, std::vector<std::string>& problems) {
    for (const Ref<Label>& label : Scenes::FindAll<Label>()) {
        if (!label->IsActiveAndEnabled() || label->Text().empty() || label->Alpha() <= 0) continue;
        if (IsFadedOut(label->node) || label->node->GetComponentInParent<ScrollView>() ||
            IsOnTheMove(label->node, moving) || IsOnAPageBeside(label->node) || WaitsToSlideIn(label->node))
            continue;
        // A field that only holds what the phone's keyboard shows as it is typed.
        if (label->node->GetComponentInParent<TextInput>()) continue;
        if (const Ref<BaseAlert> window = label->node->GetComponentInParent<BaseAlert>();
            window && (window->IsClosed() || window->IsDestroyed()))
            continue;
        // What reaches the screen at all is the other walk's.
        const Rect place = ScreenRectOf(label->node);
        if (WholeScreen().Overlaps(place) || WholeScreen().Contains(place.Center()) ||
            WholeScreen().Overlaps(ScreenRectOfLines(*label)))
            continue;
        problems.push_back(Format("{0}: text off screen \"{1}\"", ShortPath(label->node), label->Text()));
    }
}

}

std::vector<std::string> Driver::LayoutProblems() const {
    std::vector<std::string> problems;
    const std::set<const Object*> moving = MovingTargets();
    for (const Ref<Label>& label : VisibleLabels()) {
        const auto note = [&](const char* problem) {
            problems.push_back(Format("{0}: {1} \"{2}\"", ShortPath(label->node), problem, label->Text()));
        };
        if (label->Overflows() && label->Overflow() != TextOverflow::Ellipsis) note("clipped text");
        // The kit shrinks a text too long for its room, down to three tenths of its size: past half of it, the words
        // have outgrown their control as surely as words that run past it, only smaller than its other languages.
        if (label->AutoSize() && label->FontSize() < label->MaxFontSize() / 2)
            note("text shrunk past half its size in");
        const Rect lines = ScreenRectOfLines(*label);
        const bool mayBeAway = label->node->GetComponentInParent<ScrollView>() || IsFadedOut(label->node);
        const Vec2 screen = WholeScreen().Max();
        // A clip or tween that scales a text in or moves it past an edge passes that size on its way; where it comes
        // to rest is what the player reads.
        if (!mayBeAway && !IsOnTheMove(label->node, moving) &&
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
    // Two texts of one window whose letters meet (TextsOverTexts.cpp).
    std::vector<Ref<Label>> labels = VisibleLabels();
    std::erase_if(labels, [](Ref<Label> label) { return !IsOpaque(*label); });
    NameTextsOverTexts(labels, problems);
    // A picture of the same window drawn over a text's letters (a marker over a label, a tip over a line), and a plain
    // text that runs onto the rim of the surface it is set on. What is on the move may well pass over either.
    const std::vector<Ref<Drawable>> drawn = DrawnBackToFront();
    for (const Ref<Label>& label : labels) {
        if (IsFadedOut(label->node) || IsOnTheMove(label->node, moving)) continue;
        const auto at = std::ranges::find(drawn, Ref<Drawable>(label));
        if (at == drawn.end()) continue;
        const DrawnText text{.label = label,
                             .labels = labels,
                             .drawn = drawn,
                             .at = at,
                             .layer = {label->node->GetComponentInParent<BaseAlert>().Get(),
                                       label->node->GetComponentInParent<Canvas>().Get()},
                             .list = label->node->GetComponentInParent<ScrollView>(),
                             .lines = ScreenRectOfLines(*label),
                             .moving = moving};
        const Ref<Image> namedUnder = NameTextUnderAPicture(text, problems);
        if (!namedUnder) NameLettersCutByAPictureOverThem(text, problems);
        NameTextAgainstAPicture(text, namedUnder, problems);
        NameTextOverAnIconBesideIt(text, problems);
        NameANameBoxUnderAPicture(text, problems);
        NameTextOffItsSurface(text, problems);
    }
    NameTextsWhollyOffScreen(moving, problems);
    std::ranges::copy(TipProblems(), std::back_inserter(problems));
    std::ranges::copy(EventButtonsAlike(), std::back_inserter(problems));
    std::ranges::copy(BubbleProblems(), std::back_inserter(problems));
    std::ranges::copy(CloseButtonsAtTheEdge(), std::back_inserter(problems));
    std::ranges::copy(MasksShortOfTheScreen(), std::back_inserter(problems));
    std::ranges::copy(FingerProblems(), std::back_inserter(problems));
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
    std::ranges::copy(UnderTheGear(), std::back_inserter(problems));
    std::ranges::copy(EmptyCountdowns(), std::back_inserter(problems));
    return problems;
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
