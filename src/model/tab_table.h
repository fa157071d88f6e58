#pragma once
// Tab stops, packed into 32 bits as the files and the undo history keep them,
// and the tables of stops that paragraphs share.
#include <cstdint>
#include <vector>

enum TTabKind : std::uint8_t { tkLeft = 0, tkCentred = 1, tkRight = 2, tkDecimal = 3, tkBar = 4 };
enum TTabLeader : std::uint8_t { tlNone = 0, tlDots = 1, tlHyphens = 2, tlUnderline = 3 };

inline constexpr std::int32_t kMinTabPosition = 15;
inline constexpr std::int32_t kMaxTabPosition = 0xFFFFFF;
inline constexpr int kMaxTabStops = 50;

// Bits 0-23 position in twips from the left margin, 24-27 kind, 28-31 leader.
struct TTabStop {
    std::uint32_t Value = 0;

    // A position below 16 is kept as 15 and one beyond 24 bits as the largest,
    // so that a stop never wraps round to another place.
    static TTabStop Make(std::int64_t position, std::uint8_t kind = tkLeft, std::uint8_t leader = tlNone);

    std::int32_t Position() const { return static_cast<std::int32_t>(Value & 0xFFFFFFu); }
    std::uint8_t Kind() const { return static_cast<std::uint8_t>(Value >> 24 & 0xFu); }
    std::uint8_t Leader() const { return static_cast<std::uint8_t>(Value >> 28); }
    bool operator==(const TTabStop&) const = default;
};

// What NextStop gives when no stop follows: position 16777215, kind 15.
inline constexpr TTabStop kNoTabStop{0x7FFFFFFFu};

class TTabTable {
public:
    std::int32_t Count() const { return static_cast<std::int32_t>(Stops_.size()); }
    TTabStop GetTabStops(std::int32_t i) const;
    void SetTabStops(std::int32_t i, TTabStop stop);
    void DeleteTabStop(std::int32_t i);

    // The last stop at `position`, or -1.
    std::int32_t IndexOfPosition(std::int32_t position) const;
    bool ContainsPosition(std::int32_t position) const { return IndexOfPosition(position) >= 0; }
    void Assign(const TTabTable& other) { Stops_ = other.Stops_; }
    // A table is full at 50 stops; a further stop is ignored and false returned,
    // so that the caller can say why.
    bool Add(TTabStop stop);
    void Clear() { Stops_.clear(); }
    void DeletePosition(std::int32_t position);
    // Ascending by position; stops at one position keep their order.
    void Sort();
    // The first stop in table order that is not a bar and lies beyond `position`
    // (or at it, when inclusive); kNoTabStop when none.
    TTabStop NextStop(std::int32_t position, bool inclusive) const;

    bool operator==(const TTabTable&) const = default;

private:
    std::vector<TTabStop> Stops_;
};
