// The team tab in each of its states, and the team windows.
#include "lab/Gallery.h"
#include "lab/teams/TeamWorld.h"
#include "services/jobs/EmbeddedJobs.h"

#include "game/core/GameMgr.h"
#include "game/core/ObserverMgr.h"
#include "game/core/TimeU.h"
#include "game/core/kinds/ActivityType.h"
#include "game/events/card/CardMgr.h"
#include "game/events/card/SendCardConfirmAlert.h"
#include "game/online/FirebaseDbMgr.h"
#include "game/player/PlayerData.h"
#include "game/social/FreeLifeAlert.h"
#include "game/social/PlayerTeamData.h"
#include "game/social/TeamInfoAlert.h"
#include "game/social/TeamMemberInfoCell.h"
#include "game/ui/lists/RingList.h"
#include "game/ui/widgets/ButtonEx.h"
#include "game/ui/windows/UIMgr.h"
#include "services/core/ServiceLink.h"

using namespace TeamWorld;

SCREEN(TeamTabLocked) {
    LaunchAt(driver, 20, -1);
    OpenTab(driver);
}

SCREEN(TeamTabUnlocked) {
    LaunchAt(driver, 21, -1);
    OpenTab(driver);
}

SCREEN(TeamTabJoin) {
    LaunchAt(driver, 60, 0);
    SeedWorld(driver);
    OpenTab(driver);
}

SCREEN(TeamTabCreate) {
    LaunchAt(driver, 160, 0);
    OpenTab(driver);
    driver.Tap("createBtn");
    driver.Wait(0.5f);
}

SCREEN(TeamTabChat) {
    LaunchAt(driver, 60, 0);
    JoinOwls(driver);
    OpenTab(driver);
    driver.Wait(1);
}

// A line being written on the phone's keyboard.
SCREEN(TeamChatTyping) {
    LaunchAt(driver, 60, 0);
    JoinOwls(driver);
    OpenTab(driver);
    TapPencil(driver);
    driver.Type("Thanks for the lives");
    driver.Wait(0.5f);
}

// A line the database could not take: it says so with its mark, which sends it again at a tap.
SCREEN(TeamChatNotSent) {
    LaunchAt(driver, 60, 0);
    JoinOwls(driver);
    OpenTab(driver);
    driver.Wait(1);
    ServiceLink::Set(Service::Realtime, {.failing = true});
    TapPencil(driver);
    driver.Type("Anyone up for the tournament");
    driver.PressEnter();
    driver.Wait(1.5f);
}

// A line the database refused, for a name kept from before the name rules that the team cannot read: it says why, in
// the tip the refusal brings, and the name is drawn without its mark.
SCREEN(TeamChatRefused) {
    LaunchAt(driver, 60, 0);
    JoinOwls(driver);
    OpenTab(driver);
    driver.Wait(1);
    PlayerData::SetNameStr("\u202E" + PlayerData::NameStr());
    TapPencil(driver);
    driver.Type("Anyone up for the tournament");
    driver.PressEnter();
    driver.Wait(0.5f);
}

// Pass gifts shared with the team: one still to take, one taken.
SCREEN(TeamChatPassGift) {
    LaunchAt(driver, 60, 0);
    GameMgr::HadDownloadedActivityList.push_back(int(ActivityType::BattlePass) + int(ActivityTheme::Halloween) * 10000);
    GameMgr::HadDownloadedActivityList.push_back(int(ActivityType::BattlePass));
    JoinOwls(driver);
    PutPassGift(driver, 11, 3, Owls()[2], int(ActivityTheme::None), TimeU::Now() + 86'400'000);
    PutPassGift(driver, 11, 4, Owls()[1], int(ActivityTheme::Halloween), TimeU::Now() + 86'400'000);
    OpenTab(driver);
    driver.Wait(1);
    driver.Tap("Get");
    driver.Wait(1.5f);
}

