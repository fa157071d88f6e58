/*
 * Looks up numbered message texts through one shared manager; FmtStr fetches a text with GetStr
 * and then fills its placeholders with the given values.
 */
#pragma once
// Interim stand-in; the real module replaces it.
#include <memory>
#include <sstream>
#include <string>
#include <vector>

class TAnsiStrResManager {
public:
    explicit TAnsiStrResManager(const std::vector<std::string>& tableNames);
    std::string GetResStringByID(int id) const;
};
void InstallStringTable(std::unique_ptr<TAnsiStrResManager> manager);
void ReleaseStringTable();
std::string GetStr(int id);

template <class... Args>
std::string FmtStr(int id, const Args&... args) {
    std::string format = GetStr(id);
    std::vector<std::string> values;
    (values.push_back((std::ostringstream() << args).str()), ...);
    std::string out;
    std::size_t next = 0;
    for (std::size_t i = 0; i < format.size(); ++i) {
        if (format[i] == '%' && i + 1 < format.size()) {
            ++i;
            // The character after % is dropped and the next value put in: "Exception:||%s" with
            // "x" gives "Exception:||x", and "%%" gives "%". With no value left, nothing is added.
            if (format[i] == '%') out += '%';
            else if (next < values.size()) out += values[next++];
        } else {
            out += format[i];
        }
    }
    return out;
}
