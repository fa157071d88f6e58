/*
 * Starts a CUPS daemon for the lifetime of one object and points this process's CUPS calls at it.
 * The constructor writes the configuration, redirects the client side, spawns the daemon, waits
 * until its socket answers, and then adds the queue with lpadmin, each step relying on the one
 * before. A failed step leaves Ready() false and a reason in Problem(), so a test can skip with
 * that text. Jobs() and JobDocument() read the spool folder directly, while JobAttribute() asks
 * the daemon over IPP.
 */
#pragma once
// A print server of the test's own: cupsd with its configuration, spool and
// socket in a temporary folder, and a raw queue whose device is /dev/null.
// Every job's document stays in the spool, so a test reads what was printed.
// While it lives the program's print requests go to it alone.
#include <cups/cups.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "support/temp_folder.h"

class TPrivatePrintServer {
public:
    static constexpr const char* kPrinter = "SolvantaTest";

    // Ready_ is set on the last line, so every early return leaves it false with Problem_ filled
    // in. Passing false for withPrinter gives a running server that has no queue.
    explicit TPrivatePrintServer(bool withPrinter = true) {
        if (!Found("/usr/sbin/cupsd") || !Found("/usr/sbin/lpadmin")) {
            Problem_ = "cupsd and lpadmin are not installed (packages cups-daemon, cups-client)";
            return;
        }
        WriteConfiguration();
        if (const char* old = getenv("CUPS_SERVER")) PreviousServer_ = old;
        // The socket path goes into the environment for child processes, and to cupsSetServer for
        // this thread, because CUPS tracks that setting per thread.
        setenv("CUPS_SERVER", Socket().c_str(), 1);
        cupsSetServer(Socket().c_str());
        // With -f cupsd stays in the foreground, so Pid_ is the daemon itself and can be signalled
        // and waited for later.
        Pid_ = Spawn({"/usr/sbin/cupsd", "-f", "-c", Root("cupsd.conf"), "-s", Root("cups-files.conf")});
        if (!WaitForSocket()) {
            Problem_ = "the private cupsd did not start (it needs root): " + ErrorLog();
            return;
        }
        // -E after -p enables the queue and lets it accept jobs; placed before -p it would ask for
        // encryption instead.
        if (withPrinter && !Run({"/usr/sbin/lpadmin", "-h", Socket(), "-p", kPrinter, "-E", "-v", "file:///dev/null"})) {
            Problem_ = "lpadmin could not add the test printer: " + ErrorLog();
            return;
        }
        Ready_ = true;
    }
    ~TPrivatePrintServer() {
        // Pid_ is -1 when no child is left to stop, and kill(-1) would signal every process it may
        // reach. Waiting here lets cupsd finish before Folder_ is destroyed, which happens after
        // this body.
        if (Pid_ > 0) {
            kill(Pid_, SIGTERM);
            waitpid(Pid_, nullptr, 0);
        }
        if (PreviousServer_) setenv("CUPS_SERVER", PreviousServer_->c_str(), 1);
        else unsetenv("CUPS_SERVER");
        cupsSetServer(nullptr);
    }
    // A copy would stop the same process a second time.
    TPrivatePrintServer(const TPrivatePrintServer&) = delete;
    TPrivatePrintServer& operator=(const TPrivatePrintServer&) = delete;

    bool Ready() const { return Ready_; }
    const std::string& Problem() const { return Problem_; }
    std::string Socket() const { return Folder_.Path() + "/cups.sock"; }

