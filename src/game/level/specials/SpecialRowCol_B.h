// The rocket, which clears its row or its column.
#pragma once

#include "game/level/specials/CarriedSpecial.h"

class SpecialRowCol_B final : public CarriedSpecial {
public:
    SpecialRowColDirection GetDirection() const { return direction; }
    bool IsHorizontal() const { return direction == SpecialRowColDirection::Horizontal; }

    std::shared_ptr<Combo> ClickComb() override;
    void PlayMergeAnim() override;
    void PlayBirthAnim() override;
    void ShowBgLight(bool show) override;
    void ShowBlackMask(bool show, float duration) override;
    void AddOrder(int order) override;

protected:
    void OnPreLoad(int count) override;

private:
    Figure FigureFor(std::string_view clip) const;

    SpecialRowColDirection direction{};
    Ref<SpriteRenderer> _noShadow; // stands in for the picture in a jump

    COMPONENT(SpecialRowCol_B, CarriedSpecial);
};
