// The level editor's tests share this: a returning player's level opened in the editor from the start button, with
// the developer's switch on, and the taps, drags and typing a designer does there.
#pragma once

#include "engine/input/Input.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scenes.h"
#include "engine/storage/Prefs.h"
#include "game/core/QVConst.h"
#include "game/debug/GMMgr.h"
#include "game/editor/EditModes.h"
#include "game/editor/EditorPalettes.h"
#include "game/editor/Grid_Item.h"
#include "game/editor/LEMgr.h"
#include "game/level/data/LevelConfig.h"
#include "lab/Driver.h"

#include <gtest/gtest.h>

#include <functional>
#include <string_view>
#include <type_traits>

// A returning player's level opened from the start button with the developer's switch on.
inline void EnterEditor(Driver& driver, const std::function<void()>& beforeLaunch = {}) {
    driver.SaveReturningPlayer();
    Prefs::SetInt(GMMgr::kOpenedKey, 1);
    Prefs::SetInt("DebugFunc1", 1);
    if (beforeLaunch) beforeLaunch();
    driver.Launch();
    driver.WaitForHome();
    driver.Tap("startBtn");
    driver.WaitForWindow("GameStartAlert");
    driver.Tap("GameStartAlert/playButton");
    driver.WaitForScene("LevelEditorScene");
    driver.Wait(1);
}

inline Ref<Node> Shown(Driver& driver, std::string_view path) {
    const Ref<Node> node = driver.Find(path);
    return node && node->ActiveInHierarchy() ? node : nullptr;
}

// The palette entry on show whose element is that one.
template <class Item, class Pick>
inline Ref<Node> PaletteEntry(Pick pick) {
    for (const Ref<Item>& item : Scenes::FindAll<Item>())
        if (item->node->ActiveInHierarchy() && pick(*item)) return item->node;
    return nullptr;
}

// Drags a palette's row, a little at a time as a designer would, until the entry can be tapped.
inline void ScrollTo(Driver& driver, Ref<Node> entry, std::string_view palette) {
    const Rect row = driver.ScreenRectOf(driver.Find(palette));
    const float middle = row.y + row.height * 0.5f;
    for (int tries = 0; tries < 20 && !driver.ReachablePoint(entry); ++tries) {
        const Rect at = driver.ScreenRectOf(entry);
        const float step = (at.x > row.x ? -1.0f : 1.0f) * row.width * 0.25f;
        const float from = row.x + row.width * 0.5f;
        driver.Drag(Vec2(from, middle), Vec2(from + step, middle));
        driver.Wait(0.5f);
    }
}

// A barrier's or a large element's entry picked as a designer does: the mode's toggle, then the palette dragged until
// the entry can be tapped, and the tap. Gives the entry, or null (a failure already) where the palette has none.
template <class Type>
    requires std::is_same_v<Type, BarrierElementType> || std::is_same_v<Type, LargeElementType>
inline Ref<Node> PickFromPalette(Driver& driver, Type type) {
    constexpr bool barrier = std::is_same_v<Type, BarrierElementType>;
    driver.Tap(barrier ? "firstArea_BarrierToggle" : "firstArea_LargeToggle");
    Ref<Node> entry;
    if constexpr (barrier)
        entry = PaletteEntry<Element_Barrier>([type](const Element_Barrier& item) { return item.barrierType == type; });
    else
        entry = PaletteEntry<Element_Large>([type](const Element_Large& item) { return item.largeType == type; });
    if (!entry) {
        ADD_FAILURE() << "no palette entry for the element " << int(type);
        return nullptr;
    }
    ScrollTo(driver, entry, barrier ? "BarrierPalette" : "LargePalette");
    driver.Tap(entry);
    return entry;
}

// Empties the field the designer has just tapped.
inline void ClearTyped(Driver& driver, int characters = 8) {
    for (int i = 0; i < characters; ++i) InputFeed::PressKey(KeyCode::Backspace);
    driver.Wait(0.2f);
}

inline void Choose(Driver& driver, std::string_view dropdown, std::string_view option) {
    driver.Tap(dropdown);
    driver.Tap(Format("Dropdown List/List/Rows/{0}", option));
}

// Types into a field in place of what it held.
inline void TypeInto(Driver& driver, std::string_view field, std::string_view text) {
    driver.Tap(field);
    InputFeed::PressKey(KeyCode::End);
    ClearTyped(driver, 16);
    driver.Type(text);
}

// A returning player's level open in the editor, with the developer's switch on.
class LevelEditor : public ::testing::Test {
protected:
    explicit LevelEditor(Vec2Int size = {1080, 1920}) : driver({.size = size}) {}
    Driver driver;
    Ref<LEMgr> mgr;

    void Enter(const std::function<void()>& beforeLaunch = {}) {
        EnterEditor(driver, beforeLaunch);
        mgr = LEMgr::Instance();
        ASSERT_TRUE(mgr);
    }
    // A new level of one screen, whatever the player's level was.
    void EnterOnNewBoard() {
        Enter();
        mgr->editMapRow = QVConst::kChesskScreenRow;
        mgr->editMapCol = QVConst::kChesskScreenCol;
        mgr->resetLevelConfig();
        driver.Wait(0.5f);
    }
    LevelConfig& Level() const { return *mgr->levelConfig; }
    Ref<Grid_Item> Cell(int index) const { return mgr->mapGridItemDic.at(index); }
    void TapCell(int index) {
        driver.Tap(Cell(index)->node);
        driver.Wait(0.2f);
    }
    // A drag from one cell to another, then a wait for the editor to settle (the drawn pieces' tests settle sooner).
    void DragCells(int from, int to, float settle = 0.5f) {
        driver.Drag(driver.ScreenPointOf(Cell(from)->node), driver.ScreenPointOf(Cell(to)->node));
        driver.Wait(settle);
    }
};
