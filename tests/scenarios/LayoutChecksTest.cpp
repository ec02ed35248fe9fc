// The layout check sees what a player sees drawn: a picture over some of a text's letters, and a plain text run onto
// the rim of the surface it is set on; neither while the picture is on its way, nor for an outlined caption but at
// a panel's side. A window's bars and buttons stand over its own frame on any shape of screen.
#include "engine/core/Format.h"
#include "engine/render/Camera.h"
#include "engine/render/Groups.h"
#include "engine/render/Image.h"
#include "engine/render/Masks.h"
#include "engine/text/Label.h"
#include "engine/tween/Tween.h"
#include "game/ads/ADMgr.h"
#include "game/core/TimeU.h"
#include "game/core/UnitTexts.h"
#include "game/core/kinds/ActivityType.h"
#include "game/resources/ResU.h"
#include "game/rewards/tips/RewardTips.h"
#include "game/ui/text/TextFitting.h"
#include "game/ui/text/TextLabelEx.h"
#include "game/ui/text/Text_Time.h"
#include "game/ui/widgets/ButtonEx.h"
#include "game/ui/windows/UIMgr.h"
#include "lab/BannerPass.h"
#include "lab/Driver.h"
#include "lab/Gallery.h"
#include "services/adverts/AdNetwork.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>

namespace {

using testing::HasSubstr;

// The kit's sample window, on a bare stage or for a returning player of that level: its first text, "Goals", stands
// on the page near its top.
struct SampleWindow {
    Driver driver;
    Ref<Node> window, goals, page;

    explicit SampleWindow(DriverOptions options = {}, std::optional<int> returningAt = {})
        : driver(std::move(options)) {
        if (returningAt) driver.SaveReturningPlayer(*returningAt);
        driver.OpenStage();
        UIMgr::Instance()->ShowAlert("Prefabs/Kit/Window");
        window = driver.WaitForWindow("Window")->node;
        driver.Wait(1);
        window->ForEachInSubtree(false, [&](Node& node) {
            const Ref<Label> label = node.GetComponent<Label>();
            if (!goals && label && label->Text() == "Goals") goals = &node;
        });
        page = driver.Find("Window/Page");
    }

    // A plain square drawn over the window, its middle at a point of the text's node.
    Ref<Node> Marker(Vec2 atGoals, float size) {
        const Ref<Node> marker = Node::Create("Marker", window);
        marker->AddComponent<Image>();
        marker->SetSize(Vec2(size));
        marker->SetPosition(goals->TransformPoint(Vec3(atGoals, 0)));
        driver.Step();
        return marker;
    }

    std::vector<std::string> Problems() const { return driver.LayoutProblems(); }
};

}

TEST(LayoutChecks, APictureOverSomeOfATextsLettersIsNamedUnlessItIsOnItsWay) {
    SampleWindow sample;
    ASSERT_TRUE(sample.goals && sample.page);
    EXPECT_THAT(sample.Problems(), testing::Each(testing::Not(HasSubstr("Window/Label"))));

    // Over the first letters: more than an outline.
    const Ref<Node> marker = sample.Marker({-sample.goals->GetRect().width / 4, 0}, 60);
    EXPECT_THAT(sample.Problems(), testing::Contains(HasSubstr("Window/Label: text under Window/Marker \"Goals\"")));

    // Passing over it on the way elsewhere.
    Tween::Move(marker, marker->Position() + Vec3(0, -3, 0), 2);
    sample.driver.Step();
    EXPECT_THAT(sample.Problems(), testing::Each(testing::Not(HasSubstr("Window/Marker"))));
}

