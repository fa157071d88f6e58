/*
 * Turns an address into a target with an explicit scheme, or refuses it, and hands the target to
 * xdg-open. OpenInternetAddress classifies first, passes only accepted targets to the launcher and
 * reports a failure as a message id. The default launcher returns as soon as the program has
 * started, so success says nothing about whether a page or mail window opened.
 */
#include "foundation/internet_address.h"

#include <spawn.h>
#include <strings.h>
#include <sys/wait.h>

#include <algorithm>
#include <string_view>
#include <thread>

extern char** environ;

namespace {
bool StartsWithIgnoringCase(const std::string& s, const char* prefix) {
    std::string_view p(prefix);
    return s.size() >= p.size() && strncasecmp(s.c_str(), prefix, p.size()) == 0;
}

bool HasBlankOrControl(const std::string& s) {
    // The cast keeps bytes above 127 from comparing as negative and so counting as control
    // characters.
    return std::any_of(s.begin(), s.end(), [](char c) { return static_cast<unsigned char>(c) <= ' ' || c == 127; });
}

std::string Trimmed(const std::string& s) {
    std::size_t first = s.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return "";
    return s.substr(first, s.find_last_not_of(" \t\r\n") - first + 1);
}
}  // namespace

TInternetAddress ClassifyInternetAddress(const std::string& rawAddress) {
    std::string address = Trimmed(rawAddress);
    if (address.empty() || HasBlankOrControl(address)) return {};
    for (const char* scheme : {"http://", "https://", "ftp://"})
        if (StartsWithIgnoringCase(address, scheme)) return {TAddressKind::Web, address};
    // The prefix is rewritten in lower case: "MAILTO:a@b" becomes "mailto:a@b".
    if (StartsWithIgnoringCase(address, "mailto:")) return {TAddressKind::Mail, "mailto:" + address.substr(7)};
    if (StartsWithIgnoringCase(address, "www.")) return {TAddressKind::Web, "http://" + address};
    // Any other scheme (file:, javascript:, ...) stays refused even with an "@" in it.
    if (address.find('@') != std::string::npos && address.find(':') == std::string::npos)
        return {TAddressKind::Mail, "mailto:" + address};
    return {};
}

bool LaunchDetached(const std::vector<std::string>& arguments) {
    if (arguments.empty()) return false;
    std::vector<char*> argv;
    // The pointers borrow from arguments, which outlives the spawn call; posix_spawnp takes char*
    // but does not change the strings.
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return false;
    // The opener may wait for the browser it starts; reap it without holding up the caller.
    std::thread([pid] { waitpid(pid, nullptr, 0); }).detach();
    return true;
}

int OpenInternetAddress(const std::string& address, const TProgramLauncher& launch) {
    TInternetAddress target = ClassifyInternetAddress(address);
    // A refused address with an '@' counts as a mail attempt, so "a b@c" reports 920 and "file:x"
    // 900.
    int failure = target.Kind == TAddressKind::Mail || (target.Kind == TAddressKind::Refused && address.find('@') != std::string::npos)
                      ? kErrorLaunchingMailClient
                      : kErrorLaunchingWebBrowser;
    if (target.Kind == TAddressKind::Refused) return failure;
    return launch({"xdg-open", target.Target}) ? 0 : failure;
}
