// The lives that team mates sent, one row a sender, each claimed into the life bar; with none waiting, the way to the
// team tab, where lives can be asked for.
#pragma once

#include "game/ui/windows/BaseAlert.h"

class ButtonEx;
class TextLabelEx;

class FreeLifeCell final : public Component {
public:
    Ref<Node> goRoot, iconRectTran;
    Ref<Node> lifeEff; // plays as the life leaves the row
    Ref<TextLabelEx> nameTxt;
    Ref<ButtonEx> getBtn;
    int curIdx = -1;
    Callback<int> getLifeCallback;
    Callback<> getLifeEndCallback;
    float clickTime = -1;

    void SetData(int idx, const std::string& name, Callback<int> callback, Callback<> endCallback);
    void OnGetBtnClick();
    void OnGetReward();

protected:
    void OnStart() override;

    COMPONENT(FreeLifeCell, Component);
};

class FreeLifeAlert final : public BaseAlert {
public:
    static constexpr std::string_view kKey = "Prefabs/UI/CommonUI/Team/FreeLifeAlert";

    Ref<ButtonEx> requestBtn;
    Ref<TextLabelEx> noTipTxt, totalLivesTxt;
    Ref<Node> livesList, listContent;
    Ref<FreeLifeCell> tempCell;
    std::vector<std::string> nameList;
    std::vector<Ref<FreeLifeCell>> lifeCellList;

    void InitView();
    void RefreshLives(bool isSuccess);
    void OnAddOneLife(int idx);
    void OnAddOneLifeEnd();
    void OnRequestBtnClick();
    void OnCloseBtn() override;

protected:
    void OnStart() override;

private:
    void ShowEmpty();

    COMPONENT(FreeLifeAlert, BaseAlert);
};
