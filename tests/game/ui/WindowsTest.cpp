#include "engine/assets/Assets.h"
#include "engine/core/Fields.h"
#include "engine/os/Display.h"
#include "engine/render/Canvas.h"
#include "engine/render/Image.h"
#include "engine/storage/Files.h"
#include "game/core/GameMgr.h"
#include "game/core/nodes/ObjectPool.h"
#include "game/resources/AutoUnloadRes.h"
#include "game/ui/widgets/WindowWidgets.h"
#include "game/ui/windows/UIMgr.h"
#include "lab/ContentCheck.h"
#include "lab/Driver.h"

#include <gmock/gmock.h>

#include <filesystem>
#include <functional>

using testing::ElementsAre;
using testing::IsEmpty;
using testing::UnorderedElementsAre;

namespace {

class Windows : public testing::Test {
protected:
    void SetUp() override {
        driver.OpenStage();
        ui = UIMgr::Instance();
        for (const char* key : {"A", "B", "C", "D"}) {
            const Ref<Node> prototype = Node::CreatePrototype(key);
            prototype->AddComponent<BaseAlert>();
            Assets::Provide(Format("Assets/Res/{0}", key), Template::Of(prototype).Data());
        }
    }

    std::vector<std::string> OpenKeys() {
        driver.Step(2);
        std::vector<std::string> keys;
        for (const Ref<BaseAlert>& window : ui->AlertList()) keys.push_back(window->uiKey);
        return keys;
    }

    // A queue with a load that ends only when the test says so.
    static ResQueuePtr SlowQueue() {
        const ResQueuePtr queue = ResQueueU::GetQueue();
        queue->AddQueueLoad();
        return queue;
    }

    Driver driver;
    Ref<UIMgr> ui;
};

}

TEST_F(Windows, PopsOverAMaskOnceAndTakesTheMaskAlong) {
    ui->ShowAlert("A");
    ui->ShowAlert("A");
    const Ref<BaseAlert> window = ui->GetAlert("A");
    const Ref<Node> mask = window->openWithBg;
    EXPECT_FLOAT_EQ(mask->GetComponent<Image>()->Alpha(), 0.8f);
    EXPECT_FLOAT_EQ(window->node->LocalScale().x, 1.01f);
    driver.Step(4);
    EXPECT_NEAR(window->node->LocalScale().x, 0.99f, 0.001);
    driver.Step(5);
    EXPECT_FLOAT_EQ(window->node->LocalScale().x, 1);
    EXPECT_THAT(OpenKeys(), ElementsAre("A"));

    window->OnCloseBtn();
    EXPECT_THAT(OpenKeys(), IsEmpty());
    EXPECT_FALSE(mask);
}

TEST_F(Windows, ASecondCloseLeavesTheOtherWindowsMaskAlone) {
    ui->ShowAlert("A");
    ui->ShowAlert("B");
    const Ref<BaseAlert> b = ui->GetAlert("B");
    b->OnCloseBtn();
    b->OnCloseBtn();
    driver.Step();
    EXPECT_EQ(ui->PeekCurrentBlackBg(), ui->GetAlert("A")->openWithBg);
}

// The mask under a window dims the whole screen whatever its shape, and the layout check names a dark sheet of a
// window that stops short of an edge: a shade the size of the phone's design screen leaves bands on a taller one.
TEST_F(Windows, TheDimmingCoversEveryShapeOfScreen) {
    const Ref<Node> prototype = Node::CreatePrototype("Shaded");
    prototype->AddComponent<BaseAlert>();
    const Ref<Node> shade = Node::Create("Shade", prototype);
    shade->AddComponent<Image>()->SetColor(Color::Black().WithAlpha(0.6f));
    shade->SetSizeDelta({1080, 1920});
    Assets::Provide("Assets/Res/Shaded", Template::Of(prototype).Data());
    struct Shape {
        int width, height;
        bool shadeShort;
    };
    for (const Shape shape :
         {Shape{1080, 1920, false}, Shape{1080, 2400, true}, Shape{1536, 2048, false}, Shape{720, 1760, true}}) {
        SCOPED_TRACE(Format("{0}x{1}", shape.width, shape.height));
        Display::SetSize(shape.width, shape.height);
        ui->ShowAlert("A");
        driver.Step(2);
        EXPECT_THAT(driver.MasksShortOfTheScreen(), IsEmpty());
        ui->ShowAlert("Shaded");
        driver.Step(12); // past the window's opening swing
        const std::vector<std::string> named = driver.MasksShortOfTheScreen();
        if (shape.shadeShort)
            EXPECT_THAT(named, ElementsAre(testing::StartsWith("Shaded/Shade: dimming covers")));
        else
            EXPECT_THAT(named, IsEmpty());
        ui->GetAlert("Shaded")->OnCloseBtn();
        ui->GetAlert("A")->OnCloseBtn();
        driver.Step(2);
    }
    Display::SetSize(1080, 1920);
}

// A queued window that fails to open, or is closed while it loads, leaves the rest waiting for the next push; one
// that closes lets the next open.
TEST_F(Windows, TheQueueShowsOneAtATimeAndWaitsForAPushAfterOneThatDoesNotOpen) {
    const ResQueuePtr slow = SlowQueue();
    ui->PushAlertQueue("A", {});
    ui->PushAlertQueue("Missing", {});
    ui->PushAlertQueue("B", {}, {.getResQueue = Unowned([slow] { return slow; })});
    ui->PushAlertQueue("C", {});
    EXPECT_THAT(OpenKeys(), ElementsAre("A"));
    ui->CloseAlert("A");
    EXPECT_THAT(OpenKeys(), IsEmpty());
    EXPECT_THAT(Faults::Take(), testing::Not(IsEmpty()));
    EXPECT_THAT(ui->KeyList(), ElementsAre("B", "C"));

    ui->PushAlertQueue("D", {});
    ui->CloseAlert("B");
    slow->RemoveQueueLoad();
    EXPECT_THAT(OpenKeys(), IsEmpty());
    EXPECT_THAT(ui->KeyList(), ElementsAre("C", "D"));

    ui->PushAlertQueue("A", {});
    EXPECT_THAT(OpenKeys(), ElementsAre("C"));
    for (const char* next : {"D", "A"}) {
        ui->CloseAlert(ui->AlertList().back()->uiKey);
        EXPECT_THAT(OpenKeys(), ElementsAre(next));
    }
    ui->CloseAlert("A");
    EXPECT_FALSE(ui->PeekCurrentBlackBg());
    EXPECT_THAT(ui->KeyList(), IsEmpty());
}

