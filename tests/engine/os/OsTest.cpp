#include "engine/os/Os.h"

#include "engine/core/Frame.h"
#include "engine/os/Http.h"
#include "engine/storage/Files.h"

#include <gmock/gmock.h>

#include <filesystem>

#include <netinet/in.h>
#include <sys/stat.h>
#include <unistd.h>

#include <thread>

namespace {

// Listens on a free local port and answers one request with `reply`, or none when that is empty.
std::string ServeOnce(const std::string& reply) {
    const int listener = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{.sin_family = AF_INET, .sin_addr = {htonl(INADDR_LOOPBACK)}};
    socklen_t size = sizeof address;
    EXPECT_EQ(bind(listener, reinterpret_cast<sockaddr*>(&address), size), 0);
    listen(listener, 1);
    getsockname(listener, reinterpret_cast<sockaddr*>(&address), &size);
    if (!reply.empty()) {
        std::thread([listener, reply] {
            const int client = accept(listener, nullptr, nullptr);
            char request[4096];
            recv(client, request, sizeof request, 0);
            send(client, reply.data(), reply.size(), MSG_NOSIGNAL);
            close(client);
        }).detach();
    }
    return "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/";
}

HttpResponse GetNextFrame(const std::string& url, float timeout = 20) {
    HttpResponse answer{-1};
    Os::HttpGet(url, timeout, Unowned([&](const HttpResponse& response) { answer = response; }));
    Frame::Step();
    return answer;
}

} // namespace

TEST(Os, HttpGetAnswersOrSaysWhyNot) {
    setenv("no_proxy", "*", 1);
    EXPECT_EQ(GetNextFrame(ServeOnce("HTTP/1.0 200 OK\r\n\r\nhello")).body, "hello");
    const HttpResponse missing = GetNextFrame(ServeOnce("HTTP/1.0 404 Not Found\r\n\r\n"));
    EXPECT_EQ(missing.status, 404);
    EXPECT_FALSE(missing.Ok());
    EXPECT_FALSE(GetNextFrame(ServeOnce(""), 0.05f).Ok()) << "a server that hangs";

    const std::string secret = Os::DataFolder() + "/secret";
    Files::Write(secret, "x");
    EXPECT_FALSE(GetNextFrame(ServeOnce("HTTP/1.0 302 Found\r\nLocation: " + Http::FileUrl(secret) + "\r\n\r\n")).Ok());

    Os::Hooks().isReachable = [] { return false; };
    EXPECT_FALSE(GetNextFrame(Http::FileUrl(secret)).Ok());
}

// A download is held whole until it is written out, so a body whose length is announced takes its room once: grown as
// it came, a bundle of 24 MB held 32 MB, and 48 MB while it moved. A length past what the request allows takes none.
TEST(Os, AnAnsweredLengthIsTheBodysRoom) {
    setenv("no_proxy", "*", 1);
    constexpr size_t kSize = 3'000'001;
    const std::string body(kSize, 'b');
    const std::string file = Os::DataFolder() + "/bundle";
    Files::Write(file, body);
    const std::string announced = "HTTP/1.0 200 OK\r\nContent-Length: " + std::to_string(kSize) + "\r\n\r\n" + body;
    for (const std::string& url : {Http::FileUrl(file), ServeOnce(announced)}) {
        const HttpResponse response = Http::Get({.url = url, .maxBytes = int64_t(kSize)});
        ASSERT_TRUE(response.Ok()) << url << ": " << response.error;
        EXPECT_EQ(response.body.size(), kSize) << url;
        EXPECT_LE(response.body.capacity(), kSize + 64) << url;
    }
    EXPECT_EQ(Http::Get({.url = ServeOnce("HTTP/1.0 200 OK\r\n\r\n" + body), .maxBytes = int64_t(kSize)}).body, body)
        << "no length announced";
    const HttpResponse tooLong = Http::Get(
        {.url = ServeOnce("HTTP/1.0 200 OK\r\nContent-Length: 100000000000\r\n\r\n" + body), .maxBytes = 1 << 20});
    EXPECT_FALSE(tooLong.Ok());
}

TEST(Os, FoldersFollowXdgAndMustBeWritable) {
    setenv("HOME", "/home/lark", 1);
    setenv("XDG_DATA_HOME", "relative", 1);
    EXPECT_EQ(Os::DefaultDataFolder("game"), "/home/lark/.local/share/game");
    setenv("XDG_DATA_HOME", "/data", 1);
    EXPECT_EQ(Os::DefaultDataFolder("game"), "/data/game");

    Files::Write(Os::DataFolder() + "/file", "x");
    EXPECT_THROW(Os::SetDataFolder(Os::DataFolder() + "/file/below"), std::runtime_error);

    // A folder that its owner made read-only stays so, and the game says that it cannot save, root or not.
    const std::string kept = Os::DataFolder() + "/kept";
    Files::CreateFolder(kept);
    std::filesystem::permissions(kept, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    try {
        Os::SetDataFolder(kept);
        ADD_FAILURE() << "taken";
    } catch (const std::runtime_error& error) {
        EXPECT_THAT(error.what(), testing::HasSubstr("is read-only, as its owner made it: the game cannot save"));
    }
    EXPECT_EQ(std::filesystem::status(kept).permissions(),
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
}

TEST(Os, OpensWebAndMailAddressesOnly) {
    Os::Hooks().openUrl = [](const std::string&) { return true; };
    EXPECT_TRUE(Os::OpenUrl("mailto:help@example.com?body=" + Os::EscapeUrl("a b")));
    EXPECT_FALSE(Os::OpenUrl("file:///etc/passwd"));
    EXPECT_EQ(Os::EscapeUrl("a b&é"), "a%20b%26%C3%A9");
}

// A desktop without an opener of links says so, rather than take the tap and show nothing.
TEST(Os, TheDesktopOpensLinksOnlyWhereItHasAnOpener) {
    const std::string folder = Files::CreateTemporaryFolder();
    setenv("PATH", folder.c_str(), 1);
    Os::UseDesktop();
    EXPECT_FALSE(Os::OpenUrl("https://example.com/privacy"));

    Files::Write(folder + "/xdg-open", "#!/bin/sh\nexit 0\n");
    ASSERT_EQ(chmod((folder + "/xdg-open").c_str(), 0755), 0);
    EXPECT_TRUE(Os::OpenUrl("https://example.com/privacy"));
}
