// The digging board's console panel: level, shovels, stage progress, a full board, a fresh start, the depth, the
// pass, the small windows and the board's automatic play.
#pragma once

#include "game/debug/panels/GMPanels.h"

class Merge5View_GM final : public Base_GM {
public:
    GM_TABLE();

    // Kept for the life of the process: the item a dig throws instead of its own, and the automatic play.
    static inline int ItemLevel = 0;
    static inline float TimeScale = 2.0f;
    static inline int TargetDepth = 0;
    static inline bool IsAutoMerge = false;
    static inline bool IsAutoRepository = false;
    static inline bool IsAutoDig = false;

    void OnClick_AddLv1();
    void OnClick_AddItem100();
    void OnClick_AddItemN();
    void OnClick_AddProgress();
    void OnClick_Full();
    void OnClick_Reset();
    void OnClick_PopStart();
    void OnClick_PopWillEnd();
    void OnClick_PopQuitTips();
    void OnClick_OpenAllAuto();
    void OnClick_CloseAllAuto();
    void OnClick_ModifyDepth();
    void OnClick_ResetPassData();
    void OnClick_ResetPassGuide();
    void OnClick_ResetGiftBuy();
    void OnClick_ResetBoxNum();
    std::string InitInput_Zero() { return "0"; }
    void OnInputValue_Progress(const std::string& text) { _editProgress = IntParse(text); }
    void OnInputValue_Item(const std::string& text) { _editItem = IntParse(text); }
    void OnInputValue_ItemLevel(const std::string& text) { ItemLevel = IntParse(text); }
    std::string InitInput_TargetDepth() { return std::to_string(TargetDepth); }
    void OnInputValue_TargetDepth(const std::string& text) { TargetDepth = IntParse(text); }
    std::string InitInput_Speed();
    void OnInputValue_Speed(const std::string& text);
    std::string InitInput_Depth();
    void OnInputValue_Depth(const std::string& text);
    std::string InitInput_ShowLevel();
    void OnInputValue_ShowLevel(const std::string& text);
    bool InitToogle_AutoMerge() { return IsAutoMerge; }
    void OnToggleValue_AutoMerge(bool on) { IsAutoMerge = on; }
    bool InitToogle_AutoRepository() { return IsAutoRepository; }
    void OnToggleValue_AutoRepository(bool on) { IsAutoRepository = on; }
    bool InitToogle_AutoDig() { return IsAutoDig; }
    void OnToggleValue_AutoDig(bool on) { IsAutoDig = on; }

    int _editProgress = 0;
    int _editItem = 0;
    int _editDepth = 0;

private:
    COMPONENT(Merge5View_GM, Base_GM);
};
