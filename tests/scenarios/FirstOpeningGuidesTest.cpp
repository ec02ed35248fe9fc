// Every merge board's first opening, on the board its content starts it with: each step's hand shows what the step
// waits for, and doing just that, once, as a player copies the hand, takes the guide on. A drag runs between the two
// cells its frame holds, and its drop makes the merge that the step teaches; a tap lands on a control in reach, clear
// of the tip's bubble.
#include "engine/core/Enum.h"
#include "game/events/merge/core/MergeTraits.h"
#include "game/events/merge/gen1/MergeGuideAlert.h"
#include "game/ui/windows/TutorialTip.h"
#include "lab/Driver.h"
#include "lab/Guides.h"
#include "lab/Popups.h"
#include "lab/Script.h"

#include <cstdio>

#include <gtest/gtest.h>

// Named, since the test files share translation units.
namespace FirstOpenings {

std::string At(Vec2 point) {
    char text[48];
    std::snprintf(text, sizeof text, "(%.0f, %.0f)", point.x, point.y);
    return text;
}

Ref<MergeGuideAlert> GuideNamed(const Driver& driver, const std::string& step) {
    const Ref<BaseAlert> window = driver.Window(step.substr(0, step.find(' ')));
    return window ? window.As<MergeGuideAlert>() : nullptr;
}

// What is wrong with what the step on show shows its player; empty when nothing is.
std::vector<std::string> WhatTheHandGetsWrong(Driver& driver, const MergeGuideAlert& guide,
                                              const Guides::Gesture& hand) {
    std::vector<std::string> wrong;
    const Rect bubble = guide.tipBg->ActiveInHierarchy() ? driver.ScreenRectOf(guide.tipBg) : Rect{};
    if (!hand.IsTap()) {
        if (!guide.grid->ActiveInHierarchy())
            return {"its hand drags without a frame round the cells it drags between"};
        const Rect frame = driver.ScreenRectOf(guide.grid);
        for (const Vec2 end : {hand.from, hand.to})
            if (!frame.Contains(end))
                wrong.push_back("its hand drags from " + At(hand.from) + " to " + At(hand.to) + ", out of its frame");
        // Round the two cells it drags between, each the smallest control in reach under its end.
        const auto cellAt = [&](Vec2 point) {
            std::optional<Rect> cell;
            for (const Ref<Node>& control : driver.ReachableControls()) {
                if (control->IsChildOf(guide.bgBtn) || control == guide.bgBtn) continue;
                const Rect rect = driver.ScreenRectOf(control);
                if (rect.Contains(point) && (!cell || rect.width * rect.height < cell->width * cell->height))
                    cell = rect;
            }
            return cell;
        };
        const std::optional<Rect> from = cellAt(hand.from), to = cellAt(hand.to);
        if (!from || !to) {
            wrong.push_back("its hand drags from " + At(hand.from) + " to " + At(hand.to) + ", off the cells in reach");
            return wrong;
        }
        const float left = std::min(from->x, to->x), right = std::max(from->x + from->width, to->x + to->width);
        const float bottom = std::min(from->y, to->y), top = std::max(from->y + from->height, to->y + to->height);
        const float wide = frame.width / (right - left), high = frame.height / (top - bottom);
        if (from->x == to->x && from->y == to->y)
            wrong.push_back("its hand drags within one cell, " + At(hand.from) + " to " + At(hand.to));
        else if (wide < 0.85f || wide > 1.4f || high < 0.85f || high > 1.4f)
            wrong.push_back("its frame of " + At(Vec2(frame.width, frame.height)) + " is no frame round the cells " +
                            At(Vec2(right - left, top - bottom)) + " that its hand drags between");
        return wrong;
    }
    bool onControl = false;
    for (const Ref<Node>& control : driver.ReachableControls()) {
        if (control == guide.bgBtn || control->IsChildOf(guide.bgBtn) || control == guide.guideBlackBg) continue;
        onControl = onControl || driver.ScreenRectOf(control).Contains(hand.from);
    }
    if (!onControl) wrong.push_back("its hand taps " + At(hand.from) + ", where no control of the step is in reach");
    if (bubble.Contains(hand.from)) wrong.push_back("its tip's bubble covers where its hand taps, " + At(hand.from));
    return wrong;
}

// What is wrong with where the step's arrow stands: it points along its way at what the step teaches, its point just
// short of it, so that nothing else lies between.
std::vector<std::string> WhatTheArrowGetsWrong(const MergeGuideAlert& guide) {
    const std::optional<TutorialTip> tip = guide.TipOnShow();
    if (!tip) return {};
    std::vector<std::string> wrong;
    const std::pair<Ref<Node>, Vec2> arrows[] = {
        {guide.upArrow, {0, 1}}, {guide.downArrow, {0, -1}}, {guide.leftArrow, {-1, 0}}, {guide.rightArrow, {1, 0}}};
    for (const auto& [arrow, way] : arrows) {
        if (!arrow->ActiveInHierarchy()) continue;
        const Rect from = TipLayout::OnScreen(*arrow);
        const Vec2 middle = from.Center();
        const std::optional<float> gap = TipLayout::GapAhead(from, way, tip->taught);
        const float length = way.x != 0 ? from.width : from.height;
        if (!gap)
            wrong.push_back(arrow->Name() + " at " + At(middle) + " points at nothing the step teaches");
        else if (*gap > length * 0.3f)
            wrong.push_back(arrow->Name() + " at " + At(middle) + " stops " + At(Vec2(*gap, length)) +
                            " short of what the step teaches");
    }
    return wrong;
}

// The step has ended: another stands, or none, or its window shows nothing while the next one waits to come.
bool WentOn(Driver& driver, const Ref<MergeGuideAlert>& guide, const std::string& step) {
    for (float waited = 0; waited < 3; waited += 0.1f) {
        if (!guide || Guides::Standing(driver) != step || !Guides::Ready(driver) ||
            (!guide->hand->ActiveInHierarchy() && !guide->tipBg->ActiveInHierarchy()))
            return true;
        driver.Wait(0.1f);
    }
    return false;
}

// A tall phone, a taller one with a notch, a tablet, and a phone held on its side.
struct Shape {
    const char* name;
    Vec2Int size;
    int notch;
};
constexpr Shape kShapes[] = {
    {"Phone", {1080, 1920}, 0}, {"Notched", {1080, 2400}, 80}, {"Tablet", {1536, 2048}, 0}, {"Wide", {2400, 1080}, 0}};

class FirstOpeningGuides : public testing::TestWithParam<std::tuple<ActivityType, Shape>> {};

TEST_P(FirstOpeningGuides, EachStepGoesOnWhereItsHandShows) {
    const auto [board, shape] = GetParam();
    Driver driver({.size = shape.size, .notch = shape.notch});
    const std::string kind = EnumName(board);
    Script::Run(driver, "open home:80; dismiss 5; event open " + kind + "; wait 3; tap " + kind + "Btn; wait 5");
    std::vector<std::string> steps;
    std::string top;
    size_t tries = 0;
    for (float spent = 0, quiet = 0; quiet < 3 && spent < 120; spent += 0.5f) {
        driver.Wait(0.5f);
        if (const std::string step = Guides::Standing(driver); !step.empty()) {
            quiet = 0;
            if (!Guides::Ready(driver)) continue;
            steps.push_back(step);
            const Ref<MergeGuideAlert> guide = GuideNamed(driver, step);
            ASSERT_TRUE(guide) << step;
            for (const std::string& wrong : WhatTheArrowGetsWrong(*guide)) ADD_FAILURE() << step << ": " << wrong;
            const std::optional<Guides::Gesture> hand = Guides::HandShows(driver);
            // An arrow or a tip alone: what it lifted, or else its dark, takes the tap.
            if (!hand) {
                ASSERT_TRUE(Guides::PassStep(driver)) << step;
            } else {
                for (const std::string& wrong : WhatTheHandGetsWrong(driver, *guide, *hand))
                    ADD_FAILURE() << step << ": " << wrong;
                if (hand->IsTap())
                    driver.TapAt(hand->from);
                else
                    driver.Drag(hand->from, hand->to, 24);
            }
            ASSERT_TRUE(WentOn(driver, guide, step)) << step << " still stands after what its hand showed\n"
                                                     << driver.Describe();
            continue;
        }
        const std::vector<std::string> popups = driver.PopupNames();
        if (popups.empty()) {
            quiet += 0.5f;
            continue;
        }
        quiet = 0;
        tries = popups.back() == top ? tries + 1 : 0;
        top = popups.back();
        PassBy(driver, top, tries);
    }
    EXPECT_FALSE(steps.empty()) << kind << "'s first opening showed no guide";
    EXPECT_EQ(Guides::Standing(driver), "") << driver.Describe();
    for (const std::string& window : driver.PopupNames()) EXPECT_FALSE(window.ends_with("GuideAlert")) << window;
}

std::vector<ActivityType> EveryBoard() {
    std::vector<ActivityType> boards;
    for (const MergeCore::MergeTraits& traits : MergeCore::kMergeTraits) boards.push_back(traits.type);
    return boards;
}

INSTANTIATE_TEST_SUITE_P(, FirstOpeningGuides,
                         testing::Combine(testing::ValuesIn(EveryBoard()), testing::ValuesIn(kShapes)),
                         [](const testing::TestParamInfo<std::tuple<ActivityType, Shape>>& info) {
                             return EnumName(std::get<0>(info.param)) + std::get<1>(info.param).name;
                         });

}