TEST_F(Windows, AHomeWindowThatArrivesInALevelIsDropped) {
    const ResQueuePtr slow = SlowQueue();
    ui->ShowAlert("A", {.queue = slow});
    GameMgr::isInLevelScene = true;
    slow->RemoveQueueLoad();
    EXPECT_THAT(OpenKeys(), IsEmpty());
    EXPECT_THAT(ui->KeyList(), IsEmpty());
    EXPECT_FALSE(ui->PeekCurrentBlackBg());
}

// Whatever becomes of a request, its caller hears exactly once: the window shows, or `loadFailed` says it never will.
// Callers hold flags, counts and hidden nodes across an open, and only this answer gives them back.
TEST_F(Windows, EveryRequestEndsShownOrFailedExactlyOnce) {
    struct Tally {
        int shown = 0, failed = 0;
    };
    const auto levelCanvas = [] {
        const Ref<Node> canvas = Node::Create("Canvas_LevelScene");
        canvas->AddComponent<Canvas>();
        return canvas;
    };
    struct Road {
        const char* name;
        // Asks for the window, and then does what befalls it while it loads.
        std::function<void(UIMgr&, AlertOpened, AlertOptions)> ask;
        bool shows;
    };
    const Road roads[] = {
        {"shown", [](UIMgr& ui, AlertOpened opened, AlertOptions o) { ui.ShowAlert("A", opened, o); }, true},
        {"no template", [](UIMgr& ui, AlertOpened opened, AlertOptions o) { ui.ShowAlert("Missing", opened, o); },
         false},
        {"no canvas for its layer",
         [](UIMgr& ui, AlertOpened opened, AlertOptions o) {
             o.uiOrder = UIOrder::SceneLevelUI;
             ui.ShowAlert("A", opened, o);
         },
         false},
        {"a level entered while it loads",
         [](UIMgr& ui, AlertOpened opened, AlertOptions o) {
             ui.ShowAlert("A", opened, o);
             GameMgr::isInLevelScene = true;
         },
         false},
        {"its canvas gone while it loads",
         [&](UIMgr& ui, AlertOpened opened, AlertOptions o) {
             const Ref<Node> canvas = levelCanvas();
             o.uiOrder = UIOrder::SceneLevelUI;
             ui.ShowAlert("A", opened, o);
             DestroyNow(canvas);
         },
         false},
        {"closed while it loads",
         [](UIMgr& ui, AlertOpened opened, AlertOptions o) {
             ui.ShowAlert("A", opened, o);
             ui.CloseAlert("A");
         },
         false},
        {"queued, then the queue cleared",
         [](UIMgr& ui, AlertOpened opened, AlertOptions o) {
             ui.PushAlertQueue("B", {}, {.queue = o.queue});
             o.queue = nullptr;
             ui.PushAlertQueue("A", opened, o);
             ui.ClearQueue();
         },
         false},
        {"queued without a template",
         [](UIMgr& ui, AlertOpened opened, AlertOptions o) { ui.PushAlertQueue("Missing", opened, o); }, false},
    };
    for (const Road& road : roads) {
        const auto tally = std::make_shared<Tally>();
        const ResQueuePtr slow = SlowQueue();
        road.ask(*ui, Unowned([tally](Ref<BaseAlert>) { ++tally->shown; }),
                 {.queue = slow, .loadFailed = Unowned([tally](const std::string&) { ++tally->failed; })});
        slow->RemoveQueueLoad();
        driver.Step(3);
        Faults::Take();
        EXPECT_EQ(tally->shown + tally->failed, 1) << road.name;
        EXPECT_EQ(tally->shown, road.shows ? 1 : 0) << road.name;
        GameMgr::isInLevelScene = false;
        ui->CloseAllAlert(true);
        ui->ClearQueue();
        driver.Step(2);
        EXPECT_THAT(ui->KeyList(), IsEmpty()) << road.name;
        EXPECT_FALSE(ui->PeekCurrentBlackBg()) << road.name;
    }
}

TEST_F(Windows, TheBackKeyClosesTheNewestWindowThatTakesIt) {
    for (const char* key : {"A", "B", "C"}) ui->ShowAlert(key);
    ui->GetAlert("C")->supportEscapeClose = false;
    ui->lockAlertCount = 1;
    driver.PressBack();
    EXPECT_THAT(OpenKeys(), ElementsAre("A", "B", "C"));
    ui->lockAlertCount = 0;
    driver.PressBack();
    EXPECT_THAT(OpenKeys(), ElementsAre("A", "C"));
}

TEST_F(Windows, AThousandOpeningsLeaveNothingBehind) {
    const std::string picture = "Art/coin";
    const auto openAndClose = [&](int times) {
        for (int i = 0; i < times; ++i) {
            ui->ShowAlert("A");
            ResU::LoadAsset<Sprite>(picture);
            AutoUnloadRes::AddNeedUnloadPath_Auto(ui->GetAlert("A"), picture);
            ui->GetAlert("A")->DelayedCall(60, [] { FAIL(); });
            ui->CloseAlert("A");
            driver.Step();
        }
        driver.Wait(6);
    };
    openAndClose(1);
    const size_t objects = Object::LiveCount(), delays = PendingDelayCount();
    openAndClose(1000);
    EXPECT_EQ(Object::LiveCount(), objects);
    EXPECT_EQ(PendingDelayCount(), delays);
    EXPECT_FALSE(ResU::IsCached(picture));
    EXPECT_FALSE(ResU::IsCached("Assets/Res/A"));
}

