/*
 * Checks how a list of file extensions becomes desktop associations: the list is split into
 * extensions, these are mapped to MIME types, and the types go into the desktop entry, the MIME
 * package and the defaults list. The text-building functions are tested on strings alone. One test
 * runs the whole registration in a temporary data folder and reads the written files back.
 */
#include "shell/associations.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "support/temp_folder.h"

namespace {

// A file that cannot be opened reads as an empty string, so searches for expected text in it fail.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

struct ExtensionCase {
    std::string List;
    std::vector<std::string> Extensions;
};

TEST(Associations, ExtensionsOfTheList) {
    // Underscores separate the entries; case, a missing dot, empty entries and repeats are evened
    // out. An empty list stands for .rtf, and .ats and .acc are added at the end unless already
    // listed, as "ats_.txt_txt" shows.
    const ExtensionCase cases[] = {
        {"", {".rtf", ".ats", ".acc"}},
        {".txt_doc", {".txt", ".doc", ".ats", ".acc"}},
        {"TXT__rtf_", {".txt", ".rtf", ".ats", ".acc"}},
        {"ats_.txt_txt", {".ats", ".txt", ".acc"}},
    };
    for (const ExtensionCase& c : cases) EXPECT_EQ(AssociatedExtensions(c.List), c.Extensions) << c.List;
    EXPECT_STREQ(MimeTypeForExtension(".rtf"), "application/rtf");
    EXPECT_STREQ(MimeTypeForExtension(".txt"), "application/x-solvanta-document");
}

TEST(Associations, ExecArgumentsAreQuoted) {
    // A percent sign is doubled because a single one starts a field code such as %f. A quote gets
    // a backslash for the quoting, and that backslash is doubled for the string value, so two
    // stand before it. A newline becomes a backslash and an n.
    const std::pair<std::string, std::string> cases[] = {
        {"/usr/bin/solvanta", "\"/usr/bin/solvanta\""},
        {"/opt/My Apps/solvanta", "\"/opt/My Apps/solvanta\""},
        {"/opt/100%/solvanta", "\"/opt/100%%/solvanta\""},
        {"/opt/a\"b$c`d/solvanta", "\"/opt/a\\\\\"b\\\\$c\\\\`d/solvanta\""},
        // A backslash is escaped for the quoting, then once more for the string value.
        {"/opt/a\\b", "\"/opt/a\\\\\\\\b\""},
        {"/opt/a\nb", "\"/opt/a\\nb\""},
    };
    for (const auto& [argument, quoted] : cases) EXPECT_EQ(DesktopExecArgument(argument), quoted) << argument;
}

TEST(Associations, DefaultApplicationsKeepOtherEntries) {
    const std::string current =
        "[Added Associations]\n"
        "text/plain=gedit.desktop;\n"
        "\n"
        "[Default Applications]\n"
        "application/rtf=other.desktop;\n"
        "image/png=viewer.desktop;\n"
        "\n"
        "[Removed Associations]\n"
        "text/html=x.desktop;\n";
    // The old application/rtf line is removed and the new entries go to the end of their section,
    // before its blank line. Other types and sections keep their text and order.
    const std::string expected =
        "[Added Associations]\n"
        "text/plain=gedit.desktop;\n"
        "\n"
        "[Default Applications]\n"
        "image/png=viewer.desktop;\n"
        "application/rtf=solvanta.desktop;\n"
        "application/x-solvanta-toolbar-settings=solvanta.desktop;\n"
        "application/x-solvanta-custom-codings=solvanta.desktop;\n"
        "\n"
        "[Removed Associations]\n"
        "text/html=x.desktop;\n";
    EXPECT_EQ(MergeDefaultApplications(current, AssociatedExtensions("")), expected);
    // With no text to start from, the section heading is written too.
    EXPECT_EQ(MergeDefaultApplications("", AssociatedExtensions("txt")),
              "[Default Applications]\n"
              "application/x-solvanta-document=solvanta.desktop;\n"
              "application/x-solvanta-toolbar-settings=solvanta.desktop;\n"
              "application/x-solvanta-custom-codings=solvanta.desktop;\n");
}

TEST(Associations, RegisterWritesTheUsersDataFolder) {
    // Must be set up before registering, so that the files land in the temporary folder and not in
    // the data folder of whoever runs the test.
    TTempEnvironmentFolder dataHome("XDG_DATA_HOME");
    // The space in the path shows that the Exec lines are quoted.
    RegisterAssociations(".txt_doc", "/opt/Sol vanta/solvanta");

    const std::string desktop = ReadFile(dataHome.Path() + "/applications/solvanta.desktop");
    EXPECT_NE(desktop.find("Exec=\"/opt/Sol vanta/solvanta\" %f\n"), std::string::npos);
    // Searching for heading, name and command as one string proves that they stand together in
    // that action's group.
    EXPECT_NE(desktop.find("[Desktop Action Open]\nName=Open\nExec=\"/opt/Sol vanta/solvanta\" %f\n"),
              std::string::npos);
    EXPECT_NE(desktop.find("[Desktop Action Print]\nName=Print\nExec=\"/opt/Sol vanta/solvanta\" -p %f\n"),
              std::string::npos);
    EXPECT_NE(desktop.find("Comment=Solvanta Document\n"), std::string::npos);

    const std::string package = ReadFile(dataHome.Path() + "/mime/packages/solvanta.xml");
    // One string across the lines ties both patterns to this type and fixes their order.
    EXPECT_NE(package.find("<mime-type type=\"application/x-solvanta-document\">\n"
                           "    <comment>Solvanta Document</comment>\n"
                           "    <glob pattern=\"*.txt\"/>\n"
                           "    <glob pattern=\"*.doc\"/>\n"),
              std::string::npos);
    EXPECT_NE(package.find("<glob pattern=\"*.ats\"/>"), std::string::npos);
    EXPECT_NE(package.find("<glob pattern=\"*.acc\"/>"), std::string::npos);
    // The default .rtf applies to an empty list, not to one that names other extensions.
    EXPECT_EQ(package.find("*.rtf"), std::string::npos);

    const std::string defaults = ReadFile(dataHome.Path() + "/applications/mimeapps.list");
    EXPECT_NE(defaults.find("application/x-solvanta-document=solvanta.desktop;\n"), std::string::npos);
}

TEST(Associations, MimePackageEscapesExtensions) {
    // A bare ampersand would make the package file malformed XML.
    const std::string package = MimePackageText({".a&b", ".ats"});
    EXPECT_NE(package.find("<glob pattern=\"*.a&amp;b\"/>"), std::string::npos);
}

}  // namespace
