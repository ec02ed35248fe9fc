// A returning player on the home screen of the second room, with pop-ups of the test's own making.
#pragma once

#include "lab/Driver.h"
#include "lab/HeldAnswers.h"

#include "game/config/HomeTables.h"
#include "game/core/GameMgr.h"
#include "game/events/ActivityMgr.h"
#include "game/home/MainScene.h"
#include "game/home/screen/MainSceneUI.h"
#include "game/player/PlayerData.h"
#include "game/story/HelpGameData.h"
#include "game/ui/windows/SceneMgr.h"
#include "game/ui/windows/UIMgr.h"

#include <gtest/gtest.h>

// One pop-up of a test: due or not, and the window it opens. An empty key opens nothing.
struct TestPopup {
    PopupEntryType type = PopupEntryType::CardEnd;
    bool due = true;
    std::string key = "Prefabs/Kit/Window";
    int order = 0;
    bool mandatory = false;
    bool limited = true;
    bool counted = true;
    bool needBlack = true;
    // A window template that the entry preloads while the one before it is shown.
    std::string preload;
};

class HomeVisit : public testing::Test {
protected:
    static inline std::vector<TestPopup> popups;
    // What happened, in order: "check Name" and "show Name".
    static inline std::vector<std::string> journal;

    HomeVisit() {
        static const bool added = PopupEntries::Add(1000, &MakeTestPopups);
        (void)added;
    }

    // Before the launch the save can still be changed through PlayerData.
    void SaveAtSecondRoom(int level = Driver::kSampleLevel) { driver.SaveAtSecondRoom(level); }

    // The tests' entries keep the orders and flags they are made with.
    void Launch() {
        driver.Launch();
        AutoPopupAlertCFG::items.clear();
        // Nor do the live events announce themselves, unless a test lists them, nor does the battle pass offer its
        // ticket: that offer comes once a run, and counts as made.
        ActivityMgr::popupActivityList.clear();
        GameMgr::isBpBuyPopuped = true;
        Launched();
    }

    void Launched() { driver.WaitForHome(); }
    // Until the walk through the pop-ups has ended: its end looks at the events again, and may draw every button anew.
    void WaitForTheWalk() { driver.WaitUntil("the walk's end", &HomeWalkEnded); }

    // Back home from elsewhere: a new visit, whose queue is not held back as the first after launch is.
    void VisitAgain() {
        journal.clear();
        SceneMgr::Instance()->LoadScene(SceneName::kMain);
        driver.WaitForScene("MainScene");
        Launched();
    }

    static Ref<MainScene> scene() { return MainScene::Instance(); }
    static Ref<MainSceneUI> screen() { return scene()->mainSceneUI; }
    std::vector<std::string> Shown() const {
        std::vector<std::string> shown;
        for (const std::string& line : journal)
            if (line.starts_with("show ")) shown.push_back(line.substr(5));
        return shown;
    }

    Driver driver;

private:
    static void MakeTestPopups(MainScene& home) {
        for (const TestPopup& popup : popups) {
            auto e = std::make_shared<AutoPopupEntry>();
            e->entryType = popup.type;
            e->checkOrder = e->displayOrder = popup.order;
            e->isMandatory = popup.mandatory;
            e->isLimitedByPopNum = popup.limited;
            e->incrementsPopNum = popup.counted;
            e->needBlack = popup.needBlack;
            AutoPopupEntry* self = e.get();
            e->checkAndMark = {std::weak_ptr(e), [self, due = popup.due] {
                                   journal.push_back("check " + self->Name());
                                   return self->isMarked = due;
                               }};
            e->show = {std::weak_ptr(e), [self, key = popup.key, &home] {
                           journal.push_back("show " + self->Name());
                           if (key.empty()) return false;
                           return home.ShowQueuedWindow(key, 0, kOwnMask, Unowned([](Ref<BaseAlert> window) {
                                                            if (window) window->isNextAutoPop = true;
                                                        }));
                       }};
            if (!popup.preload.empty())
                e->preLoad = {std::weak_ptr(e), [path = popup.preload] { return MainScene::PreLoadUIOnly(path); }};
            home.AddEntry(e);
        }
    }
};
