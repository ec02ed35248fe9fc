/*
 * Turns the JSON text of the settings into values the server can run with, and works out the
 * default number of wire threads. Parse reads the text over the defaults, then holds the numbers
 * one by one to a least value; one below it is logged and put back to its default. A bad setting
 * therefore does not stop the server, and the rest of the file still counts. The checks run in a
 * fixed order, because the bound of writeByteBurst comes from maxMessageBytes.
 */
#include "server/ServerSettings.h"

#include "engine/core/Json.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <thread>

FIELDS(ServerSettings, FIELD(address), FIELD(port), FIELD(database), FIELD(workers), FIELD(writers), FIELD(wireThreads),
       FIELD(maxMessageBytes), FIELD(requestsPerSecond), FIELD(requestBurst), FIELD(listenersPerSession),
       FIELD(maxQueuedBytes), FIELD(sendTimeout), FIELD(newsWait), FIELD(maxConnections), FIELD(signInTimeout),
       FIELD(connectionsPerAddress), FIELD(newAccountsPerMinute), FIELD(newAccountBurst), FIELD(sessionDays),
       FIELD(sessionsPerInstall), FIELD(writeBytesPerSecond), FIELD(writeByteBurst), FIELD(readBytesPerSecond),
       FIELD(readByteBurst), FIELD(maxRecordBytes), FIELD(maxRankRowBytes), FIELD(maxDocumentBytes),
       FIELD(maxSharedValueBytes), FIELD(chatPerMinute), FIELD(chatBurst), FIELD(logLevel), FIELD(requestTimeout),
       FIELD(jobInterval), FIELD(lastLevel), FIELD(certificate), FIELD(key));

// On 16 hardware threads this gives 8; on 6 the half is 3, so the floor of 4 holds.
// hardware_concurrency may return 0 when the count is unknown, and the floor covers that too.
int MachineWireThreads() { return std::max(4, int(std::thread::hardware_concurrency() / 2)); }

ServerSettings ServerSettings::Parse(std::string_view json) {
    const ServerSettings defaults;
    // Text that cannot be read as settings at all gives nothing here, and the caller gets the
    // defaults whole; single values out of range are handled further down.
    std::optional<ServerSettings> read = Json::Read<ServerSettings>(json);
    if (!read) {
        Log::Warning("The server's settings are not a JSON object of settings, so the defaults stand");
        return defaults;
    }
    // Changes the setting in place and only when it is below `least`; a value equal to it stands.
    // The fallback is passed separately because it need not be the plain default, as with
    // writeByteBurst.
    const auto atLeast = [](int& setting, int least, int fallback, const char* name) {
        if (setting >= least) return;
        Log::Warning("The server setting \"{0}\" must be at least {1}", name, least);
        setting = fallback;
    };
    // A least value of 0 marks the settings where 0 has a meaning of its own, such as any free
    // port, no limit or no jobs. The others start at 1 or at a size in bytes.
    atLeast(read->port, 0, defaults.port, "port");
    atLeast(read->workers, 1, defaults.workers, "workers");
    atLeast(read->writers, 1, defaults.writers, "writers");
    atLeast(read->wireThreads, 1, defaults.wireThreads, "wireThreads");
    atLeast(read->maxMessageBytes, 1024, defaults.maxMessageBytes, "maxMessageBytes");
    atLeast(read->requestsPerSecond, 1, defaults.requestsPerSecond, "requestsPerSecond");
    atLeast(read->requestBurst, 1, defaults.requestBurst, "requestBurst");
    atLeast(read->listenersPerSession, 1, defaults.listenersPerSession, "listenersPerSession");
    atLeast(read->maxQueuedBytes, 64 * 1024, defaults.maxQueuedBytes, "maxQueuedBytes");
    atLeast(read->sendTimeout, 1, defaults.sendTimeout, "sendTimeout");
    atLeast(read->newsWait, 0, defaults.newsWait, "newsWait");
    atLeast(read->maxConnections, 0, defaults.maxConnections, "maxConnections");
    atLeast(read->signInTimeout, 1, defaults.signInTimeout, "signInTimeout");
    atLeast(read->connectionsPerAddress, 0, defaults.connectionsPerAddress, "connectionsPerAddress");
    atLeast(read->newAccountsPerMinute, 0, defaults.newAccountsPerMinute, "newAccountsPerMinute");
    atLeast(read->newAccountBurst, 1, defaults.newAccountBurst, "newAccountBurst");
    atLeast(read->sessionDays, 1, defaults.sessionDays, "sessionDays");
    atLeast(read->sessionsPerInstall, 1, defaults.sessionsPerInstall, "sessionsPerInstall");
    atLeast(read->writeBytesPerSecond, 1024, defaults.writeBytesPerSecond, "writeBytesPerSecond");
    // A burst smaller than the largest message could never let that message through, so the bound
    // is maxMessageBytes, already checked above. With maxMessageBytes at 2 MiB and the burst left
    // at its default of 1 MiB, the burst is too small and becomes max(1 MiB, 2 MiB) = 2 MiB.
    atLeast(read->writeByteBurst, read->maxMessageBytes, std::max(defaults.writeByteBurst, read->maxMessageBytes),
            "writeByteBurst");
    atLeast(read->readBytesPerSecond, 1024, defaults.readBytesPerSecond, "readBytesPerSecond");
    atLeast(read->readByteBurst, 64 * 1024, defaults.readByteBurst, "readByteBurst");
    atLeast(read->maxRecordBytes, 1024, defaults.maxRecordBytes, "maxRecordBytes");
    atLeast(read->maxRankRowBytes, 512, defaults.maxRankRowBytes, "maxRankRowBytes");
    atLeast(read->maxDocumentBytes, 1024, defaults.maxDocumentBytes, "maxDocumentBytes");
    atLeast(read->maxSharedValueBytes, 1024, defaults.maxSharedValueBytes, "maxSharedValueBytes");
    atLeast(read->chatPerMinute, 0, defaults.chatPerMinute, "chatPerMinute");
    atLeast(read->chatBurst, 1, defaults.chatBurst, "chatBurst");
    // The level stays a string in the settings; it is parsed here just to test it, and main parses
    // it again to set the console's level.
    if (!ParseEnum<LogLevel>(read->logLevel)) {
        Log::Warning("The server setting \"logLevel\" is one of Debug, Info, Warning and Error");
        read->logLevel = defaults.logLevel;
    }
    atLeast(read->requestTimeout, 1, defaults.requestTimeout, "requestTimeout");
    atLeast(read->jobInterval, 0, defaults.jobInterval, "jobInterval");
    atLeast(read->lastLevel, 1, defaults.lastLevel, "lastLevel");
    return *read;
}
