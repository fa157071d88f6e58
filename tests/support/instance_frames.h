#pragma once
// Writes and reads the instance channel's bytes directly, the way another program would.
#include <sys/socket.h>
#include <unistd.h>

#include <cstdint>
#include <optional>
#include <string>

inline std::string InstanceRequestBytes(std::uint8_t code, const std::string& payload,
                                        std::uint32_t declaredSize) {
    std::string frame(1, static_cast<char>(code));
    for (int shift = 0; shift < 32; shift += 8) frame += static_cast<char>((declaredSize >> shift) & 0xFF);
    return frame + payload;
}

inline std::string InstanceRequestBytes(std::uint8_t code, const std::string& payload) {
    return InstanceRequestBytes(code, payload, static_cast<std::uint32_t>(payload.size()));
}

inline void WriteBytes(int handle, const std::string& bytes) {
    ASSERT_EQ(send(handle, bytes.data(), bytes.size(), MSG_NOSIGNAL), static_cast<ssize_t>(bytes.size()));
}

// The answer byte; nothing when the other side closed without one or has not answered yet.
inline std::optional<std::uint8_t> ReadAnswerNow(int handle) {
    std::uint8_t answer = 0;
    if (recv(handle, &answer, 1, MSG_DONTWAIT) == 1) return answer;
    return std::nullopt;
}