// A panel laid after a caption over the foot of its letters, as a window's panel over the clock above it: the middle
// of the line shows, and the cut is named all the same. Its edge within the soft fringe of the letters' foot is not.
TEST(LayoutChecks, APanelDrawnOverTheFootOfALinesLettersIsNamed) {
    SampleWindow sample;
    ASSERT_TRUE(sample.goals);
    const Ref<Label> goals = sample.goals->GetComponent<Label>();
    Rect ink = goals->InkBoxes().front();
    for (const Rect& box : goals->InkBoxes())
        ink = Rect::FromCorners(glm::min(ink.Min(), box.Min()), glm::max(ink.Max(), box.Max()));
    const Ref<Node> panel = sample.Marker({ink.Center().x, 0}, 1);
    const auto edgeAbove = [&](float share) {
        constexpr float kHeight = 200;
        panel->SetSize(Vec2(ink.width * 2, kHeight));
        panel->SetPosition(
            sample.goals->TransformPoint(Vec3(ink.Center().x, ink.y + ink.height * share - kHeight / 2, 0)));
        sample.driver.Step();
        return sample.Problems();
    };
    EXPECT_THAT(edgeAbove(0.1f),
                testing::Contains(HasSubstr("Window/Label: letters cut by Window/Marker drawn over them")));
    EXPECT_THAT(edgeAbove(0.1f), testing::Each(testing::Not(HasSubstr("text under Window/Marker"))));
    EXPECT_THAT(edgeAbove(0.02f), testing::Each(testing::Not(HasSubstr("Window/Marker"))));
}

// A badge over the end of a long line hides a letter, though far less than a sixteenth of the line: the word reads
// as another. A text that outgrows its button's face is named, the counts on its neighbours' corner badges are not.
TEST(LayoutChecks, ALetterUnderABadgeAndATextPastItsButtonsFaceAreNamed) {
    SampleWindow sample;
    ASSERT_TRUE(sample.goals);
    const Ref<Label> goals = sample.goals->GetComponent<Label>();
    goals->SetText("Goals for every bed of the garden");
    sample.driver.Step();
    EXPECT_THAT(sample.Problems(), testing::Each(testing::Not(HasSubstr("Window/Label"))));
    const PlacedCharacter last = goals->Layout().characters.back();
    const PlacedLine& line = goals->Layout().lines.back();
    const float letter = last.right - last.left;
    sample.Marker({last.right - letter / 4, (line.top + line.bottom) / 2}, letter / 2);
    EXPECT_THAT(sample.Problems(), testing::Contains(HasSubstr("Window/Label: text under Window/Marker")));

    Ref<Label> caption;
    sample.window->ForEachInSubtree(false, [&](Node& node) {
        if (node.Name() == "Text" && node.Parent() && node.Parent()->Name() == "Face")
            caption = node.GetComponent<Label>();
    });
    ASSERT_TRUE(caption);
    EXPECT_THAT(sample.Problems(), testing::Each(testing::Not(HasSubstr("past the edge"))));
    caption->node->GetComponent<TextMaxPreferredWidth>()->maxWidth = 2000;
    caption->SetText("Play the level once more");
    sample.driver.Step();
    EXPECT_THAT(sample.Problems(), testing::Contains(HasSubstr("text past the edge of Window/")));
    EXPECT_THAT(sample.Problems(), testing::Each(testing::Not(HasSubstr("IconButton"))));
}

// A reward's time on its pill beside the infinity mark: drawn over a fifth of the mark, the time cuts it, where the
// count set on the reward's icon stands there by design.
TEST(LayoutChecks, ATimeDrawnOverTheMarkBesideItIsNamedAndACountOnItsIconIsNot) {
    SampleWindow sample;
    ASSERT_TRUE(sample.page);
    ResU::Instantiate(RewardBoxContentTip::RewardPrefabPath, sample.page);
    Ref<Node> cell;
    sample.driver.WaitUntil("the reward's cell",
                            [&] { return bool(cell = sample.page->FindDescendant("endlessObj")); });
    cell = cell->Parent();
    const Ref<Node> pill = cell->FindDescendant("endlessObj"), mark = cell->FindDescendant("itemEndlessIcon");
    const Ref<Node> count = cell->FindDescendant("countText");
    pill->SetActive(true);
    count->SetActive(true);
    count->GetComponent<Label>()->SetText("x2");
    pill->FindDescendant("timeText")->GetComponent<Label>()->SetText("15 min");
    sample.driver.Step();
    EXPECT_THAT(sample.Problems(), testing::Each(testing::Not(HasSubstr("beside it"))));

    mark->SetLocalPosition(mark->LocalPosition() + Vec3(20, 0, 0));
    sample.driver.Step();
    EXPECT_THAT(sample.Problems(),
                testing::Contains(HasSubstr("timeText: text over Window/itemEndlessIcon beside it")));
}

