// The files a recording touches are the player's: a new one gets the usual
// mode, one replaced keeps its mode and owner, a symbolic link is followed to
// the file it names and stays, one planted by another user in a shared folder
// is refused, a file with other names is written in place or refused, any
// name a folder holds can be recorded to, and a new file left by a recorder
// killed outright goes with the next recording to its name.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/buttons.h"
#include "replay/recorder.h"
#include "replay/replay_file.h"
#include "shell/lifecycle.h"
#include "support/child_process.h"
#include "support/scratch_files.h"
#include "support/whole_game.h"

namespace {

constexpr int kStatusOfAFileAtFault = 2;
constexpr uid_t kAnotherUser = 4321;
constexpr gid_t kAnotherGroup = 8765;
constexpr uid_t kNobody = 65534;
constexpr mode_t kPermissionBits = 07777;

// The intro, the menu, EXIT: three frames.
std::vector<ButtonFrame> quickGame() {
  return {{{}, {ButtonA}}, {{}, {ButtonDown}}, {{}, {ButtonA}}};
}
constexpr uint32_t kQuickGameFrames = 3;

ChildResult record(
    const std::string& path, const std::function<void()>& beforeStart = [] {}) {
  return runInChild([&path, &beforeStart] {
    beforeStart();
    return runProgramHere({"talusfall", "--record", path}, quickGame());
  });
}

bool holdsTheQuickGame(const std::string& path) {
  Replay replay;
  std::string reason;
  return readReplayFile(path.c_str(), &replay, &reason) && replay.frameCount == kQuickGameFrames;
}

struct stat statusOf(const std::string& path) {
  struct stat status = {};
  EXPECT_EQ(lstat(path.c_str(), &status), 0) << path;
  return status;
}

bool asRoot() { return geteuid() == 0; }

std::string replaceNotice(const std::string& path) {
  return "talusfall: the recording will replace " + path + " once it is whole\n";
}

std::string refusal(const std::string& path, const std::string& reason) {
  return "talusfall: cannot write the replay " + path + ": " + reason + "\n";
}

TEST(RecordingFiles, ANewRecordingHasTheUsualModeLessTheUmask) {
  const std::string folder = scratchFolder("new-mode");
  const std::string path = folder + "/game.replay";
  const std::pair<mode_t, mode_t> cases[] = {
      {022, 0644}, {077, 0600}, {027, 0640}, {002, 0644}, {0, 0644}};
  for (const auto& [mask, mode] : cases) {
    std::remove(path.c_str());
    const ChildResult child = record(path, [mask = mask] { umask(mask); });
    ASSERT_TRUE(child.exited) << child.output;
    EXPECT_EQ(child.status, 0) << child.output;
    EXPECT_TRUE(holdsTheQuickGame(path)) << "umask " << std::oct << mask;
    EXPECT_EQ(statusOf(path).st_mode & kPermissionBits, mode) << "umask " << std::oct << mask;
  }
  std::filesystem::remove_all(folder);
}

TEST(RecordingFiles, AFileReplacedKeepsItsModeAndOwner) {
  const std::string folder = scratchFolder("kept-mode");
  const std::string path = folder + "/game.replay";
  struct Case {
    mode_t mode;
    uid_t owner;
    gid_t group;
  };
  const Case cases[] = {
      {0600, geteuid(), getegid()},        {0640, geteuid(), getegid()},
      {0664, geteuid(), getegid()},        {0400, geteuid(), getegid()},
      {0640, kAnotherUser, kAnotherGroup},  // only root may give
  };
  for (const Case& c : cases) {
    if (c.owner != geteuid() && !asRoot()) {
      continue;  // a player may not give a file to another user
    }
    writeFile(path, "an older recording");
    ASSERT_EQ(chown(path.c_str(), c.owner, c.group), 0);
    ASSERT_EQ(chmod(path.c_str(), c.mode), 0);
    const ChildResult child = record(path, [] { umask(022); });
    ASSERT_TRUE(child.exited) << child.output;
    EXPECT_EQ(child.status, 0) << child.output;
    EXPECT_EQ(child.output, replaceNotice(path));
    EXPECT_TRUE(holdsTheQuickGame(path));
    const struct stat status = statusOf(path);
    EXPECT_EQ(status.st_mode & kPermissionBits, c.mode) << std::oct << c.mode;
    EXPECT_EQ(status.st_uid, c.owner) << std::oct << c.mode;
    EXPECT_EQ(status.st_gid, c.group) << std::oct << c.mode;
    EXPECT_EQ(namesIn(folder), std::vector<std::string>{"game.replay"});
    std::remove(path.c_str());
  }
  std::filesystem::remove_all(folder);
}

std::string linkTarget(const std::string& link) {
  std::error_code error;
  return std::filesystem::read_symlink(link, error).string();
}

// A link given is followed to the file it names, which is replaced, or made
// when it is not there yet; the link itself stays as it was.
TEST(RecordingFiles, ASymbolicLinkIsFollowedToTheFileItNamesAndStays) {
  const std::string folder = scratchFolder("links");
  const std::string elsewhere = scratchFolder("links-elsewhere");
  struct Case {
    const char* what;
    std::vector<std::pair<std::string, std::string>> links;  // link, what it names
    std::string named;                                       // the file the recording goes to
    bool namedIsThere;
    std::string refusedAs;  // the reason, when the link is not followed
  };
  const std::string link = folder + "/game.replay";
  const Case cases[] = {
      {"beside it", {{link, "kept.replay"}}, folder + "/kept.replay", true, ""},
      {"in another folder",
       {{link, elsewhere + "/kept.replay"}},
       elsewhere + "/kept.replay",
       true,
       ""},
      {"through another link",
       {{link, "middle"}, {folder + "/middle", elsewhere + "/kept.replay"}},
       elsewhere + "/kept.replay",
       true,
       ""},
      {"to nothing yet", {{link, elsewhere + "/new.replay"}}, elsewhere + "/new.replay", false, ""},
      {"in a loop",
       {{link, "other"}, {folder + "/other", "game.replay"}},
       "",
       false,
       "Too many levels of symbolic links"},
  };
  for (const Case& c : cases) {
    for (const auto& [from, to] : c.links) {
      std::filesystem::create_symlink(to, from);
    }
    if (c.namedIsThere) {
      writeFile(c.named, "an older recording");
    }
    const ChildResult child = record(link);
    ASSERT_TRUE(child.exited) << c.what << ": " << child.output;
    if (c.refusedAs.empty()) {
      EXPECT_EQ(child.status, 0) << c.what << ": " << child.output;
      EXPECT_EQ(child.output, c.namedIsThere ? replaceNotice(link) : "") << c.what;
      EXPECT_TRUE(holdsTheQuickGame(c.named)) << c.what;
    } else {
      EXPECT_EQ(child.status, kStatusOfAFileAtFault) << c.what;
      EXPECT_EQ(child.output, refusal(link, c.refusedAs)) << c.what;
    }
    for (const auto& [from, to] : c.links) {
      EXPECT_EQ(linkTarget(from), to) << c.what << ": " << from << " is no longer that link";
      std::filesystem::remove(from);
    }
    std::filesystem::remove(c.named);
    EXPECT_EQ(namesIn(folder), std::vector<std::string>{}) << c.what;
    std::filesystem::remove_all(elsewhere);
    std::filesystem::create_directories(elsewhere);
  }
  std::filesystem::remove_all(folder);
  std::filesystem::remove_all(elsewhere);
}

// In a folder anyone may write to and only owners delete from (as /tmp), a
// link another user planted must not turn the player's own private file into
// a replay anyone can read: it is followed only when the player or the
// folder's owner made it.
TEST(RecordingFiles, InASharedFolderOnlyLinksOfThePlayerOrTheFoldersOwnerAreFollowed) {
  const std::string shared = scratchFolder("shared");
  const std::string own = scratchFolder("own");
  const std::string secret = own + "/secret";
  const std::string link = shared + "/game.replay";
  ASSERT_EQ(chmod(shared.c_str(), 01777), 0);
  struct Case {
    const char* what;
    uid_t folderOwner;
    uid_t linkOwner;
    bool followed;
  };
  const Case cases[] = {
      {"the player's link", geteuid(), geteuid(), true},
      {"another user's link", geteuid(), kAnotherUser, false},
      {"the folder's owner's link", kAnotherUser, kAnotherUser, true},
      {"a third user's link", kAnotherUser, kAnotherUser + 1, false},
  };
  for (const Case& c : cases) {
    if ((c.folderOwner != geteuid() || c.linkOwner != geteuid()) && !asRoot()) {
      continue;  // only root makes another user's link
    }
    writeFile(secret, "the player's own");
    ASSERT_EQ(chmod(secret.c_str(), 0600), 0);
    std::filesystem::create_symlink(secret, link);
    ASSERT_EQ(lchown(link.c_str(), c.linkOwner, static_cast<gid_t>(-1)), 0);
    ASSERT_EQ(chown(shared.c_str(), c.folderOwner, static_cast<gid_t>(-1)), 0);
    const ChildResult child = record(link);
    ASSERT_TRUE(child.exited) << c.what << ": " << child.output;
    if (c.followed) {
      EXPECT_EQ(child.status, 0) << c.what << ": " << child.output;
      EXPECT_TRUE(holdsTheQuickGame(secret)) << c.what;
    } else {
      EXPECT_EQ(child.status, kStatusOfAFileAtFault) << c.what;
      EXPECT_EQ(
          child.output,
          refusal(link, "it is a symbolic link another user made in a folder anyone may write to"))
          << c.what;
      EXPECT_EQ(contentsOf(secret), "the player's own") << c.what;
    }
    EXPECT_EQ(statusOf(secret).st_mode & kPermissionBits, 0600u) << c.what;
    EXPECT_EQ(linkTarget(link), secret) << c.what;
    EXPECT_EQ(namesIn(shared), std::vector<std::string>{"game.replay"}) << c.what;
    std::filesystem::remove(link);
  }
  std::filesystem::remove_all(shared);
  std::filesystem::remove_all(own);
}

// As a player who may not write the file: root is let down to nobody.
void asAPlayerWhoMayNotWriteIt() {
  if (asRoot() && (setgid(kNobody) != 0 || setuid(kNobody) != 0)) {
    _exit(97);
  }
}

// Renamed over, a file with other names would be split from them: it is
// written in place, all its names seeing the recording, or refused.
TEST(RecordingFiles, AFileWithOtherNamesIsWrittenInPlaceOrRefused) {
  const std::string folder = scratchFolder("hard-links");
  const std::string path = folder + "/game.replay";
  const std::string otherName = folder + "/also.replay";
  ASSERT_EQ(chmod(folder.c_str(), 0777), 0);  // nobody may make files in it
  for (const bool writable : {true, false}) {
    writeFile(path, "an older recording, longer than the quick game's replay is");
    ASSERT_EQ(chmod(path.c_str(), writable ? 0640 : 0444), 0);
    std::filesystem::create_hard_link(path, otherName);
    const ino_t inode = statusOf(path).st_ino;
    // Refused before it looks for its data, so nobody needs no way into the source tree.
    const ChildResult child = writable ? record(path) : runInChild([&path] {
      asAPlayerWhoMayNotWriteIt();
      armGameDeadline();
      std::string file = path;
      char name[] = "talusfall";
      char option[] = "--record";
      char* argv[] = {name, option, file.data(), nullptr};
      return runTalusfall(3, argv);
    });
    ASSERT_TRUE(child.exited) << child.output;
    if (writable) {
      EXPECT_EQ(child.status, 0) << child.output;
      EXPECT_EQ(child.output, replaceNotice(path));
      EXPECT_TRUE(holdsTheQuickGame(otherName));
      EXPECT_EQ(statusOf(path).st_mode & kPermissionBits, 0640u);
    } else {
      EXPECT_EQ(child.status, kStatusOfAFileAtFault) << child.output;
      EXPECT_EQ(child.output,
                refusal(path,
                        "it has other names (hard links) and cannot be written in place: "
                        "Permission denied"));
      EXPECT_EQ(contentsOf(otherName),
                "an older recording, longer than the quick game's replay is");
    }
    EXPECT_EQ(statusOf(path).st_ino, inode);
    EXPECT_EQ(statusOf(path).st_nlink, 2u);
    EXPECT_EQ(contentsOf(path), contentsOf(otherName));
    EXPECT_EQ(namesIn(folder), (std::vector<std::string>{"also.replay", "game.replay"}));
    std::remove(path.c_str());
    std::remove(otherName.c_str());
  }
  std::filesystem::remove_all(folder);
}

// The name part of the new file is cut and hashed where it would not fit.
TEST(RecordingFiles, AnyNameTheFolderHoldsCanBeRecordedTo) {
  const std::string folder = scratchFolder("long-names");
  std::string accented;
  while (accented.size() < 254) {
    accented += "\xC3\xA9";  // é, two bytes
  }
  accented += "x";
  const std::string names[] = {std::string(200, 'a'), std::string(240, 'b'), std::string(255, 'c'),
                               accented};
  for (const std::string& name : names) {
    const std::string path = folder + "/" + name;
    const ChildResult child = record(path);
    ASSERT_TRUE(child.exited) << child.output;
    EXPECT_EQ(child.status, 0) << name.size() << " bytes: " << child.output;
    EXPECT_TRUE(holdsTheQuickGame(path)) << name.size() << " bytes";
    EXPECT_EQ(namesIn(folder), std::vector<std::string>{name});
    std::remove(path.c_str());
  }
  std::filesystem::remove_all(folder);
}

// A recorder killed outright (SIGKILL, a power cut) leaves its new file
// beside the name; the next recording to that name removes it, and leaves the
// new file of a recorder still at work, and those of other names.
TEST(RecordingFiles, ANewFileLeftByADeadRecorderGoesWithTheNextRecordingToItsName) {
  const std::string folder = scratchFolder("left-over");
  for (const std::string& name : {std::string("game.replay"), std::string(255, 'n')}) {
    const std::string path = folder + "/" + name;
    auto openAndThen = [](const std::string& at, const std::function<void()>& then) {
      return runInChild([&at, &then] {
        std::string reason;
        if (!openRecordingFile(at.c_str(), &reason)) {
          std::puts(reason.c_str());
          return 11;
        }
        then();
        return 0;
      });
    };
    openAndThen(path, [] { raise(SIGKILL); });
    openAndThen(folder + "/other.replay", [] { raise(SIGKILL); });
    const std::vector<std::string> leftOver = namesIn(folder);
    ASSERT_EQ(leftOver.size(), 2u);
    const std::string otherLeftOver =
        leftOver[0].find("other.replay") != std::string::npos ? leftOver[0] : leftOver[1];

    int release[2];
    ASSERT_EQ(pipe(release), 0);
    int opened[2];
    ASSERT_EQ(pipe(opened), 0);
    std::fflush(nullptr);
    const pid_t atWork = fork();
    if (atWork == 0) {
      close(release[1]);
      std::string reason;
      char byte = 'x';
      const bool open = openRecordingFile(path.c_str(), &reason);
      const bool told = write(opened[1], &byte, 1) == 1;
      const bool waited = read(release[0], &byte, 1) >= 0;
      abandonRecordingFile();
      _exit(open && told && waited ? 0 : 11);
    }
    close(release[0]);
    close(opened[1]);
    char byte = 'x';
    ASSERT_EQ(read(opened[0], &byte, 1), 1);
    close(opened[0]);
    // The recorder at work removed the dead one of its name as it began.
    const std::vector<std::string> withOneAtWork = namesIn(folder);
    ASSERT_EQ(withOneAtWork.size(), 2u);
    EXPECT_NE(std::find(withOneAtWork.begin(), withOneAtWork.end(), otherLeftOver),
              withOneAtWork.end());

    const ChildResult child = record(path);
    EXPECT_TRUE(child.exited && child.status == 0) << child.output;
    std::vector<std::string> expected = withOneAtWork;
    expected.push_back(name);
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(namesIn(folder), expected) << name.size() << " bytes";

    close(release[1]);
    int status = 0;
    EXPECT_EQ(waitpid(atWork, &status, 0), atWork);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    expected = {otherLeftOver, name};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(namesIn(folder), expected) << name.size() << " bytes";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
  }
  std::filesystem::remove_all(folder);
}

}  // namespace
