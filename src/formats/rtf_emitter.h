#pragma once
// The RTF writer's output primitives: control words, braces, escaped text and
// hexadecimal data, staged so that the many tiny pieces of an RTF file cost a
// memory copy each rather than a call into the output. Memory output is
// staged whole and handed over once, since the memory string grows by
// reallocating at every append.
#include <array>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "formats/output_buffer.h"

class TRtfEmitter {
public:
    TRtfEmitter(TOutputBuffer& out, bool supercompact);
    TRtfEmitter(const TRtfEmitter&) = delete;
    TRtfEmitter& operator=(const TRtfEmitter&) = delete;

    // A backslash and the word, with the decimal parameter when given.
    void Word(std::string_view word);
    void Word(std::string_view word, std::int64_t value);
    // The word, followed by 0 when off.
    void OnOffWord(std::string_view word, bool on);
    void Open() { Symbol('{'); }
    void Close() { Symbol('}'); }
    // "{\word" and "{\*\word".
    void OpenGroup(std::string_view word);
    void OpenStarredGroup(std::string_view word);
    // Bytes that end any word before them: braces, spaces, control symbols.
    void Symbol(char c);
    void ControlSymbol(char c);
    void Space() { Symbol(' '); }

    // Body text: backslash and braces escaped, bytes above 127 as \'hh (raw
    // in supercompact mode), a space first when a word was just written.
    void Text(const std::uint8_t* bytes, std::size_t count);
    // Names and document properties: as body text, and also ';' and bytes
    // below 32 as \'hh, since a name ends at ';' and a reader drops control bytes.
    void NameText(std::string_view text);
    // Two lowercase hexadecimal digits a byte, no line breaks.
    void Hex(std::span<const std::uint8_t> bytes);
    void HexEscape(std::uint8_t b);

    bool WordJustWritten() const { return WordWritten_; }
    bool Supercompact() const { return Supercompact_; }
    // Hands everything staged to the output buffer.
    void Flush();

private:
    void Put(std::uint8_t b) {
        if (Held_ == Stage_.size()) MakeRoom(1);
        Stage_[Held_++] = b;
    }
    void MakeRoom(std::size_t count);
    void Put(const void* bytes, std::size_t count);
    void SeparateFromWord();

    TOutputBuffer& Out_;
    bool Supercompact_;
    bool WordWritten_ = false;
    std::vector<std::uint8_t> Stage_;
    std::size_t Held_ = 0;
};
