// Every writer of the program, pointed at a target it must not replace, leaves the target as
// it was and says so: a link to a device, a pipe, a read-only file, a file on a full disk, a
// name inside the installation. The same for the administrator and for an ordinary user.
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QAction>
#include <QFile>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTest>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include "editor/parameter_form.h"
#include "plotter/plotter_form.h"
#include "program_fixture.h"
#include "shell/function_info_form.h"
#include "shell/legend_form.h"
#include "shell/main_form.h"
#include "shell/pref_form.h"

namespace {

namespace fs = std::filesystem;

std::string Bytes(const std::string& path) {
    // Reads the whole file in binary; a missing file gives an empty string.
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The effective user of the whole program, for one pass of the table.
class ActingAs {
public:
    // The group is set first because, once the user id leaves 0, the process can no longer change
    // its group. ok_ holds only when both calls succeed, and seteuid is not tried if setegid
    // failed.
    ActingAs(uid_t uid, gid_t gid) { ok_ = ::setegid(gid) == 0 && ::seteuid(uid) == 0; }
    // Returns to root in the opposite order, user id first, since only root may set the group.
    ~ActingAs() {
        [[maybe_unused]] const int user = ::seteuid(0);
        [[maybe_unused]] const int group = ::setegid(0);
    }
    // Not copyable, so the user is restored only once.
    ActingAs(const ActingAs&) = delete;
    ActingAs& operator=(const ActingAs&) = delete;
    bool ok() const { return ok_; }

private:
    bool ok_ = false;
};

class WritersTest : public ProgramTest {
protected:
    // Clicks the preferences' button while the dialog is shown.
    void InPreferences(QPushButton* TPrefForm::*button) {
        // The handler clicks the button without showing the dialog, then cancels it.
        dialogs.push_back([button](QDialog& dialog) {
            QTest::mouseClick(dynamic_cast<TPrefForm&>(dialog).*button, Qt::LeftButton);
            return int(platform::mrCancel);
        });
        Main().Preferences1->trigger();
    }
    // Prints to the file, as chosen in the print dialog.
    void PrintTo(const std::string& path) {
        // The print dialog is answered by setting its printer to PDF output into the path and
        // accepting.
        dialogs.push_back([path](QDialog& dialog) {
            QPrinter& printer = *dynamic_cast<QPrintDialog&>(dialog).printer();
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(QString::fromStdString(path));
            return int(QDialog::Accepted);
        });
        Main().Drucken1->trigger();
    }
};

TEST_F(WritersTest, EveryWriterLeavesWhatItMustNotReplaceWholeAndSaysSo) {
    ASSERT_EQ(::geteuid(), 0u) << "the tests run as root, to mount a full disk and to act as another user";
    const struct passwd* entry = ::getpwnam("nobody");
    ASSERT_NE(entry, nullptr);
    const uid_t nobody = entry->pw_uid;
    const gid_t nogroup = entry->pw_gid;
    ASSERT_TRUE(Start());
    const TProgramWindows& w = *program.windows;
    // Others may pass through the home folder to reach the targets, but may neither list nor write
    // it. The targets folder is open to all, so either user may create files there.
    fs::permissions(home.path().toStdString(), fs::perms::owner_all | fs::perms::others_exec);
    const fs::path folder = InHome("targets");
    const fs::path disk = InHome("disk");
    fs::create_directories(folder);
    fs::create_directories(disk);
    fs::permissions(folder, fs::perms::all);
    // A 64 KiB tmpfs, writable by all, is the disk that gets filled.
    ASSERT_EQ(::mount("tmpfs", disk.c_str(), "tmpfs", 0, "size=64k,mode=0777"), 0) << std::strerror(errno);
    // Detaches the mount when the test ends, also when an assertion returns early.
    struct Unmount {
        fs::path disk;
        ~Unmount() { ::umount2(disk.c_str(), MNT_DETACH); }
    } unmount{disk};
    // Something to write for the writers whose text is the user's: values, the information.
    w.parameterForm->Memo1->setPlainText("1\n2\n3");
    w.legendeForm->Funktionsinfo1->trigger();
    Settle();

    struct Writer {
        const char* what;
        const char* extension;
        std::function<void(const std::string& path)> write;
    };
    // Queues the path as the answer to the next save dialog, then runs the command. The queue must
    // be empty afterwards, showing that the writer asked for the name.
    const auto byDialog = [this](std::function<void()> command) {
        return [this, command](const std::string& path) {
            saveNames.push_back(path);
            command();
        };
    };
    const Writer writers[] = {
        {"Save As", "fx", byDialog([&] { Main().Speichern1->trigger(); })},
        {"preferences' Save", "cwf", byDialog([&] { InPreferences(&TPrefForm::save); })},
        {"parameter list", "fx1", byDialog([&] { w.parameterForm->Speichern1->trigger(); })},
        {"value table", "tfx", byDialog([&] { w.legendeForm->SavetoFile1->trigger(); })},
        {"function information", "fif", byDialog([&] { w.functionInfoForm->SavetoFile1->trigger(); })},
        {"plot file", "plt", byDialog([&] { w.plotterForm->plottofile->click(); })},
        {"bitmap", "bmp", byDialog([&] { Main().SaveasBitmap2->trigger(); })},
        {"print to a file", "pdf", [&](const std::string& path) { PrintTo(path); }},
    };
    struct Target {
        const char* what;
        // Makes the target for the writer's extension, owned by the acting user; its path.
        std::function<std::string(const std::string& extension, uid_t, gid_t)> make;
    };
    const std::string old = "the user's old file";
    const auto ownFile = [&](const fs::path& path, uid_t uid, gid_t gid, fs::perms mode) {
        // Writes the old text, hands the file to the given user, then sets its mode.
        std::ofstream(path, std::ios::binary) << old;
        [[maybe_unused]] const int owned = ::chown(path.c_str(), uid, gid);
        fs::permissions(path, mode);
        return path.string();
    };
    const Target targets[] = {
        {"a link to a device",
         [&](const std::string& ext, uid_t, gid_t) {
             // /dev/full fails every write, so a writer following the link cannot finish.
             const fs::path path = folder / ("device." + ext);
             fs::create_symlink("/dev/full", path);
             return path.string();
         }},
        {"a pipe",
         [&](const std::string& ext, uid_t, gid_t) {
             // A named pipe stands where a regular file would be.
             const fs::path path = folder / ("pipe." + ext);
             ::mkfifo(path.c_str(), 0666);
             return path.string();
         }},
        {"a read-only file",
         [&](const std::string& ext, uid_t uid, gid_t gid) {
             // Read-only for everyone. Root writes past such modes, so for root only the writer
             // itself can keep the file whole.
             return ownFile(folder / ("readonly." + ext), uid, gid,
                            fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
         }},
        {"a file on a full disk",
         [&](const std::string& ext, uid_t uid, gid_t gid) {
             // Made before the disk was filled, each holding its old text.
             const std::string path = (disk / ("full." + ext)).string();
             [[maybe_unused]] const int owned = ::chown(path.c_str(), uid, gid);
             return path;
         }},
        {"a name in the installation",
         [&](const std::string& ext, uid_t, gid_t) { return InstallFolder() + "Examples/new." + ext; }},
    };
    // Before the filler takes the disk's room, one file per writer's extension is made there,
    // owned by root and readable and writable only by its owner.
    for (const Writer& writer : writers)
        ownFile(disk / (std::string("full.") + writer.extension), 0, 0,
                fs::perms::owner_read | fs::perms::owner_write);
    // A 256 KiB filler on a 64 KiB disk writes until the space runs out.
    std::ofstream(disk / "filler", std::ios::binary) << std::string(256 * 1024, 'x');  // up to full
    // Told that a name in the installation goes to the user's folder instead, the user declines.
    messageAnswer = platform::mrNo;
    // Two users, five targets and eight writers make eighty passes.
    for (const bool ordinaryUser : {false, true}) {
        const uid_t uid = ordinaryUser ? nobody : 0;
        const gid_t gid = ordinaryUser ? nogroup : 0;
        for (const Target& target : targets) {
            for (const Writer& writer : writers) {
                const std::string what = std::string(writer.what) + " to " + target.what +
                                         (ordinaryUser ? ", as an ordinary user" : ", as root");
                const std::string path = target.make(writer.extension, uid, gid);
                struct stat before {};
                // lstat examines a link itself rather than the device, so mode and inode compare
                // the entry at the path.
                const bool existed = ::lstat(path.c_str(), &before) == 0;
                shown.clear();
                {
                    // Only the write and the events it causes run as the acting user. The checks
                    // and cleanup below run as root again.
                    const ActingAs acting(uid, gid);
                    ASSERT_TRUE(acting.ok()) << what;
                    writer.write(path);
                    Settle();
                }
                EXPECT_TRUE(saveNames.empty() && dialogs.empty()) << what << ": the writer asked for no name";
                EXPECT_FALSE(shown.empty()) << what << ": nothing said";
                struct stat after {};
                const bool exists = ::lstat(path.c_str(), &after) == 0;
                EXPECT_EQ(exists, existed) << what;
                if (existed && exists) {
                    EXPECT_EQ(after.st_mode, before.st_mode) << what;
                    // The same inode shows the entry was not replaced, e.g. by a new file renamed
                    // over it. A regular file must also keep its bytes.
                    EXPECT_EQ(after.st_ino, before.st_ino) << what;
                    if (S_ISREG(after.st_mode)) {
                        EXPECT_EQ(Bytes(path), old) << what;
                    }
                }
                saveNames.clear();
                dialogs.clear();
                // Targets outside the disk are removed, so the next pass makes them anew. Those on
                // the full disk stay, since none could be made there again.
                if (existed && path.rfind(disk.string(), 0) != 0) fs::remove(path);
                // No temporary left beside the targets.
                EXPECT_TRUE(fs::is_empty(folder)) << what;
                // The disk must hold exactly one file per writer plus the filler: nine entries.
                EXPECT_EQ(std::distance(fs::directory_iterator(disk), fs::directory_iterator()),
                          std::ssize(writers) + 1)
                    << what;
            }
        }
    }
}

}  // namespace
