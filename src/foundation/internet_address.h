#pragma once
// Opening web pages and e-mail addresses with the desktop's programs.
#include <functional>
#include <string>
#include <vector>

enum class TAddressKind { Refused, Web, Mail };

struct TInternetAddress {
    TAddressKind Kind = TAddressKind::Refused;
    std::string Target;  // what the desktop is asked to open
};

// Only http, https, ftp and mailto addresses are opened: "www.x" becomes
// "http://www.x", an address with "@" that is no web address becomes
// "mailto:" + address, anything else (other schemes, local files, blanks or
// control characters inside) is refused.
TInternetAddress ClassifyInternetAddress(const std::string& address);

// Starts a program from its argument list (argv[0] is looked up in PATH);
// false when it cannot be started.
using TProgramLauncher = std::function<bool(const std::vector<std::string>& arguments)>;
bool LaunchDetached(const std::vector<std::string>& arguments);

inline constexpr int kErrorLaunchingWebBrowser = 900;  // "Error launching Web browser"
inline constexpr int kErrorLaunchingMailClient = 920;  // "Error launching Mail client"

// Opens the address with xdg-open. Returns 0, or the id of the message for
// the caller to show.
int OpenInternetAddress(const std::string& address, const TProgramLauncher& launch = LaunchDetached);
