// A group's rows as this device knows them, with the player's own row, which is one of the rows once it has been put
// in the list and stands apart until then. Shared by the cups and the level pass, whose rows differ in their fields.
#pragma once

#include <algorithm>
#include <numeric>
#include <optional>
#include <string>
#include <vector>

template <class Row>
class OwnedRows {
public:
    explicit OwnedRows(size_t capacity) { rows.reserve(capacity); }

    const std::vector<Row>& Rows() const { return rows; }
    std::vector<Row>& Rows() { return rows; }
    bool IsEmpty() const { return rows.empty(); }

    // The own row, in the list or apart; null until built.
    Row* Own() {
        if (ownIndex >= 0) return &rows.at(size_t(ownIndex));
        return apart ? &*apart : nullptr;
    }
    bool IsOwnInList() const { return ownIndex >= 0; }
    // Whether the list holds anyone besides the player: a place is drawn only against others.
    bool HoldsOthers() const { return rows.size() > (ownIndex >= 0 ? 1u : 0u); }

    // Overwrites the own row in place, or makes `built` the own row without listing it.
    void SetOwn(Row built) {
        if (Row* own = Own()) {
            const int keep = own->rankIndex;
            *own = std::move(built);
            own->rankIndex = keep;
        } else {
            apart = std::move(built);
        }
    }

    // Takes the own row out of the list, keeping it as the own row.
    void RemoveOwnFromList() {
        if (ownIndex < 0) return;
        apart = rows.at(size_t(ownIndex));
        rows.erase(rows.begin() + ownIndex);
        ownIndex = -1;
    }

    // Appends a row that becomes the own row.
    void AppendOwn(Row row) {
        rows.push_back(std::move(row));
        ownIndex = int(rows.size()) - 1;
        apart.reset();
    }

    void Append(Row row) { rows.push_back(std::move(row)); }

    // Erases a row that is not the own row, keeping track of the own row's place.
    void EraseAt(size_t index) {
        if (int(index) == ownIndex) return RemoveOwnFromList();
        rows.erase(rows.begin() + std::ptrdiff_t(index));
        if (ownIndex > int(index)) --ownIndex;
    }

    void Replace(std::vector<Row> replacement) {
        RemoveOwnFromList();
        rows = std::move(replacement);
    }

    // Sorts by `before`, then makes the last row whose id is `ownId` the own row, with its place as rankIndex. An own
    // row in the list that no longer matches stays the own row, apart.
    template <class Before, class IdOf>
    void Sort(Before before, IdOf idOf, const std::string& ownId) {
        std::vector<size_t> order(rows.size());
        std::iota(order.begin(), order.end(), size_t(0));
        std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return before(rows[a], rows[b]); });
        std::vector<Row> sorted;
        sorted.reserve(rows.capacity());
        int formerOwn = -1;
        for (size_t index : order) {
            if (int(index) == ownIndex) formerOwn = int(sorted.size());
            sorted.push_back(std::move(rows[index]));
        }
        rows = std::move(sorted);
        int found = -1;
        for (size_t index = 0; index < rows.size(); ++index) {
            if (!ownId.empty() && idOf(rows[index]) == ownId) found = int(index);
        }
        if (found >= 0) {
            ownIndex = found;
            apart.reset();
            rows[size_t(found)].rankIndex = found;
        } else if (formerOwn >= 0) {
            apart = rows[size_t(formerOwn)];
            ownIndex = -1;
        } else {
            ownIndex = -1;
        }
    }

    void Clean() {
        rows.clear();
        apart.reset();
        ownIndex = -1;
    }

private:
    std::vector<Row> rows;
    std::optional<Row> apart;
    int ownIndex = -1;
};
