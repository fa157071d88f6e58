#pragma once
// The help: HTML pages installed with the program, opened in the desktop's
// browser at the contents, the index or the page of a help context.
#include <cstdint>
#include <functional>
#include <string>

class THelpManager {
public:
    // Hands a file URL to the desktop; false when nothing could be started.
    using TOpener = std::function<bool(const std::string& url)>;
    // `folder` empty: the pages beside the program ("../share/solvanta/help" from its folder).
    explicit THelpManager(std::string folder = {}, TOpener opener = {});

    bool ShowContents();
    bool ShowIndex();
    // Nothing (false) for a context without a page.
    bool ShowTopic(std::int32_t context);
    // The page of a context, "" when it has none.
    static std::string TopicPage(std::int32_t context);
    const std::string& Folder() const { return Folder_; }

private:
    bool Open(const std::string& page);

    std::string Folder_;
    TOpener Opener_;
};

// The folder the help pages are installed in, found from the running program.
std::string InstalledHelpFolder();
// Runs xdg-open with the URL as its one argument.
bool OpenWithDesktop(const std::string& url);

// The program's help, made on first use.
THelpManager& ProgramHelp();
class TMainForm;
// Commands 100000 (contents), 100020 (index), 100060..101000 (topics) and F1.
void RegisterHelpCommands(TMainForm& form);
