/*
 * Wraps one libpq connection: it runs statements, turns failures into PostgresError and frees
 * results by scope. Statements with parameters are prepared once per connection and then run by
 * name. Queue and QueueKept hold statements back until the next Run or Commit, which sends them
 * together in one pipeline and so in one round trip. After an error inside a transaction, RollBack
 * drops what is queued and makes the connection idle again. Apart from the shared list of prepared
 * statements, the state belongs to one connection and has no lock.
 */
#include "server/store/Postgres.h"

#include <libpq-fe.h>

#include <mutex>

namespace {

// Guards the map below, which the connections of all threads share: statement text to number of
// parameters.
std::mutex everyPreparedLock;
std::map<std::string, int> everyPrepared;

std::string ErrorOf(pg_conn* connection) {
    // libpq owns this text and ends it with a newline, so it is copied and trimmed, before another
    // call or PQfinish replaces it.
    std::string message = PQerrorMessage(connection);
    while (!message.empty() && message.back() == '\n') message.pop_back();
    return message;
}

}

PostgresRows::PostgresRows(pg_result* result) : result(result) {}
// PQclear accepts null, which is what a moved-from object holds.
PostgresRows::~PostgresRows() { PQclear(result); }
PostgresRows::PostgresRows(PostgresRows&& other) noexcept : result(std::exchange(other.result, nullptr)) {}

int PostgresRows::Count() const { return PQntuples(result); }
bool PostgresRows::IsNull(int row, int column) const { return PQgetisnull(result, row, column) != 0; }
std::string PostgresRows::Text(int row, int column) const {
    // A NULL column comes back as an empty string here, so IsNull is needed to tell the two apart.
    return {PQgetvalue(result, row, column), size_t(PQgetlength(result, row, column))};
}
int PostgresRows::Length(int row, int column) const { return PQgetlength(result, row, column); }
// The column must hold a number: stoll throws on the empty text of a NULL.
int64_t PostgresRows::Integer(int row, int column) const { return std::stoll(Text(row, column)); }
int PostgresRows::Changed() const {
    // libpq gives an empty string for commands that do not count rows, and that reads as 0.
    const char* count = PQcmdTuples(result);
    return *count ? std::atoi(count) : 0;
}

Postgres::Postgres(const std::string& connectionText) : connection(PQconnectdb(connectionText.c_str())) {
    // PQconnectdb returns a connection object even on failure. The destructor does not run when a
    // constructor throws, so it is released here, after its message has been copied.
    if (PQstatus(connection) != CONNECTION_OK) {
        const std::string error = ErrorOf(connection);
        PQfinish(connection);
        throw PostgresError("cannot reach the database: " + error, "08001");
    }
    // Every statement is prepared once and then run with its values, each place an index lookup whatever they are:
    // planned afresh for each run, the statements of a write took PostgreSQL more time to plan than to run.
    Run("SET client_min_messages = warning; SET plan_cache_mode = force_generic_plan");
}

Postgres::~Postgres() { PQfinish(connection); }

PostgresRows Postgres::Run(const std::string& statement, const Parameters& parameters) {
    // Waiting statements go first and this one last, so its rows are the ones returned. The queue
    // is emptied before sending, so a failure does not leave it to be sent again.
    if (!queued.empty()) {
        std::vector<Statement> all = std::exchange(queued, {});
        all.push_back({statement, parameters});
        return RunAll(all);
    }
    // Without parameters the text goes through PQexec, which allows several statements in one
    // string; the constructor relies on that for its two SETs.
    if (parameters.empty()) return Checked(PQexec(connection, statement.c_str()));
    const std::string& name = Prepared({statement, parameters});
    std::vector<const char*> values;
    // A null pointer is how libpq takes an SQL NULL. The others point into `parameters`, which
    // outlives the call.
    for (const auto& parameter : parameters) values.push_back(parameter ? parameter->c_str() : nullptr);
    return Checked(PQexecPrepared(connection, name.c_str(), int(values.size()), values.data(), nullptr, nullptr, 0));
}

void Postgres::Queue(std::string statement, Parameters parameters) {
    queued.push_back({std::move(statement), std::move(parameters)});
}

void Postgres::QueueKept(std::string statement, Parameters parameters) {
    queued.push_back({std::move(statement), std::move(parameters), true});
}

std::vector<PostgresRows> Postgres::TakeKept() { return std::exchange(kept, {}); }

const std::string& Postgres::Prepared(const Statement& statement) {
    auto found = prepared.find(statement.text);
    if (found == prepared.end()) {
        // Names count up per connection: s1, s2 and so on. The entry is added only after the
        // prepare succeeds, so a failed one leaves its name free.
        const std::string name = "s" + std::to_string(prepared.size() + 1);
        Checked(PQprepare(connection, name.c_str(), statement.text.c_str(), int(statement.parameters.size()), nullptr));
        found = prepared.emplace(statement.text, name).first;
        const std::lock_guard lock(everyPreparedLock);
        everyPrepared.try_emplace(statement.text, int(statement.parameters.size()));
    }
    return found->second;
}

std::map<std::string, int> Postgres::EveryPrepared() {
    const std::lock_guard lock(everyPreparedLock);
    return everyPrepared;
}

