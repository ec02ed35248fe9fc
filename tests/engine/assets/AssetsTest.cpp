/*
 * Exercises asset loads, zip archives and bundle downloads against small catalogues, written as
 * lines of path, kind, content and needs. The kinds probe and page, registered here, count their
 * decodings and note whether a worker did them, so a test can tell where and how often something
 * was decoded. Answers for what is not yet in memory arrive in a later frame, so a test starts its
 * loads, steps and then looks. The counters are shared between tests, and a test that reads one
 * sets it to zero first.
 */
#include "bake/TestBake.h"
#include "engine/assets/BundleProvider.h"
#include "engine/assets/Bundles.h"
#include "engine/assets/Zip.h"
#include "engine/core/Fault.h"
#include "engine/core/Frame.h"
#include "engine/core/Jobs.h"
#include "engine/core/Strings.h"
#include "engine/storage/Files.h"
#include "engine/storage/Hash.h"

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <thread>
#include <vector>

using testing::ElementsAre;
using testing::HasSubstr;

namespace {

// The decoders fill the first field as they create the object; the second stays false until a link
// step sets it.
struct Probe {
    bool decodedOnWorker = false;
    bool needsWereThere = false;
};

// Atomic because decoders run on worker threads as well as on the main one.
std::atomic<int> probesDecoded = 0;

std::shared_ptr<Probe> DecodeProbe(AssetData& data) {
    // Counted before the content is looked at, so a decoding that fails counts too.
    ++probesDecoded;
    if (data.bytes == "bad") throw std::runtime_error("unreadable");
    return std::make_shared<Probe>(!MainThread::IsCurrent());
}

void LinkProbe(Probe& probe, const AssetData& data) {
    // Asks whether the needs are in memory at the moment of linking, which shows that they were
    // brought in before whatever needs them.
    probe.needsWereThere = std::ranges::all_of(data.needs, [](auto& need) { return bool(Assets::Loaded(need)); });
}

ASSET_LOADER("probe", DecodeProbe, LinkProbe);

// A kind that needs nothing, as a picture's page: what a prefetch decodes ahead.
std::atomic<int> pagesDecoded = 0;

std::shared_ptr<Probe> DecodePage(AssetData&) {
    ++pagesDecoded;
    return std::make_shared<Probe>(!MainThread::IsCurrent());
}

// Registered without a link step, so needsWereThere stays false on a page.
ASSET_LOADER("page", DecodePage);

std::string Finish(const BundleDownload& download) {
    // One frame is enough for a download to end here, well or badly; an empty error means success.
    Frame::Step();
    EXPECT_TRUE(download.IsDone());
    return download.Error();
}

const BundleInfo& MountRemoteRoom() {
    // Room and its wall go into the remote bundle, while Packed stays outside it. The reference
    // returned below leads into the mounted catalogue.
    TestBake().Mount("Room probe x Room/Wall\nRoom/Wall bytes big\nPacked bytes x", "remote room Room/*");
    return Assets::GetCatalogue().Bundles().at(0);
}

} // namespace

TEST(Assets, AsyncLoadsJoinArriveNextFrameAndThenAnswerAtOnce) {
    TestBake().Mount("Window probe x Icon\nIcon probe x Window");
    std::vector<std::pair<int, std::shared_ptr<Probe>>> answers;
    const auto request = [&](int id) {
        Assets::LoadAsync<Probe>("Window", Unowned([&, id](std::shared_ptr<Probe> p) { answers.emplace_back(id, p); }));
    };
    request(1);
    request(2);
    EXPECT_TRUE(answers.empty());
    Frame::Step();
    // The window is in memory by now, so this request is answered within the call; no frame is
    // stepped before the answers are compared.
    request(3);
    const auto window = Assets::Load<Probe>("Window");
    EXPECT_THAT(answers, ElementsAre(std::pair(1, window), std::pair(2, window), std::pair(3, window)));
    EXPECT_TRUE(window->decodedOnWorker);
    EXPECT_TRUE(window->needsWereThere);
    // Each of the two must find the other when it is linked, so neither can wait for the other to
    // be finished first.
    EXPECT_TRUE(Assets::Load<Probe>("Icon")->needsWereThere) << "the two need each other";
}