// A selector's marker that shows the label under it again through its own window, in the marker's colours: the copy
// stands still inside the sliding marker, so the text reads whole wherever the marker is. A copy that is not the
// marker's, or that says something else, leaves the text covered.
TEST(LayoutChecks, AMarkerThatShowsTheCoveredTextAgainThroughItsWindowCoversNothing) {
    SampleWindow sample;
    ASSERT_TRUE(sample.goals && sample.page);
    const Ref<Node> marker = sample.Marker({-sample.goals->GetRect().width / 4, 0}, 60);
    marker->AddComponent<RectMask>();
    const Ref<Node> copy = Instantiate(sample.goals, marker);
    copy->SetPosition(sample.goals->Position());
    sample.driver.Step();
    EXPECT_THAT(sample.Problems(), testing::Each(testing::Not(HasSubstr("\"Goals\""))));

    copy->GetComponent<Label>()->SetText("Gold");
    sample.driver.Step();
    EXPECT_THAT(sample.Problems(), testing::Contains(HasSubstr("Window/Label: text under Window/Marker \"Goals\"")));

    copy->GetComponent<Label>()->SetText("Goals");
    copy->SetParent(sample.window);
    copy->SetPosition(sample.goals->Position());
    sample.driver.Step();
    EXPECT_THAT(sample.Problems(), testing::Contains(HasSubstr("text over")));
}

// The check sees masks as the screen draws them: a picture kept inside a small window's mask hides nothing beyond it,
// and one let out of it (an Unmasked effect) covers what it is drawn over.
TEST(LayoutChecks, APictureLetOutOfItsParentsMaskCoversWhatItIsDrawnOver) {
    SampleWindow sample;
    ASSERT_TRUE(sample.goals && sample.page);
    const Ref<Node> page = sample.Marker({0, sample.goals->GetRect().height * 3}, 40);
    page->AddComponent<RectMask>();
    const Ref<Node> bolt = Node::Create("Bolt", page);
    bolt->AddComponent<Image>();
    bolt->SetSize(Vec2(60));
    bolt->SetPosition(sample.goals->TransformPoint(Vec3(-sample.goals->GetRect().width / 4, 0, 0)));
    sample.driver.Step();
    // The small window itself stands over a letter of the title; what is under test is the bolt in it.
    EXPECT_THAT(sample.Problems(), testing::Each(testing::Not(HasSubstr("text under Window/Bolt"))));

    bolt->AddComponent<Unmasked>();
    sample.driver.Step();
    EXPECT_THAT(sample.Problems(), testing::Contains(HasSubstr("Window/Label: text under Window/Bolt \"Goals\"")));
}

TEST(LayoutChecks, APlainTextOnTheRimOfItsSurfaceIsNamedAndAnOutlinedCaptionIsNot) {
    SampleWindow sample;
    ASSERT_TRUE(sample.goals && sample.page);
    // Out of the column, down onto the lower rim of the page and the frame.
    sample.goals->SetParent(sample.window);
    const Rect page = sample.page->WorldRect();
    const float lift = sample.goals->WorldRect().height * 0.35f;
    sample.goals->SetPosition(Vec3(page.Center().x, page.y + lift, sample.goals->Position().z));
    sample.driver.Step();
    EXPECT_THAT(sample.Problems(), testing::Contains(testing::AllOf(HasSubstr("Window/Label: text on the rim of"),
                                                                    HasSubstr("\"Goals\""))));

    sample.goals->GetComponent<Label>()->SetStyle(LabelStyle::Parse("outline=#24162E width=0.09 lip=0.05"));
    sample.driver.Step();
    EXPECT_THAT(sample.Problems(), testing::Each(testing::Not(HasSubstr("text on the rim"))));
}