// The player's joining told in the chat, as the jobs tell it: they ran once before the player joined, and once after.
SCREEN(TeamChatWelcome) {
    LaunchAt(driver, 60, 0);
    SeedWorld(driver);
    PutMessage(driver, 11, 1, Owls()[0], "Welcome everyone! Ask for lives any time.");
    const auto runJobs = [&driver] {
        bool done = false;
        EmbeddedJobs::RunOnce(TimeU::Now(), nullptr, Unowned([&done](const Status&) { done = true; }));
        driver.WaitUntil("the jobs", [&] { return done; });
    };
    runJobs();
    AskToJoin(driver, 11, "the owls");
    runJobs();
    OpenTab(driver);
    driver.Wait(1);
}

SCREEN(TeamInfoAlert) {
    LaunchAt(driver, 60, 0);
    JoinOwls(driver);
    OpenTab(driver);
    driver.Tap("teamInfoBtn");
    driver.WaitForWindow("TeamInfoAlert");
    driver.Wait(1.5f);
}

// A leader's card, with the actions on a member open.
SCREEN(TeamMemberActions) {
    LaunchAt(driver, 60, 0);
    PutOwnTeam(driver, 12, "SunnyBakers", 0,
               {{PlayerData::GetAccountId_DB(), "Juniper", 60, 0, 1}, {"kit", "Kit", 40}});
    TeamInfoAlert::Show(-1, true);
    const Ref<TeamInfoAlert> card = driver.WaitForWindow("TeamInfoAlert").As<TeamInfoAlert>();
    driver.Wait(1);
    driver.Tap(card->memberList->GetItemAt(1).As<TeamMemberInfoCell>()->clickBtn->node);
    driver.Wait(0.5f);
}

// A leader's card, and the window it opens on a co-leader's demote or on the edit button.
void OpenFromLeadersCard(Driver& driver, bool demote) {
    LaunchAt(driver, 60, 0);
    PutOwnTeam(driver, 12, "SunnyBakers", 0,
               {{PlayerData::GetAccountId_DB(), "Juniper", 60, 0, 1}, {"kit", "Kit", 40, 0, 2}});
    TeamInfoAlert::Show(-1, true);
    const Ref<TeamInfoAlert> card = driver.WaitForWindow("TeamInfoAlert").As<TeamInfoAlert>();
    driver.Wait(1);
    if (demote) {
        driver.Tap(card->memberList->GetItemAt(1).As<TeamMemberInfoCell>()->clickBtn->node);
        driver.Wait(0.5f);
        driver.Tap("TeamInfoAlert/Demote");
    } else {
        driver.Tap(card->editBtn->node);
    }
    driver.WaitForWindow(demote ? "TeamDemoteAlert" : "TeamEditAlert");
    driver.Wait(1);
}

SCREEN(TeamEditAlert) { OpenFromLeadersCard(driver, false); }
SCREEN(TeamDemoteAlert) { OpenFromLeadersCard(driver, true); }

// The longest description that the fields take, in the widest letters, typed to its end with the caret after it: in
// the edit window's field and the create form's, and on the card once saved.
constexpr std::string_view kWidestDescription = "MMMMMMMMM WWWWWWWWW MMMMMMMMM WWWWWWWWW MMMMMMMMM WWWWWWWWWW";

SCREEN(TeamEditAlertLongest) {
    OpenFromLeadersCard(driver, false);
    driver.Tap("TeamEditAlert/descInput");
    driver.Erase(60);
    driver.Type(kWidestDescription);
    driver.Wait(0.5f);
}

SCREEN(TeamInfoAlertLongest) {
    OpenFromLeadersCard(driver, false);
    driver.Tap("TeamEditAlert/descInput");
    driver.Erase(60);
    driver.Type(kWidestDescription);
    driver.Tap("TeamEditAlert/sureBtn");
    driver.WaitForWindowToClose("TeamEditAlert");
    driver.Wait(1.5f);
}

