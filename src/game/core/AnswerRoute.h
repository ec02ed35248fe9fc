// The way every answer from outside reaches the game: the two databases' reads, listens and writes (through the
// handles below), a sale's confirmation, a content download, an advert's events and a sign-in (through Routed). An
// answer changes what it changes the moment it comes, wherever the player is, and shows what it shows there and then,
// over a level too. Only what it asks to show on the way out of a level, from the player's leaving it (whose windows
// then close with it) until home stands, waits for the home screen instead, which shows it once its own pop-ups have
// been walked: none is lost to the scene's change.
//
//     DocumentDatabase* documents = AnswerRoute::Documents();     // null until the cloud services are made
//     store->Purchase(product, title, AnswerRoute::Routed(AnswerKind::Sale, Finished(Unowned(...))));
#pragma once

#include "engine/core/Callback.h"
#include "engine/core/Enum.h"

#include <functional>
#include <string>
#include <vector>

class DocumentDatabase;
class RealtimeDatabase;

ENUM(AnswerKind, Database, Sale, Download, Advert, SignIn);

namespace AnswerRoute {

// The services' databases as the game reaches them: each answer of theirs comes through Deliver. Null where the
// services have none.
DocumentDatabase* Documents();
RealtimeDatabase* Realtime();

// Runs `handler` as an answer of that kind.
void Deliver(AnswerKind kind, const std::function<void()>& handler);
// `handler`, delivered as an answer of that kind whenever it is called; it ends with `handler`'s owner.
template <class... Args>
Callback<Args...> Routed(AnswerKind kind, Callback<Args...> handler) {
    return Callback<Args...>::Around(
        handler, [kind, handler](Args... args) { Deliver(kind, [&] { handler(std::forward<Args>(args)...); }); });
}

// Whether what is asked to show now comes from an answer that cannot show it yet; and keeping it for home, where
// `show` asks for it again. The window manager asks both before it opens anything.
bool KeepsWhatShows();
void KeepForHome(std::string what, std::function<void()> show);
// The home screen has walked its pop-ups: what was kept shows, in the order it came, once.
void ShowKept();
// What waits for home, by the windows' keys.
const std::vector<std::string>& Kept();

}
