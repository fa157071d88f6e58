/*
 * Turns an address as typed into a URL that may be opened, or into nothing: blanks are trimmed, a
 * missing scheme is added, and the scheme and characters of the completed URL are checked last, so
 * the checks cover exactly what is returned.
 */
#include "view/internet_address.h"

#include <algorithm>
#include <cctype>

namespace {

std::string Lower(std::string text) {
    // The unsigned parameter matters: std::tolower is undefined for negative values, which plain
    // char can give.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

bool StartsWith(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

}  // namespace

std::optional<std::string> OpenableAddress(const std::string& address) {
    const std::size_t first = address.find_first_not_of(" \t");
    if (first == std::string::npos) return std::nullopt;
    std::string url = address.substr(first, address.find_last_not_of(" \t") - first + 1);
    const std::string lower = Lower(url);
    const bool hasScheme = lower.find("://") != std::string::npos || StartsWith(lower, "mailto:");
    if (!hasScheme) {
        if (url.find('@') != std::string::npos) url = "mailto:" + url;
        else if (StartsWith(lower, "ftp.")) url = "ftp://" + url;
        else url = "http://" + url;
    }
    const std::string scheme = Lower(url.substr(0, url.find(':')));
    if (scheme != "http" && scheme != "https" && scheme != "ftp" && scheme != "mailto") return std::nullopt;
    // Control characters have no place in an address and could confuse whoever is handed it.
    if (std::any_of(url.begin(), url.end(), [](unsigned char c) { return c < 32 || c == 127; })) return std::nullopt;
    return url;
}
