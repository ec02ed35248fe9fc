/*
 * Draws a player's head picture, frame, badge and name, and keeps them right when the widget is
 * given another player while resources are still loading. The avatar's parts note the id asked for
 * before they load it: the same id again returns at once, a late answer is checked against the
 * noted id, and a failure sets it back to -1 so that the next call retries. UserName switches
 * between a plain label and a NameStyle made from a template, which takes its alignment, font
 * sizes and ellipsis from the plain label when it arrives.
 */
#include "game/profile/UserAvatar.h"

#include "engine/render/Image.h"
#include "game/core/ItemU.h"
#include "game/events/card/CardBadge.h"
#include "game/resources/ResU.h"
#include "game/ui/text/TextFitting.h"
#include "game/ui/text/TextLabelEx.h"
#include "services/rules/WireNames.h"

FIELDS(UserAvatar, REQUIRED(headIcon), REQUIRED(borderTrans), OPTIONAL(badgeTrans), FIELD(_forceLowBorder));
FIELDS(NameStyle, OPTIONAL(nameTxt),
       LEFT_OUT(nameMaskTxt, "either of a name's two labels may be absent: the main label shows it alone"),
       LEFT_OUT(nameTextEllipsis, "a name's label may go without an ellipsis: the label shrinks a long name to fit"),
       LEFT_OUT(nameMaskTextEllipsis,
                "a name's label may go without an ellipsis: the label shrinks a long name to fit"),
       FIELD(suffix));
FIELDS(UserName, OPTIONAL(defaultTxt), FIELD(textEllipsisSuffix));

namespace {

// "…/HeadBorder/Border9" becomes "…/HeadBorder_low/Border9".
std::string LowVariant(std::string path) {
    // Only the last slash counts, so the folder's name gets the ending and the file keeps its own.
    // A path without a slash comes back unchanged.
    const size_t slash = path.rfind('/');
    if (slash != std::string::npos) path.insert(slash, "_low");
    return path;
}

// The ellipsis is used only if it exists and the caller wants it; otherwise the text goes straight
// to the label, and with neither present nothing happens.
void SetLabelText(const Ref<TextLabelEx>& label, const Ref<TextEllipsis>& ellipsis, bool throughEllipsis,
                  std::string_view text) {
    if (ellipsis && throughEllipsis)
        ellipsis->SetText(text);
    else if (label)
        label->SetTextStr(text);
}

void SetFontSize(const Ref<TextLabelEx>& label, int size, bool isBestFit, int minSize, int maxSize) {
    if (!label) return;
    const Ref<Label> text = label->TextComponent();
    text->SetFontSize(float(size));
    text->SetAutoSize(isBestFit);
    text->SetMinFontSize(float(minSize));
    text->SetMaxFontSize(float(maxSize));
}

}

// ---- UserAvatar ----

void UserAvatar::Init(int headId, int borderId, int badge, int regionId) {
    RefreshHead(headId);
    RefreshBorder(borderId);
    RefreshBadge(badge, regionId);
}

void UserAvatar::RefreshHead(int headId) {
    // Also while the same one is still on its way.
    if (headId == headIconId) return;
    headIconId = headId;
    // The comparison keeps an old failure from undoing a newer request: if 5 fails after 7 was
    // asked for, headIconId stays 7.
    const auto loaded = [this, headId](bool ok) {
        if (!ok && headIconId == headId) headIconId = -1; // the next call tries again
    };
    AddNeedUnloadPath(ResU::LoadSpriteFromPath2(headIcon, ResU::GetHeadIconPath(headId), {this, loaded}));
}

void UserAvatar::RefreshBorder(int borderId) {
    if (borderId == headBorderId) return;
    headBorderId = borderId;
    std::string path = ResU::GetHeadBorderPath(borderId);
    // The low variant is taken only for frames that also have a high resolution; the others keep
    // their one path.
    if (_forceLowBorder && ResU::IsHeadBorderHasHighRes(borderId)) path = LowVariant(std::move(path));
    // The callback carries the id it was started for, which OnBorderMade needs to tell a late
    // frame from the current one.
    ResU::Instantiate(path, borderTrans, {this, [this, borderId](const std::string& made, Ref<Node> frame) {
                                              OnBorderMade(borderId, made, frame);
                                          }});
}