// An outlined caption may stand across a panel's lower edge, as a ribbon does, but not on its rim at a side, where
// its letters sit on the panel's border as a tier's long name did under its emblem; moved in, it is let by.
TEST(LayoutChecks, AnOutlinedCaptionOnTheRimAtItsPanelsSideIsNamed) {
    SampleWindow sample;
    ASSERT_TRUE(sample.goals && sample.page);
    sample.goals->SetParent(sample.window);
    const Ref<Label> label = sample.goals->GetComponent<Label>();
    label->SetStyle(LabelStyle::Parse("outline=#24162E width=0.09 lip=0.05"));
    // The caption's node as wide as its letters, so that its edge is theirs.
    sample.goals->SetSize(Vec2(label->PreferredWidth(), sample.goals->Size().y));
    sample.driver.Step();
    // A quarter up the page, clear of its buttons and other texts; a hair in from the page's side, then in its middle.
    const Rect page = sample.page->WorldRect();
    const float half = sample.goals->WorldRect().width / 2, hair = page.width / 400;
    const auto at = [&](float x) {
        sample.goals->SetPosition(Vec3(x, page.y + page.height / 4, sample.goals->Position().z));
        sample.driver.Step();
        return sample.Problems();
    };
    EXPECT_THAT(at(page.x + half + hair),
                testing::Contains(testing::AllOf(HasSubstr("Window/Label: caption on the rim of Window/Page"),
                                                 HasSubstr("\"Goals\""))));
    EXPECT_THAT(at(page.Max().x - half - hair), testing::Contains(HasSubstr("caption on the rim of Window/Page")));
    EXPECT_THAT(at(page.Center().x), testing::Each(testing::Not(HasSubstr("on the rim"))));
}

// A text set on a label that its template gave an id never shows: the id wins, and the check names what it hides.
// A plain text set straight on the dimmed screen in the kit's dark ink is hard to read; in white it reads.
TEST(LayoutChecks, ADarkTextOnTheDimmedScreenIsNamedAndAWhiteOneIsNot) {
    SampleWindow sample;
    ASSERT_TRUE(sample.goals && sample.page);
    sample.goals->SetParent(sample.window);
    // In the screen's foot, far from the window.
    sample.goals->SetPosition(ScreenView::Of(*sample.goals).ToWorld(Vec2(200, 60)));
    sample.driver.Step();
    EXPECT_THAT(sample.Problems(),
                testing::Contains(testing::AllOf(HasSubstr("Window/Label: text hard to read on the dimmed screen"),
                                                 HasSubstr("\"Goals\""))));

    sample.goals->GetComponent<Label>()->SetColor(Color::White());
    sample.driver.Step();
    EXPECT_THAT(sample.Problems(), testing::Each(testing::Not(HasSubstr("hard to read"))));
}

// A line that the kit shrinks to fit its room: a little is how it fits its longer languages, past half its size its
// words have outgrown the room.
TEST(LayoutChecks, ATextShrunkPastHalfItsSizeIsNamed) {
    SampleWindow sample;
    ASSERT_TRUE(sample.page);
    const Ref<Node> box = Node::Create("Text", sample.page);
    Label& label = *box->AddComponent<Label>();
    label.SetFontSize(48);
    label.SetAutoSize(true);
    label.SetMinFontSize(48 * 0.3f);
    box->SetSize({label.PreferredSize("Goals").x, 80});
    for (const auto& [text, named] : {std::pair{"Goals Goals Goals", true}, {"Goals Go", false}}) {
        label.SetText(text);
        sample.driver.Step();
        EXPECT_EQ(testing::Value(sample.Problems(), testing::Contains(HasSubstr("text shrunk past half its size"))),
                  named)
            << text << " at " << label.FontSize() << " of " << label.MaxFontSize();
    }
}

// A text laid wholly past the screen's foot while its window shows is named, as one that runs partly past it is;
// the same text faded out, or on its way in, is not.
TEST(LayoutChecks, ATextLaidWhollyOffTheScreenIsNamedUnlessFadedOrOnItsWay) {
    SampleWindow sample;
    ASSERT_TRUE(sample.goals);
    const auto named = [&] {
        return testing::Value(sample.Problems(), testing::Contains(HasSubstr("text off screen \"Goals\"")));
    };
    EXPECT_FALSE(named());
    const Vec3 home = sample.goals->Position();
    sample.goals->SetLocalPosition(sample.goals->LocalPosition() - Vec3(0, 6000, 0));
    sample.driver.Step();
    EXPECT_TRUE(named()) << "below the foot";
    CanvasGroup& fade = *sample.goals->AddComponent<CanvasGroup>();
    fade.SetAlpha(0);
    sample.driver.Step();
    EXPECT_FALSE(named()) << "faded out";
    fade.SetAlpha(1);
    Tween::Move(sample.goals, home, 2);
    sample.driver.Step();
    EXPECT_FALSE(named()) << "on its way in";
}

