/*
 * Moves one position through a byte span, checking the bytes left before each read and raising a
 * picture error under the reader's name on failure.
 */
#include "platform/byte_reader.h"

#include "platform/decoded_picture.h"

void TByteReader::Fail(const std::string& what) const { RaisePictureError(Who, what); }

void TByteReader::Need(std::uint64_t count) const {
    // Comparing with what remains, instead of adding count to Pos, keeps a huge count from
    // overflowing; it relies on Pos never passing the end.
    if (count > Remaining()) Fail("unexpected end of data");
}

void TByteReader::Seek(std::uint64_t position) {
    if (position > Data.size()) Fail("offset " + std::to_string(position) + " lies outside the data");
    Pos = std::size_t(position);
}

void TByteReader::Skip(std::uint64_t count) {
    Need(count);
    Pos += std::size_t(count);
}

std::uint8_t TByteReader::Byte() {
    Need(1);
    return Data[Pos++];
}

std::uint16_t TByteReader::Word() {
    Need(2);
    const auto value = PeekWord(Data, Pos);
    Pos += 2;
    return value;
}

std::uint32_t TByteReader::DWord() {
    Need(4);
    const auto value = PeekDWord(Data, Pos);
    Pos += 4;
    return value;
}

std::span<const std::uint8_t> TByteReader::Bytes(std::uint64_t count) {
    Need(count);
    const auto bytes = Data.subspan(Pos, std::size_t(count));
    Pos += std::size_t(count);
    return bytes;
}
