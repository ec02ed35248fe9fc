// Naming, typed and tapped from the home screen's head: the width limit, the refusals, the free first name and the
// confirmed later change.
#include "../home/HomeVisit.h"

#include "engine/text/Label.h"
#include "engine/ui/TextInput.h"
#include "game/config/language/Language.h"
#include "game/config/language/LanguageMgr.h"
#include "game/profile/NameSettingAlert.h"
#include "game/ui/text/TextLabelEx.h"

#include <set>

namespace {

class NameSetting : public HomeVisit {
protected:
    Ref<NameSettingAlert> OpenNaming(int editNameCount, const std::string& name = "") {
        SaveAtSecondRoom();
        PlayerData::SetEditNameCount(editNameCount);
        PlayerData::SetNameStr(name);
        Launch();
        driver.Tap("MainSceneUI/Head");
        // After the first naming the head opens the profile card, whose editor has the name button.
        if (editNameCount < 2) {
            driver.Tap("PlayerProfileAlert/editBtn");
            driver.Tap("UserSettingAlert/nameEditBtn");
        }
        return driver.WaitForWindow("NameSettingAlert").As<NameSettingAlert>();
    }

    // The first naming still due, reached from the profile card's editor: the windows that closing or saving it opens
    // stand open already, under the editor.
    Ref<NameSettingAlert> OpenNamingFromTheEditor() {
        SaveAtSecondRoom();
        PlayerData::SetEditNameCount(2);
        Launch();
        driver.Tap("MainSceneUI/Setting");
        driver.Tap("SettingAlert/btnName");
        driver.Tap("PlayerProfileAlert/editBtn");
        driver.Tap("UserSettingAlert/nameEditBtn");
        return driver.WaitForWindow("NameSettingAlert").As<NameSettingAlert>();
    }

    // The editor, then the card, close by their own buttons, and home is left without a dimming over it.
    void CloseTheEditorAndTheCard() {
        driver.WaitForWindowToClose("NameSettingAlert");
        driver.Tap("UserSettingAlert/Close");
        driver.WaitForWindowToClose("UserSettingAlert");
        driver.Tap("PlayerProfileAlert/Close");
        driver.WaitForWindowToClose("PlayerProfileAlert");
        EXPECT_FALSE(UIMgr::Instance()->PeekCurrentBlackBg()) << driver.Describe();
    }

