// Little-endian packing for baked formats: the bake step writes with BinaryWriter, its loader reads with BinaryReader.
#pragma once

#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

// Numbers, enums and structs of them without padding (padding would make equal content hash differently).
template <class T>
concept Packable = std::is_trivially_copyable_v<T> && !std::is_pointer_v<T> && !std::is_array_v<T> &&
                   !std::is_same_v<T, std::string_view>;

class BinaryWriter {
public:
    template <Packable T>
    BinaryWriter& Write(const T& value) {
        return Raw({reinterpret_cast<const char*>(&value), sizeof value});
    }
    BinaryWriter& Write(std::string_view text) { return Count(text.size()).Raw(text); }
    template <class T>
    BinaryWriter& Write(const std::vector<T>& list) {
        Count(list.size());
        for (const T& item : list) Write(item);
        return *this;
    }
    BinaryWriter& Count(size_t count) { return Write(static_cast<uint32_t>(count)); }
    BinaryWriter& Raw(std::string_view raw) {
        bytes += raw;
        return *this;
    }

    std::string bytes;
};

// Reading past the end throws std::out_of_range.
class BinaryReader {
public:
    explicit BinaryReader(std::string_view bytes) : rest(bytes) {}

    template <Packable T>
    T Read() {
        T value;
        std::memcpy(&value, Raw(sizeof value).data(), sizeof value);
        return value;
    }
    std::string_view View() { return Raw(Count()); }
    std::string Text() { return std::string(View()); }
    template <class T>
    std::vector<T> List() {
        std::vector<T> list(Count());
        for (T& item : list) {
            if constexpr (std::is_same_v<T, std::string>)
                item = Text();
            else
                item = Read<T>();
        }
        return list;
    }
    // Every item takes a byte at least, so a damaged count is caught before anything is allocated for it.
    size_t Count() { return Checked(Read<uint32_t>()); }
    std::string_view Raw(size_t size) {
        const std::string_view taken = rest.substr(0, Checked(size));
        rest.remove_prefix(size);
        return taken;
    }
    std::string_view Rest() const { return rest; }
    bool AtEnd() const { return rest.empty(); }

private:
    size_t Checked(size_t size) const {
        if (size > rest.size()) throw std::out_of_range("the data ends too early");
        return size;
    }

    std::string_view rest;
};