SCREEN(TeamTabCreateLongest) {
    LaunchAt(driver, 160, 0);
    OpenTab(driver);
    driver.Tap("createBtn");
    driver.Wait(0.5f);
    driver.Tap("teamDescInput");
    driver.Type(kWidestDescription);
    driver.Wait(0.5f);
}

SCREEN(TeamTabOffline) {
    LaunchAt(driver, 60, 0);
    driver.SetOnline(false);
    OpenTab(driver);
}

SCREEN(RankAlertPlayers) {
    LaunchAt(driver, 60, 0);
    JoinOwls(driver);
    PutBoards(driver);
    OpenRankTab(driver);
}

SCREEN(RankAlertTeams) {
    LaunchAt(driver, 60, 0);
    PutBoards(driver);
    OpenRankTab(driver);
    driver.Tap("teamBtn");
    driver.Wait(1);
}

SCREEN(FreeLifeAlert) {
    LaunchAt(driver, 60, 0);
    JoinOwls(driver);
    PlayerData::GetTeamData().SetFreeLives({"Ann", "Bo_Ray", "Cy"});
    PlayerData::SetLifeCount(1);
    UIMgr::Instance()->ShowAlert(FreeLifeAlert::kKey);
    driver.WaitForWindow("FreeLifeAlert");
    driver.Wait(1);
}

// A new player's world: the starter players and teams, and the boards that the jobs keep.
SCREEN(StarterTeamJoin) {
    UseStarterWorld();
    LaunchAt(driver, 21, -1);
    WaitForStarterWorld(driver);
    OpenTab(driver);
    driver.Tap("unlockInfo/Join");
    driver.Wait(1.5f);
}

SCREEN(StarterRankLadder) {
    UseStarterWorld();
    LaunchAt(driver, 60, 0);
    WaitForStarterWorld(driver);
    JoinLadderWeek(driver, 4, 50);
    OpenRankTab(driver);
}

SCREEN(StarterRankPlayers) {
    UseStarterWorld();
    LaunchAt(driver, 60, 0);
    WaitForStarterWorld(driver);
    JoinLadderWeek(driver, 4, 50);
    OpenRankTab(driver);
    driver.Tap("playerBtn");
    driver.Wait(1);
}

SCREEN(StarterRankTeams) {
    UseStarterWorld();
    LaunchAt(driver, 60, 0);
    WaitForStarterWorld(driver);
    OpenRankTab(driver);
    driver.Tap("teamBtn");
    driver.Wait(1);
}

SCREEN(StarterProfile) {
    UseStarterWorld();
    LaunchAt(driver, 60, 0);
    WaitForStarterWorld(driver);
    OpenRankTab(driver);
    driver.Tap("playerBtn");
    driver.Wait(1);
    driver.Tap("RankAlert/Row");
    driver.Wait(0.5f);
    driver.Tap("PlayerOps/Button"); // the row's pop-up leads to the profile
    driver.WaitForWindow("PlayerProfileAlert");
    driver.Wait(1.5f);
}

// The album's part of the chat: a mate asks for a card the player holds twice, the player's own request waits.
static void ChatWithCards(Driver& driver) {
    driver.FetchDownload(Gallery::kCardFacesDownload);
    LaunchAt(driver, 60, 0);
    OpenAlbum(driver, {10011, 10011, 10012});
    JoinOwls(driver);
    PutCardRequest(driver, 11, "cy", 10011);
    OpenTab(driver);
    // Cy's line offers the player's spare card to send.
    driver.WaitUntil("Cy's card request in the chat",
                     [&driver] { return driver.ReachablePoint(driver.Find("_sendBtn")).has_value(); });
    driver.Wait(1.5f);
}

SCREEN(TeamChatCards) {
    ChatWithCards(driver);
    ObserverMgr::notifyObserver("Team_Card_Request", 10013); // as the request window sends its pick
    driver.Wait(1.5f);
}

SCREEN(SendCardConfirmAlert) {
    ChatWithCards(driver);
    driver.Tap("_sendBtn");
    driver.WaitForWindow("SendCardConfirmAlert");
    driver.Wait(0.5f);
}

