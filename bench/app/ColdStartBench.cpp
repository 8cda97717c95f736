// Cold start of the app against the floor: a minimal Qt Widgets program painting one window of
// the same size. Each start is a whole new process, offscreen; the figure is its wall time from
// spawn to exit, and its peak resident memory is a counter. The app starts as on a new device (a
// fresh data directory) against a running development price service.
// - "first paint": the app ends at its first painted sign-in screen. The store, the network stack
//   and the station-list request start only after that picture, so none of them is measured.
// - "ready": the app ends once the station list has been fetched, decoded and stored and the
//   main loop has nothing else waiting: the start an employee waits for before the app is whole.

#include <RatioReporter.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

struct Run {
    double seconds = 0;
    double peakMB = 0;
    bool ok = false;
};

// The environment of this process with the offscreen platform set.
std::vector<std::string> offscreenEnvironment() {
    std::vector<std::string> variables;
    for (char** entry = environ; *entry; ++entry) {
        if (std::strncmp(*entry, "QT_QPA_PLATFORM=", 16) != 0) {
            variables.emplace_back(*entry);
        }
    }
    variables.emplace_back("QT_QPA_PLATFORM=offscreen");
    return variables;
}

std::vector<char*> pointers(std::vector<std::string>& texts) {
    std::vector<char*> result;
    for (std::string& text : texts) {
        result.push_back(text.data());
    }
    result.push_back(nullptr);
    return result;
}

// Starts `arguments` with its output going to `outputPath`; the process id, or none.
std::optional<pid_t> spawn(std::vector<std::string> arguments, const std::string& outputPath) {
    static std::vector<std::string> environment = offscreenEnvironment();
    static std::vector<char*> environmentPointers = pointers(environment);
    std::vector<char*> argumentPointers = pointers(arguments);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outputPath.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    pid_t pid = 0;
    const int failure = posix_spawn(&pid, argumentPointers.front(), &actions, nullptr,
                                    argumentPointers.data(), environmentPointers.data());
    posix_spawn_file_actions_destroy(&actions);
    if (failure != 0) {
        return std::nullopt;
    }
    return pid;
}

constexpr unsigned startTimeoutSeconds = 10;

void ignoreAlarm(int) {}

// SIGALRM without SA_RESTART, so that it ends a blocking wait with EINTR.
void installAlarmHandler() {
    struct sigaction action {};
    action.sa_handler = ignoreAlarm;
    sigemptyset(&action.sa_mask);
    sigaction(SIGALRM, &action, nullptr);
}

Run runOnce(const std::vector<std::string>& arguments) {
    const auto start = std::chrono::steady_clock::now();
    const std::optional<pid_t> pid = spawn(arguments, "/dev/null");
    if (!pid) {
        return {};
    }
    int status = 0;
    rusage usage{};
    // A program that never paints must not hold the benchmark: the alarm interrupts the wait.
    alarm(startTimeoutSeconds);
    const pid_t waited = wait4(*pid, &status, 0, &usage);
    alarm(0);
    const auto end = std::chrono::steady_clock::now();
    if (waited != *pid) {
        kill(*pid, SIGKILL);
        waitpid(*pid, nullptr, 0);
        return {};
    }
    Run run;
    run.seconds = std::chrono::duration<double>(end - start).count();
    run.peakMB = static_cast<double>(usage.ru_maxrss) / 1024.0; // kilobytes on Linux
    run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return run;
}

fs::path makeTemporaryDirectory(const char* stem) {
    std::string pattern = (fs::temp_directory_path() / (std::string(stem) + "-XXXXXX")).string();
    if (!mkdtemp(pattern.data())) {
        return {};
    }
    return pattern;
}

// The development price service, running for the whole benchmark.
struct PriceService {
    fs::path directory;
    pid_t pid = 0;
    std::string url;

    bool start() {
        directory = makeTemporaryDirectory("cold-start-service");
        if (directory.empty()) {
            return false;
        }
        const fs::path log = directory / "service.log";
        const std::optional<pid_t> started = spawn({PRICE_SERVICE_PROGRAM, "serve", "--data",
                                                    (directory / "data").string(), "--port", "0"},
                                                   log.string());
        if (!started) {
            return false;
        }
        pid = *started;
        const std::string prefix = "listening on ";
        for (int attempt = 0; attempt < 200 && url.empty(); ++attempt) {
            std::ifstream in(log);
            for (std::string line; std::getline(in, line);) {
                if (line.rfind(prefix, 0) == 0) {
                    url = line.substr(prefix.size());
                }
            }
            if (url.empty()) {
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
            }
        }
        return !url.empty();
    }

    ~PriceService() {
        if (pid > 0) {
            kill(pid, SIGTERM);
            waitpid(pid, nullptr, 0);
        }
        if (!directory.empty()) {
            std::error_code ignored;
            fs::remove_all(directory, ignored);
        }
    }
};

PriceService service;

const std::string floorName = "BM_FloorWindowStart";
const std::string appName = "BM_AppColdStart";
const std::string knownDeviceName = "BM_AppColdStartOnAKnownDevice";
const std::string readyName = "BM_AppStartUntilReady";

