#include "server/store/Postgres.h"

#include <libpq-fe.h>

namespace {

std::string ErrorOf(pg_conn* connection) {
    std::string message = PQerrorMessage(connection);
    while (!message.empty() && message.back() == '\n') message.pop_back();
    return message;
}

}

PostgresRows::PostgresRows(pg_result* result) : result(result) {}
PostgresRows::~PostgresRows() { PQclear(result); }
PostgresRows::PostgresRows(PostgresRows&& other) noexcept : result(std::exchange(other.result, nullptr)) {}

int PostgresRows::Count() const { return PQntuples(result); }
bool PostgresRows::IsNull(int row, int column) const { return PQgetisnull(result, row, column) != 0; }
std::string PostgresRows::Text(int row, int column) const {
    return {PQgetvalue(result, row, column), size_t(PQgetlength(result, row, column))};
}
int64_t PostgresRows::Integer(int row, int column) const { return std::stoll(Text(row, column)); }
int PostgresRows::Changed() const {
    const char* count = PQcmdTuples(result);
    return *count ? std::atoi(count) : 0;
}

Postgres::Postgres(const std::string& connectionText) : connection(PQconnectdb(connectionText.c_str())) {
    if (PQstatus(connection) != CONNECTION_OK) {
        const std::string error = ErrorOf(connection);
        PQfinish(connection);
        throw PostgresError("cannot reach the database: " + error, "08001");
    }
    Run("SET client_min_messages = warning");
}

Postgres::~Postgres() { PQfinish(connection); }

PostgresRows Postgres::Run(const std::string& statement, const std::vector<std::optional<std::string>>& parameters) {
    std::vector<const char*> values;
    for (const auto& parameter : parameters) values.push_back(parameter ? parameter->c_str() : nullptr);
    pg_result* result =
        PQexecParams(connection, statement.c_str(), int(values.size()), nullptr, values.data(), nullptr, nullptr, 0);
    const ExecStatusType status = result ? PQresultStatus(result) : PGRES_FATAL_ERROR;
    if (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK) return PostgresRows(result);
    const char* state = result ? PQresultErrorField(result, PG_DIAG_SQLSTATE) : nullptr;
    PostgresError error(ErrorOf(connection), state ? state : "08006");
    PQclear(result);
    throw error;
}

bool Postgres::IsBroken() const { return PQstatus(connection) != CONNECTION_OK; }

int Postgres::Socket() const { return PQsocket(connection); }

std::vector<std::string> Postgres::TakeNotifications() {
    std::vector<std::string> payloads;
    if (PQconsumeInput(connection) == 0) throw PostgresError(ErrorOf(connection), "08006");
    while (PGnotify* notification = PQnotifies(connection)) {
        payloads.emplace_back(notification->extra);
        PQfreemem(notification);
    }
    return payloads;
}

void Postgres::RollBack() {
    if (!IsBroken()) PQclear(PQexec(connection, "ROLLBACK"));
}
