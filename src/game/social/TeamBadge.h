// A team's badge: one of eleven shields with one of 25 emblems in one of seven colours. Ids run from 1 to 100 (the
// picker's), 101 to 104 are the last few the colours cover; anything else is the empty badge.
#pragma once

#include "game/resources/AutoUnloadRes.h"

class Image;
class TextLabelEx;

class TeamBadge final : public ResAutoUnloadComponent {
public:
    Ref<Image> badgeBg;
    Ref<Image> badgeIconBg;
    Ref<Image> badgeIcon;
    Ref<Node> noneTxt;
    int badgeId = -1;
    int bgIdx = 0;
    int iconIdx = 0;

    void Init(int id);
    // The sprite names and the colour index that a badge id stands for; a colour of -1 for the empty badge.
    struct Look {
        std::string background;
        std::string icon;
        int colour = -1;
    };
    static Look LookOf(int id);

    COMPONENT(TeamBadge, ResAutoUnloadComponent);
};
