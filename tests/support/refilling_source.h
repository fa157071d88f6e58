#pragma once
// A byte source that sees its input through a small window, refilled as it is consumed.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "formats/byte_source.h"

// Each refill moves the unread bytes into a new buffer, so a span kept across a
// refill points into freed memory and the sanitizers catch it.
class TRefillingSource final : public TByteSource {
public:
    TRefillingSource(std::string input, std::size_t capacity) : Input(std::move(input)), Capacity(capacity) {}

    std::span<const std::uint8_t> Unread(std::size_t wanted) override {
        MaxWanted = std::max(MaxWanted, wanted);
        if (Held() < wanted && Next < Input.size()) Refill();
        return {Window->data() + Offset, Held()};
    }
    void Consume(std::size_t count) override { Offset += std::min(count, Held()); }
    std::size_t Position() const { return Next - Held(); }
    bool AtEnd() const { return Next == Input.size() && Held() == 0; }

    std::size_t MaxWanted = 0;  // the most look-ahead a caller asked for

private:
    std::size_t Held() const { return Window->size() - Offset; }
    void Refill() {
        auto fresh = std::make_unique<std::vector<std::uint8_t>>(Window->begin() + std::ptrdiff_t(Offset), Window->end());
        while (fresh->size() < Capacity && Next < Input.size()) fresh->push_back(std::uint8_t(Input[Next++]));
        Window = std::move(fresh);
        Offset = 0;
    }

    std::string Input;
    std::size_t Capacity;
    std::size_t Next = 0;
    std::unique_ptr<std::vector<std::uint8_t>> Window = std::make_unique<std::vector<std::uint8_t>>();
    std::size_t Offset = 0;
};
