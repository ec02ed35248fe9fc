// The offer that switches adverts off for good, and its window of explanations. The opener says where it was
// opened; that place goes with the offer's analytics and with the purchase.
#pragma once

#include "engine/core/Enum.h"
#include "engine/scene/Routine.h"
#include "game/ui/windows/BaseAlert.h"

#include <vector>

struct IapProduct;
class Animator;
class ButtonEx;
class ColumnLayout;
class ResQueue;
class Skeleton;
class TextLabelEx;

class RemoveAdsAlert final : public BaseAlert {
public:
    static constexpr std::string_view kKey = "Prefabs/UI/MainScene/RemoveAds/RemoveAdsAlert";
    // The numbering is fixed; the names are the analytics values.
    NESTED_ENUM(OpenType, Home = 0, Shop = 1, Banner = 2, Popup = 3);

    static void PreLoad(ResQueue& queue) { (void)queue; }
    // Opens the offer from a button, with its dimmed background.
    static void Open(OpenType from);
    void SetOpenType(OpenType type);
    OpenType GetOpenType() const { return openType; }
    void RefreshView();
    void OnCloseBtn() override;

    Ref<TextLabelEx> priceTxt;
    Ref<ButtonEx> sureBtn;
    Ref<ButtonEx> cancleBtn;
    Ref<ButtonEx> closeBtn;
    Ref<ButtonEx> helpBtn;
    Ref<ButtonEx> helpBtn2;
    Ref<Node> roleRoot;
    Ref<Skeleton> spine;

protected:
    void OnStart() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    void OnSureBtnClick();
    void OnHelpBtnClick();
    void OnPaySuccess();

    IapProduct* iapProduct = nullptr;
    OpenType openType = OpenType::Home;

    COMPONENT(RemoveAdsAlert, BaseAlert);
};

class RemoveAdsHelpAlert final : public BaseAlert {
public:
    static constexpr std::string_view kKey = "Prefabs/UI/MainScene/RemoveAds/RemoveAdsHelpAlert";

    // Hides the home screen's side buttons while it shows.
    static void PreLoad();
    void ShowNormal(Ref<RemoveAdsAlert> view);
    void OnEscape() override;
    void OnCloseClick();
    // When each panel appears, in seconds from the start of the intro.
    static std::vector<float> PanelStartTimes(int panels);

    Ref<Node> normalRoot;
    Ref<Node> contentRect;
    Ref<Node> bottomRect;
    Ref<ColumnLayout> contentlaytouGroup;
    Ref<ColumnLayout> laytouGroup;
    Ref<ButtonEx> closeBtn;
    Ref<Node> mask;
    Ref<Node> blackBg;
    Ref<Animator> tapToContinue;
    std::vector<Ref<Node>> aniObjs;

protected:
    void OnStart() override;
    void OnDisable() override;

private:
    void SetUIPosition();
    Routine PlayIntro();

    Ref<RemoveAdsAlert> removeAdsView;

    COMPONENT(RemoveAdsHelpAlert, BaseAlert);
};
