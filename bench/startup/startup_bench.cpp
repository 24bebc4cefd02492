// Process start to first frame: launches the host (with the application library) and a minimal
// Qt Widgets window alternately, each run with TAVRIN_EXIT_AT_FIRST_FRAME set, and reports the
// medians. Run it under Xvfb or with QT_QPA_PLATFORM=offscreen.
//
//   startup_bench [--runs N] [--host PATH] [--minimal PATH] [--mode later|first|both] [--idle SECONDS]
//
// With --idle, each program runs on for SECONDS instead, and the bench reports its resident
// memory and threads then (the host as the user's HOME has it: signed in when a session is
// stored there, in a D-Bus session with an unlocked keyring).
//
// "later" (the default) starts the host with the look its previous start recorded; "first"
// removes that record before each launch, as at the very first start; "both" runs the two
// alternately with the minimal window in one run.

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

long long monotonicNs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1'000'000'000LL + now.tv_nsec;
}

struct Run {
    double wallMs; // spawn to first frame
    double cpuMs;  // the child's user and system time up to its first frame
};

// The bench's environment with `set` ("NAME=value") in place of what it names, without
// TAVRIN_EXIT_AT_FIRST_FRAME unless `set` holds it.
std::vector<std::string> environmentWith(const std::vector<std::string>& set)
{
    std::vector<std::string> env = set;
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        const std::string name = entry.substr(0, entry.find('=') + 1);
        const bool replaced = std::any_of(set.begin(), set.end(), [&](const std::string& v) { return v.starts_with(name); });
        if (!replaced && name != "TAVRIN_EXIT_AT_FIRST_FRAME=")
            env.push_back(entry);
    }
    return env;
}

std::vector<char*> pointers(std::vector<std::string>& strings)
{
    std::vector<char*> out;
    for (auto& s : strings)
        out.push_back(s.data());
    out.push_back(nullptr);
    return out;
}

std::optional<Run> launch(const std::string& program, const std::vector<std::string>& set)
{
    int out[2];
    if (pipe(out) != 0)
        return std::nullopt;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);

    std::vector<std::string> env = set;
    env.emplace_back("TAVRIN_EXIT_AT_FIRST_FRAME=1");
    env = environmentWith(env);
    std::vector<char*> envp = pointers(env);
    std::string path = program;
    char* argv[] = {path.data(), nullptr};

    const long long start = monotonicNs();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, path.c_str(), &actions, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    if (spawned != 0) {
        close(out[0]);
        std::fprintf(stderr, "cannot start %s: %s\n", program.c_str(), std::strerror(spawned));
        return std::nullopt;
    }
    std::string text;
    char buf[256];
    for (ssize_t n; (n = read(out[0], buf, sizeof buf)) != 0;) {
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            break;
        text.append(buf, static_cast<size_t>(n));
    }
    close(out[0]);
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);

    const auto at = text.find("first-frame-ns ");
    if (at == std::string::npos) {
        std::fprintf(stderr, "%s ended without a first frame (status %d)\n", program.c_str(), status);
        return std::nullopt;
    }
    const long long frame = std::atoll(text.c_str() + at + 15);
    const auto ms = [](const timeval& t) { return t.tv_sec * 1000.0 + t.tv_usec / 1000.0; };
    return Run{(frame - start) / 1e6, ms(usage.ru_utime) + ms(usage.ru_stime)};
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

struct Series {
    std::string name;
    std::string program;
    bool firstStart = false; // runs with a cache folder of its own, removed before each launch
    std::vector<double> wall, cpu;
};

// The user's cache folder as Qt names it.
std::filesystem::path cacheFolder()
{
    const char* cache = std::getenv("XDG_CACHE_HOME");
    const char* home = std::getenv("HOME");
    return cache && *cache ? std::filesystem::path(cache) : std::filesystem::path(home ? home : "") / ".cache";
}

std::filesystem::path recordedLook() { return cacheFolder() / "Tavrin" / "first-frame.ini"; }

// A first start's cache: beside the user's, so the later starts keep their record.
std::filesystem::path firstStartCache() { return cacheFolder().parent_path() / ".cache-first-start"; }

std::optional<Run> launch(const Series& s)
{
    if (!s.firstStart)
        return launch(s.program, {});
    std::error_code error;
    std::filesystem::remove_all(firstStartCache(), error);
    if (error) {
        std::fprintf(stderr, "cannot remove %s: %s\n", firstStartCache().c_str(), error.message().c_str());
        return std::nullopt;
    }
    return launch(s.program, {"XDG_CACHE_HOME=" + firstStartCache().string()});
}

// Starts the program with the bench's environment, its output dropped; runs on by itself.
std::optional<pid_t> spawnQuietly(const std::string& program)
{
    std::vector<std::string> env = environmentWith({});
    std::vector<char*> envp = pointers(env);
    std::string path = program;
    char* argv[] = {path.data(), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, path.c_str(), &actions, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        std::fprintf(stderr, "cannot start %s: %s\n", program.c_str(), std::strerror(spawned));
        return std::nullopt;
    }
    return pid;
}