// A text that runs partly past the screen's edges is named where it stands, but not while the clip or tween of its
// opening scales it in through that size, as a won window's title ribbon does.
TEST(LayoutChecks, ATextRunningPastTheEdgeIsNamedUnlessItIsScaledThroughIt) {
    SampleWindow sample;
    ASSERT_TRUE(sample.goals);
    const auto named = [&] {
        return testing::Value(sample.Problems(), testing::Contains(HasSubstr("text off screen \"Goals\"")));
    };
    sample.goals->SetLocalScale(Vec3(30));
    sample.driver.Step();
    EXPECT_TRUE(named()) << "at rest past both sides";
    Tween::Scale(sample.goals, 1, 2);
    sample.driver.Step();
    EXPECT_FALSE(named()) << "scaling in";
    sample.driver.Wait(2.5f);
    EXPECT_FALSE(named()) << "come to rest on the screen";
}

TEST(LayoutChecks, ATextHiddenByItsLabelsIdIsNamed) {
    SampleWindow sample;
    ASSERT_TRUE(sample.goals);
    const Ref<TextLabelEx> label = sample.goals->GetOrAddComponent<TextLabelEx>();
    label->SetTextId("1001003");
    label->SetTextStr("Find a team");
    sample.driver.Step();
    EXPECT_THAT(sample.Problems(),
                testing::Contains(HasSubstr("its id 1001003 hides the text set on it, \"Find a team\"")));
    label->SetTextId("2004015");
    sample.driver.Step();
    EXPECT_THAT(sample.Problems(), testing::Each(testing::Not(HasSubstr("hides the text"))));
}

TEST(LayoutChecks, ACountdownThatReadsAsAClockPastADayIsNamed) {
    SampleWindow sample;
    ASSERT_TRUE(sample.goals);
    const Ref<Node> clock = Node::Create("Clock", sample.goals->Parent());
    clock->SetSize({600, 80});
    clock->SetPosition(sample.goals->Position());
    const Ref<Label> shown = clock->AddComponent<Label>();
    shown->SetFontSize(40);
    sample.goals->SetActive(false);
    const Ref<Text_Time> countdown = clock->AddComponent<Text_Time>();
    constexpr int64_t kSecond = 1000, kHour = 3600 * kSecond;
    struct Case {
        ShowTimeStyle style;
        int64_t left;
        bool named;
    };
    for (const auto [style, left, named] :
         {Case{ShowTimeStyle::Style1, 43 * kHour + 59 * 60 * kSecond, true},
          Case{ShowTimeStyle::Style1, 24 * kHour + 500, true}, Case{ShowTimeStyle::Style1, 24 * kHour - kSecond, false},
          Case{ShowTimeStyle::Style3, 43 * kHour + 59 * 60 * kSecond, false}}) {
        countdown->showTimeType = style;
        countdown->SetEndTime(TimeU::Now() + left + 500);
        sample.driver.Step();
        SCOPED_TRACE(shown->Text());
        const bool found = std::ranges::any_of(sample.Problems(), [](const std::string& problem) {
            return problem.find("a clock past a day") != std::string::npos;
        });
        EXPECT_EQ(found, named);
    }
}

// A text that reads wrong in its language: a word of Chinese, Korean or Polish cut across two lines (where one too
// long for its line must be), a Russian ordinal parted from its ending, less than an hour written in hours, an Arabic
// time whose units read backwards.
struct MisreadText {
    const char* language;
    std::string text;
    // In characters of the text's first line, or none to keep it on one line.
    int charactersWide;
    const char* problem;
    bool named;
};

class MisreadTexts : public testing::TestWithParam<MisreadText> {};

TEST_P(MisreadTexts, AreNamedInTheirLanguage) {
    const auto& [language, text, charactersWide, problem, named] = GetParam();
    SampleWindow sample({.language = language});
    ASSERT_TRUE(sample.page);
    const Ref<Node> box = Node::Create("Text", sample.page);
    box->SetSize({600, 300});
    box->AddComponent<Label>()->SetFontSize(48);
    const Ref<TextLabelEx> label = box->AddComponent<TextLabelEx>();
    // An empty case stands for the unit's own Arabic form of the same time.
    label->SetTextStr(text.empty() ? UnitTexts::Say(UnitTexts::kDaysHours, {1, 23}) : text);
    Label& shown = *label->TextComponent();
    shown.SetWrap(charactersWide > 0);
    if (charactersWide > 0) box->SetWidth(shown.PreferredSize(text.substr(0, 3 * size_t(charactersWide))).x + 1);
    sample.driver.Step();
    SCOPED_TRACE(Format("{0} \"{1}\"", language, shown.Text()));
    const bool found = std::ranges::any_of(
        sample.Problems(), [&](const std::string& seen) { return seen.find(problem) != std::string::npos; });
    EXPECT_EQ(found, named);
}