TEST(ObjectPool, LendsEachCloneOnceAndSkipsDestroyedOnes) {
    const Ref<ObjectPool> pool = Node::Create("pool")->AddComponent<ObjectPool>();
    EXPECT_FALSE(pool->ApplyObject());
    pool->objectTemplate = Template::Of(Node::CreatePrototype("piece"));
    const Ref<Node> first = pool->ApplyObject(), second = pool->ApplyObject();
    first->SetLocalScale(3);
    pool->ReturnObject(first);
    pool->ReturnObject(first);
    pool->Reset();
    DestroyNow(second);

    EXPECT_EQ(pool->ApplyObject(), first);
    EXPECT_EQ(first->LocalScale(), Vec3(1));
    EXPECT_NE(pool->ApplyObject(), first);
}

TEST(ClockCtrl, SwingsPastTheQuarterAndSettles) {
    EXPECT_FLOAT_EQ(ClockCtrl::HandAngle(1050), -50);
    EXPECT_FLOAT_EQ(ClockCtrl::HandAngle(1125), -95);
    EXPECT_FLOAT_EQ(ClockCtrl::HandAngle(1900), -90);
}

// The check over the game's sources finds a node hidden, a count raised or a flag set before a window is asked for,
// unless the opening gives it back or asks whether the window is on its way already.
TEST(WindowHolds, AnOpeningThatHoldsSomethingGivesItBack) {
    const auto held = [](std::string_view source) {
        std::vector<std::string> found;
        for (const ContentCheck::HeldAcrossOpen& h : ContentCheck::HoldsAcrossOpens(source)) found.push_back(h.held);
        return found;
    };
    EXPECT_THAT(held("void A::Help() {\n"
                     "    rootObj->SetActive(false);\n"
                     "    ++_presentationRefCount;\n"
                     "    IsShowingTips = true;\n"
                     "    UIMgr::Instance()->ShowAlert<Help>(kKey,\n"
                     "        {this, &A::OnHelp});\n"
                     "}\n"),
                ElementsAre("IsShowingTips = true;", "++_presentationRefCount;", "rootObj->SetActive(false);"));
    EXPECT_THAT(held("void A::Help() {\n"
                     "    rootObj->SetActive(false);\n"
                     "    UIMgr::Instance()->ShowAlert(kKey, {.loadFailed = {this, &A::Back}});\n"
                     "}\n"
                     "void A::Tips() {\n"
                     "    if (UIMgr::Instance()->HoldsKey(kKey)) return;\n"
                     "    ++_count;\n"
                     "    UIMgr::Instance()->PushAlertQueue(kKey, {});\n"
                     "}\n"
                     "void B::Other() { mask->SetActive(false); }\n"
                     "void B::Open() {\n"
                     "    UIMgr::Instance()->ShowAlert(kKey);\n"
                     "}\n"),
                IsEmpty());
    EXPECT_TRUE(ContentCheck::Run("WindowHolds"));
}

// A window's code looks up a path under its advert button that the template lacks, under the field itself or under
// the member the code sets from it; a path the template has, a lookup on a node the code came by otherwise and one
// on a parameter declared as a class that templates hold are read as they are, and so is a path named by a constant.
TEST(NodeLookups, NamesAPathThatNoTemplateOfTheClassHas) {
    const Ref<Node> window = Node::CreatePrototype("Won");
    const Ref<Node> button = Node::Create("AdBtn", window);
    Node::Create("Img", Node::Create("SubImage", button));
    const Ref<Node> row = Node::CreatePrototype("Row");
    Node::Create("Icon", row);
    ContentCheck::LookupNodes nodes;
    nodes["Won"][""] = {{window, "Won"}};
    nodes["Won"]["adBtn_A2"] = {{button, "Won"}};
    nodes["Row"][""] = {{row, "Row"}};
    ContentCheck::MemberBodies bodies;
    ContentCheck::AddMemberBodies(
        ContentCheck::WithoutComments(
            "void Won::Awake() { adBtn = adBtn_A2; }\n"
            "void Won::Free() {\n"
            "    if (auto a = adBtn->node->Find(\"SubImage/Img\")) a->SetActive(false);\n"
            "    if (auto b = adBtn->node->Find(\"SubImage/GuideFinger\")) b->SetActive(true);\n"
            "    if (auto c = adBtn_A2->Find(\"SubImage/Free\")) c->SetActive(true);\n"
            "    if (auto d = node->Find(\"AdBtn/SubImage\")) d->SetActive(true);\n"
            "    if (auto e = node->FindDescendant(\"Img\")) e->SetActive(true);\n"
            "    if (auto f = list[0]->node->Find(\"Nowhere\")) f->SetActive(true);\n"
            "    if (auto g = adBtn->node->Find(kPicture)) g->SetActive(true);\n"
            "    if (auto h = adBtn->node->Find(kWord)) h->SetActive(true);\n"
            "    if (auto i = adBtn->node->Find(kUnknown)) i->SetActive(true);\n"
            "}\n"
            "void Won::Fill(const Ref<Row>& cell) { cell->Find(\"Icon\"); cell->Find(\"Count\"); }\n",
            ContentCheck::TextsKept::WithoutBlockMarks),
        bodies);
    std::vector<std::string> named;
    const std::map<std::string, std::string> constants{{"kPicture", "SubImage/Img"}, {"kWord", "SubImage/Word"}};
    for (const ContentCheck::MissedLookup& miss : ContentCheck::MissedLookups(bodies, nodes, constants))
        named.push_back(miss.method + " " + miss.receiver + " " + miss.path);
    EXPECT_THAT(named, testing::UnorderedElementsAre("Free adBtn SubImage/GuideFinger", "Free adBtn_A2 SubImage/Free",
                                                     "Free adBtn SubImage/Word", "Fill cell Count"));
    DestroyNow(window);
    DestroyNow(row);
}

