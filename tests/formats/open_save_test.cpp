/*
 * Checks how formats are detected, how backup names are formed, and how a document is opened,
 * saved, copied and written to memory. Most tests write a file, open it through the fixture,
 * change the first paragraph and save, then compare the bytes on disk, the state of Doc and the
 * questions recorded by Ui and Shell. Answers are scripted before the call that needs them; an
 * unscripted message box is answered with Cancel. Several tests depend on the order of their
 * steps, because a second save or question starts from the state left by the first.
 */
#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include "formats/backup_file.h"
#include "formats/file_lock.h"
#include "formats/format_detection.h"
#include "formats/format_registry.h"
#include "formats/replacement_file.h"

#include "open_save_support.h"

namespace {

// Size has to be at least 97, because byte 96 is set; the smallest size used here is 127.
std::string WriteHeader(std::size_t size) {
    std::string bytes(size, '\0');
    bytes[0] = '\x31', bytes[1] = '\xBE';
    bytes[4] = '\x00', bytes[5] = '\xAB';
    bytes[96] = '\x01';
    return bytes;
}

TEST(FormatDetection, SmallInputs) {
    TTestCatalog catalog;
    struct Case {
        const char* name;
        std::string input;
        int format;
    } cases[] = {
        {"five bytes of an RTF opening are text", "{\\rtf", kCatalogAnsiText},
        {"six bytes are RTF", "{\\rtf1", kCatalogRtf},
        {"letters in any case", "{\\RtF1 x}", kCatalogRtf},
        {"no backslash", "{rtf1 x}", kCatalogAnsiText},
        {"empty", "", kCatalogAnsiText},
        {"Write header", WriteHeader(128), kCatalogWrite},
        {"a coding", "ab\xFE", TTestCatalog::kZCoding},
        {"UTF-8", "caf\xC3\xA9", TTestCatalog::kUtf8},
    };
    // The full input is passed together with its length, so the detector sees the whole file and
    // its true size.
    for (const Case& c : cases)
        EXPECT_EQ(DetectFormat(catalog, Bytes(c.input), std::int64_t(c.input.size())), c.format) << c.name;
}

TEST(FormatDetection, WriteNeedsSizeInBlocksOf128AndItsReader) {
    // The registry is shared by the whole process, so the reader is kept here and put back after
    // the test has removed it. Otherwise later tests would find no reader for Write.
    const TFormatReader reader = *FormatReaderOf(kCatalogWrite);
    TTestCatalog catalog;
    // 128 and 256 are multiples of 128 and are accepted. The sizes 129, 255 and 127 below carry
    // the same header bytes but are refused for their length alone.
    for (const std::size_t size : {std::size_t(128), std::size_t(256)})
        EXPECT_EQ(DetectFormat(catalog, Bytes(WriteHeader(size)), std::int64_t(size)), kCatalogWrite) << size;
    for (const std::size_t size : {std::size_t(129), std::size_t(255), std::size_t(127)})
        EXPECT_NE(DetectFormat(catalog, Bytes(WriteHeader(size)), std::int64_t(size)), kCatalogWrite) << size;
    // The size and the leading bytes stay valid, so clearing byte 96 is the only reason for the
    // refusal.
    std::string noText = WriteHeader(128);
    noText[96] = 0;
    EXPECT_FALSE(IsValidInFormat(kCatalogWrite, Bytes(noText), 128));
    RegisterFormatReader(kCatalogWrite, nullptr);
    EXPECT_FALSE(IsValidInFormat(kCatalogWrite, Bytes(WriteHeader(128)), 128));
    RegisterFormatReader(kCatalogWrite, reader);
    // 512 is a multiple of 128, yet a Write header does not pass as Word.
    EXPECT_FALSE(IsValidInFormat(kCatalogWord, Bytes(WriteHeader(512)), 512));
}

TEST(BackupFileName, ExtensionOfTheLastComponentOnly) {
    // An extension is replaced by .bak, except that .bak in any case becomes .bak_bak, so that a
    // backup never gets the name of its source. In "dir.x/file" the dot belongs to the folder, so
    // .bak is appended. The extension .bak_bak is an ordinary one and turns into .bak.
    const std::pair<const char*, const char*> cases[] = {
        {"a.rtf", "a.bak"},          {"a.bak", "a.bak_bak"},     {"a.BAK", "a.bak_bak"},
        {"dir.x/file", "dir.x/file.bak"}, {"/d/a.b.txt", "/d/a.b.bak"}, {"a.bak_bak", "a.bak"},
    };
    for (const auto& [name, backup] : cases) EXPECT_EQ(BackupFileName(name), backup) << name;
}

TEST_F(OpenSaveTest, DetectedCodingIsConvertedByTheReadWindow) {
    // The literal is split after \xFE because a hex escape takes all hex digits that follow, and
    // 'b' is one.
    WriteFileBytes(PathOf("z.txt"), "a\xFE" "b\r\nc");
    auto file = OpenFile(PathOf("z.txt"));
    ASSERT_TRUE(Opened);
    // Open replaces the request for detection in Options with the format it found.
    EXPECT_EQ(Options.Format, TTestCatalog::kZCoding);
    EXPECT_EQ(Doc.Format, TTestCatalog::kZCoding);
    EXPECT_EQ(RenderAll(Doc), (std::vector<std::string>{"aZb<P>", "c"}));
    // The three characters are a, Z and b of the finished first line.
    EXPECT_EQ(Options.CharCount, 3);  // nor are its characters
    EXPECT_EQ(Options.ParagraphCount, 1);  // a hidden document's unfinished last line is not counted
}

TEST_F(OpenSaveTest, TextSavedInItsCodingComesBackByteForByte) {
    // The 0xFE byte is read as 'Z' and written as 0xFE again. The line end after c checks that a
    // final line break is neither dropped nor doubled.
    const std::string content = "a\xFE" "b\r\nc\r\n";
    WriteFileBytes(PathOf("z.txt"), content);
    auto file = OpenFile(PathOf("z.txt"));
    ASSERT_TRUE(Opened);
    EXPECT_EQ(file->Save(), kSaveDone);
    EXPECT_EQ(ReadFileBytes(PathOf("z.txt")), content);
    EXPECT_EQ(Shell.SavedCount, 1);
    EXPECT_FALSE(Doc.Modified());
}

TEST_F(OpenSaveTest, InvalidFormatAsksToDetect) {
    WriteFileBytes(PathOf("t.txt"), "plain");
    // "plain" is not RTF, so Open asks whether to detect the format. No gives up: the format
    // becomes -1 and no handle stays open.
    Ui->Script(TMsgButton::No);
    auto file = OpenFile(PathOf("t.txt"), kCatalogRtf);
    EXPECT_FALSE(Opened);
    EXPECT_EQ(Options.Format, -1);
    ASSERT_EQ(Ui->Asked().size(), 1u);
    EXPECT_NE(Ui->Asked()[0].Text.find("is not a valid file in format \"format 0\""), std::string::npos);
    EXPECT_EQ(Doc.FileHandle, -1);

    // Yes runs the detection, which finds plain text in the same file.
    Ui->Script(TMsgButton::Yes);
    file = OpenFile(PathOf("t.txt"), kCatalogRtf);
    EXPECT_TRUE(Opened);
    EXPECT_EQ(Doc.Format, kCatalogAnsiText);
}

TEST_F(OpenSaveTest, RtfSourceOpensAsTextWithoutAQuestion) {
    WriteFileBytes(PathOf("r.rtf"), "{\\rtf1 x}");
    // Detection would choose RTF for these bytes. The format given here wins, and the source is
    // shown literally.
    auto file = OpenFile(PathOf("r.rtf"), kCatalogAnsiText);
    ASSERT_TRUE(Opened);
    EXPECT_TRUE(Ui->Asked().empty());
    EXPECT_EQ(RenderAll(Doc), (std::vector<std::string>{"{\\rtf1 x}"}));
}

TEST_F(OpenSaveTest, ConfirmationDialogChoosesTheFormat) {
    WriteFileBytes(PathOf("t.txt"), "plain");
    Shell.Settings.ConfirmAutodect = true;
    // The first answer, RTF, does not fit "plain" and leads to the message answered with Yes. The
    // dialog then appears a second time and takes the text format, hence two format questions.
    Shell.FormatAnswers = {kCatalogRtf, kCatalogAnsiText};
    Ui->Script(TMsgButton::Yes);  // the invalid choice: detect again
    Doc.DocState.Exclude(dsHidden);  // the dialog is for documents the user sees
    auto file = OpenFile(PathOf("t.txt"));
    Doc.DocState.Include(dsHidden);
    ASSERT_TRUE(Opened);
    EXPECT_EQ(Shell.FormatQuestions.size(), 2u);
    EXPECT_EQ(Shell.FormatQuestions[0].ProposedFormat, kCatalogAnsiText);
    EXPECT_EQ(Doc.Format, kCatalogAnsiText);
}

TEST_F(OpenSaveTest, OpenFileIsLockedAndReplacedFileIsLockedAgain) {
    WriteFileBytes(PathOf("a.txt"), "one");
    auto file = OpenFile(PathOf("a.txt"));
    ASSERT_TRUE(Opened);
    ASSERT_GE(Doc.FileHandle, 0);
    EXPECT_TRUE(IsLockedByAnother(PathOf("a.txt")));
    // The inode tells whether the path still names the same file. Saving puts a new file in place
    // of the old one, so the number has to change.
    const TFileIdentity before = IdentityOfPath(PathOf("a.txt"));
    Doc.GetParagraphs(0).AppendContent("two", 3);
    ASSERT_EQ(file->Save(), kSaveDone);
    EXPECT_EQ(ReadFileBytes(PathOf("a.txt")), "onetwo");
    const TFileIdentity after = IdentityOfPath(PathOf("a.txt"));
    EXPECT_NE(after.Inode, before.Inode);
    // The handle has to refer to the new file; a lock left on the replaced one would no longer
    // protect the path.
    EXPECT_EQ(IdentityOfFile(Doc.FileHandle).Inode, after.Inode);
    EXPECT_TRUE(IsLockedByAnother(PathOf("a.txt")));
    // No temporary file may remain beside the saved one.
    EXPECT_EQ(FilesIn(Folder.Path()), std::vector<std::string>{"a.txt"});
    file->ReleaseFile();
    EXPECT_FALSE(IsLockedByAnother(PathOf("a.txt")));
}

TEST_F(OpenSaveTest, SaveFollowsASymbolicLinkAndKeepsTheMode) {
    WriteFileBytes(PathOf("target.txt"), "old");
    ::chmod(PathOf("target.txt").c_str(), 0640);
    ::symlink("target.txt", PathOf("link.txt").c_str());
    auto file = OpenFile(PathOf("link.txt"));
    ASSERT_TRUE(Opened);
    Doc.GetParagraphs(0).AppendContent("!", 1);
    ASSERT_EQ(file->Save(), kSaveDone);
    struct stat link {}, target {};
    // lstat looks at the link itself. Replacing the path as given would have turned the link into
    // a regular file and left the target with its old text.
    ASSERT_EQ(::lstat(PathOf("link.txt").c_str(), &link), 0);
    EXPECT_TRUE(S_ISLNK(link.st_mode));
    ASSERT_EQ(::stat(PathOf("target.txt").c_str(), &target), 0);
    // The target is a new file after the save, so its mode has to be carried over from the old
    // one.
    EXPECT_EQ(target.st_mode & 07777, 0640u);
    EXPECT_EQ(ReadFileBytes(PathOf("target.txt")), "old!");
}

TEST_F(OpenSaveTest, SaveThatFailsHalfWayLeavesTheOriginal) {
    const std::string original = "the original\r\ncontent";
    WriteFileBytes(PathOf("big.txt"), original);
    auto file = OpenFile(PathOf("big.txt"));
    ASSERT_TRUE(Opened);
    // 200 pieces of 1000 bytes make 200000 bytes, far above the limit of 4096 set below, so the
    // save is sure to fail partway.
    const std::string line(1000, 'x');
    for (int i = 0; i < 200; ++i) Doc.GetParagraphs(0).AppendContent(line.data(), std::int32_t(line.size()));

    struct rlimit saved {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    struct rlimit small = saved;
    // Only the soft limit is lowered. An unprivileged process could not raise a lowered hard limit
    // again.
    small.rlim_cur = 4096;
    // By default SIGXFSZ ends the process. When it is ignored, the write fails with EFBIG and the
    // save can report the error.
    const auto oldHandler = ::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    const int result = file->Save();
    ::setrlimit(RLIMIT_FSIZE, &saved);
    ::signal(SIGXFSZ, oldHandler);

    EXPECT_EQ(result, kSaveFailed);
    // The new content goes to a separate file first, so a failed write leaves the original
    // complete, and the partial file is removed.
    EXPECT_EQ(ReadFileBytes(PathOf("big.txt")), original);
    EXPECT_EQ(FilesIn(Folder.Path()), std::vector<std::string>{"big.txt"});
    ASSERT_FALSE(Ui->Asked().empty());
    EXPECT_NE(Ui->Asked().back().Text.find("Error writing file"), std::string::npos);
    EXPECT_EQ(Doc.FileName, PathOf("big.txt"));
}

TEST_F(OpenSaveTest, BackupChain) {
    Shell.Settings.CreateBackup = true;
    WriteFileBytes(PathOf("a.txt"), "first");
    auto file = OpenFile(PathOf("a.txt"));
    ASSERT_TRUE(Opened);
    Doc.GetParagraphs(0).AppendContent("+", 1);
    ASSERT_EQ(file->Save(), kSaveDone);
    // The backup holds what was on disk before the save, not what is being saved.
    EXPECT_EQ(ReadFileBytes(PathOf("a.bak")), "first");
    // The second save moves the chain on by one step: the disk held "first+", so that text now
    // replaces "first" in a.bak.
    ASSERT_EQ(file->Save(), kSaveDone);
    EXPECT_EQ(ReadFileBytes(PathOf("a.bak")), "first+");

    ASSERT_EQ(file->SaveAs(PathOf("a.bak"), false, ""), kSaveDone);  // saving a.bak backs it up as a.bak_bak
    // The old a.bak held "first+" from the second save, and the document has the same text, so
    // both files end up equal.
    EXPECT_EQ(ReadFileBytes(PathOf("a.bak_bak")), "first+");
    EXPECT_EQ(ReadFileBytes(PathOf("a.bak")), "first+");
    EXPECT_EQ(Doc.FileName, PathOf("a.bak"));
}

TEST_F(OpenSaveTest, FailedBackupAsksAndCancelCancelsTheSave) {
    Shell.Settings.CreateBackup = true;
    WriteFileBytes(PathOf("a.txt"), "first");
    std::filesystem::create_directory(PathOf("a.bak"));  // in the way of the backup
    auto file = OpenFile(PathOf("a.txt"));
    ASSERT_TRUE(Opened);
    // No answer is scripted, so the question about the failed backup is answered with Cancel,
    // which stops the save.
    EXPECT_EQ(file->Save(), kSaveCancelled);
    ASSERT_EQ(Ui->Asked().size(), 1u);
    // rfind with position 0 can match only at the start, so this checks the beginning of the text.
    EXPECT_EQ(Ui->Asked()[0].Text.rfind("Error creating backup file (a.bak) for document \"a.txt\"", 0), 0u);
}

TEST_F(OpenSaveTest, ChangedOnDiskAsksBeforeOverwriting) {
    WriteFileBytes(PathOf("a.txt"), "mine");
    auto file = OpenFile(PathOf("a.txt"));
    ASSERT_TRUE(Opened);
    // The rename puts a different file at the path while the document's handle still refers to the
    // old one. This is how the save can notice the change.
    WriteFileBytes(PathOf("other"), "theirs, longer");
    std::filesystem::rename(PathOf("other"), PathOf("a.txt"));
    Ui->Script(TMsgButton::Cancel);
    EXPECT_EQ(file->Save(), kSaveCancelled);
    EXPECT_EQ(ReadFileBytes(PathOf("a.txt")), "theirs, longer");
    ASSERT_EQ(Ui->Asked().size(), 1u);
    EXPECT_NE(Ui->Asked()[0].Text.find("has been edited by another application"), std::string::npos);
    // Yes overwrites the other program's text with the document's, although the document itself
    // was not edited.
    Ui->Script(TMsgButton::Yes);
    EXPECT_EQ(file->Save(), kSaveDone);
    EXPECT_EQ(ReadFileBytes(PathOf("a.txt")), "mine");
}

TEST_F(OpenSaveTest, SaveAsWithTheDialog) {
    WriteFileBytes(PathOf("a.txt"), "text");
    auto file = OpenFile(PathOf("a.txt"));
    ASSERT_TRUE(Opened);
    // This path counts as open in another window, so the first dialog answer is refused with a
    // message and the dialog is shown again.
    Shell.OpenElsewhere = {PathOf("open.txt")};
    // The second answer has no extension. Its format supplies "z", which gives new.z.
    Shell.SaveAnswers = {{"", PathOf("open.txt"), "", kCatalogAnsiText}, {"", PathOf("new"), "", TTestCatalog::kZCoding}};
    // The appended 'Z' shows that the new format's conversion is used: it reaches the file as
    // 0xFE.
    Doc.GetParagraphs(0).AppendContent("Z", 1);
    ASSERT_EQ(file->SaveAs(Doc.FileName, true, ""), kSaveDone);
    ASSERT_EQ(Shell.SaveQuestions.size(), 2u);
    EXPECT_EQ(Shell.SaveQuestions[0].Title, "Save Document As...");
    ASSERT_EQ(Ui->Asked().size(), 1u);
    EXPECT_EQ(Ui->Asked()[0].Text.rfind("You cannot overwrite open documents", 0), 0u);
    EXPECT_EQ(Doc.FileName, PathOf("new.z"));
    EXPECT_EQ(Doc.Format, TTestCatalog::kZCoding);
    EXPECT_EQ(ReadFileBytes(PathOf("new.z")), "text\xFE");
    EXPECT_EQ(ReadFileBytes(PathOf("a.txt")), "text");
    EXPECT_EQ(Shell.SaveFolders, std::vector<std::string>{Folder.Path()});
}

TEST_F(OpenSaveTest, CopiesAndRangesLeaveTheDocumentAsItWas) {
    WriteFileBytes(PathOf("a.txt"), "one\r\ntwo");
    auto file = OpenFile(PathOf("a.txt"));
    ASSERT_TRUE(Opened);
    // Set by hand so that the checks at the end can show that neither the copy nor the range
    // clears the modified state.
    Doc.SetModified(true);
    ASSERT_EQ(file->SaveCopyAs(PathOf("copy.txt")), kSaveDone);
    EXPECT_EQ(ReadFileBytes(PathOf("copy.txt")), "one\r\ntwo");
    ASSERT_TRUE(file->SaveRangeAs({0, 1}, {1, 2}, PathOf("range.txt"), kCatalogAnsiText));
    EXPECT_EQ(ReadFileBytes(PathOf("range.txt")), "ne\r\nt");
    EXPECT_TRUE(Doc.Modified());
    EXPECT_EQ(Doc.FileName, PathOf("a.txt"));
    EXPECT_EQ(Shell.SavedCount, 0);
}

TEST_F(OpenSaveTest, CancelledCreationLeavesAnExistingTargetAlone) {
    WriteFileBytes(PathOf("a.txt"), "text");
    auto file = OpenFile(PathOf("a.txt"));
    ASSERT_TRUE(Opened);
    // The folder "missing" does not exist, so the file cannot be created. The message gets Cancel,
    // and the call returns false.
    EXPECT_FALSE(file->SaveRangeAs({0, 0}, {0, 2}, PathOf("missing/x.txt"), kCatalogAnsiText));
    ASSERT_EQ(Ui->Asked().size(), 1u);
    EXPECT_NE(Ui->Asked()[0].Text.find("Cannot create file"), std::string::npos);
}

TEST_F(OpenSaveTest, UnsavableFormatsAndOnceOnlyQuestions) {
    Doc.FileName = "doc.txt";
    // True means that the save must not go on in this format. For Word it follows from a message
    // alone, as the format cannot be saved.
    EXPECT_TRUE(TDocumentFile(Doc, Catalog, Shell).ConfirmSaveFormat(kCatalogWord));
    EXPECT_NE(Ui->Asked().at(0).Text.find("does not support saving documents in format \"format 1\""),
              std::string::npos);
    Ui->ClearAsked();

    TDocumentFile file(Doc, Catalog, Shell);
    TParagraph& p = Doc.GetParagraphs(0);
    p.AppendContent("plain", 5);
    // Text without formatting loses nothing in a plain text file, so no question is asked.
    EXPECT_FALSE(file.ConfirmSaveFormat(kCatalogAnsiText));
    EXPECT_TRUE(Ui->Asked().empty());
    p.AppendTag(caBold, 1);
    p.AppendContent("bold", 4);
    EXPECT_FALSE(file.ConfirmSaveFormat(kCatalogRtf));  // RTF keeps the formatting
    // No declines the loss of formatting, and the call returns true. The question is not repeated:
    // the next call returns false, and the count of questions stays at 1.
    Ui->Script(TMsgButton::No);
    EXPECT_TRUE(file.ConfirmSaveFormat(kCatalogAnsiText));
    ASSERT_EQ(Ui->Asked().size(), 1u);
    EXPECT_NE(Ui->Asked()[0].Text.find("contains formatting which will be lost"), std::string::npos);
    EXPECT_FALSE(file.ConfirmSaveFormat(kCatalogAnsiText));
    EXPECT_EQ(Ui->Asked().size(), 1u);
}

TEST_F(OpenSaveTest, DataLossQuestionOnce) {
    Doc.FileName = "doc.rtf";
    Doc.DocState.Include(dsDataLost);
    TDocumentFile file(Doc, Catalog, Shell);
    Ui->Script(TMsgButton::No);
    EXPECT_TRUE(file.ConfirmSaveFormat(kCatalogRtf));
    // Asking clears the state even when the answer is No, so the second call returns false without
    // a question.
    EXPECT_FALSE(Doc.HasDocState(dsDataLost));
    EXPECT_FALSE(file.ConfirmSaveFormat(kCatalogRtf));
    ASSERT_EQ(Ui->Asked().size(), 1u);
    EXPECT_NE(Ui->Asked()[0].Text.find("probably was opened with some data losses"), std::string::npos);
}

TEST_F(OpenSaveTest, MemorySourcesAndTargets) {
    const std::string input = "a\tb\r\nc";
    TDocumentFile file(Doc, Catalog, Shell);
    TDocOpeningOptions options;
    options.Source = kDocSourceMemory;
    options.Format = kCatalogAnsiText;
    // The options hold only a pointer into input, which has to stay alive and unchanged while Open
    // reads it.
    options.Buffer = reinterpret_cast<const std::uint8_t*>(input.data());
    options.BufferLength = std::int32_t(input.size());
    ASSERT_TRUE(file.Open(options));
    EXPECT_EQ(RenderAll(Doc), (std::vector<std::string>{"a<T>b<P>", "c"}));
    TDocSavingOptions saving;
    saving.ToMemory = 1;
    saving.Format = kCatalogAnsiText;
    // Paragraph 1 is "c", so position 1 lies just after its single character and the whole
    // document is written.
    saving.EndPos = {1, 1};
    saving.Flags = kSaveKeepState;
    ASSERT_EQ(file.WriteDocument(saving), kSaveDone);
    // The tab and the line break return as the same bytes, and no line break is added after c.
    EXPECT_EQ(AsText(saving.Target), input);
}

}  // namespace
