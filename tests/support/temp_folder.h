/*
 * Creates a private folder under the system's temporary directory and deletes it on destruction.
 * The derived class also redirects an environment variable; its destructor runs before the base's,
 * so the variable is restored before the folder goes.
 */
#pragma once
// Temporary folders for tests, removed with their content afterwards.
#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <optional>
#include <string>

class TTempFolder {
public:
    TTempFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "solvanta-test-XXXXXX").string();
        // mkdtemp replaces the X's inside `pattern` itself, hence the writable data().
        Folder = mkdtemp(pattern.data());
        chmod(Folder.c_str(), 0700);
    }
    ~TTempFolder() {
        // Taking an error code keeps a failed removal from throwing out of the destructor.
        std::error_code ignored;
        std::filesystem::remove_all(Folder, ignored);
    }
    TTempFolder(const TTempFolder&) = delete;
    TTempFolder& operator=(const TTempFolder&) = delete;
    const std::string& Path() const { return Folder; }

private:
    std::string Folder;
};

// Points an environment variable at a fresh temporary folder for the test's lifetime.
class TTempEnvironmentFolder : public TTempFolder {
public:
    explicit TTempEnvironmentFolder(const char* variable) : Variable(variable) {
        // Copied before setenv, which may invalidate the pointer. A variable that was not set
        // leaves Previous without a value.
        if (const char* old = getenv(variable)) Previous = old;
        setenv(variable, Path().c_str(), 1);
    }
    ~TTempEnvironmentFolder() {
        if (Previous) setenv(Variable, Previous->c_str(), 1);
        else unsetenv(Variable);
    }

private:
    const char* Variable;
    std::optional<std::string> Previous;
};