// Each repetition's mean start time and peak memory, by benchmark.
struct Repetitions {
    std::vector<double> seconds;
    std::vector<double> peakMB;
};
std::map<std::string, Repetitions> repetitionsByBenchmark;

void measureStarts(benchmark::State& state, const std::string& name,
                   const std::vector<std::string>& program, bool withDataDirectory) {
    double seconds = 0;
    double peakMB = 0;
    for (auto _ : state) {
        std::vector<std::string> arguments = program;
        fs::path dataDirectory;
        if (withDataDirectory) {
            dataDirectory = makeTemporaryDirectory("cold-start-app");
            arguments.insert(arguments.end(), {"--data-dir", dataDirectory.string()});
        }
        const Run run = runOnce(arguments);
        if (!dataDirectory.empty()) {
            std::error_code ignored;
            fs::remove_all(dataDirectory, ignored);
        }
        if (!run.ok) {
            state.SkipWithError(
                ("the program failed or did not quit when it should: " + program.front()).c_str());
            return;
        }
        state.SetIterationTime(run.seconds);
        seconds += run.seconds;
        peakMB += run.peakMB;
    }
    const auto iterations = static_cast<double>(state.iterations());
    state.counters["peak_MB"] = peakMB / iterations;
    repetitionsByBenchmark[name].seconds.push_back(seconds / iterations);
    repetitionsByBenchmark[name].peakMB.push_back(peakMB / iterations);
}

void BM_FloorWindowStart(benchmark::State& state) {
    measureStarts(state, floorName, {FLOOR_PROGRAM}, false);
}

void BM_AppColdStart(benchmark::State& state) {
    measureStarts(state, appName,
                  {APP_PROGRAM, "--exit-after-first-paint", "--service-url", service.url}, true);
}

void BM_AppStartUntilReady(benchmark::State& state) {
    measureStarts(state, readyName,
                  {APP_PROGRAM, "--exit-when-ready", "--service-url", service.url}, true);
}

// The everyday start: the device has signed in before, so its data folder, working copy of the
// database and device file exist already. A start that ends at its first picture makes no
// working copy (the store comes after that picture), so the device is made by a start until
// ready.
void BM_AppColdStartOnAKnownDevice(benchmark::State& state) {
    static const fs::path device = [] {
        fs::path directory = makeTemporaryDirectory("cold-start-device");
        runOnce({APP_PROGRAM, "--exit-when-ready", "--service-url", service.url, "--data-dir",
                 directory.string()});
        return directory;
    }();
    measureStarts(state, knownDeviceName,
                  {APP_PROGRAM, "--exit-after-first-paint", "--service-url", service.url,
                   "--data-dir", device.string()},
                  false);
}

// The machine is shared: every start is a repetition of its own and the repetitions run
// interleaved, so that a change in load falls on all programs alike, and the medians of the
// starts are compared: one slow start moves a median less than it moves a mean.
constexpr int iterations = 1;
constexpr int repetitions = 40;
BENCHMARK(BM_FloorWindowStart)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(iterations)
    ->Repetitions(repetitions);
BENCHMARK(BM_AppColdStart)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(iterations)
    ->Repetitions(repetitions);
BENCHMARK(BM_AppColdStartOnAKnownDevice)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(iterations)
    ->Repetitions(repetitions);
BENCHMARK(BM_AppStartUntilReady)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(iterations)
    ->Repetitions(repetitions);

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

void printMedianRatios() {
    const auto floor = repetitionsByBenchmark.find(floorName);
    if (floor == repetitionsByBenchmark.end() || floor->second.seconds.empty()) {
        return;
    }
    const double floorSeconds = median(floor->second.seconds);
    const double floorMB = median(floor->second.peakMB);
    std::printf("\nmedians of the repetitions, app / floor:\n");
    struct Figure {
        const char* label;
        std::string name;
        const char* aim;
    };
    const Figure figures[] = {{"start to first paint and exit", appName, "aim <= 1.3"},
                              {"start until ready", readyName, "no aim: a figure"}};
    for (const auto& [label, name, aim] : figures) {
        const auto app = repetitionsByBenchmark.find(name);
        if (app == repetitionsByBenchmark.end() || app->second.seconds.empty()) {
            continue;
        }
        const double appSeconds = median(app->second.seconds);
        const double appMB = median(app->second.peakMB);
        std::printf("  %-30s %7.1f ms / %7.1f ms = %5.2f   (%s)\n", label, appSeconds * 1000,
                    floorSeconds * 1000, appSeconds / floorSeconds, aim);
        printAimLine(std::string(label) + ": peak memory", appMB, floorMB, "MB", Aim(aim));
    }
}

} // namespace

int main(int argc, char** argv) {
    installAlarmHandler();
    if (!service.start()) {
        std::fprintf(stderr, "bench_cold_start: the development price service did not start\n");
        return 1;
    }
    const std::string suffix = "/iterations:" + std::to_string(iterations) +
                               "/repeats:" + std::to_string(repetitions) + "/manual_time";
    const int result = runInterleavedBenchmarksWithRatios(
        argc, argv,
        {{appName + suffix, floorName + suffix, "<= 1.3"},
         {knownDeviceName + suffix, floorName + suffix, "<= 1.3"},
         {readyName + suffix, floorName + suffix, "no aim: a figure"}});
    printMedianRatios();
    return result;
}