INSTANTIATE_TEST_SUITE_P(LayoutChecks, MisreadTexts,
                         testing::Values(MisreadText{"zh", "兑换宝箱", 1, "a line ends inside a word", true},
                                         MisreadText{"zh", "兑换宝箱", 2, "a line ends inside a word", false},
                                         MisreadText{"ko", "보물상자", 2, "a line ends inside a word", true},
                                         MisreadText{"ko", "보물 상자", 2, "a line ends inside a word", false},
                                         MisreadText{"pl", "Niedźwiedzie", 3, "a line ends inside a word", true},
                                         MisreadText{"pl", "Duże pudło", 3, "a line ends inside a word", false},
                                         MisreadText{"ru", "12-й", 1, "a line ends inside a word", true},
                                         MisreadText{"ru", "12 й", 1, "a line ends inside a word", false},
                                         MisreadText{"en", "0.5h", 0, "less than an hour in hours", true},
                                         MisreadText{"en", "30m 1.5h", 0, "less than an hour in hours", false},
                                         MisreadText{"ar", "س 23 ي 1", 0, "read backwards", true},
                                         MisreadText{"ar", "", 0, "read backwards", false}));

// A window's page is fitted to the design screen, so on a tablet or a phone held on its side the dimmed screen runs
// past it: a coin bar or a button that belongs to the window stands over its fitted frame, not by a corner of the
// screen far from it.
class WindowFrames : public testing::TestWithParam<std::tuple<const char*, Vec2Int>> {};

TEST_P(WindowFrames, BarsAndButtonsStandOverTheWindowsFrame) {
    const auto [window, size] = GetParam();
    Driver driver({.size = size});
    Gallery::Open(driver, window);
    driver.Wait(1);
    for (const std::string& problem : driver.LayoutProblems())
        EXPECT_THAT(problem, testing::Not(HasSubstr("outside its window's frame")));
}

INSTANTIATE_TEST_SUITE_P(PopUps, WindowFrames,
                         testing::Combine(testing::Values("CoinStoreAlert", "ItemBuyAlert", "LifeStoreAlert",
                                                          "GoldShopConfirmAlert", "BuySuperColorAlert",
                                                          "GameStartAlert"),
                                          testing::Values(Vec2Int{1536, 2048}, Vec2Int{2400, 1080})),
                         [](const auto& info) {
                             const Vec2Int size = std::get<1>(info.param);
                             return std::string(std::get<0>(info.param)) + (size.x > size.y ? "Wide" : "Tablet");
                         });

namespace {

// The kit's sample window for a player of that level, with a copy of its first text set at a height above the foot
// of the screen: how often the check names the copy as under the banner, there and then well clear of it.
std::vector<long> NamedUnderTheBanner(int level, bool bannerAtAnyLevel = false) {
    SampleWindow sample({.banner = true, .bannerAtAnyLevel = bannerAtAnyLevel}, level);
    Driver& driver = sample.driver;
    if (!sample.goals) return {};
    const Ref<Node> low = Instantiate(sample.goals, sample.window);
    low->SetName("Low");
    low->SetAnchors({0.5f, 0}, {0.5f, 0});
    low->SetPivot({0.5f, 0});
    std::vector<long> named;
    for (const float y : {20.0f, 400.0f}) {
        low->SetAnchoredPosition({0, y});
        driver.Step();
        named.push_back(std::ranges::count_if(
            driver.UnderTheBanner(), [](const std::string& p) { return p.starts_with("Window/Low: text under"); }));
    }
    return named;
}

// The same window's first button copied to the foot of the screen with that share of its height under the banner's
// strip, its middle clear of it: whether the check names the copy, share by share.
std::vector<long> ButtonsNamedUnderTheBanner(const std::vector<float>& shares) {
    SampleWindow sample({.banner = true}, 70);
    Driver& driver = sample.driver;
    const Ref<Node> window = sample.window;
    Ref<Node> button;
    window->ForEachInSubtree(false, [&](Node& node) {
        if (!button && node.GetComponent<ButtonEx>()) button = &node;
    });
    if (!button) return {};
    const Ref<Node> low = Instantiate(button, window);
    low->SetName("LowButton");
    low->SetAnchors({0.5f, 0}, {0.5f, 0});
    low->SetPivot({0.5f, 0});
    // The phone's design pixels are the screen's, and the window stands unscaled once it has opened.
    const float height = low->Size().y;
    std::vector<long> named;
    for (const float share : shares) {
        low->SetAnchoredPosition({0, float(Advert::kBannerHeight) - share * height});
        driver.Step();
        named.push_back(std::ranges::count_if(driver.UnderTheBanner(), [](const std::string& p) {
            return p.starts_with("Window/LowButton: control under");
        }));
    }
    return named;
}

}

