// Greys out the graphic on its node. GlobalU::GreyShow does so for a whole tree.
#pragma once

#include "engine/render/Material.h"
#include "engine/scene/Component.h"

class GreyShow : public Component {
public:
    void ShowGrey() { SetGrey(true); }
    void RemoveGrey() { SetGrey(false); }

    Material GreyMat;

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    void SetGrey(bool grey);

    bool isGrey = false;

    COMPONENT(GreyShow, Component);
};