    // The ids of the jobs received so far, in order.
    std::vector<int> Jobs() const {
        std::vector<int> jobs;
        for (const auto& entry : std::filesystem::directory_iterator(Folder_.Path() + "/spool")) {
            const std::string name = entry.path().filename();
            // A document file is named like d00012-001: one letter, five digits and four more
            // characters make 10, and substr(1, 5) gives "00012", so job 12. Matching document 001
            // counts a job once.
            if (name.size() == 10 && name[0] == 'd' && name.ends_with("-001")) jobs.push_back(std::stoi(name.substr(1, 5)));
        }
        // The directory iterator promises no order.
        std::sort(jobs.begin(), jobs.end());
        return jobs;
    }
    // Gives the path of the job's first document, not its content, and does not check that it
    // exists. Job 7 becomes /spool/d00007-001.
    std::string JobDocument(int job) const {
        char name[32];
        std::snprintf(name, sizeof name, "/spool/d%05d-001", job);
        return Folder_.Path() + name;
    }
    // A job's attribute as text ("" when it has none).
    std::string JobAttribute(int job, const char* attribute) const {
        ipp_t* request = ippNewRequest(IPP_OP_GET_JOB_ATTRIBUTES);
        const std::string uri = "ipp://localhost/jobs/" + std::to_string(job);
        ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "job-uri", nullptr, uri.c_str());
        ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cupsUser());
        // cupsDoRequest frees the request, so the response is what remains to be deleted. The
        // connection goes to the default server set in the constructor, whatever host the URI
        // names.
        ipp_t* response = cupsDoRequest(CUPS_HTTP_DEFAULT, request, "/jobs/");
        std::string value;
        if (ipp_attribute_t* attr = response ? ippFindAttribute(response, attribute, IPP_TAG_ZERO) : nullptr) {
            // Longer values are cut to 1023 characters.
            char text[1024];
            ippAttributeString(attr, text, sizeof text);
            value = text;
        }
        ippDelete(response);
        return value;
    }

private:
    static bool Found(const char* program) { return access(program, X_OK) == 0; }
    std::string Root(const char* name) const { return Folder_.Path() + "/" + name; }

    void WriteConfiguration() const {
        const std::string root = Folder_.Path();
        for (const char* sub : {"spool", "cache", "state", "log", "tmp"}) std::filesystem::create_directory(root + "/" + sub);
        // cupsd runs its helpers as another user, who must reach the folders.
        for (const char* sub : {"", "/spool", "/cache", "/state", "/log", "/tmp"})
            std::filesystem::permissions(root + sub, std::filesystem::perms(0755));
        // The temporary stream closes at the end of the statement, so the file is complete before
        // cupsd reads it. PreserveJobFiles keeps the documents that Jobs() looks for.
        std::ofstream(root + "/cupsd.conf") << "Listen " << Socket() << "\nLogLevel warn\nBrowsing No\n"
                                            << "DefaultAuthType None\nPreserveJobFiles Yes\nPreserveJobHistory Yes\n"
                                            << "<Location />\nOrder allow,deny\nAllow all\n</Location>\n"
                                            << "<Policy default>\n<Limit All>\nOrder deny,allow\n</Limit>\n</Policy>\n";
        // FileDevice Yes is what permits a queue with a file: device.
        std::ofstream(root + "/cups-files.conf")
            << "ServerRoot " << root << "\nRequestRoot " << root << "/spool\nCacheDir " << root << "/cache\n"
            << "StateDir " << root << "/state\nTempDir " << root << "/tmp\nErrorLog " << root << "/log/error_log\n"
            << "AccessLog " << root << "/log/access_log\nPageLog " << root << "/log/page_log\nFileDevice Yes\n";
    }
    std::string ErrorLog() const {
        std::ifstream in(Root("log/error_log"));
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    static pid_t Spawn(const std::vector<std::string>& arguments) {
        const pid_t pid = fork();
        if (pid == 0) {
            std::vector<char*> argv;
            for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
            argv.push_back(nullptr);
            // execv returns only on failure. _exit then leaves without running the parent's exit
            // handlers or flushing its copied buffers, and 127 tells Run() that it failed.
            execv(argv[0], argv.data());
            _exit(127);
        }
        return pid;
    }
    static bool Run(const std::vector<std::string>& arguments) {
        const pid_t pid = Spawn(arguments);
        int status = 0;
        return pid > 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }
    // Tries up to 100 times with pauses of 100 ms, so about ten seconds plus the time spent
    // connecting.
    bool WaitForSocket() {
        for (int i = 0; i < 100; ++i) {
            if (waitpid(Pid_, nullptr, WNOHANG) == Pid_) {
                // The child has exited and been reaped, so its number may be reused; clearing it
                // keeps the destructor from signalling it.
                Pid_ = -1;
                return false;
            }
            if (std::filesystem::exists(Socket())) {
                // The socket file can exist before the daemon answers, so a real connection
                // decides.
                if (http_t* http = httpConnect2(Socket().c_str(), 0, nullptr, AF_LOCAL, HTTP_ENCRYPTION_NEVER, 1, 1000,
                                                nullptr)) {
                    httpClose(http);
                    return true;
                }
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        return false;
    }

    TTempFolder Folder_;
    pid_t Pid_ = -1;
    bool Ready_ = false;
    std::string Problem_;
    std::optional<std::string> PreviousServer_;
};