// Icons cut from one page, asked for together as a window's pictures are: the page is decoded once for all of them.
TEST(Assets, AsyncLoadsOutAtOnceDecodeANeedTheyShareOnce) {
    TestBake().Mount("Page probe x\nOne probe x Page\nTwo probe x Page\nThree probe x Page");
    probesDecoded = 0;
    std::vector<std::string> answered;
    const auto request = [&](const std::string& path, std::function<void()> then = {}) {
        Assets::LoadAsync<Probe>(path, Unowned([&answered, path, then](std::shared_ptr<Probe> probe) {
                                     answered.push_back(path);
                                     EXPECT_TRUE(probe && probe->needsWereThere) << path;
                                     if (then) then();
                                 }));
    };
    // Three is asked for from inside One's answer, while that frame is still handing out answers,
    // so its own answer belongs to the next frame.
    request("One", [&] { request("Three"); });
    request("Two");
    Frame::Step();
    EXPECT_THAT(answered, ElementsAre("One", "Two"));
    Frame::Step();
    EXPECT_THAT(answered, ElementsAre("One", "Two", "Three"));
    EXPECT_EQ(probesDecoded, 4) << "the page once, and each icon";
    EXPECT_EQ(Assets::PendingLoads(), 0);
}

TEST(Assets, ASharedNeedThatCannotBeDecodedFailsEveryLoadThatWaitsForItAndIsTriedAgainLater) {
    TestBake().Mount("Page probe bad\nOne probe x Page\nTwo probe x Page");
    probesDecoded = 0;
    int nulls = 0;
    const auto request = [&](const char* path) {
        // A load that fails still answers, with null, so whoever waits is not left waiting.
        Assets::LoadAsync<Probe>(path, Unowned([&](std::shared_ptr<Probe> probe) { nulls += probe == nullptr; }));
    };
    request("One");
    request("Two");
    Frame::Step();
    EXPECT_EQ(nulls, 2);
    // The page once, though both loads wait for it, and One and Two themselves.
    EXPECT_EQ(probesDecoded, 3);
    request("Two");
    Frame::Step();
    EXPECT_EQ(nulls, 3);
    // A failure is not remembered: the page and Two are each decoded once more, which makes 3 into
    // 5.
    EXPECT_EQ(probesDecoded, 5) << "the page is decoded again";
    EXPECT_THAT(Faults::Take(), ElementsAre(HasSubstr("One: Page: unreadable"), HasSubstr("Two: Page: unreadable"),
                                            HasSubstr("Two: Page: unreadable")));
}