void UserAvatar::OnBorderMade(int borderId, const std::string& path, Ref<Node> made) {
    // A frame asked for before the one now asked for, and come after it, is not this player's.
    if (borderId != headBorderId) {
        // With 3 asked for and then 8, a late 3 ends here. It is destroyed, but its path is still
        // registered, because the load has to be released all the same.
        if (made) {
            AddNeedUnloadPath(path);
            Destroy(made);
        }
        return;
    }
    if (!made) {
        // The previous frame stays, and the next call tries again.
        headBorderId = -1;
        return;
    }
    AddNeedUnloadPath(path);
    // The old frame goes only now that the new one is there, so the avatar is not left without a
    // frame during loading.
    if (headBorderObj) Destroy(headBorderObj);
    headBorderObj = made;
    made->SetLocalPosition({0, 0, 0});
}

void UserAvatar::RefreshBadge(int badge, int regionId) {
    // A fresh widget's first -1 leaves the badge holder as the template has it; callers pass 0 for none.
    if (badge == badgeId) return;
    // A badge that cannot be shown hides the holder and leaves -1. A holder still loading then
    // finds -1 on arrival and draws nothing.
    if (!ItemU::IsCanShowBadge(badge)) {
        badgeId = -1;
        if (badgeTrans) badgeTrans->SetActive(false);
        return;
    }
    badgeId = badge;
    badgeRegionId = regionId;
    if (!badgeTrans) return;
    badgeTrans->SetActive(true);
    const auto refreshed = [this, badge](bool ok) {
        if (!ok && badgeId == badge) badgeId = -1;
    };
    // One badge view is made and then reused, so later badges only refresh it.
    if (badgeTrans->ChildCount() > 0) {
        if (const Ref<CardBadge> view = badgeTrans->GetComponentInChildren<CardBadge>(true))
            view->Refresh(badge, regionId, true, {this, refreshed});
        return;
    }
    if (badgeHolderAsked) return; // the holder on its way shows the badge asked for last
    badgeHolderAsked = true;
    const auto made = [this](const std::string& path, Ref<Node> child) {
        badgeHolderAsked = false;
        if (!child) {
            badgeId = -1;
            return;
        }
        AddNeedUnloadPath(path);
        // Read on arrival and not when the holder was asked for: if 4 and then 9 are requested
        // meanwhile, a single holder is made and it shows 9.
        const int shown = badgeId;
        if (shown < 0) return;
        if (const Ref<CardBadge> view = child->GetComponentInChildren<CardBadge>(true))
            view->Refresh(shown, badgeRegionId, true, {this, [this, shown](bool ok) {
                                                           if (!ok && badgeId == shown) badgeId = -1;
                                                       }});
    };
    ResU::Instantiate(ItemU::GetBadgePrefabPath(), badgeTrans, {this, made});
}

// ---- NameStyle ----

// A name is drawn as every screen draws it, whatever a name stored before the name rules holds (WireNames::ShownName).
void NameStyle::SetName(std::string_view name) {
    std::string shown = WireNames::ShownName(name);
    // A name of which nothing is left to show appears as "Player".
    if (shown.empty()) shown = "Player";
    // Both labels get the same text, as the second repeats the name for the mask. A suffix must be
    // set for the text to go through the ellipsis.
    SetLabelText(nameTxt, nameTextEllipsis, !suffix.empty(), shown);
    SetLabelText(nameMaskTxt, nameMaskTextEllipsis, !suffix.empty(), shown);
}

void NameStyle::SetAlignment(TextAlignment anchor) {
    for (const Ref<TextLabelEx>& label : {nameTxt, nameMaskTxt})
        if (label) label->TextComponent()->SetAlignment(anchor);
}

void NameStyle::SetTextFontSize(int size, bool isBestFit, int minSize, int maxSize) {
    for (const Ref<TextLabelEx>& label : {nameTxt, nameMaskTxt}) SetFontSize(label, size, isBestFit, minSize, maxSize);
}

void NameStyle::AddTextEllipsis(std::string_view text) {
    // Storing the suffix is what sends later names through the ellipsis. The name is not set again
    // here, so Init calls this before SetName.
    suffix = text;
    if (nameTxt && nameTextEllipsis) nameTextEllipsis->SetTextSuffix(suffix);
    if (nameMaskTxt && nameMaskTextEllipsis) nameMaskTextEllipsis->SetTextSuffix(suffix);
}