// The advert banner stands over the foot of the screen, above every window: a text set down under it is named, the
// same text clear of it is not, and a player below the banner's level meets no banner at all.
TEST(LayoutChecks, ATextUnderTheAdvertBannerIsNamed) {
    EXPECT_THAT(NamedUnderTheBanner(70), testing::ElementsAre(1, 0));
}

// A button whose foot the banner takes a fifth or more of is named though its middle stands clear; a sliver is let by.
TEST(LayoutChecks, AButtonTheBannerCoversAFifthOfIsNamed) {
    EXPECT_THAT(ButtonsNamedUnderTheBanner({0.3f, 0.1f}), testing::ElementsAre(1, 0));
}

TEST(LayoutChecks, APlayerBelowTheBannersLevelMeetsNoBanner) {
    EXPECT_THAT(NamedUnderTheBanner(25), testing::ElementsAre(0, 0));
}

// A tip that drops in over a window leaves the window in reach, and none of its close button under it: the tip's
// banner over the button's edge is named, the banner just beside it is not.
TEST(LayoutChecks, ATipOverTheEdgeOfTheCloseButtonOfTheWindowBeneathIsNamed) {
    SampleWindow sample;
    const Ref<Node> close = sample.driver.Find("Window/Close");
    ASSERT_TRUE(close);
    sample.driver.FetchEventContent(ActivityType::Mission1);
    UIMgr::Instance()->ShowAlert("Prefabs_remote/UI/Mission/MissionTipsView",
                                 {.uiOrder = UIOrder::Alert2, .openAnimation = 0, .showBlackBgType = kNoMask});
    sample.driver.WaitForWindow("MissionTipsView");
    const Ref<Node> banner = sample.driver.Find("MissionTipsView/_topRect");
    ASSERT_TRUE(banner);
    const auto standBeside = [&](float into) {
        const Rect button = sample.driver.ScreenRectOf(close), drawn = sample.driver.ScreenRectOf(banner);
        const Vec2 by(button.x + into - drawn.Max().x, button.Center().y - drawn.Center().y);
        const ScreenView view = ScreenView::Of(*banner);
        banner->SetPosition(view.ToWorld(view.ToScreen(banner->Position()) + by));
        sample.driver.Step();
    };
    standBeside(sample.driver.ScreenRectOf(close).width / 4);
    EXPECT_THAT(sample.Problems(), testing::Contains(HasSubstr(": over Window/Close")));
    standBeside(-4);
    EXPECT_THAT(sample.Problems(), testing::Each(testing::Not(HasSubstr("over Window/Close"))));
}

// The gallery's banner pass leaves the level out of the banner's rule: a player below it meets the banner on a bare
// stage, where the check names the text under it, and in a launched game.
TEST(LayoutChecks, TheBannerPassShowsTheBannerToAPlayerBelowItsLevel) {
    EXPECT_THAT(NamedUnderTheBanner(25, true), testing::ElementsAre(1, 0));
}

TEST(LayoutChecks, TheBannerPassShowsTheBannerInAGameLaunchedBelowItsLevel) {
    Driver driver({.bannerAtAnyLevel = true});
    driver.LaunchToHome(25);
    driver.WaitUntil("the advert banner", [] { return ADMgr::Instance() && ADMgr::Instance()->isBannerShowed(); });
}

// What the pass leaves out is what only a player below the banner's level is on: a tutorial of one level below it,
// the first launch's rescue story. A tutorial that any later level may start is seen with the banner.
class BannerPassScreens : public testing::TestWithParam<std::pair<const char*, bool>> {};