// A screen's icons are cut from two pages, one of them through a frame that is also asked for on its own; another page
// belongs to nothing of it.
TEST(Assets, APrefetchDecodesAheadThePagesOfWhatIsLoadedLaterAndHoldsThemWhileItsAnswerIsKept) {
    TestBake().Mount("Screen probe x Icon Frame\nIcon probe x Sheet\nFrame probe x Border\nSheet page x\n"
                     "Border page x\nElsewhere page x");
    pagesDecoded = 0;
    // Optional, so that no answer yet can be told from an answer with no pages.
    std::optional<std::vector<AnyAsset>> prefetched;
    Assets::Prefetch({"Screen", "Frame"}, "page", 3, Unowned([&](std::vector<AnyAsset> pages) { prefetched = pages; }));
    // The answer is due on the third frame, and until then not even the pages count as loaded.
    Frame::StepFrames(2);
    EXPECT_FALSE(prefetched);
    EXPECT_FALSE(Assets::Loaded("Sheet"));
    Frame::Step();
    ASSERT_TRUE(prefetched);
    // Border is reached twice, through Screen's need of Frame and through Frame itself, but is
    // listed once.
    EXPECT_EQ(prefetched->size(), 2);
    for (const char* page : {"Sheet", "Border"}) EXPECT_TRUE(Assets::Loaded(page)) << page;
    // The assets walked through to find the pages are not loaded themselves, and a page that
    // nothing asked for needs is left alone.
    for (const char* other : {"Screen", "Icon", "Frame", "Elsewhere"}) EXPECT_FALSE(Assets::Loaded(other)) << other;
    EXPECT_TRUE(Assets::Loaded("Sheet").As<Probe>()->decodedOnWorker);

    std::shared_ptr<Probe> screen;
    Assets::LoadAsync<Probe>("Screen", Unowned([&](std::shared_ptr<Probe> probe) { screen = probe; }));
    Frame::Step();
    ASSERT_TRUE(screen);
    EXPECT_TRUE(screen->needsWereThere);
    EXPECT_EQ(pagesDecoded, 2) << "the load found the pages in memory";

    screen.reset();
    Assets::Release("Screen");
    // With the screen let go, the list of pages is the one thing left that holds Sheet.
    Assets::ReleaseUnused();
    EXPECT_TRUE(Assets::Loaded("Sheet")) << "the prefetch's answer still holds it";
    prefetched.reset();
    Assets::ReleaseUnused();
    EXPECT_FALSE(Assets::Loaded("Sheet"));
}

// A prefetch's answer comes later than a load's, so a load out meanwhile does not wait for it.
TEST(Assets, ALoadOutBeforeAPrefetchArrivesDecodesThePageItselfAndThePrefetchFindsItThere) {
    TestBake().Mount("Icon probe x Sheet\nSheet page x");
    pagesDecoded = 0;
    std::vector<AnyAsset> prefetched;
    Assets::Prefetch({"Icon"}, "page", 4, Unowned([&](std::vector<AnyAsset> pages) { prefetched = pages; }));
    std::shared_ptr<Probe> icon;
    Assets::LoadAsync<Probe>("Icon", Unowned([&](std::shared_ptr<Probe> probe) { icon = probe; }));
    Frame::Step();
    ASSERT_TRUE(icon);
    EXPECT_TRUE(icon->needsWereThere);
    const AnyAsset sheet = Assets::Loaded("Sheet");
    // With the step above this makes the four frames given to the prefetch, so its answer is due
    // on the last of them.
    Frame::StepFrames(3);
    ASSERT_EQ(prefetched.size(), 1);
    EXPECT_EQ(prefetched.front().object, sheet.object) << "the page already in memory, not a second copy";
    // The load and the prefetch each decoded the page, but the prefetch's copy gives way to the
    // object already in use, so there are never two sheets about.
    EXPECT_EQ(pagesDecoded, 2);
}

TEST(Assets, ABlockingLoadDuringAnAsyncOneYieldsTheSameObject) {
    TestBake().Mount("A probe x");
    std::shared_ptr<Probe> later;
    Assets::LoadAsync<Probe>("A", Unowned([&](std::shared_ptr<Probe> probe) { later = probe; }));
    // Loaded in place while the other load is still out; when that one arrives, it must hand over
    // this object and not its own.
    const auto now = Assets::Load<Probe>("A");
    Frame::Step();
    EXPECT_EQ(later, now);
}

