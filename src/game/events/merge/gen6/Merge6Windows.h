// The order board's small windows.
#pragma once

#include "game/ui/windows/BaseAlert.h"

#include <array>
#include <vector>

class Image;
class Node;

// A stage brought a new generator: its picture and the first foods it makes. Closing it, by its button or the back
// key, hands the stage display's presentations on, once.
class Merge6GeneratorUnlockAlert final : public BaseAlert {
public:
    // --- Linked in the template. ---
    Ref<Image> _generatorIconImg;
    std::vector<Ref<Image>> FoodIconImgs; // as many as the template shows, in chain order
    Ref<Node> _closeBtn;

    // Opens it for a generator with a food chain; without one, the presentation ends at once and nothing opens.
    static void Open(int generatorId, Callback<> closeCallback);
    // Pictures the generator and its foods; missing rows, ids of 0 or less and images past the list keep the
    // template's pictures.
    void Init(int generatorId, const std::vector<int>& foodIds, Callback<> closeCallback);
    void OnCloseBtn() override;

private:
    Callback<> _closeCallback;

    COMPONENT(Merge6GeneratorUnlockAlert, BaseAlert);
};
