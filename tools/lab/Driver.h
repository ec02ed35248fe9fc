// Runs the real game off screen at a fixed step, and plays it as a player would: through the input queue and real
// hit testing. The lab's verbs and the scenario tests all go through it. One a process.
//
// A node is named by its own name or by a path whose steps may skip levels: "coinBtn", "LifeStoreAlert/Close".
// Whatever cannot be done throws, and says what it was waiting for and what was on screen.
#pragma once

#include "app/Application.h"
#include "engine/render/Bitmap.h"
#include "engine/scene/Component.h"
#include "game/core/kinds/ActivityType.h"

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class BaseAlert;

struct DriverOptions {
    uint64_t seed = 1;
    // Empty: a fresh temporary folder.
    std::string dataFolder;
    // Needed for pictures only.
    bool draw = false;
    Vec2Int size{1080, 1920};
    // The pixels that a notch takes from the top of the screen.
    int notch = 0;
    // A locale such as "de" or "ja".
    std::string language = "en";
    DeviceClass tier = DeviceClass::High;
    // Otherwise the player has agreed already, and the consent form never gets in the way.
    bool askConsent = false;
    // The moment the game's clock starts at, as milliseconds since 1970 UTC; else, against a shared server, the time on
    // the wall; else a Wednesday noon in 2027.
    std::optional<int64_t> now;
    // The device's time zone, as its distance from UTC: the local calendar of the daily sign-in turns by it.
    int64_t zoneOffsetMs = 0;
    // While the game plays against a shared server: no frame goes by faster than its time on the wall, so that the
    // server's answers and the other players' changes come within the game time they take, and the game asks no
    // faster than a player's would.
    bool paceWithAServer = false;
    // The game seconds that go by in one second of the wall's while paced with a server: more than one for a server
    // whose own clock runs as fast (WallClock::Run), every span the server judges then as long as the game's.
    double pace = 1;
    // Each level's board is dealt from a seed of the level and its try, whatever the run drew before it: two copies
    // of one save, one killed along the way and one played in a single launch, then meet the same boards, and what
    // the boards feed (an event's collected jewels) differs only where the game does.
    bool boardsByLevel = false;
    // Which deal of every level's boards that is: a test that must hold whatever the boards plays several.
    uint64_t boardDeal = 0;
    // A stage opened for a window meets the banner as a launched game does, when its player is one the banner is
    // shown to (its level, no adverts bought, room on the screen): windows lay themselves out for it, the pictures
    // show it and the layout checks see what it covers. The lab's verbs and the gallery's screens have it on; a test
    // that starts the adverts in its own way leaves it off.
    bool banner = false;
    // The banner's rule without its level: every player whom its other rules let it show to meets it, on a bare stage
    // (with `banner`) and in a launched game alike, so that a screen whose save lies below that level is seen with it.
    bool bannerAtAnyLevel = false;
};

class Driver {
public:
    // Where the lab's clock starts unless a run names another time or plays against a shared server: a Wednesday
    // noon, UTC, 2027-03-10.
    static constexpr int64_t kEpochMs = 1'804'680'000'000;
    static constexpr float kPatience = 20;
    static constexpr int kSampleLevel = 25;

    explicit Driver(const DriverOptions& options = {});
    Driver(const Driver&) = delete;
    Driver& operator=(const Driver&) = delete;
    ~Driver();

    // --- Starting: one of these. ---