// A blocking load decodes in place only what is not in memory yet; what a load out now or a prefetch brought, and
// whatever waits on a worker, is never told.
TEST(Assets, ABlockingLoadTellsWhatItDecodedInPlaceAndNothingElseIs) {
    TestBake().Mount("Window probe x Icon Frame\nIcon probe x Sheet\nFrame probe x\nSheet page x\nOther probe x Sheet");
    std::vector<std::string> told;
    Assets::WatchDecodesInPlace([&](std::string_view path, const std::vector<std::string>& decoded) {
        told.push_back(std::string(path) + ":" + Strings::Join(decoded, ","));
    });
    Assets::LoadAsync<Probe>("Frame", {});
    // Brings Frame into memory through a worker, so the window's report below leaves it out.
    Frame::Step();
    Assets::Load<Probe>("Window");
    // Already in memory as a need of Window, so nothing is decoded and nothing told.
    Assets::Load<Probe>("Icon");
    Assets::Load<Probe>("Other");
    Assets::LoadAsync<Probe>("Other", {});
    Frame::Step();
    // The watcher writes to a local list, so it has to be taken off before the test ends.
    Assets::WatchDecodesInPlace({});
    // Needs come before what needs them: Sheet, then Icon, then Window. Other finds Sheet in
    // memory and reports just itself.
    EXPECT_THAT(told, ElementsAre("Window:Sheet,Icon,Window", "Other:Other"));
}

TEST(Assets, AReleaseNeverTakesAnAssetFromItsUsers) {
    TestBake().Mount("Window probe x Icon\nIcon probe x");
    auto window = Assets::Load<Probe>("Window");
    // Held weakly, so that the test itself does not keep the icon alive; what does is the window
    // that needs it.
    const std::weak_ptr<Probe> icon = Assets::Load<Probe>("Icon");
    Assets::Release("Window");
    Assets::ReleaseUnused();
    EXPECT_FALSE(icon.expired());
    // The window was released but still in use, so loading it gives the same object and not a
    // second one.
    EXPECT_EQ(Assets::Load<Probe>("Window"), window);

    window.reset();
    EXPECT_FALSE(icon.expired()) << "loading again took the release back";
    // Nobody holds the window now, so it goes, and its icon with it.
    Assets::ReleaseUnused();
    EXPECT_TRUE(icon.expired());
}

TEST(Assets, WhatCannotBeLoadedIsAFaultAndNull) {
    TestBake().Mount("Bad probe bad\nUser probe x Bad\nText bytes x\nOdd odd x");
    // In turn: a path that is not in the catalogue, a need that cannot be decoded, an asset of a
    // kind other than Probe, and a kind that nothing loads.
    for (const char* path : {"Gone", "User", "Text", "Odd"}) EXPECT_EQ(Assets::Load<Probe>(path), nullptr);
    EXPECT_THAT(Faults::Take(), ElementsAre(HasSubstr("no such asset"), HasSubstr("User: Bad: unreadable"),
                                            HasSubstr("another type"), HasSubstr("no loader")));
    EXPECT_THROW(Assets::Mount(Os::DataFolder()), std::runtime_error);
}

// Content that is there but cannot be read is named, with the system's reason, not taken for content never built.
TEST(Assets, ACatalogueThatCannotBeReadIsNamedWithTheReason) {
    const std::string folder = Files::CreateTemporaryFolder();
    Files::CreateFolder(folder + "/catalogue");
    try {
        Assets::Mount(folder);
        // Reached if the mount did not throw; it fails the test and leaves it.
        FAIL() << "mounted";
    } catch (const std::runtime_error& error) {
        EXPECT_THAT(error.what(), HasSubstr("cannot be read: " + folder + "/catalogue (it is a folder)"));
    }
    Files::RemoveFolder(folder + "/catalogue");
    Files::Write(folder + "/catalogue", "x");
    // Root may read a file whatever its mode, so taking the permissions away would prove nothing
    // there.
    if (geteuid() != 0) {
        chmod((folder + "/catalogue").c_str(), 0);
        EXPECT_THROW(
            try { Assets::Mount(folder); } catch (const std::runtime_error& error) {
                EXPECT_THAT(error.what(), HasSubstr("Permission denied"));
                // EXPECT_THROW looks at the type alone, so the message is checked here and the
                // error is passed on to it.
                throw;
            },
            std::runtime_error);
    }
}

