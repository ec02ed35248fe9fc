#include "game/home/buttons/MainBtn_Help.h"

#include "game/player/PlayerData.h"
#include "game/ui/text/TextLabelEx.h"

FIELDS(MainBtn_Help, OPTIONAL(totalText), OPTIONAL(loading), OPTIONAL(redPoint));

// The stars to spend; a red point says there are some.
void MainBtn_Help::RefreshTotalBtn() {
    const int stars = PlayerData::StarCount();
    if (totalText) totalText->SetTextStr(std::to_string(stars));
    if (redPoint) redPoint->SetActive(stars > 0);
}

void MainBtn_Help::ShowLoading(bool isShow) {
    if (loading) loading->SetActive(isShow);
}