SCREEN(RequestCardWithSelectionAlert) {
    ChatWithCards(driver);
    driver.Tap("cardBtn");
    driver.WaitForWindow("RequestCardWithSelectionAlert");
    driver.Wait(0.5f);
    driver.Tap("Card");
    driver.Wait(0.5f);
}

SCREEN(RequestCardHelpAlert) {
    ChatWithCards(driver);
    driver.Tap("cardBtn");
    driver.WaitForWindow("RequestCardWithSelectionAlert");
    driver.Tap("_helpBtn");
    driver.WaitForWindow("RequestCardHelpAlert");
    driver.Wait(2);
}

SCREEN(SendCardAlert) {
    ChatWithCards(driver);
    std::vector<TeamMemberData> mates;
    for (const Member& owl : Owls()) {
        TeamMemberData mate;
        mate.id = owl.id;
        mate.name = owl.name;
        mate.headIconId = owl.head;
        mates.push_back(mate);
    }
    UIMgr::Instance()->ShowAlert<SendCardAlert>(SendCardAlert::kKey,
                                                Unowned([mates](Ref<SendCardAlert> list) { list->Init(10011, mates); }),
                                                {.showBlackBgType = kOwnMask});
    driver.WaitForWindow("SendCardAlert");
    driver.Wait(0.5f);
}

SCREEN(SendCardJoinAlert) {
    driver.FetchDownload(Gallery::kCardFacesDownload);
    LaunchAt(driver, 60, 0);
    OpenAlbum(driver, {10011, 10011});
    UIMgr::Instance()->ShowAlert(SendCardJoinAlert::kKey);
    driver.WaitForWindow("SendCardJoinAlert");
    driver.Wait(0.5f);
}

namespace {

// A leader's card read before the team changed elsewhere: a question about a member asked on it is refused, and the
// tip that says why stands over the question, which is back to its buttons.
void AskRefused(Driver& driver, const std::string& member, const char* window, bool coLeadersMeanwhile) {
    LaunchAt(driver, 60, 0);
    const std::string own = PlayerData::GetAccountId_DB();
    const auto team = [&](int role, int gus, int others) {
        return std::vector<Member>{{own, "Juniper", 60, 0, role}, {"gus", "Gus", 510, 20, gus},
                                   {"kit", "Kit", 90, 0, others}, {"lou", "Lou", 80, 0, others},
                                   {"max", "Max", 70, 0, others}, {"ned", "Ned", 40}};
    };
    PutOwnTeam(driver, 12, "SunnyBakers", 0, team(1, 0, 0));
    TeamInfoAlert::Show(12, true);
    const Ref<TeamInfoAlert> card = driver.WaitForWindow("TeamInfoAlert").As<TeamInfoAlert>();
    driver.Wait(1);
    PutTeam(driver, 12, "SunnyBakers", 0, coLeadersMeanwhile ? team(1, 0, 2) : team(0, 1, 0));
    const auto at = std::ranges::find_if(card->memberDatas, [&](const auto& data) { return data.id == member; });
    const Ref<TeamMemberInfoCell> row =
        card->memberList->GetItemAt(int(at - card->memberDatas.begin())).As<TeamMemberInfoCell>();
    driver.Tap(row->clickBtn->node);
    driver.Wait(0.3f);
    driver.Tap(std::string_view(window) == "TeamKickOutAlert" ? row->kickBtn->node : row->coLeaderBtn->node);
    driver.WaitForWindow(window);
    driver.Wait(0.5f);
    driver.Tap(std::string(window) + "/sureBtn");
    driver.Wait(0.6f);
}

}

// A promotion past the three co-leaders that the team holds by now.
SCREEN(TeamPromotionRefused) { AskRefused(driver, "ned", "TeamCoLeaderAlert", true); }

// A removal by a leader whose lead was handed over meanwhile.
SCREEN(TeamRemovalRefused) { AskRefused(driver, "ned", "TeamKickOutAlert", false); }