// The search of sources names a window's or an event manager's routine that nothing calls; a call
// elsewhere, a template's handler, an override, a query, and a routine of another class of the same name called in
// that class's own source give no road to it. A call through an object of unknown class counts for every class with
// that member; one through a manager's Instance() only for that manager.
TEST(Routines, ARoutineThatNothingCallsIsNamed) {
    const std::map<std::string, std::string> sources = {
        {"src/game/ui/Planted.h", "class PlantedAlert : public TipsAlert {\n"
                                  "public:\n"
                                  "    void OnStart() override;\n"
                                  "    void PlayUsed();\n"
                                  "    void PlayBox(int count);\n"
                                  "    bool OnHelp();\n"
                                  "    bool IsShown() const;\n"
                                  "    // PlayLeft() is the planted one\n"
                                  "    void PlayLeft(Callback<> done = {});\n"
                                  "};\n"
                                  "class TipsAlert : public BaseAlert {};\n"},
        {"src/game/ui/Planted.cpp", "FIELDS(PlantedAlert, HANDLER(OnHelp));\n"
                                    "void PlantedAlert::PlayUsed() {}\n"
                                    "void PlantedAlert::PlayBox(int count) { (void)\"PlayLeft\"; }\n"
                                    "void PlantedAlert::PlayLeft(Callback<> done) {}\n"
                                    "bool PlantedAlert::OnHelp() { return true; }\n"},
        {"src/game/story/Gift.h", "class Gift {\n    void PlayBox(int count);\n};\n"},
        {"src/game/story/Gift.cpp", "void Gift::PlayBox(int count) {}\nvoid Gift::Go() { PlayBox(1); }\n"},
        {"src/game/events/WeekMgr.h",
         "class WeekMgr {\npublic:\n    static void Claim();\n    static void Keep();\n};\n"},
        {"src/game/events/MonthMgr.h",
         "class MonthMgr {\npublic:\n    static MonthMgr* Instance();\n    void Keep();\n    void Claim();\n};\n"},
        {"src/game/ui/Other.h", "class OtherAlert : public BaseAlert {\n    void PlayUsed();\n};\n"},
        {"src/game/home/Home.cpp", "void Home::Open(Ref<PlantedAlert> a) {\n"
                                   "    a->PlayUsed();\n    WeekMgr::Claim();\n    MonthMgr::Instance()->Keep();\n"
                                   "    if (ready) Go(ready ? MonthMgr::Claim() : 0);\n}\n"},
    };
    std::vector<std::string> found;
    for (const ContentCheck::UncalledRoutine& routine : ContentCheck::UncalledRoutines(sources))
        found.push_back(routine.owner + "::" + routine.routine);
    EXPECT_THAT(found, UnorderedElementsAre("PlantedAlert::PlayBox", "PlantedAlert::PlayLeft", "WeekMgr::Keep"));
}

// A window class that no template is made of and no source makes is named; one a template is made of, a base of such
// a class, one a source adds to a node, one the game does not define and a class that is no window are not.
TEST(Roads, AWindowClassThatNothingOpensIsNamed) {
    const Class& window = BaseAlert::StaticClass();
    const Class tips("TipsAlert", {.base = &window}, {}), carried("CarriedAlert", {.base = &tips}, {}),
        made("MadeAlert", {.base = &window}, {}), planted("PlantedAlert", {.base = &tips}, {}),
        elsewhere("ElsewhereAlert", {.base = &window}, {}), plain("PlainCell", {}, {});
    const std::string sources = "class TipsAlert : public BaseAlert {};\n"
                                "class CarriedAlert final : public TipsAlert {};\n"
                                "class MadeAlert : public BaseAlert {};\n"
                                "class PlantedAlert : public TipsAlert {};\n"
                                "class PlainCell : public Component {};\n"
                                "void Home::Open() { node->AddComponent<MadeAlert>(); }\n";
    EXPECT_THAT(ContentCheck::UnopenedWindowClasses({&window, &tips, &carried, &made, &planted, &elsewhere, &plain},
                                                    {"CarriedAlert"}, sources),
                ElementsAre("PlantedAlert"));
}

// A function that makes a window's key gives a road in through a call that opens the window or a function handed
// on, never through its own definition or a call whose statement closes the window.
TEST(Roads, AKeyCalledOnlyToCloseItsWindowGivesNoRoad) {
    const std::string makers = "inline std::string Alert_Offer() { return Themed(kind, \"OfferAlert\"); }\n"
                               "inline std::string Alert_OfferList() { return Themed(kind, \"OfferListAlert\"); }\n"
                               "inline std::string Alert_Help() { return Themed(kind, \"HelpAlert\"); }\n";
    const std::string uses =
        "void A::Open() { UIMgr::Instance()->ShowAlert(AlertName::Alert_Offer(), {}); }\n"
        "void A::Done() {\n"
        "    for (const std::string& key : {AlertName::Alert_OfferList(), AlertName::Alert_Offer()})\n"
        "        if (windows->GetAlert(key)) windows->CloseAlert(key);\n"
        "}\n"
        "const Board kBoard{.helpAlert = &AlertName::Alert_Help};\n";
    const std::string kept = ContentCheck::WithoutClosingOnlyKeys(makers + uses);
    EXPECT_THAT(kept, testing::HasSubstr("\"OfferAlert\""));
    EXPECT_THAT(kept, testing::HasSubstr("\"HelpAlert\""));
    EXPECT_THAT(kept, testing::Not(testing::HasSubstr("\"OfferListAlert\"")));
    EXPECT_THAT(kept, testing::HasSubstr(uses));
}

