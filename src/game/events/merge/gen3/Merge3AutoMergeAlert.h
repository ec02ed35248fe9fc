// The farm's automatic merge, activated once a run: free the very first time, afterwards for an advert or coins.
#pragma once

#include "game/ui/windows/BaseAlert.h"

class Merge3View;

class Merge3AutoMergeAlert final : public BaseAlert {
public:
    static constexpr int kAutoMergeGoldCost = 500;
    static constexpr char kPrefKeyAutoMergeHandShown[] = "Merge3AutoMergeHandShown";

    Ref<Node> freeBtn, adBtn, grayAdBtn, buyBtn;
    Ref<Node> handTrans;

    void Init(Ref<Merge3View> board);
    void RefreshBtnsVisible();
    void OnClickFreeBtn();
    void OnClickAdBtn();
    void OnClickGrayAdBtn();
    void OnClickBuyBtn();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;

private:
    void OnRewardVideoEnd(bool isSuccess);
    void ApplyActivatedAndClose(std::string_view activateWay);
    Ref<Merge3View> merge3View;

    COMPONENT(Merge3AutoMergeAlert, BaseAlert);
};
