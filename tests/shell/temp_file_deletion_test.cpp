/*
 * Checks that DeleteTempFiles removes the program's temporary files unless another instance is
 * alive. FixedDirectory hands out FixedPeer objects with prepared answers, so the first test needs
 * no second process. The second test uses a real listener and the endpoint directory, to show that
 * the program does not take itself for another instance.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "foundation/temp_files.h"
#include "platform/instance_channel.h"
#include "shell/instance_directory.h"
#include "shell/startup.h"
#include "support/temp_folder.h"

namespace {

class FixedPeer : public TInstancePeer {
public:
    explicit FixedPeer(std::optional<std::uint8_t> answer) : Answer(answer) {}
    // The request is ignored; std::nullopt stands for a peer that gives no answer.
    std::optional<std::uint8_t> Send(TInstanceRequest, const std::string&) override { return Answer; }

private:
    std::optional<std::uint8_t> Answer;
};

class FixedDirectory : public TInstanceDirectory {
public:
    explicit FixedDirectory(std::vector<std::optional<std::uint8_t>> answers) : Answers(std::move(answers)) {}
    std::vector<std::unique_ptr<TInstancePeer>> Peers() override {
        // New peers are built on every call because the caller receives ownership of them.
        std::vector<std::unique_ptr<TInstancePeer>> peers;
        for (auto answer : Answers) peers.push_back(std::make_unique<FixedPeer>(answer));
        return peers;
    }

private:
    std::vector<std::optional<std::uint8_t>> Answers;
};

struct DeletionCase {
    const char* Name;
    std::vector<std::optional<std::uint8_t>> Instances;
    bool Deleted;
};

TEST(DeleteTempFiles, OnlyWhenNoOtherInstanceRuns) {
    // Any answer counts as a live instance, even 0; a peer without an answer does not.
    const DeletionCase cases[] = {
        {"alone", {}, true},
        {"another instance", {kStateNormal}, false},
        {"another instance, terminating", {0}, false},
        {"an instance that has gone", {std::nullopt}, true},
    };
    for (const DeletionCase& c : cases) {
        TTempEnvironmentFolder runtime("XDG_RUNTIME_DIR");
        const std::string first = MakeTempFileName(1);
        const std::string second = MakeTempFileNameWithExt(".rtf");
        // This name does not come from the temp file functions, so the file must survive in every
        // case, also when the other two are deleted.
        const std::string foreign = TempFolder() + "other.tmp";
        std::FILE* file = std::fopen(foreign.c_str(), "w");
        std::fclose(file);

        FixedDirectory directory(c.Instances);
        DeleteTempFiles(directory);
        EXPECT_EQ(std::filesystem::exists(first), !c.Deleted) << c.Name;
        EXPECT_EQ(std::filesystem::exists(second), !c.Deleted) << c.Name;
        EXPECT_TRUE(std::filesystem::exists(foreign)) << c.Name;
    }
}

TEST(DeleteTempFiles, OwnEndpointIsNotAnotherInstance) {
    TTempEnvironmentFolder runtime("XDG_RUNTIME_DIR");
    const std::string folder = InstanceFolder("1.x Vessa");
    TInstanceListener own(folder);
    EXPECT_EQ(TEndpointInstanceDirectory(folder, own.Path()).Peers().size(), 0u);
    // The same folder yields one peer when the own path is not excluded, so the 0 above comes from
    // the exclusion and not from a missing endpoint.
    EXPECT_EQ(TEndpointInstanceDirectory(folder, "").Peers().size(), 1u);

    const std::string temp = MakeTempFileName(0);
    TEndpointInstanceDirectory others(folder, own.Path());
    DeleteTempFiles(others);
    // The own listener is still open here and must not hold back the deletion.
    EXPECT_FALSE(std::filesystem::exists(temp));
}

}  // namespace