// A later start paints what the application recorded when it came up: runs the host once to
// there when nothing is recorded yet (the probe ends it at the host's own frame, before that).
bool recordLook(const std::string& program)
{
    if (std::filesystem::exists(recordedLook()))
        return true;
    const auto started = spawnQuietly(program);
    if (!started)
        return false;
    const pid_t pid = *started;
    for (int i = 0; i < 600 && !std::filesystem::exists(recordedLook()); ++i)
        usleep(50'000);
    // The record is written whole (a save file's rename); give the start a moment to settle.
    usleep(200'000);
    kill(pid, SIGTERM);
    int status = 0;
    waitpid(pid, &status, 0);
    if (!std::filesystem::exists(recordedLook())) {
        std::fprintf(stderr, "%s recorded no look at %s\n", program.c_str(), recordedLook().c_str());
        return false;
    }
    return true;
}

struct Idle {
    double rssMb = 0, anonMb = 0, fileMb = 0;
    int threads = 0;
    std::map<std::string, int> names; // thread name → how many
};

// The program as it stands `seconds` after its start.
std::optional<Idle> idleLaunch(const std::string& program, int seconds)
{
    const auto started = spawnQuietly(program);
    if (!started)
        return std::nullopt;
    const pid_t pid = *started;
    sleep(unsigned(seconds));
    Idle out;
    const std::string proc = "/proc/" + std::to_string(pid);
    std::ifstream status(proc + "/status");
    for (std::string line; std::getline(status, line);) {
        const auto kb = [&] { return std::atof(line.c_str() + line.find(':') + 1) / 1024.0; };
        if (line.starts_with("VmRSS:"))
            out.rssMb = kb();
        else if (line.starts_with("RssAnon:"))
            out.anonMb = kb();
        else if (line.starts_with("RssFile:"))
            out.fileMb = kb();
        else if (line.starts_with("Threads:"))
            out.threads = std::atoi(line.c_str() + 8);
    }
    std::error_code error;
    for (const auto& task : std::filesystem::directory_iterator(proc + "/task", error)) {
        std::ifstream comm(task.path() / "comm");
        std::string name;
        std::getline(comm, name);
        ++out.names[name];
    }
    kill(pid, SIGTERM);
    int st = 0;
    waitpid(pid, &st, 0);
    if (out.rssMb == 0) {
        std::fprintf(stderr, "%s ended before %d s\n", program.c_str(), seconds);
        return std::nullopt;
    }
    return out;
}

int idleBench(const Series& host, const Series& minimal, int runs, int seconds)
{
    std::vector<double> hostRss, hostAnon, hostFile, minRss, hostThreads, minThreads;
    Idle last;
    for (int i = 0; i < runs; ++i) {
        const auto m = idleLaunch(minimal.program, seconds);
        const auto h = idleLaunch(host.program, seconds);
        if (!m || !h)
            return 1;
        minRss.push_back(m->rssMb);
        minThreads.push_back(m->threads);
        hostRss.push_back(h->rssMb);
        hostAnon.push_back(h->anonMb);
        hostFile.push_back(h->fileMb);
        hostThreads.push_back(h->threads);
        last = *h;
    }
    std::printf("%d runs each, %d s after the start\n", runs, seconds);
    std::printf("%-16s %12s %12s %12s %10s\n", "program", "resident MB", "anonymous", "file", "threads");
    std::printf("%-16s %12.1f %12s %12s %10.0f\n", "minimal window", median(minRss), "", "", median(minThreads));
    std::printf("%-16s %12.1f %12.1f %12.1f %10.0f\n", "tavrin", median(hostRss), median(hostAnon), median(hostFile),
                median(hostThreads));
    std::printf("ratio %.2f (median resident)\nthreads of the last run:", median(hostRss) / median(minRss));
    for (const auto& [name, n] : last.names)
        std::printf(" %s ×%d;", name.c_str(), n);
    std::printf("\n");
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    int runs = 21;
    Series host{"tavrin", TAVRIN_BIN_DIR "/tavrin", false, {}, {}};
    Series first{"tavrin first", TAVRIN_BIN_DIR "/tavrin", true, {}, {}};
    Series minimal{"minimal window", TAVRIN_BENCH_BIN_DIR "/startup_minimal_window", false, {}, {}};
    std::string mode = "later";
    int idleSeconds = 0;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string flag = argv[i];
        if (flag == "--runs")
            runs = std::max(1, std::atoi(argv[i + 1]));
        else if (flag == "--host")
            host.program = first.program = argv[i + 1];
        else if (flag == "--mode")
            mode = argv[i + 1];
        else if (flag == "--minimal")
            minimal.program = argv[i + 1];
        else if (flag == "--idle")
            idleSeconds = std::max(1, std::atoi(argv[i + 1]));
    }
    if (idleSeconds > 0)
        return idleBench(host, minimal, runs, idleSeconds);

    std::vector<Series*> measured{&minimal};
    if (mode == "later" || mode == "both")
        measured.push_back(&host);
    if (mode == "first" || mode == "both")
        measured.push_back(&first);
    if (measured.size() == 1) {
        std::fprintf(stderr, "unknown mode %s (later, first or both)\n", mode.c_str());
        return 2;
    }

    if ((mode == "later" || mode == "both") && !recordLook(host.program))
        return 1;
    // One run of each first, so all start from a warm page cache.
    for (Series* s : measured)
        if (!launch(*s))
            return 1;
    for (int i = 0; i < runs; ++i) {
        for (Series* s : measured) {
            const auto r = launch(*s);
            if (!r)
                return 1;
            s->wall.push_back(r->wallMs);
            s->cpu.push_back(r->cpuMs);
        }
    }

    std::printf("%d runs each, process start to first frame\n", runs);
    std::printf("%-16s %12s %12s %12s\n", "program", "median ms", "min ms", "CPU ms");
    for (const Series* s : measured)
        std::printf("%-16s %12.1f %12.1f %12.1f\n", s->name.c_str(), median(s->wall),
                    *std::min_element(s->wall.begin(), s->wall.end()), median(s->cpu));
    for (const Series* s : measured)
        if (s != &minimal)
            std::printf("ratio %-10s %.2f (median)\n", s->firstStart ? "first" : "later",
                        median(s->wall) / median(minimal.wall));
    return 0;
}
