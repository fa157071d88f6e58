/*
 * Checks how an address is sorted into web, mail or refused, and how it is then opened. Opening
 * takes the launcher as a parameter, so the tests pass lambdas that record the arguments or report
 * failure, and no browser or mail program starts. A result of 0 means success, and other results
 * name an error message. The last test runs the real launcher.
 */
#include "foundation/internet_address.h"

#include <gtest/gtest.h>

TEST(InternetAddress, Classification) {
    struct Case { const char* address; TAddressKind kind; const char* target; };
    const Case cases[] = {
        {"http://example.com/a?b=c", TAddressKind::Web, "http://example.com/a?b=c"},
        {"HTTPS://example.com", TAddressKind::Web, "HTTPS://example.com"},
        {"ftp://files.example.com", TAddressKind::Web, "ftp://files.example.com"},
        {"http://user@example.com/", TAddressKind::Web, "http://user@example.com/"},
        {"www.example.com", TAddressKind::Web, "http://www.example.com"},
        {"  www.example.com  ", TAddressKind::Web, "http://www.example.com"},
        {"ann@example.com", TAddressKind::Mail, "mailto:ann@example.com"},
        {"MAILTO:ann@example.com", TAddressKind::Mail, "mailto:ann@example.com"},
        {"mailto:ann@example.com", TAddressKind::Mail, "mailto:ann@example.com"},
        {"file:///etc/passwd", TAddressKind::Refused, ""},
        {"javascript:alert@x", TAddressKind::Refused, ""},
        {"/usr/bin/xterm", TAddressKind::Refused, ""},
        {"example.com", TAddressKind::Refused, ""},
        {"-x@example.com --help", TAddressKind::Refused, ""},
        {"http://a.com/\nx", TAddressKind::Refused, ""},
        {"", TAddressKind::Refused, ""},
    };
    for (const Case& c : cases) {
        TInternetAddress result = ClassifyInternetAddress(c.address);
        EXPECT_EQ(result.Kind, c.kind) << c.address;
        EXPECT_EQ(result.Target, c.target) << c.address;
    }
}

TEST(InternetAddress, OpensThroughAnArgumentList) {
    std::vector<std::string> launched;
    auto record = [&](const std::vector<std::string>& arguments) {
        launched = arguments;
        return true;
    };
    EXPECT_EQ(OpenInternetAddress("www.example.com", record), 0);
    // The target must arrive as one argument of its own, not inside a command line that would have
    // to be split again.
    EXPECT_EQ(launched, (std::vector<std::string>{"xdg-open", "http://www.example.com"}));
    EXPECT_EQ(OpenInternetAddress("ann@example.com", record), 0);
    EXPECT_EQ(launched, (std::vector<std::string>{"xdg-open", "mailto:ann@example.com"}));
}

TEST(InternetAddress, FailuresNameTheirMessage) {
    bool called = false;
    auto fail = [&](const std::vector<std::string>&) {
        called = true;
        return false;
    };
    EXPECT_EQ(OpenInternetAddress("http://example.com", fail), kErrorLaunchingWebBrowser);
    EXPECT_EQ(OpenInternetAddress("ann@example.com", fail), kErrorLaunchingMailClient);
    // The two calls above did reach the launcher, so the flag is cleared before showing that
    // refused addresses do not.
    called = false;
    EXPECT_EQ(OpenInternetAddress("file:///etc/passwd", fail), kErrorLaunchingWebBrowser);
    // A refused address still yields a message; this one has an @ and gets the mail message, while
    // the file address gets the browser one.
    EXPECT_EQ(OpenInternetAddress("bad address@x", fail), kErrorLaunchingMailClient);
    EXPECT_FALSE(called);
}

TEST(InternetAddress, LaunchReportsAMissingProgram) {
    // A program that cannot be started must come back to the caller as false, even though it would
    // run detached. An empty list names no program and fails as well.
    EXPECT_FALSE(LaunchDetached({"solvanta-no-such-program-anywhere"}));
    EXPECT_FALSE(LaunchDetached({}));
    EXPECT_TRUE(LaunchDetached({"true"}));
}
