// platform_posix.cpp -- platform.h on POSIX systems (Linux; node for the web
// build).
#include "platform.h"

#include <csignal>
#include <cstdlib>
#include <ctime>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// The web build's tests run under node, on node's own files: nothing forks,
// no named pipe or device can be made, and root (as the tests run in CI)
// writes through any file's modes, which no unprivileged child can drop.
#ifdef __EMSCRIPTEN__
constexpr bool UnderNode = true;
#else
constexpr bool UnderNode = false;
#endif

} // namespace

void setTimeZone(const char* zone) {
    if (zone != nullptr) {
        setenv("TZ", zone, 1);
    } else {
        unsetenv("TZ");
    }
    tzset();
}

void linkFolder(const std::filesystem::path& target, const std::filesystem::path& link) {
    std::filesystem::create_directory_symlink(target, link);
}

bool makeNamedPipe(const char* path) {
    return mkfifo(path, 0666) == 0;
}

bool makeSymbolicLink(const char* target, const char* path) {
    std::error_code error;
    std::filesystem::create_symlink(target, path, error);
    return !error;
}

bool oddFilesCanBeMade() {
    return !UnderNode;
}

bool readOnlyFoldersHold() {
    return !UnderNode;
}

bool readOnlyHolds(const char* /*path*/) {
    return !UnderNode;
}

std::optional<std::filesystem::perms> newFilePermissions() {
    const mode_t mask = umask(0);
    umask(mask);
    return static_cast<std::filesystem::perms>(0666 & ~mask);
}

bool childrenFork() {
    return !UnderNode;
}

bool runInChild(const std::function<bool()>& check, bool unprivileged) {
    if (UnderNode) {
        return false;
    }
    const pid_t child = fork();
    if (child == 0) {
        const bool dropped =
            !unprivileged || geteuid() != 0 || (setgid(65534) == 0 && setuid(65534) == 0);
        _exit(dropped && check() ? 0 : 1);
    }
    int status = 0;
    return child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status) &&
           WEXITSTATUS(status) == 0;
}

bool runUnprivileged(const std::function<bool()>& check) {
    if (geteuid() != 0) {
        return check();
    }
    return runInChild(check, true);
}

bool limitFileSize(int64_t bytes) {
    // The write beyond the limit fails with EFBIG instead of ending the process.
    signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{static_cast<rlim_t>(bytes), static_cast<rlim_t>(bytes)};
    return setrlimit(RLIMIT_FSIZE, &limit) == 0;
}

void watchdog(unsigned seconds) {
    alarm(seconds);
}

bool framesHashAsInTheGoldens() {
    return true;
}

bool wavesPlayAsMusic() {
    return false;
}

TestChild::TestChild(const std::string& order, const char* /*childTest*/,
                     int (*work)(const std::string& order)) {
    const pid_t pid = fork();
    if (pid == 0) {
        _exit(work(order));
    }
    process_ = pid;
}

TestChild::~TestChild() {
    wait();
}

void TestChild::waitStarted() {
    // A forked child runs its work from its first instruction.
}

int TestChild::wait() {
    int status = 0;
    const auto pid = static_cast<pid_t>(process_);
    if (pid <= 0 || waitpid(pid, &status, 0) != pid) {
        return -1;
    }
    process_ = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

void TestChild::kill() {
    if (process_ > 0) {
        ::kill(static_cast<pid_t>(process_), SIGKILL);
    }
    wait();
}

void takeChildOrder(int (* /*work*/)(const std::string& order)) {}