// A window that hands the home queue on from a timer or a routine's wait is named when the back key or a button of its
// template reaches a close of it that does not hand the queue on: late through a key whose listener sends the queue's
// request, after a wait, or only later from its close. One the back key passes by, whose OnEscape hands on or keeps it
// open, whose button's handler closes nothing or hands on as it closes, or that hands on as it closes is not.
TEST(HandOns, AWindowThatTheBackKeyClosesBeforeItsLateHandOnIsNamed) {
    const std::string sources =
        "void Home::OnEnable() { ObserverMgr::addObserver(\"Home_Flies\", {this, &Home::Fly}); }\n"
        "void Home::Fly() { if (done) ObserverMgr::notifyObserver(\"MainScene_CheckAutoShowAlert\"); }\n"
        "void CountAlert::OnCreate() { Delay(node, 0.6f, {this, &CountAlert::HandOver}); }\n"
        "void CountAlert::HandOver() { ObserverMgr::notifyObserver(\"Home_Flies\", numObj); }\n"
        "void PassedAlert::OnCreate() { Delay(node, 0.6f, {this, &PassedAlert::HandOver}); }\n"
        "void PassedAlert::HandOver() { ObserverMgr::notifyObserver(\"Home_Flies\"); }\n"
        "Routine WaitAlert::Show() {\n    co_await Seconds(2);\n"
        "    ObserverMgr::notifyObserver(\"MainScene_CheckAutoShowAlert\");\n}\n"
        "void LaterAlert::OnCloseBtn() {\n    BaseAlert::OnCloseBtn();\n"
        "    DelayedCall(0.2f, {this, [this] { isNextAutoPop = true; }});\n}\n"
        "void EscapeAlert::OnStart() {\n"
        "    DelayedCall(1, {this, [this] { ObserverMgr::notifyObserver(\"MainScene_CheckAutoShowAlert\"); }});\n}\n"
        "void EscapeAlert::OnEscape() { isNextAutoPop = true; OnCloseBtn(); }\n"
        "void KeptAlert::OnStart() { Delay(node, 1, {this, &KeptAlert::Done}); }\n"
        "void KeptAlert::Done() { ObserverMgr::notifyObserver(\"MainScene_CheckAutoShowAlert\"); }\n"
        "void KeptAlert::OnEscape() {}\n"
        "void ClosingAlert::OnStart() { Delay(node, 1, {this, &ClosingAlert::Done}); }\n"
        "void ClosingAlert::Done() { ObserverMgr::notifyObserver(\"MainScene_CheckAutoShowAlert\"); }\n"
        "void ClosingAlert::OnCloseBtn() { isNextAutoPop = true; BaseAlert::OnCloseBtn(); }\n"
        "void PlainAlert::OnCloseBtn() { isNextAutoPop = true; BaseAlert::OnCloseBtn(); }\n"
        "void ButtonAlert::OnStart() { Delay(node, 1, {this, &ButtonAlert::Done}); }\n"
        "void ButtonAlert::Done() { ObserverMgr::notifyObserver(\"MainScene_CheckAutoShowAlert\"); }\n"
        "void ButtonAlert::OnEscape() {}\n"
        "void ButtonAlert::OnSkip() { UIMgr::Instance()->CloseAlert(this); }\n"
        "void ButtonAlert::OnHelp() { ShowHelp(); }\n"
        "void HandingAlert::OnStart() { Delay(node, 1, {this, &HandingAlert::Done}); }\n"
        "void HandingAlert::Done() { ObserverMgr::notifyObserver(\"MainScene_CheckAutoShowAlert\"); }\n"
        "void HandingAlert::OnEscape() {}\n"
        "void HandingAlert::OnSkip() { isNextAutoPop = true; UIMgr::Instance()->CloseAlert(this); }\n"
        "void ChainAlert::OnStart() { Delay(node, 1, {this, &ChainAlert::Step}); }\n"
        "void ChainAlert::Step() { Finish(); }\n"
        "void ChainAlert::Finish() { isNextAutoPop = true; OnCloseBtn(); }\n"
        "class FlightAlert : public BaseAlert {\n    Callback<> onDone;\n};\n"
        "void FlightAlert::Show(Callback<> done) {\n    onDone = std::move(done);\n"
        "    DelayedCall(1.2f, {this, [this] { onDone(); }});\n}\n"
        "class DoneAlert final : public BaseAlert {\n    Callback<> onDone;\n};\n"
        "void DoneAlert::Show() { DelayedCall(1.2f, {this, [this] { onDone(); }}); }\n"
        "void DoneAlert::OnEscape() {\n    onDone();\n    OnCloseBtn();\n}\n"
        "class PackAlert : public BaseAlert {\npublic:\n    void OnEscape() override {}\n    Callback<> onEnd;\n};\n"
        "Routine PackAlert::Show() {\n    co_await NextFrame();\n    onEnd();\n}\n";
    const ContentCheck::CloseRoads back{.backKey = true}, none{},
        buttons{.backKey = true, .buttonHandlers = {"OnSkip", "OnHelp", "OnCloseBtn_KeepBlackBg"}};
    std::vector<std::string> named;
    for (const ContentCheck::EarlyClose& early :
         ContentCheck::EarlyCloses({sources}, {{"CountAlert", back},
                                               {"PassedAlert", none},
                                               {"WaitAlert", back},
                                               {"LaterAlert", back},
                                               {"EscapeAlert", back},
                                               {"KeptAlert", back},
                                               {"ClosingAlert", back},
                                               {"PlainAlert", back},
                                               {"ButtonAlert", buttons},
                                               {"HandingAlert", {.buttonHandlers = {"OnSkip"}}},
                                               {"ChainAlert", back},
                                               {"FlightAlert", back},
                                               {"DoneAlert", back},
                                               {"PackAlert", back}}))
        named.push_back(early.window + " by " + early.road);
    EXPECT_THAT(named, UnorderedElementsAre("CountAlert by the back key", "WaitAlert by the back key",
                                            "LaterAlert by the back key", "ButtonAlert by its button's OnSkip",
                                            "ButtonAlert by its button's OnCloseBtn_KeepBlackBg",
                                            "ChainAlert by the back key", "FlightAlert by the back key"));

    // The game's own: a won level's collected count, as its template let the back key reach it before.
    std::vector<std::string> game;
    for (const auto& entry : std::filesystem::recursive_directory_iterator("src/game"))
        if (entry.is_regular_file()) game.push_back(Files::Read(entry.path().string()).value_or(""));
    const std::vector<ContentCheck::EarlyClose> count =
        ContentCheck::EarlyCloses(game, {{"CollectItemShowAlert", {.backKey = true}}});
    ASSERT_EQ(count.size(), 1u);
    EXPECT_EQ(count[0].road, "the back key");
    EXPECT_THAT(count[0].handOn, testing::HasSubstr("MainSceneUI_CollectActivityItems"));

    Driver driver;
    driver.OpenStage();
    EXPECT_TRUE(ContentCheck::Run("HandOns"));
}

