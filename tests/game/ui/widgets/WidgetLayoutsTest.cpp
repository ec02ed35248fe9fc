/*
 * Builds small rows and boxes on a test stage, puts a layout or fitting component on them and
 * compares the result with hand-worked positions, sizes and scales. Row tests build with AddRow
 * and read back with Places. Some layouts are told to place their children, others act as frames
 * pass.
 */
#include "engine/os/Display.h"
#include "engine/ui/UiStage.h"
#include "game/ui/widgets/AspectScaleFitter.h"
#include "game/ui/widgets/AutoFitRect.h"
#include "game/ui/widgets/CenteredRows.h"
#include "game/ui/widgets/LayoutGrid.h"

namespace {

struct WidgetLayouts : UiStage {
    template <class T>
    Ref<T> AddRow(std::vector<float> widths) const {
        const Ref<Node> row = AddBox({600, 100});
        for (const float width : widths) AddBox({width, 10}, row);
        // The layout goes on last, so the row already has its children when it arrives.
        return row->AddComponent<T>();
    }

    static std::vector<float> Places(Ref<Component> layout, int axis = 0) {
        std::vector<float> places;
        for (const Ref<Node>& child : layout->node->Children()) places.push_back(child->LocalPosition()[axis]);
        return places;
    }

    using Floats = std::vector<float>;
};

TEST_F(WidgetLayouts, RowsCentreTheirItems) {
    // Side by side they would sit at -200 and 200; centres 300 apart, half the row, make them
    // overlap by 100.
    EXPECT_EQ(Places(AddRow<LayoutCenter_Horizontal>({400, 400})), (Floats{-150, 150}));
    const auto spaced = AddRow<LayoutCenter_Horizontal>({200, 200});
    const auto margins = spaced->node->Child(1)->AddComponent<LayoutGridSpace>();
    margins->left = 20;
    margins->right = 30;
    // With only the left margin counted the row is 200 + 20 + 200 = 420 wide, starting at -210.
    margins->enableRight = false;
    Frame::Step();
    EXPECT_EQ(Places(spaced), (Floats{-110, 110}));

    const auto price = AddRow<LayoutGridCenter_Image_SpaceText>({40, 0, 100, 60});
    price->btnItemList = price->node->Children();
    price->RefreshAndSetPosition();
    EXPECT_EQ(Places(price), (Floats{-90, -70, -10, 80}));
    // The 99 shifts nothing here: both gaps around the 100-wide item shrink from 10 to 4, so the
    // 208 total starts at -104.
    price->_spaceList = {99, 4};
    price->RefreshAndSetPosition();
    EXPECT_EQ(Places(price), (Floats{-84, -64, -10, 74}));
}

TEST_F(WidgetLayouts, GridsStepThroughTheActiveChildren) {
    const auto grid = AddRow<LayoutGrid>({1, 1, 1, 1, 1});
    grid->lineCount = 2;
    grid->width = 100;
    grid->height = 50;
    grid->ResetPosition();
    // Each column takes two children before the next begins, and the three columns are centred on
    // 0.
    EXPECT_EQ(Places(grid), (Floats{-100, -100, 0, 0, 100}));
    EXPECT_EQ(Places(grid, 1), (Floats{0, -50, 0, -50, 0}));
    grid->vertical = true;
    grid->center = false;
    grid->ResetPosition();
    // Vertical rows step down by the 100 of width, not the 50 of height.
    EXPECT_EQ(Places(grid, 1), (Floats{0, 0, -100, -100, -200}));

    const auto line = AddRow<LayoutGridCenter>({1, 1, 1});
    line->width = 120;
    line->node->Child(1)->SetActive(false);
    line->ResetPosition();
    // Two active children sit 120 apart; counting the inactive one would give -120, 0, 120.
    EXPECT_EQ(Places(line), (Floats{-60, 0, 60}));

    const auto queue = AddRow<LayoutGridAutoSize>({40, 100});
    Frame::StepSeconds(0.25);
    EXPECT_EQ(Places(queue), (Floats{20, 90}));
}

TEST_F(WidgetLayouts, AFitterScalesToItsParentAndAlwaysReports) {
    using enum AspectScaleFitter::AspectMode;
    // Scales follow 1080 by 1920: 1000 / 1080 rounds to 0.93, and 2400 / 1920 is 1.25.
    // HeightControlsWidth stops at 1 and grows the height instead.
    const std::tuple<AspectScaleFitter::AspectMode, Vec2, float, float> cases[] = {
        {None, {500, 500}, 1, 100},
        {WidthControlsHeight, {1000, 500}, 0.93f, 100},
        {EnvelopeParent, {1080, 2400}, 1.25f, 100},
        {HeightControlsWidth, {1080, 1440}, 0.75f, 1920},
        {HeightControlsWidth, {1080, 2400}, 1, 2400},
    };
    for (const auto& [mode, parentSize, scale, height] : cases) {
        const auto fitter = AddBox({100, 100}, AddBox(parentSize))->AddComponent<AspectScaleFitter>();
        int reports = 0;
        fitter->m_UseDesignSize = true;
        fitter->SetMode(mode);
        fitter->OnAspectUpdate.Add({fitter, [&] { ++reports; }});
        Frame::Step();
        EXPECT_FLOAT_EQ(fitter->node->LocalScale().x, scale);
        EXPECT_EQ(fitter->node->Size().y, height);
        EXPECT_EQ(reports, 1);
    }
}

TEST_F(WidgetLayouts, ARectangleBlendsWithTheScreensHeight) {
    const auto fit = AddBox({100, 100})->AddComponent<AutoFitRect>();
    fit->_high.position = {0, 200};
    Frame::Step();
    Display::SetSize(540, 1080);
    Frame::Step();
    EXPECT_EQ(fit->node->AnchoredPosition().y, 100);
    EXPECT_EQ(fit->node->Size(), Vec2(100));
    fit->_mode = AutoFitRectMode::Switch;
    // Switch takes the high position whole, where the blend gave half of it.
    fit->Refresh();
    EXPECT_EQ(fit->node->AnchoredPosition().y, 200);
}

}