TEST_P(BannerPassScreens, AreLeftOutOnlyWhereNoPlayerWithTheBannerMeetsThem) {
    const auto [screen, leftOut] = GetParam();
    Driver driver({.banner = true, .bannerAtAnyLevel = true});
    Gallery::Open(driver, screen);
    EXPECT_EQ(BannerPass::NeverMetWithTheBanner().has_value(), leftOut);
}

INSTANTIATE_TEST_SUITE_P(LayoutChecks, BannerPassScreens,
                         testing::Values(std::pair{"TutorialFirstSwap", true}, std::pair{"RescueSceneTalk", true},
                                         std::pair{"TutorialCombineSpecials", false}),
                         [](const auto& info) { return std::string(info.param.first); });

// Two long lines set side by side whose ends meet over part of one letter ("Deine Belohnung" run into "Diesmal keine
// Belohnung"): far less than a fifth of either, and read as one line. A hair apart, or the same words a little off
// themselves as their shadow, they are let by.
TEST(LayoutChecks, TwoTextsWhoseLettersMeetOverPartOfOneAreNamed) {
    SampleWindow sample;
    ASSERT_TRUE(sample.goals);
    const Ref<Label> first = sample.goals->GetComponent<Label>();
    first->SetText("Your reward");
    // Out of the page's column, which would stack it under the first.
    const Ref<Node> next = Instantiate(sample.goals, sample.window);
    next->SetName("Next");
    next->SetPosition(sample.goals->Position());
    const Ref<Label> second = next->GetComponent<Label>();
    second->SetText("Not this time");
    sample.driver.Step();
    const Rect firstInk = first->InkBoxes().back();
    const float letter = firstInk.width;
    // The second's first letter set that far after the first's last, in the first's own units.
    const auto standAfter = [&](float gap) {
        const Vec3 end = sample.goals->TransformPoint(Vec3(firstInk.Max().x + gap, 0, 0));
        const Vec3 start = next->TransformPoint(Vec3(second->InkBoxes().front().x, 0, 0));
        next->SetPosition(next->Position() + Vec3(end.x - start.x, 0, 0));
        sample.driver.Step();
    };
    const auto named = [&] {
        return std::ranges::count_if(sample.Problems(), [](const std::string& problem) {
            return problem.find("text over") != std::string::npos;
        });
    };
    standAfter(-letter / 3);
    EXPECT_EQ(named(), 1) << testing::PrintToString(sample.Problems());
    standAfter(letter / 3);
    EXPECT_EQ(named(), 0) << testing::PrintToString(sample.Problems());

    // Its shadow: the same words in another colour, a little off them.
    second->SetText(first->Text());
    second->SetColor(Color::Black());
    next->SetPosition(sample.goals->TransformPoint(Vec3(4, -4, 0)));
    sample.driver.Step();
    EXPECT_EQ(named(), 0) << testing::PrintToString(sample.Problems());
}

// A player's name may fill its box, and one typed right to left starts from the box's right end: a picture over any
// of the box is named, however short the name on show. The profile's name ends before the level's star.
TEST(LayoutChecks, APictureOverANamesBoxIsNamedWhereALongerOrRightToLeftNameWouldRun) {
    Driver driver({.language = "ar"});
    Gallery::Open(driver, "PlayerProfileRightToLeftName");
    EXPECT_THAT(driver.LayoutProblems(), testing::Each(testing::Not(HasSubstr("PlayerProfileAlert/Text"))));

    const Ref<Node> name = driver.Find("PlayerProfileAlert/playeName");
    ASSERT_TRUE(name);
    const Ref<Label> label = name->GetComponentInChildren<Label>();
    ASSERT_TRUE(label);
    label->SetText("Jo");
    const Ref<Node> marker = Node::Create("Marker", name->Parent());
    marker->AddComponent<Image>();
    marker->SetSize(Vec2(40));
    marker->SetPosition(label->node->TransformPoint(Vec3(label->node->GetRect().Max().x - 20, 0, 0)));
    driver.Step();
    EXPECT_THAT(driver.LayoutProblems(),
                testing::Contains(HasSubstr("a name that fills its box or starts from the right runs under "
                                            "PlayerProfileAlert/Marker \"Jo\"")));
}