TEST(DoubleTaps, EveryRoadByWhichOneTapRunsAHandlerTwiceIsNamed) {
    const std::string sources =
        "class ClaimAlert : public BaseAlert {\n"
        "    Ref<ButtonEx> claimBtn, helpBtn, shopBtn, swapBtn, rowBtn, tabBtn, startBtn;\n"
        "    Ref<Node> closeNode;\n"
        "};\n"
        "void ClaimAlert::OnStart() {\n"
        "    claimBtn->OnClick({this, &ClaimAlert::OnClaim});\n"
        "    helpBtn->OnClick({this, &ClaimAlert::OnHelp});\n"
        "    UIEventListener::Get(closeNode)->onClick = {this, [this] { OnClose(); }};\n"
        "    UIEventListener::Get(closeNode)->onUp = {this, [this] { OnClose(); }};\n"
        "    shopBtn->OnClick({this, &ClaimAlert::OnShop});\n"
        "    if (shopBtn)\n        shopBtn\n            ->OnClick({this, [this] { OnShop(); }});\n"
        "    swapBtn->SetOnClick({this, &ClaimAlert::OnSwap});\n"
        "    swapBtn->SetOnClick({this, &ClaimAlert::OnSwap});\n"
        "    Bind();\n"
        "}\n"
        "void ClaimAlert::Bind() { startBtn->OnClick({this, &ClaimAlert::OnBegin}); }\n"
        "void ClaimAlert::OnShop() { Refresh(); }\n"
        "void ClaimAlert::Refresh() {\n    rowBtn->OnClick({this, &ClaimAlert::OnRow});\n"
        "    ObserverMgr::addObserver(\"Coins\", {this, &ClaimAlert::OnCoins});\n"
        "    ObserverMgr::addObserver(kPaid, {this, &ClaimAlert::OnPaid});\n}\n"
        "void ClaimAlert::OnDestroy() { ObserverMgr::RemoveObserver(kPaid, {this, &ClaimAlert::OnPaid}); }\n"
        "void ClaimAlert::OnEnable() { tabBtn->OnClick({this, &ClaimAlert::OnTab}); }\n"
        "void ClaimAlert::OnDisable() { tabBtn->onClick.Remove({this, &ClaimAlert::OnTab}); }\n"
        "void ClaimAlert::AddRow() {\n    const Ref<ButtonEx> made = MakeRow();\n"
        "    made->OnClick({this, &ClaimAlert::OnRow});\n}\n"
        "void ClaimAlert::OnClaim() {}\nvoid ClaimAlert::OnHelp() {}\nvoid ClaimAlert::OnClose() {}\n"
        "void ClaimAlert::OnSwap() {}\nvoid ClaimAlert::OnRow() {}\nvoid ClaimAlert::OnTab() {}\n"
        "void ClaimAlert::OnBegin() {}\n"
        "void Opener::Open() { alert->Refresh(); }\n"
        "class RowCell : public Component {\n    Ref<ButtonEx> btn;\n};\n"
        "void RowCell::SetData() { btn->SetOnClick({this, &RowCell::OnTap}); }\n"
        "void RowCell::OnTap() {}\n"
        "class TabCell : public Component {\n    Ref<ButtonEx> btn, btn2;\n};\n"
        "void TabCell::SetData() {\n    btn->OnClick({this, &TabCell::OnTap});\n    Rebind();\n}\n"
        "void TabCell::Rebind() {\n    Unbind();\n    btn2->OnClick({this, &TabCell::OnTap});\n}\n"
        "void TabCell::Unbind() { btn2->onClick.Remove({this, &TabCell::OnTap}); }\n"
        "class PackCell : public Component, public IClickEx {\n    Ref<ButtonEx> rewardBtn;\n};\n"
        "void PackCell::OnStart() {\n    rewardBtn->clickAni = Ref<IClickEx>(this);\n"
        "    rewardBtn->OnClick({this, &PackCell::OnReward});\n}\n"
        "void PackCell::OnPointerClick(const PointerEvent&) { OnReward(); }\n"
        "void PackCell::OnReward() {}\n"
        "void ShadeHide::OnPointerClick(const PointerEvent&) { alert->OnShade(); }\n"
        "void TabCell::OnTap() {}\n"
        "class GuardAlert : public BaseAlert {\n    Ref<Toggle> soundBtn;\n    Ref<ScrollView> list;\n};\n"
        "void GuardAlert::OnEnable() {\n    if (!std::exchange(attached, true)) {\n"
        "        soundBtn->OnValueChanged({this, &GuardAlert::OnSound});\n    }\n    Setup();\n}\n"
        "void GuardAlert::Setup() {\n    BaseAlert::Setup();\n    if (ready) return;\n    list->OnValueChanged({this, "
        "&GuardAlert::OnScroll});\n"
        "    ready = true;\n}\n"
        "void GuardAlert::Bind() {\n    if (std::exchange(bound, true)) return;\n"
        "    ObserverMgr::addObserver(\"Coins\", {this, &GuardAlert::OnSound});\n}\n"
        "void GuardAlert::OnSound(bool) {}\nvoid GuardAlert::OnScroll() {}\n"
        "void TabList::OnStart() { ObserverMgr::addObserver(\"Tabs\", {this, &TabList::Refresh}); }\n"
        "void TabList::Refresh() { for (const Ref<TabCell>& cell : cells) cell->SetData(); }\n"
        "void TabList::Fill() {\n    for (const Ref<TabCell>& cell : cells) cell->btn2->SetOnClick({this, "
        "&TabList::OnPick});\n"
        "    const Ref<PackCell> pack = Pack();\n    pack->btn2->OnClick({this, &TabList::OnPick});\n}\n"
        "void TabList::OnPick() {}\n";
    const std::set<std::pair<std::string, std::string>> claim{{"ClaimAlert", "claimBtn"}, {"BaseAlert", "claimBtn"}};
    const std::vector<ContentCheck::TemplateBinding> bound{
        {"claim: Claim", "OnClaim", claim, 1},
        {"claim: Help", "OnHelpInfo", {{"ClaimAlert", "helpBtn"}}, 2},
        {"claim: Badge", "OnBadge", {}, 3},
        {"claim: Badge", "OnBadge", {}, 3},
        {"claim: Badge", "OnBadge", {}, 4},
        {"claim: Start", "OnBegin", {}, 5},
        {"claim: Shade", "OnShade", {}, 6, {"ShadeHide", "Component"}},
        {"guard: Sound", "OnSound", {{"GuardAlert", "soundBtn"}}, 7},
        {"tabs: Cell/Pick", "OnPick", {{"TabCell", "btn2"}, {"Component", "btn2"}}, 8},
    };
    std::vector<std::string> named;
    for (const ContentCheck::DoubleRun& run : ContentCheck::DoubleRuns({sources}, bound))
        named.push_back(run.control + " " + run.handler + ": " + run.road);
    EXPECT_THAT(named,
                UnorderedElementsAre(
                    "ClaimAlert.claimBtn OnClaim: bound in its template and again by ClaimAlert::OnStart",
                    // Another handler beside the template's: a close that asks first, and closes too.
                    "ClaimAlert.helpBtn OnHelpInfo: bound in its template, and ClaimAlert::OnStart adds another "
                    "listener to it",
                    "TabCell.btn2 OnPick: bound in its template, and TabCell::Rebind adds another listener to it",
                    "claim: Badge OnBadge: bound twice on its node by the template",
                    "ClaimAlert.closeNode OnClose: bound twice in code, by ClaimAlert::OnStart and "
                    "ClaimAlert::OnStart",
                    "ClaimAlert.shopBtn OnShop: bound twice in code, by ClaimAlert::OnStart and "
                    "ClaimAlert::OnStart",
                    "ClaimAlert.rowBtn OnRow: added again each time ClaimAlert::Refresh runs",
                    "GuardAlert.soundBtn OnSound: bound in its template and again by GuardAlert::OnEnable",
                    "TabList.cell->btn2 OnPick: bound in its template as TabCell.btn2, and again by TabList::Fill",
                    "ClaimAlert listening to \"Coins\" OnCoins: added again each time ClaimAlert::Refresh runs",
                    "ClaimAlert listening to kPaid OnPaid: added again each time ClaimAlert::Refresh runs",
                    "TabCell.btn OnTap: added again each time TabCell::SetData runs",
                    "PackCell.rewardBtn OnReward: bound twice in code, by PackCell::OnStart and PackCell::OnStart",
                    "claim: Shade OnShade: bound in its template, and its node's ShadeHide runs it on the press too"));

    Driver driver;
    driver.OpenStage();
    EXPECT_TRUE(ContentCheck::Run("DoubleTaps"));
}