    void Enter(const Ref<NameSettingAlert>& window, std::string_view text) {
        driver.Tap("NameSettingAlert/inputName");
        driver.Type(text);
        driver.Tap("NameSettingAlert/btnSave");
    }
};

TEST_F(NameSetting, TheBoxKeepsTwelveUnitsWhereOtherThanLatinCountsTwo) {
    const Ref<NameSettingAlert> window = OpenNaming(2);
    struct Case {
        std::string typed, kept;
    };
    for (const Case& c : {Case{"Abcdefghijklm", "Abcdefghijkl"}, Case{"日本語の名前です", "日本語の名前"},
                          Case{"Posy日本語の名前", "Posy日本語の"}, Case{"Ab日", "Ab日"}}) {
        window->inputName->SetText(c.typed);
        EXPECT_EQ(window->inputName->Text(), c.kept) << c.typed;
    }
}

TEST_F(NameSetting, AShortOrUnkindNameIsRefusedAndTheFirstNameIsStoredWithoutAsking) {
    const Ref<NameSettingAlert> window = OpenNaming(2);
    const std::string before = PlayerData::NameStr();
    Enter(window, "Al");
    driver.Wait(0.2f);
    EXPECT_EQ(PlayerData::NameStr(), before);
    EXPECT_TRUE(driver.Window("NameSettingAlert"));

    window->inputName->SetText("  SHITake ");
    driver.Tap("NameSettingAlert/btnSave");
    driver.Wait(0.2f);
    EXPECT_EQ(PlayerData::NameStr(), before) << "a listed word inside a longer one, in any case";

    window->inputName->SetText("Posy");
    driver.Tap("NameSettingAlert/btnSave");
    driver.WaitForWindowToClose("NameSettingAlert");
    EXPECT_EQ(PlayerData::NameStr(), "Posy");
    EXPECT_EQ(PlayerData::EditNameCount(), 1);
    EXPECT_FALSE(driver.Window("NameChangeConfirmAlert"));
}

// A name the server would refuse for what it hides is refused at the window, in words that say what to change: a
// direction mark shows mates another name than the one compared, and a name of nothing seen is none. A sign that no
// typeface of the game has, as an emoji, would show as boxes. A Hebrew or Arabic name without marks is a name like any
// other, and so is one in any script the game speaks.
TEST_F(NameSetting, ANameHidingADirectionMarkOrShowingNothingIsRefusedInWordsThePlayerCanActOn) {
    const Ref<NameSettingAlert> window = OpenNaming(2);
    const std::string before = PlayerData::NameStr();
    struct Case {
        const char* name;
        std::string says;
    };
    const std::string hidden = LanguageMgr::GetText(NameSettingAlert::kHiddenSignTip);
    const std::string undrawn = LanguageMgr::GetText(NameSettingAlert::kUndrawnSignTip);
    const std::string tooShort =
        LanguageMgr::GetFormatText(NameSettingAlert::kTooShortTip, NameSettingAlert::kShortestName);
    for (const Case& c :
         {Case{"\u202EneB", hidden}, Case{"Ben\u2066", hidden}, Case{"\u200FBen", hidden}, Case{"Be\u2800n", hidden},
          Case{"Ben\u2028", hidden}, Case{"\u3164\u3164\u3164", tooShort}, Case{"\u200B\u200B\u200B", tooShort},
          Case{"Ben\U0001F600", undrawn}, Case{"\U0001F338\U0001F338\U0001F338", undrawn}}) {
        window->inputName->SetText(c.name);
        driver.Tap("NameSettingAlert/btnSave");
        driver.Wait(0.2f);
        EXPECT_EQ(PlayerData::NameStr(), before) << c.name;
        EXPECT_TRUE(driver.Shows(c.says)) << c.name << " " << driver.Describe();
        driver.Wait(3);
    }
    for (const char* name : {"Ирина", "김민지", "สมใจ", "Nguyễn", "日本語", "繁體字", "Zoë Łucja", "Ağça", "Anh Thư"}) {
        window->inputName->SetText(name);
        EXPECT_TRUE(window->inputName->Shown()->MissingCharacters().empty()) << name;
    }
    window->inputName->SetText("مريم 7");
    driver.Tap("NameSettingAlert/btnSave");
    driver.WaitForWindowToClose("NameSettingAlert");
    EXPECT_EQ(PlayerData::NameStr(), "مريم 7");
}

// The name already held closes the window, whatever signs it holds, and an unkind word is called unkind even when it
// is itself a sign the screen cannot draw.
TEST_F(NameSetting, TheHeldNameClosesAndAnUnkindSignIsCalledUnkindBeforeTheSignChecks) {
    const std::string held = "Posy\U0001F600";
    const Ref<NameSettingAlert> window = OpenNaming(1, held);
    struct Case {
        const char* name;
        const char* tip;
    };
    for (const Case& c :
         {Case{"Ben\U0001F595x", NameSettingAlert::kUnkindTip}, Case{"\u202Efuckk", NameSettingAlert::kUnkindTip},
          Case{"Ben\U0001F600", NameSettingAlert::kUndrawnSignTip},
          Case{"Ben\u2066", NameSettingAlert::kHiddenSignTip}}) {
        window->inputName->SetText(c.name);
        driver.Tap("NameSettingAlert/btnSave");
        driver.Wait(0.2f);
        EXPECT_TRUE(driver.Shows(LanguageMgr::GetText(c.tip))) << c.name << " " << driver.Describe();
        EXPECT_EQ(PlayerData::NameStr(), held) << c.name;
        driver.Wait(3);
    }
    window->inputName->SetText(held);
    driver.Tap("NameSettingAlert/btnSave");
    driver.WaitForWindowToClose("NameSettingAlert");
    EXPECT_FALSE(driver.Shows(LanguageMgr::GetText(NameSettingAlert::kUndrawnSignTip))) << driver.Describe();
    EXPECT_FALSE(driver.Window("NameChangeConfirmAlert"));
    EXPECT_EQ(PlayerData::NameStr(), held);
}

TEST_F(NameSetting, SkippingTheFirstNamingFromTheEditorLeavesTheEditorAndTheCardInReach) {
    OpenNamingFromTheEditor();
    driver.Tap("NameSettingAlert/Close");
    CloseTheEditorAndTheCard();
    EXPECT_EQ(PlayerData::EditNameCount(), 1);
}

TEST_F(NameSetting, TheFirstNameSavedFromTheEditorLeavesTheEditorAndTheCardInReach) {
    Enter(OpenNamingFromTheEditor(), "Posy");
    CloseTheEditorAndTheCard();
    EXPECT_EQ(PlayerData::NameStr(), "Posy");
}

TEST_F(NameSetting, ALaterChangeIsConfirmedFirstAndThenNoMoreAreAllowed) {
    const Ref<NameSettingAlert> window = OpenNaming(1, "Posy");
    window->inputName->SetText("<b>Rowan</b>");
    driver.Tap("NameSettingAlert/btnSave");
    const Ref<NameChangeConfirmAlert> confirm =
        driver.WaitForWindow("NameChangeConfirmAlert").As<NameChangeConfirmAlert>();
    EXPECT_EQ(PlayerData::NameStr(), "Posy") << "nothing changes before the confirmation";
    // The name asked about is the one mates will read: its signs are letters, as every name widget draws them.
    EXPECT_FALSE(confirm->_newNameTxt->TextComponent()->IsRichText());
    EXPECT_EQ(confirm->_newNameTxt->TextStr(), "<b>Rowan</b>");
    driver.Tap("NameChangeConfirmAlert/_btnSave");
    driver.WaitForWindowToClose("NameChangeConfirmAlert");
    EXPECT_EQ(PlayerData::NameStr(), "<b>Rowan</b>");
    EXPECT_EQ(PlayerData::EditNameCount(), 0);
}

TEST_F(NameSetting, TheBackKeyClosesTheFirstNamingWithoutSpendingIt) {
    OpenNaming(2);
    driver.PressBack();
    driver.WaitForWindowToClose("NameSettingAlert");
    EXPECT_EQ(PlayerData::EditNameCount(), 2);
    EXPECT_FALSE(driver.Window("PlayerProfileAlert"));
}

// Each refusal says its own reason, in every language.
TEST_F(NameSetting, EveryRefusalHasWordsOfItsOwnInEveryLanguage) {
    OpenNaming(2);
    for (const Language language : PlayableLanguages()) {
        LanguageMgr::SetLanguage(language);
        driver.WaitUntil("the texts", [] { return LanguageMgr::LanguageReady(); });
        std::set<std::string> words;
        for (const char* tip : NameSettingAlert::kRefusalTips) {
            const std::string text = LanguageMgr::GetText(tip);
            EXPECT_FALSE(text.empty() || text == tip) << int(language) << " " << tip;
            EXPECT_TRUE(words.insert(text).second) << int(language) << ": " << tip << " says what another refusal says";
        }
    }
}

TEST_F(NameSetting, TheConsoleCodeIsNeverStoredAsAName) {
    const Ref<NameSettingAlert> window = OpenNaming(2);
    const std::string before = PlayerData::NameStr();
    window->inputName->SetText("-QZ vomp");
    driver.Tap("NameSettingAlert/btnSave");
    driver.Wait(0.2f);
    EXPECT_EQ(PlayerData::NameStr(), before);
    const std::string code = window->inputName->Text();
    EXPECT_TRUE(code == "0" || code.starts_with("-")) << code;
}

}