// The files of `folder` that this process holds open.
size_t OpenFilesIn(const std::string& folder) {
    size_t open = 0;
    // On Linux this folder has a link for each open descriptor of the process, leading to the file
    // it stands for.
    for (const auto& link : std::filesystem::directory_iterator("/proc/self/fd")) {
        // A descriptor may be closed between the listing and the reading; the error code turns
        // that into an empty path, which is not counted.
        std::error_code error;
        // The slash keeps out folders whose names merely begin with this one's.
        open += std::filesystem::read_symlink(link, error).string().starts_with(folder + "/");
    }
    return open;
}

// Workers live as long as the game, and each reads from whichever archives its jobs need: the archives kept open are
// one copy of each, however many threads read them.
TEST(Zip, ArchivesKeptOpenAreOneCopyOfEachForAllThreads) {
    const std::string folder = Files::CreateTemporaryFolder();
    std::vector<std::string> files;
    for (const char* name : {"cards.zip", "boards.zip", "rooms.zip"}) {
        files.push_back(folder + "/" + name);
        Files::Write(files.back(), Zip::Pack({{"a", name}}));
    }
    constexpr int kThreads = 6;
    std::atomic<int> done = 0, failed = 0;
    std::atomic<bool> finish = false;
    std::vector<std::thread> readers;
    for (int i = 0; i < kThreads; ++i)
        readers.emplace_back([&] {
            for (const std::string& file : files) failed += !Zip::ReadMember(file, "a");
            // Each reader says that it has finished and then stays alive, since files kept open
            // per thread could be closed when the thread ends and would escape the count.
            ++done;
            while (!finish) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        });
    while (done < kThreads) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    const size_t open = OpenFilesIn(folder);
    finish = true;
    for (std::thread& reader : readers) reader.join();
    EXPECT_EQ(failed, 0);
    // One copy per thread would make up to 18 open files, 6 threads times 3 archives; shared ones
    // make at most 3.
    EXPECT_LE(open, files.size());
    Files::RemoveFolder(folder);
}