// ---- UserName ----

void UserName::SetPlainText(std::string_view nameStr) {
    SetLabelText(defaultTxt, defaultTextEllipsis, !textEllipsisSuffix.empty(), WireNames::ShownName(nameStr));
}

void UserName::Init(int id, std::string_view nameStr) {
    // The plain name needs its label; without one, even an id below 1 goes on to the styled
    // branch. Noting the id here also makes a style still loading count as outdated when it
    // arrives.
    if (id < 1 && defaultTxt) {
        nameStyleId = id;
        SetPlainText(nameStr);
        defaultTxt->node->SetActive(true);
        if (nameObj) nameObj->SetActive(false);
        return;
    }
    // A missing style object counts like a new id, so a style that failed to load is asked for
    // again by the next call.
    if (id != nameStyleId || !nameObj) {
        if (defaultTxt) defaultTxt->node->SetActive(false);
        nameStyleId = id;
        styleOnItsWay = id;
        // Kept in a field and not in the callback, so that a name given while the style loads is
        // the one drawn.
        styledName = nameStr;
        const auto made = [this, id](const std::string& path, Ref<Node> styled) {
            // Cleared only by the latest request: when 3 arrives after 6 was asked for, 6 still
            // counts as on its way.
            if (id == styleOnItsWay) styleOnItsWay = 0;
            if (!styled) return;
            AddNeedUnloadPath(path);
            // A style asked for before the name now shown, and come after it, is not this player's.
            if (id != nameStyleId) return Destroy(styled);
            if (nameObj) Destroy(nameObj);
            nameObj = styled;
            // Anchors from 0 to 1 with zero offsets stretch the style over the whole parent.
            styled->SetAnchors({0, 0}, {1, 1});
            styled->SetOffsets({0, 0}, {0, 0});
            nameStyle = styled->GetComponent<NameStyle>();
            if (!nameStyle) return;
            if (defaultTxt) {
                const Ref<Label> plain = defaultTxt->TextComponent();
                // The plain label, though hidden, serves as the pattern. Sizes are cut to whole
                // numbers on the way, so 27.5 becomes 27.
                nameStyle->SetAlignment(plain->Alignment());
                nameStyle->SetTextFontSize(int(plain->FontSize()), plain->AutoSize(), int(plain->MinFontSize()),
                                           int(plain->MaxFontSize()));
                if (defaultTextEllipsis && !textEllipsisSuffix.empty()) nameStyle->AddTextEllipsis(textEllipsisSuffix);
            }
            nameStyle->SetName(styledName);
        };
        ResU::Instantiate(ResU::GetNameStylePath(id), node, {this, made});
        return;
    }
    styledName = nameStr;
    // The style shown is an earlier player's: the one on its way takes this name.
    if (styleOnItsWay == id) return;
    if (nameStyle) nameStyle->SetName(nameStr);
    nameObj->SetActive(true);
    if (defaultTxt) defaultTxt->node->SetActive(false);
}

void UserName::SetAlignment(TextAlignment anchor) {
    // Goes to the plain label while that is in use, otherwise to the style already made; a style
    // that arrives later copies the plain label's alignment.
    if (nameStyleId < 1 && defaultTxt) return defaultTxt->TextComponent()->SetAlignment(anchor);
    if (nameStyle) nameStyle->SetAlignment(anchor);
}

void UserName::SetTextFontSize(int size, bool isBestFit, int minSize, int maxSize) {
    // The plain label is set even while a style is shown, because the next style takes its sizes
    // from there.
    SetFontSize(defaultTxt, size, isBestFit, minSize, maxSize);
    if (nameStyleId >= 1 && nameStyle) nameStyle->SetTextFontSize(size, isBestFit, minSize, maxSize);
}

void UserName::AddTextEllipsis(std::string_view suffix) {
    if (defaultTxt) {
        // The plain label's ellipsis is looked up only here. If the label has none, the suffix is
        // still kept but plain names go straight to the label.
        defaultTextEllipsis = defaultTxt->node->GetComponent<TextEllipsis>();
        textEllipsisSuffix = suffix;
        if (defaultTextEllipsis) defaultTextEllipsis->SetTextSuffix(textEllipsisSuffix);
    }
    if (nameStyleId >= 1 && nameStyle) nameStyle->AddTextEllipsis(suffix);
}
