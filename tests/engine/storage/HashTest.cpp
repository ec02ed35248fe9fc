// The hashes that content and the server's tokens are kept by.
#include "engine/storage/Hash.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

// The standard's own examples, and the same answers from many threads at once.
TEST(Hash, Sha256GivesTheStandardsDigestsOnEveryThread) {
    const std::pair<std::string, std::string> kDigests[] = {
        {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
         "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
        {std::string(1000000, 'a'), "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
    };
    for (const auto& [text, digest] : kDigests) EXPECT_EQ(Sha256(text), digest) << text.substr(0, 10);
    std::vector<std::thread> threads;
    std::vector<int> wrong(8, 0);
    for (size_t thread = 0; thread < wrong.size(); ++thread) {
        threads.emplace_back([&, thread] {
            for (int round = 0; round < 200; ++round) wrong[thread] += Sha256(kDigests[1].first) != kDigests[1].second;
        });
    }
    for (std::thread& each : threads) each.join();
    for (const int each : wrong) EXPECT_EQ(each, 0);
    EXPECT_TRUE(IsSha256(Sha256("abc")));
}
