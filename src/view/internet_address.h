#pragma once
// What a Ctrl+click on an Internet address opens: the address as written in
// the text, completed to a URL, and only when it is of a kind a browser or
// mail program should be handed.
#include <optional>
#include <string>

// "someone@example.org" becomes "mailto:someone@example.org", "www.example.org"
// "http://www.example.org", "ftp.example.org" "ftp://ftp.example.org"; the
// result is returned only for http, https, ftp and mailto.
std::optional<std::string> OpenableAddress(const std::string& address);
