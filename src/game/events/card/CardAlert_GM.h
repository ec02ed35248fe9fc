// The console's panel of the card album: opens packs of any level, fills or empties the album, adds stars, resets the
// daily allowances and the tutorials, and shows the season notices.
#pragma once

#include "game/debug/panels/Base_GM.h"

class CardAlert_GM final : public Base_GM {
public:
    static const GMHandlers& Table();
    const GMHandlers& Handlers() const override;

    // While set, in development builds, every opened pack holds cards the player lacks.
    static inline bool forceNewCards = false;

    int _editLv = 0; // below 1: a random level for each pack
    int _editCount = 1;
    int _editGroup = 0;
    int _editCard = 0;
    int _editStar = 0;

    bool InitToogle_ForceNewCards() { return forceNewCards; }
    void OnToggleValue_ForceNewCards(bool on) { forceNewCards = on; }

    void OpenLevel(int level);
    template <int L>
    void OnClick_OpenLv() {
        OpenLevel(L);
    }
    void OnClick_OpenRandom();
    void OnClick_MultiOpen();
    void OnClick_CollectGroup();
    void OnClick_CollectAll_One();
    void OnClick_AddCard();
    void OnClick_RemoveCard();
    void OnClick_AddStartN();
    void OnClick_AddStar100();
    void OnClick_ResetSend();
    void OnClick_ResetReq();
    void OnClick_ResetGuide();
    void OnClick_ResetAll();
    void OnClick_OpenStartPop();
    void OnClick_OpenEndPop();
    void OnClick_OpenCardGift();
    void OnClick_End();

private:
    COMPONENT(CardAlert_GM, Base_GM);
};