    // The whole start-up, until the launch screen has gone, or until a window that the launch asks for over its picture
    // waits for the player.
    void Launch();
    // Tables, texts, a new player's save and the window manager, but no scene: for looking at one thing alone.
    void OpenStage();
    // For a player the banner is shown to, the adverts start as the launch starts them and the banner comes up;
    // for any other, the placements are read and nothing starts. With options.banner, OpenStage does it.
    void StartAdverts();
    // The adverts running for any player, as the launch starts them, for a screen that waits for a rewarded one;
    // where the banner's start has them running already, they are left to run: a second start is a restart's.
    void KeepAdvertsRunning();
    // Before either: leaves the save of a player at that level, with coins, boosters and the tutorials done. What is
    // then set through PlayerData is part of it.
    void SaveReturningPlayer(int level = kSampleLevel);
    // The same, with the story played to its last scene and every room decorated: a player past the campaign's end.
    void SavePlayerPastTheStory(int level);
    // That player with the third room begun, its first task decorated and its talk seen, and the story gift in `state`
    // after `claims` claims (4: due, home shows its button; 2: presented).
    void SaveStoryGiftIn(int level, int state, int claims);
    // The story at the room of that chapter, its guide's opening passed, with the tasks listed decorated and the
    // stars held.
    void SaveRoom(int chapter, std::vector<int> done, int stars = 0);
    // That player in the second room at least, whatever the level.
    void SaveAtSecondRoom(int level = kSampleLevel);
    // That player, launched until the home screen has settled over the room.
    void LaunchToHome(int level = kSampleLevel);
    // Before launching: a download that the player's earlier visits fetched, by its bundle's name, as it lies in the
    // device's cache. Recording it as fetched is the game's business.
    void FetchDownload(std::string_view bundle);
    // Before launching: an event's content in every look it wears, fetched and recorded as the game records it, as
    // the device of a player who met the event on earlier visits holds it. Its first check at home then opens it.
    void FetchEventContent(ActivityType type);
    // That player in the second room at that level, the event's content fetched, launched until home's first check
    // has opened the event and shows its button (`MainSceneUI/BUTTON`), the day's sign-in collected if it asks.
    void LaunchToEventButton(ActivityType type, std::string_view button, int level);
    // One pass over what a visit to home puts up: the day's sign-in collected where it offers to be, and each offer
    // that announces itself (the weekend, monthly, week and three-row gifts, the coin challenge, the piggy bank) and
    // every other window that the visit's own walk opened closed by its own close button where a touch reaches it.
    // For a wait that ends when the visit is through.
    void PassTheVisitsOffers();
    // A visit home passes those by, the offers among them left unbought, until home stands with none over it.
    void PassTheVisitsPopups();
    // The buy button of the offer banner of that class among a host's offer pages (the life store's, the out-of-moves
    // window's), once the banner is made and its page is turned to, when others stand before it.
    Ref<Node> BannersBuyButton(const Ref<BaseAlert>& host, std::string_view bannerClass);

    // --- Time. Seconds are game frames at 60 a second, however long they really take. ---

    void Step(int frames = 1);
    void Wait(float seconds);
    void WaitUntil(std::string_view what, const std::function<bool()>& condition, float timeout = kPatience);
    // By the last part of its key, and until it has come to rest.
    Ref<BaseAlert> WaitForWindow(std::string_view name, float timeout = kPatience);
    void WaitForWindowToClose(std::string_view name, float timeout = kPatience);
    // Until its loading screen has gone.
    void WaitForScene(std::string_view name, float timeout = kPatience);
    // Whether the home screen stands loaded and its opening has played; and waiting until it does.
    static bool IsHomePresented();
    void WaitForHome(float timeout = kPatience);
    // Jumps the game's clock: the device's and the server's alike.
    void MoveClock(double seconds);
    // Jumps it to a moment, milliseconds since 1970 UTC, forward or back.
    void SetClock(int64_t stamp);

    // --- Hands. Points are screen pixels from the bottom left. ---

    // Waits until a touch would really reach the node.
    void Tap(std::string_view node, float timeout = kPatience);
    void Tap(Ref<Node> node, float timeout = kPatience);
    void TapAt(Vec2 point);
    void Drag(Vec2 from, Vec2 to, int frames = 8);
    // The first half of a drag: the finger goes down and moves, and stays down until `Release`, so that what a drag
    // shows on its way can be looked at. Held again, it moves on from where it is to `to`.
    void Hold(Vec2 from, Vec2 to, int frames = 8);
    void Release();
    void PressBack();
    // Confirms the phone's keyboard, or a field.
    void PressEnter();
    // Deletes that many characters from the end of the focused field.
    void Erase(int characters);
    void Type(std::string_view text);

    // --- The world around the game. ---

    void SetOnline(bool online);
    void PauseAndResume(double secondsAway);
    // The game's window takes another shape, as a player drags its corner, and a frame passes.
    void Resize(Vec2Int size);

    // --- Eyes. ---

