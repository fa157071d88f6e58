#pragma once
// The life of the process: start-up in three guarded phases, the message loop, shutdown.
#include <memory>
#include <string>

#include "shell/command_line.h"
#include "shell/document_session.h"

class TInstanceDirectory;

// Process-wide start-up state, from start to exit.
struct TStartupState {
    std::string ProgramPath;   // the program's own executable, absolute
    std::string StartFolder;   // current folder at start; relative file names are resolved against it
    std::unique_ptr<TCommandLine> CommandLine;
    std::string VersionText;
    std::string InstancePropName;
    std::string InstanceName;  // always empty: every instance of this program may take over another's work
    std::string OwnEndpoint;   // set while this instance listens for others
};

// "1.0.0.31" gives "1.x Vessa"; empty for an empty version.
std::string InstancePropNameFor(const std::string& versionText);

// Runs the program; the process's exit status. `makeWindows` makes the
// document windows; without it documents show in plain stand-in windows.
int RunProgram(int argc, char** argv, const TDocumentWindowsMaker& makeWindows = {});

// Deletes the program's temporary files unless another instance still runs and may be
// using them.
void DeleteTempFiles(TInstanceDirectory& otherInstances);