// The bake packs its bundles on several threads as soon as a process starts. Each child here is a process that has
// opened no archive yet, whose threads all pack their first one at once: none may find its archive read-only.
TEST(Zip, ThreadsThatPackTheFirstArchivesOfAProcessAtOnceAreAllAnswered) {
    // Whether first uses collide is a matter of chance in any one process, so it is tried in many.
    constexpr int kProcesses = 400, kThreads = 16;
    int refused = 0;
    for (int process = 0; process < kProcesses; ++process) {
        const pid_t child = fork();
        if (child == 0) {
            std::atomic<bool> go = false;
            std::atomic<int> failed = 0;
            std::vector<std::thread> packers;
            for (int i = 0; i < kThreads; ++i)
                packers.emplace_back([&] {
                    while (!go) std::this_thread::yield();
                    try {
                        Zip::Pack({{"a", "x"}});
                    } catch (const std::exception&) {
                        // An exception that left a thread would end the whole process, so it is
                        // counted instead.
                        ++failed;
                    }
                });
            // The threads spin until this is set, so that they start packing as near to together
            // as can be.
            go = true;
            for (std::thread& packer : packers) packer.join();
            // Leaves without exit handlers and without flushing output buffers copied from the
            // parent, so the child prints nothing of the test's own report.
            _exit(failed > 0 ? 1 : 0);
        }
        int status = 0;
        waitpid(child, &status, 0);
        // A child ended by a signal did not exit by itself, so it counts as refused too.
        refused += !(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    EXPECT_EQ(refused, 0) << "of " << kProcesses << " processes";
}

// A reader keeps the archives it read from open, so each read must still see the file as it is now.
TEST(Zip, AMemberIsReadFromTheArchiveAsItsFileIsNow) {
    const std::string folder = Files::CreateTemporaryFolder();
    const std::string file = folder + "/bundle.zip";
    Files::Write(file, Zip::Pack({{"a", "one"}, {"b", "bee"}}));
    EXPECT_EQ(Zip::ReadMember(file, "a"), "one");
    EXPECT_EQ(Zip::ReadMember(file, "b"), "bee");
    EXPECT_EQ(Zip::ReadMember(file, "c"), std::nullopt);

    // Written anew at the same size, then with other members, then gone, then back.
    Files::Write(file, Zip::Pack({{"a", "two"}, {"b", "bee"}}));
    // Nothing in the length of the file tells the two versions apart, so size alone cannot decide
    // whether an open archive is still current.
    EXPECT_EQ(Zip::ReadMember(file, "a"), "two");
    Files::Write(file, Zip::Pack({{"c", "sea"}}));
    EXPECT_EQ(Zip::ReadMember(file, "c"), "sea");
    // The former archive had this member; an answer now would come from the old file.
    EXPECT_EQ(Zip::ReadMember(file, "a"), std::nullopt);
    Files::Remove(file);
    EXPECT_EQ(Zip::ReadMember(file, "c"), std::nullopt);
    Files::Write(file, "rotten");
    // A file that is no archive answers like a missing one, with nothing and without throwing, and
    // does not spoil the read after it.
    EXPECT_EQ(Zip::ReadMember(file, "c"), std::nullopt);
    Files::Write(file, Zip::Pack({{"c", "see"}}));
    EXPECT_EQ(Zip::ReadMember(file, "c"), "see");

    // Each thread reads on its own, with the same answers.
    std::vector<std::optional<std::string>> read(4);
    std::vector<std::thread> readers;
    for (size_t i = 0; i < read.size(); ++i)
        readers.emplace_back([&, i] {
            // Each thread writes to its own element and the vector never grows, so no lock is
            // needed.
            for (int time = 0; time < 50; ++time) read[i] = Zip::ReadMember(file, "c");
        });
    for (std::thread& reader : readers) reader.join();
    EXPECT_THAT(read, testing::Each(std::optional<std::string>("see")));
    Files::RemoveFolder(folder);
}

TEST(Bundles, DownloadOnceAndRefetchWhenTheCacheIsDamaged) {
    const BundleInfo& room = MountRemoteRoom();
    // Zero means nothing to fetch, as Packed is in no remote bundle; an unknown path below gives
    // no size at all.
    EXPECT_EQ(Bundles::DownloadSize({"Packed"}), 0);
    // Both assets lie in one bundle, whose size is counted once.
    EXPECT_EQ(Bundles::DownloadSize({"Room", "Room/Wall"}), room.size);
    EXPECT_EQ(Bundles::DownloadSize({"Gone"}), std::nullopt);

    const std::string oldVersion = BundleProvider::CacheFolder() + "/room/old/__data";
    Files::Write(oldVersion, "x");
    EXPECT_EQ(Finish(BundleDownload({"Room"})), "");
    EXPECT_TRUE(Bundles::IsDownloaded("Room"));
    // A finished download clears away other versions of the same bundle.
    EXPECT_FALSE(Files::Exists(oldVersion));

    // A file cut short (as a power cut may leave one) is no download: the event is not shown as ready.
    const std::string cached = *CachedBundleFile::TryGetPath(room);
    Files::Write(cached, Files::Read(cached)->substr(0, size_t(room.size / 2)));
    EXPECT_FALSE(Bundles::IsDownloaded("Room"));
    EXPECT_EQ(Finish(BundleDownload({"Room"})), "");
    EXPECT_TRUE(Bundles::IsDownloaded("Room"));

    Files::Write(*CachedBundleFile::TryGetPath(room), "rotten");
    // Loading from a damaged cached file fetches the bundle again instead of failing.
    EXPECT_EQ(Assets::Load<Blob>("Room/Wall")->text, TestBake::Big("Room/Wall"));

    Bundles::ClearCacheOf("Room");
    // The wall loaded above is let go along with the cached file, so that the next load has to
    // fetch the bundle and report its bytes.
    Assets::ReleaseUnused();
    const AssetResult onDemand = Assets::TryLoad("Room");
    EXPECT_TRUE(onDemand.asset);
    EXPECT_EQ(onDemand.downloadedBytes, room.size);
}

TEST(Bundles, ABadFileIsRejectedAndLeavesTheCacheAsItWas) {
    const BundleInfo& room = MountRemoteRoom();
    const std::string served = Assets::Folder() + "/cdn/release/" + room.FileName();
    const std::string good = *Files::Read(served);
    Files::Write(BundleProvider::CacheFolder() + "/room/old/__data", "x");
    // A byte missing, a byte changed at the same length, a byte too many, and nothing at all:
    // between them they call for both the size and the hash.
    for (const std::string& bad : {good.substr(1), "?" + good.substr(1), good + "?", std::string()}) {
        Files::Write(served, bad);
        EXPECT_NE(Finish(BundleDownload({"Room"})), "");
    }

    const std::string escaping = Zip::Pack({{"../outside", "x"}});
    Os::Hooks().httpGet = [&](const HttpRequest&) { return HttpResponse{200, escaping}; };
    // Size and hash are those of this very archive, so neither can refuse it; what is left to
    // refuse is the member whose path leads out of the folder.
    EXPECT_THROW(BundleResource({"room", Sha256(escaping), std::ssize(escaping)}).Fetch(), std::runtime_error);
    // The old version is still there and nothing of the failed downloads lies beside it, as old
    // versions go only after a success.
    EXPECT_THAT(Files::List(BundleProvider::CacheFolder() + "/room"), ElementsAre("old"));
}

TEST(Bundles, AnOfflineDeviceFetchesNothingFromTheWeb) {
    const BundleInfo& room = MountRemoteRoom();
    const std::string good = *Files::Read(Assets::Folder() + "/cdn/release/" + room.FileName());
    // The web would answer correctly, so the failure below can come from nothing but the device
    // being unreachable.
    Os::Hooks().httpGet = [&](const HttpRequest&) { return HttpResponse{200, good}; };
    BundleProvider::PrimaryBase() = "https://a";
    Os::Hooks().isReachable = [] { return false; };
    EXPECT_THAT(Finish(BundleDownload({"Room"})), HasSubstr("not reachable"));
    Os::Hooks().isReachable = nullptr;
    // Just the reachability hook has changed, and the same download now succeeds.
    EXPECT_EQ(Finish(BundleDownload({"Room"})), "");
}

TEST(Bundles, TheOtherNetworkGetsOneTryAfterTheRetriesWhenSwitchedOn) {
    const BundleInfo& room = MountRemoteRoom();
    const std::string good = *Files::Read(Assets::Folder() + "/cdn/release/" + room.FileName());
    std::string hosts;
    Os::Hooks().httpGet = [&](const HttpRequest& request) {
        hosts += request.url.at(8);
        // The second host answers for the exact release path alone, so success also shows that the
        // rest of the address was kept.
        return request.url.starts_with("https://b/release/room_") ? HttpResponse{200, good}
                                                                  : HttpResponse{503, "", "down"};
    };
    BundleProvider::PrimaryBase() = "https://a";
    BundleProvider::ConfigureCdnFallback("https://a///", "https://b");
    // The two bases stand in for each other in both directions, and the slashes at the end of the
    // first are trimmed.
    EXPECT_EQ(BundleProvider::GetFallbackCdnUrl("https://b/dev/x"), "https://a/dev/x");
    // The address begins with the same letters as the first base but names another host, so a
    // match must end at a whole host name.
    EXPECT_EQ(BundleProvider::GetFallbackCdnUrl("https://ab/dev/x"), std::nullopt);

    EXPECT_THAT(Finish(BundleDownload({"Room"})), HasSubstr("down"));
    // Two tries at the first host and none at the second. The exchange also empties the record for
    // the next download.
    EXPECT_EQ(std::exchange(hosts, ""), "aa");
    // With this set, the same two tries are followed by a single one at the second host.
    BundleProvider::UseCachedBundleFiles = true;
    EXPECT_EQ(Finish(BundleDownload({"Room"})), "");
    EXPECT_EQ(hosts, "aab");
}
