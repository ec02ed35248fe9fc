// A connection to PostgreSQL, through libpq. Every value goes as a parameter, never into the text of a statement.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

struct pg_conn;
struct pg_result;

// What PostgreSQL refused, with its five-letter state ("40001" for a serialisation failure).
struct PostgresError : std::runtime_error {
    PostgresError(const std::string& message, std::string state, std::string primary = "")
        : std::runtime_error(message), state(std::move(state)), primary(std::move(primary)) {}
    // A conflict with another transaction: the whole transaction may simply run again.
    bool IsConflict() const { return state == "40001" || state == "40P01"; }
    // The connection is gone: the database restarted, ended it ("terminating connection due to administrator
    // command"), or could not be reached.
    bool IsConnectionLost() const {
        return state.starts_with("08") || state == "57P01" || state == "57P02" || state == "57P03";
    }
    std::string state;
    // The message alone, without its severity and context: what a function of ours raised says it in these words.
    std::string primary;
};

class PostgresRows {
public:
    explicit PostgresRows(pg_result* result);
    ~PostgresRows();
    PostgresRows(PostgresRows&& other) noexcept;
    PostgresRows& operator=(PostgresRows&&) = delete;

    int Count() const;
    bool IsNull(int row, int column) const;
    std::string Text(int row, int column) const;
    int Length(int row, int column) const;
    int64_t Integer(int row, int column) const;
    // The number of rows a write changed.
    int Changed() const;

private:
    pg_result* result;
};

class Postgres {
public:
    // `connection` is a libpq connection string ("host=/tmp/x dbname=larkbloom").
    explicit Postgres(const std::string& connection);
    ~Postgres();
    Postgres(const Postgres&) = delete;
    Postgres& operator=(const Postgres&) = delete;

    using Parameters = std::vector<std::optional<std::string>>;

    // Null parameters are SQL NULL. A statement with parameters is prepared on its first run on this connection and
    // only executed afterwards. What was queued goes first, in the same exchange with the database.
    PostgresRows Run(const std::string& statement, const Parameters& parameters = {});
    // Sent with the next Run, or with the commit: for statements whose answers nobody reads, so that a transaction
    // waits for the database as few times as it can. Their errors come from that Run.
    void Queue(std::string statement, Parameters parameters = {});
    // As Queue, but its rows are kept for TakeKept, whichever exchange sends it: for what a transaction learns only
    // as it commits, such as the number its change was given.
    void QueueKept(std::string statement, Parameters parameters = {});
    // The rows of this transaction's kept statements, in the order they were queued, once they have come.
    std::vector<PostgresRows> TakeKept();
    // How many statements wait to be sent, and dropping those queued after the first `count` of them: for a write of
    // several whose own statements must not go once it has failed.
    size_t QueuedCount() const { return queued.size(); }
    void DropQueued(size_t count) { queued.resize(std::min(count, queued.size())); }
    // Runs `work` in a transaction, again after a conflict, and commits. `AfterCommit` in `work` adds a statement that
    // runs once the commit is done, in the same exchange.
    template <class Work>
    auto Transaction(Work work, const char* isolation = "READ COMMITTED") {
        for (int attempt = 1;; ++attempt) {
            kept.clear();
            Queue(std::string("BEGIN ISOLATION LEVEL ") + isolation);
            try {
                if constexpr (std::is_void_v<decltype(work())>) {
                    work();
                    Commit();
                    return;
                } else {
                    auto result = work();
                    Commit();
                    return result;
                }
            } catch (const PostgresError& error) {
                RollBack();
                if (!error.IsConflict() || attempt == kMaxAttempts) throw;
            } catch (...) {
                RollBack();
                throw;
            }
        }
    }
    void AfterCommit(std::string statement) { afterCommit.push_back(std::move(statement)); }

    bool IsBroken() const;
    // Outside a transaction, with nothing queued.
    bool IsIdle() const;
    // Asks the database for nothing, and answers whether it answered.
    bool IsAlive();
    // The socket, for waiting on notifications.
    int Socket() const;
    // The notifications that have arrived: each channel's payload.
    std::vector<std::string> TakeNotifications();

    // Every statement with parameters that a connection of this process has prepared, with how many it takes: each
    // is planned once for its connection, so its plan must hold whatever its tables held then.
    static std::map<std::string, int> EveryPrepared();

private:
    static constexpr int kMaxAttempts = 20;
    struct Statement {
        std::string text;
        Parameters parameters;
        bool isKept = false;
    };
    void Commit();
    void RollBack();
    PostgresRows Checked(pg_result* result);
    const std::string& Prepared(const Statement& statement);
    // All at once, waiting once; the answer of the last. The first error is thrown, and those after it did nothing.
    PostgresRows RunAll(const std::vector<Statement>& statements);

    pg_conn* connection;
    std::map<std::string, std::string, std::less<>> prepared; // statement -> its name
    std::vector<Statement> queued;
    std::vector<std::string> afterCommit;
    std::vector<PostgresRows> kept;
};
