// The online databases' answers held on their way to the game, and let go when a test or a script says: a read that
// comes after the home screen has looked at what waits for it, during its walk, after it, after another window has
// opened, twice, or that fails.
//
//     HeldAnswers held(WireNames::kCupDocumentsNew);       // the cup's group reads, from now on
//     SceneMgr::Instance()->LoadScene(SceneName::kMain);
//     held.ReleaseWhen(HomeQueueChecked);                  // they arrive once home has made its checks
//
// A hold catches the requests made while it holds whose path lies at or below its own (a document, a node, or a
// collection or node above them; "" for all) and whose kind it names. The request reaches the database at once, as
// over a slow network, and only its answer waits: a read answers what was there when it was asked.
#pragma once

#include "engine/core/Enum.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

// Reads are a document's, a collection's or a node's, and the queries of a node's children; listens answer their
// every snapshot; writes are commits, merges, updates, counters and transactions' commits.
ENUM(DatabaseCall, Read, Listen, Write);

class HeldAnswers {
public:
    // Once the game has made its services. With no kinds, every kind.
    explicit HeldAnswers(std::string path, std::vector<DatabaseCall> calls = {DatabaseCall::Read});
    // The requests of any of these paths.
    explicit HeldAnswers(std::vector<std::string> paths, std::vector<DatabaseCall> calls = {DatabaseCall::Read});
    // What it still holds is let go, as by Release.
    ~HeldAnswers();
    HeldAnswers(const HeldAnswers&) = delete;
    HeldAnswers& operator=(const HeldAnswers&) = delete;

    // The requests it has caught (a listen's every snapshot), and the answers of them that wait.
    int Caught() const;
    // What each of them answered, in the order they were caught: "Read /Cup_New/...", "Listen ...", "Write ...".
    const std::vector<std::string>& CaughtAnswers() const;
    int Waiting() const;
    bool IsHolding() const;

    // The answers that wait arrive on the next frame, in the order they came, and later ones pass: the hold is over.
    void Release();
    // They arrive as failures ("no connection"), and so do later ones, as in an outage, until a Release.
    void Fail();
    // Release, or Fail, at the end of the first frame on which `when` holds (it is asked after every frame).
    void ReleaseWhen(std::function<bool()> when);
    void FailWhen(std::function<bool()> when);

    // What the hold waits on, for messages.
    std::string Describe() const;

    struct State;

private:
    std::shared_ptr<State> state;
};

// Whether the home screen of this visit has asked its pop-ups whether they are due, its walk through them started.
bool HomeQueueChecked();
// Whether that walk has come to its end.
bool HomeWalkEnded();