    // The last active match, which is the one on top; missing when there is none. "NAME#N" is the Nth match in reach.
    Ref<Node> Find(std::string_view path) const;
    Ref<BaseAlert> Window(std::string_view name) const;
    // The windows open over the scene's own screens.
    int PopupCount() const;
    // Their names, the top one last.
    std::vector<std::string> PopupNames() const;
    // The names of the controls that take a player on past a window: its continue, claim or close buttons.
    static std::span<const std::string_view> GoOnControlNames();
    Vec2 ScreenPointOf(Ref<Node> node) const;
    Rect ScreenRectOf(Ref<Node> node) const;
    // A point at which a touch would reach the node.
    std::optional<Vec2> ReachablePoint(Ref<Node> node) const;
    // Every control that a touch would reach.
    std::vector<Ref<Node>> ReachableControls() const;
    // The text of the first label at or below the node.
    std::string TextOf(std::string_view node) const;
    bool Shows(std::string_view text) const;
    // The scene, windows, reachable controls and visible texts.
    std::string Describe() const;
    // Clipped or unreadable texts, bare text ids, and controls off screen.
    std::vector<std::string> LayoutProblems() const;
    // Texts and controls of the screen that the advert banner covers, when it shows.
    std::vector<std::string> UnderTheBanner() const;
    // The controls of a development build's window that its console gear covers.
    std::vector<std::string> UnderTheGear() const;
    // The console's gear and panels on show, which only a development build draws: a picture of what a player sees has
    // none.
    std::vector<std::string> DevelopersControls() const;
    // Countdowns whose time is hidden while their pill and clock still stand.
    std::vector<std::string> EmptyCountdowns() const;
    // What is wrong with the tutorial tip on show, of whichever tutorial: a part of it (bubble, tail, arrow or hand)
    // off the screen (but for a hand's wrist below it), the bubble over what the step teaches or an arrow much over it,
    // any part over a text the step asks the player to read or the bubble's own words, or the bubble over part of
    // another text.
    std::vector<std::string> TipProblems() const;
    std::vector<std::string> EventButtonsAlike() const;
    // A window's bubble that leaves the screen or lies over any part of a close button, and a window that leaves those
    // beneath it in reach (a tip that drops in) drawn over any part of one of theirs.
    std::vector<std::string> BubbleProblems() const;
    // A window's close button whose face runs within a rim's width of the screen's edge, or past it.
    std::vector<std::string> CloseButtonsAtTheEdge() const;
    // A window's dimming that stops short of an edge of the screen, leaving the scene beside it bright.
    std::vector<std::string> MasksShortOfTheScreen() const;
    // A pointing finger (a follower named for one) over no button: what it follows hidden, or no control there.
    std::vector<std::string> FingerProblems() const;
    // Drags every list on show to its end and back, as a finger does, and names the rows that no drag brings whole
    // into the part of the list that a finger reaches: on the screen, and under nothing of another window or bar.
    std::vector<std::string> ListsOutOfReach();
    // The windows whose opening decoded on the main thread what their preload had not brought, each with the path
    // loaded: "KEY: PATH (decoding ...)" (lab/OpeningLoads.h).
    std::vector<std::string> LoadsOutsidePreloads() const;
    // The windows open over no scene of the game: on the bare stage, where nothing stands behind them, so that what
    // the game draws between a window and the scene it comes over (a band above the banner) cannot be seen.
    std::vector<std::string> WindowsOnABareStage() const;
    void SavePicture(const std::string& path);

    // How the screen has changed since it was remembered. A window or menu that opens and closes again must leave the
    // screen as it found it: a cover left behind darkens it all, and a piece of it left behind changes many pixels.
    struct ScreenChange {
        float brightness = 0;   // the mean brightness now less then, of 1 for white
        float changedShare = 0; // the share of pixels that moved by a quarter of the scale or more
        std::string Describe() const;
    };
    void RememberScreen();
    ScreenChange ChangeSinceRemembered() const;
    // Throws unless the screen looks as it did when remembered, but for small things that move anyway.
    void ExpectScreenAsRemembered(float changedShare = 0.06f) const;

private:
    bool startsAdverts = false;
    std::optional<Vec2> held; // where a held finger is
    void LoadSave();
    void FeedUntilDrained();

    Bitmap remembered;
};
