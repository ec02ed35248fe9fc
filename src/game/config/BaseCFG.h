// What all config tables share. A table is read once at start-up, and its rows stay where they are from then on:
//
//     if (const ItemVo* item = ItemCFG::getVo(itemId)) ...     null when there is no such row
//     LevelRewardCFG::at(difficulty).Stars                     throws when there is none
//     for (const CardVo& card : CardCFG::Rows()) ...           in file order
#pragma once

#include "engine/core/Fields.h"
#include "engine/core/OrderedMap.h"
#include "engine/storage/TableFile.h"

#include <ranges>

class BaseCFG {
public:
    struct ReadResult {
        int declared = 0;
        int stored = 0;
        bool isCutShort = false;
    };

    virtual ~BaseCFG() = default;

    // Replaces the rows by those of a file. A row that is bad or repeats a key is logged and left out.
    ReadResult Read(TableFile::Bytes file);
    // The same, but leaves the table as it was unless every row of the file could be stored.
    virtual bool ReadIfIntact(TableFile::Bytes file) = 0;

    virtual std::vector<TableFile::Column> Columns() const = 0;
    virtual bool IsKeyed() const = 0;

protected:
    virtual void Clear() = 0;
    virtual void ReadRow(TableFile::Reader& reader) = 0;
};

template <class Table, class Vo, class Items>
class TableCFG : public BaseCFG {
public:
    static inline Items items;

    static Table* Instance() {
        static Table _instance;
        return &_instance;
    }

    bool ReadIfIntact(TableFile::Bytes file) override {
        Items before = std::move(items);
        const ReadResult result = Read(file);
        const bool isIntact = !result.isCutShort && result.stored == result.declared;
        if (!isIntact) items = std::move(before);
        return isIntact;
    }

    std::vector<TableFile::Column> Columns() const override { return TableFile::ColumnsOf(Vo::StaticClass()); }

protected:
    void Clear() override { items.clear(); }
};

// Rows in file order, without keys.
template <class Table, class Vo>
class ListCFG : public TableCFG<Table, Vo, std::vector<Vo>> {
public:
    static std::vector<Vo>& Rows() { return Table::items; }
    bool IsKeyed() const override { return false; }

private:
    void ReadRow(TableFile::Reader& reader) override {
        Vo row;
        reader.ReadRow(Vo::StaticClass(), &row);
        Table::items.push_back(std::move(row));
    }
};

// Rows in file order, keyed by their first column as text. A key may be given as text, a number or an enum.
template <class Table, class Vo>
class MapCFG : public TableCFG<Table, Vo, OrderedMap<std::string, Vo>> {
public:
    template <class Key>
    static Vo* getVo(const Key& key) {
        return Table::items.Find(KeyText(key));
    }
    template <class Key>
    static Vo& at(const Key& key) {
        if (Vo* row = getVo(key)) return *row;
        Fail("there is no {0} with the key {1}", Vo::StaticClass().Name(), KeyText(key));
    }
    static auto Rows() { return std::views::values(Table::items); }
    bool IsKeyed() const override { return true; }

    static void AfterRead(Vo&) {}

private:
    template <class Key>
    static auto KeyText(const Key& key) {
        if constexpr (std::is_convertible_v<const Key&, std::string_view>)
            return std::string_view(key);
        else
            return std::to_string(static_cast<int>(key));
    }

    void ReadRow(TableFile::Reader& reader) override {
        Vo row;
        const std::string key = reader.ReadRow(Vo::StaticClass(), &row);
        Table::AfterRead(row);
        Table::items.Add(key, std::move(row));
    }
};
