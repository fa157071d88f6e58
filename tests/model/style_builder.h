#pragma once
// Builds style lists for tests: AddStyle(list, "A", 0) appends a style named
// "A" based on style 0.
#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "model/style_list.h"

inline TStyle& AddStyle(TStyleList& list, const std::string& name, std::int32_t base = -1, std::int32_t next = -1) {
    auto style = std::make_unique<TStyle>();
    style->InternalName = name;
    style->Name = name;
    style->BaseStyle = base;
    style->NextStyle = next;
    return list.Add(std::move(style));
}

// Name, base and next of every style, and whether each holds its own index.
struct TStyleRow {
    std::string Name;
    std::int32_t Base, Next;
    bool operator==(const TStyleRow&) const = default;
};

inline std::vector<TStyleRow> Rows(const TStyleList& list) {
    std::vector<TStyleRow> rows;
    for (std::int32_t i = 0; i < list.Count(); ++i) {
        const TStyle& s = list.GetStyles(i);
        rows.push_back({s.Name + (s.ParFormat[paStyle] == i ? "" : " (misnumbered)"), s.BaseStyle, s.NextStyle});
    }
    return rows;
}

inline std::ostream& operator<<(std::ostream& out, const TStyleRow& row) {
    return out << "{" << row.Name << ", " << row.Base << ", " << row.Next << "}";
}
