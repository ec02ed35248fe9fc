// The widgets that show a player wherever players appear: the avatar with its frame and badge, and the name in its
// style. They show ids only; which picture or template an id stands for is the business of the resource paths.
#pragma once

#include "engine/text/TextLayout.h"
#include "game/resources/AutoUnloadRes.h"

class Image;
class TextEllipsis;
class TextLabelEx;

class UserAvatar final : public ResAutoUnloadComponent {
public:
    int headIconId = -1;
    int headBorderId = -1;
    int badgeId = -1;
    Ref<Image> headIcon;
    Ref<Node> headBorderObj;
    Ref<Node> borderTrans;
    Ref<Node> badgeTrans;
    bool _forceLowBorder = false;

    // Head and frame are resource numbers, the badge a badge id. A region below -1 takes the player's last one.
    void Init(int headId, int borderId, int badgeId, int regionId);
    void RefreshHead(int headId);
    void RefreshBorder(int borderId);
    void RefreshBadge(int badgeId, int regionId);
    void ForceLowBorder(bool forceLow) { _forceLowBorder = forceLow; }

private:
    void OnBorderMade(int borderId, const std::string& path, Ref<Node> made);

    int badgeRegionId = -99;
    // The badge's holder is on its way: a second badge asked for meanwhile waits for it rather than make another.
    bool badgeHolderAsked = false;

    COMPONENT(UserAvatar, ResAutoUnloadComponent);
};

// On every name-style template: the name, and a second label that masks it.
class NameStyle final : public Component {
public:
    Ref<TextLabelEx> nameTxt;
    Ref<TextLabelEx> nameMaskTxt;
    Ref<TextEllipsis> nameTextEllipsis;
    Ref<TextEllipsis> nameMaskTextEllipsis;
    std::string suffix;

    void SetName(std::string_view name);
    void SetAlignment(TextAlignment anchor);
    void SetTextFontSize(int size, bool isBestFit, int minSize, int maxSize);
    void AddTextEllipsis(std::string_view suffix);

    COMPONENT(NameStyle, Component);
};

class UserName final : public ResAutoUnloadComponent {
public:
    int nameStyleId = -1; // below 1: plain text
    Ref<Node> nameObj;
    Ref<NameStyle> nameStyle;
    Ref<TextLabelEx> defaultTxt;
    Ref<TextEllipsis> defaultTextEllipsis;
    std::string textEllipsisSuffix = "...";

    void Init(int id, std::string_view nameStr);
    void SetAlignment(TextAlignment anchor);
    void SetTextFontSize(int size, bool isBestFit, int minSize, int maxSize);
    void AddTextEllipsis(std::string_view suffix);

private:
    void SetPlainText(std::string_view nameStr);

    // The style on its way (0: none) and the name it is to carry: the name last given, though that came after it was
    // asked for.
    int styleOnItsWay = 0;
    std::string styledName;

    COMPONENT(UserName, ResAutoUnloadComponent);
};