// Sends the statements without waiting between them, then reads the results in the same order. The
// last statement's rows are returned, and those of earlier ones marked as kept go to `kept`.
// PostgreSQL skips what follows a failing statement up to the sync, so the first real error is the
// one thrown.
PostgresRows Postgres::RunAll(const std::vector<Statement>& statements) {
    for (const Statement& statement : statements) {
        // Preparing waits for an answer, which libpq does not allow in pipeline mode, so new
        // statements are prepared before entering it.
        if (!statement.parameters.empty()) Prepared(statement);
    }
    if (PQenterPipelineMode(connection) == 0) throw PostgresError(ErrorOf(connection), "08006");
    bool isSent = true;
    for (const Statement& statement : statements) {
        std::vector<const char*> values;
        for (const auto& parameter : statement.parameters) values.push_back(parameter ? parameter->c_str() : nullptr);
        const int sent =
            statement.parameters.empty()
                ? PQsendQueryParams(connection, statement.text.c_str(), 0, nullptr, nullptr, nullptr, nullptr, 0)
                : PQsendQueryPrepared(connection, prepared.at(statement.text).c_str(), int(values.size()),
                                      values.data(), nullptr, nullptr, 0);
        isSent = isSent && sent != 0;
    }
    isSent = isSent && PQpipelineSync(connection) != 0;
    std::optional<PostgresError> failure;
    std::optional<PostgresRows> last;
    // Each statement's result and the end of it, then the end of the exchange.
    size_t statement = 0;
    for (;;) {
        pg_result* result = PQgetResult(connection);
        if (!result) {
            // A null result normally just closes one statement's results. If the connection broke
            // or the sync was not sent, no end marker will come, and without this break the loop
            // would not end.
            if (IsBroken() || !isSent) break;
            ++statement;
            continue;
        }
        const ExecStatusType status = PQresultStatus(result);
        if (status == PGRES_PIPELINE_SYNC) {
            PQclear(result);
            break;
        }
        if (status == PGRES_TUPLES_OK || status == PGRES_COMMAND_OK) {
            // The last statement is left out even if marked as kept, since its rows are the return
            // value. An earlier result that is not kept is freed when the next one replaces it in
            // `last`.
            if (statement < statements.size() && statements[statement].isKept && statement + 1 < statements.size())
                kept.emplace_back(result);
            else
                last.emplace(result);
            continue;
        }
        // Statements skipped after an error report PGRES_PIPELINE_ABORTED, which says nothing
        // about the cause.
        if (status != PGRES_PIPELINE_ABORTED && !failure) {
            const char* state = PQresultErrorField(result, PG_DIAG_SQLSTATE);
            const char* primary = PQresultErrorField(result, PG_DIAG_MESSAGE_PRIMARY);
            failure.emplace(ErrorOf(connection), state ? state : "08006", primary ? primary : "");
        }
        PQclear(result);
    }
    // Left before throwing, so that a rollback through PQexec can still run on this connection.
    PQexitPipelineMode(connection);
    if (!isSent && !failure) failure.emplace(ErrorOf(connection), "08006");
    if (failure) throw *failure;
    if (!last) throw PostgresError("the database gave no answer", "08006");
    return std::move(*last);
}

// Queued writes, the COMMIT and the statements meant for after it travel together: two queued and
// one after make four statements in one round trip. If a write fails, PostgreSQL skips the COMMIT
// and the rest, and the transaction stays open for RollBack.
void Postgres::Commit() {
    std::vector<Statement> all = std::exchange(queued, {});
    all.push_back({"COMMIT", {}});
    for (std::string& statement : std::exchange(afterCommit, {})) all.push_back({std::move(statement), {}});
    RunAll(all);
}

PostgresRows Postgres::Checked(pg_result* result) {
    const ExecStatusType status = result ? PQresultStatus(result) : PGRES_FATAL_ERROR;
    if (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK) return PostgresRows(result);
    const char* state = result ? PQresultErrorField(result, PG_DIAG_SQLSTATE) : nullptr;
    const char* primary = result ? PQresultErrorField(result, PG_DIAG_MESSAGE_PRIMARY) : nullptr;
    // Built before PQclear, because the state and the message are pointers into the result. A null
    // result, which libpq gives when it could not send or ran out of memory, counts as a lost
    // connection.
    PostgresError error(ErrorOf(connection), state ? state : "08006", primary ? primary : "");
    PQclear(result);
    throw error;
}

bool Postgres::IsBroken() const { return PQstatus(connection) != CONNECTION_OK; }

bool Postgres::IsIdle() const {
    // Queued work counts as not idle even though the database has not heard of it yet.
    return queued.empty() && afterCommit.empty() && PQtransactionStatus(connection) == PQTRANS_IDLE;
}

bool Postgres::IsAlive() {
    // An empty query makes a real round trip; PQstatus alone tells only what the last exchange
    // found.
    pg_result* result = PQexec(connection, "");
    const bool isAnswered = result && PQresultStatus(result) == PGRES_EMPTY_QUERY;
    PQclear(result);
    return isAnswered && !IsBroken();
}

int Postgres::Socket() const { return PQsocket(connection); }

std::vector<std::string> Postgres::TakeNotifications() {
    std::vector<std::string> payloads;
    // Takes in what has already arrived without waiting for more, so it suits a caller that
    // watches Socket for input.
    if (PQconsumeInput(connection) == 0) throw PostgresError(ErrorOf(connection), "08006");
    while (PGnotify* notification = PQnotifies(connection)) {
        payloads.emplace_back(notification->extra);
        PQfreemem(notification);
    }
    return payloads;
}

void Postgres::RollBack() {
    queued.clear();
    afterCommit.clear();
    // Sent directly and its result ignored, so this does not throw while another error is being
    // handled. On a broken connection nothing is sent: PostgreSQL drops an open transaction when
    // its connection ends.
    if (!IsBroken() && PQtransactionStatus(connection) != PQTRANS_IDLE) PQclear(PQexec(connection, "ROLLBACK"));
}