// A member that adds a listener, run again by a call on another object: named where the code tells that object's
// class, and, where it does not, only when every class it may be runs it again.
TEST(DoubleTaps, ACallOnAnotherObjectIsJudgedByTheClassesItMayBe) {
    const std::string common =
        "class Road : public Component {\n    Ref<ButtonEx> claimBtn;\npublic:\n    static Ref<Road> Create();\n};\n"
        "void Road::Init() { claimBtn->OnClick({this, &Road::OnClaim}); }\n"
        "void Road::OnClaim() {}\n"
        "class Lane : public Component {\n    Ref<ButtonEx> joinBtn;\n};\n"
        "void Lane::Bind() { joinBtn->OnClick({this, &Lane::OnJoin}); }\n"
        "void Lane::OnJoin() {}\n"
        "class Gate : public Component {\n    Ref<ButtonEx> openBtn;\n};\n"
        "void Gate::Bind() { openBtn->OnClick({this, &Gate::OnOpen}); }\n"
        "void Gate::OnOpen() {}\n"
        "class Avatar : public Component {};\nvoid Avatar::Init() {}\n"
        "class Holder : public Component {\n    Ref<Road> road;\n};\n"
        "class Panel : public Component {\n    Ref<Road> road;\n};\nvoid Panel::Open() {}\n"
        "class RacePanel final : public Panel {};\nvoid RacePanel::Open() { road->Init(); }\n"
        "class DuelPanel final : public Panel {};\nvoid DuelPanel::Open() {}\n"
        "class Board : public BaseAlert {\n    Ref<Road> road, spare;\n    Ref<Avatar> avatar;\n"
        "    Ref<Holder> holder;\n    Ref<Panel> panel;\n    std::vector<Ref<Road>> roads;\n"
        "    Ref<Road> GetRoad() const;\n};\n"
        "void Board::OnEnable() { Refresh(); }\n";
    struct Case {
        std::string refresh; // the body of Board::Refresh, which runs at each enable
        std::vector<std::string> named;
    };
    const std::vector<Case> cases{
        // Told: by a declared member, one of several declared at once, a local, a parameter, a cast, a getter's
        // declared type, what `auto` is made from, the holder's declared class, a list's element, a lambda's capture.
        {"void Board::Refresh() { road->Init(); }", {"Road.claimBtn"}},
        {"void Board::Refresh() { spare->Init(); }", {"Road.claimBtn"}},
        {"void Board::Refresh() {\n    const Ref<Road> mine = Find();\n    mine->Init();\n}", {"Road.claimBtn"}},
        {"void Board::Refresh(const Ref<Road>& given) { given->Init(); }", {"Road.claimBtn"}},
        {"void Board::Refresh() { static_cast<Road*>(Find())->Init(); }", {"Road.claimBtn"}},
        {"void Board::Refresh() { node->GetComponent<Road>()->Init(); }", {"Road.claimBtn"}},
        {"void Board::Refresh() { GetRoad()->Init(); }", {"Road.claimBtn"}},
        {"void Board::Refresh() {\n    auto made = Road::Create();\n    made->Init();\n}", {"Road.claimBtn"}},
        {"void Board::Refresh() {\n    const auto made = MakeRef<Road>();\n    made->Init();\n}", {"Road.claimBtn"}},
        {"void Board::Refresh() { holder->road->Init(); }", {"Road.claimBtn"}},
        {"void Board::Refresh() { roads.at(0)->Init(); }", {"Road.claimBtn"}},
        {"void Board::Refresh() {\n    for (const auto& each : roads) each->Init();\n}", {"Road.claimBtn"}},
        {"void Board::Refresh() {\n    const std::array both{road, spare};\n    both[1]->Init();\n}",
         {"Road.claimBtn"}},
        {"void Board::Refresh() {\n    Later([kept = Ref<Road>(road)] { kept->Init(); });\n}", {"Road.claimBtn"}},
        // Told as a class whose member does not add it: another class's member of the same name.
        {"void Board::Refresh() { avatar->Init(); }", {}},
        {"void Board::Refresh() { holder->GetComponent<Avatar>()->Init(); }", {}},
        // Not told: every class that has the member adds its listener again, or only some do.
        {"void Board::Refresh() { Find()->Bind(); }", {"Gate.openBtn", "Lane.joinBtn"}},
        {"void Board::Refresh() { Find()->Init(); }", {"Road.claimBtn?"}},
        // Told as a class made into others, which call it through the object: only some of them add it.
        {"void Board::Refresh() { panel->Open(); }", {"Road.claimBtn?"}},
        {"void Board::Refresh() { Panel::Open(); }", {}},
        // Its own member, which a class made from it overrides.
        {"void Board::Refresh() { Fill(); }\nclass TallBoard final : public Board {\n    Ref<ButtonEx> tallBtn;\n"
         "    void Fill() override;\n};\nvoid TallBoard::Fill() { tallBtn->OnClick({this, &TallBoard::OnTall}); }\n"
         "void TallBoard::OnTall() {}",
         {"TallBoard.tallBtn"}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> named;
        for (const ContentCheck::DoubleRun& run : ContentCheck::DoubleRuns({common + c.refresh + "\n"}, {}))
            named.push_back(run.control + (run.unresolved ? "?" : ""));
        EXPECT_THAT(named, testing::UnorderedElementsAreArray(c.named)) << c.refresh;
    }

    // A listener added at a first run alone, in one statement, is added once.
    const std::string guarded = "void Hub::OnEnable() {\n    static bool hears = false;\n"
                                "    if (!std::exchange(hears, true))\n"
                                "        ObserverMgr::addObserver(\"Paid\", &Hub::OnPaid);\n    Fill();\n}\n"
                                "void Hub::OnPaid(const Payload&) {}\n";
    EXPECT_THAT(ContentCheck::DoubleRuns({guarded}, {}), IsEmpty());
}

// An overlay that says nothing of Back is closed by it; one that says either is its own choice. The content's reward
// layers all let Back pass them by or close only as their tap does.
TEST(RewardLayerBacks, AnOverlayThatLeavesBackToTheDefaultIsNamed) {
    const auto overlays = ContentCheck::OverlaysOf(R"(
        <Overlay path="A" is="AlertA Animator"><Fit/></Overlay>
        <Overlay path="B" is="AlertB" supportEscapeClose="false"/>
        <Overlay is="AlertC"
                 supportEscapeClose="true"/>
        <Window is="AlertD"/>
        <Overlay path="E1" is="AlertE" supportEscapeClose="false"/><Overlay path="E2" is="AlertE"/>)",
                                                   "x.xml");
    ASSERT_EQ(overlays.size(), 4u);
    EXPECT_TRUE(overlays.at("AlertA").backReaches);
    EXPECT_FALSE(overlays.at("AlertB").backReaches);
    EXPECT_FALSE(overlays.at("AlertC").backReaches);
    EXPECT_TRUE(overlays.at("AlertE").backReaches) << "one of its templates leaves Back to the default";

    Driver driver;
    driver.OpenStage();
    EXPECT_TRUE(ContentCheck::Run("RewardLayers"));
}
