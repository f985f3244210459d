// What every thread of a running process does over a window of time: its context switches
// (voluntary and involuntary) and its CPU time, by thread name, threads that start or end during
// the window included. The process keeps no count for a thread once it has ended, so every
// thread is read every millisecond and its last reading kept; a thread that came and went
// between two readings would be missed, so the CPU time the kernel charges the whole process
// (which keeps what ended threads used) is checked against the sum, and a difference beyond the
// kernel's rounding makes the figures unmeasured.
//   thread_activity PID SECONDS
// prints a line "thread NAME SWITCHES CPU_MS" for every thread seen (spaces in a name become
// "_"; the main thread is named "main:NAME"), then "total SWITCHES CPU_MS THREADS ENDED", where
// THREADS counts every thread seen during the window and ENDED those of them that ended in it.
// Exits 1, saying why, when the figures could not be measured.
//   thread_activity --check
// measures a child of known activity instead: one second after it starts, a thread that sleeps
// 10 ms fifty times, then spins for 100 ms of its CPU time, then ends; prints the waits
// (voluntary switches) and the CPU time it saw of that thread, and PASS or FAIL.
#include <dirent.h>
#include <fcntl.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

struct Reading {
    std::string name;
    long switches = 0;
    long voluntary = 0;  // of those, the thread's own waits
    double cpuMs = 0;
};

bool readFile(const std::string& path, char* text, std::size_t size) {
    const int fd = open(path.c_str(), O_RDONLY);
    if (fd < 0) return false;
    const ssize_t got = read(fd, text, size - 1);
    close(fd);
    if (got <= 0) return false;
    text[got] = '\0';
    return true;
}

// One thread's counts now; false once it has ended.
bool readThread(const std::string& task, Reading& reading) {
    char status[4096], schedstat[128];
    if (!readFile(task + "/status", status, sizeof status) || !readFile(task + "/schedstat", schedstat, sizeof schedstat))
        return false;
    long voluntary = 0, involuntary = 0;
    if (const char* at = std::strstr(status, "\nvoluntary_ctxt_switches:")) voluntary = std::atol(at + 25);
    if (const char* at = std::strstr(status, "\nnonvoluntary_ctxt_switches:")) involuntary = std::atol(at + 28);
    const char* name = status + 5;  // "Name:\t..."
    while (*name == '\t' || *name == ' ') ++name;
    reading.name.assign(name, std::strcspn(name, "\n"));
    for (char& c : reading.name)
        if (c == ' ') c = '_';
    reading.switches = voluntary + involuntary;
    reading.voluntary = voluntary;
    reading.cpuMs = std::atof(schedstat) / 1e6;
    return true;
}

// CPU time the kernel charges the process, ended threads included, in ms (clock-tick rounding).
double processCpuMs(pid_t pid) {
    char stat[4096];
    if (!readFile("/proc/" + std::to_string(pid) + "/stat", stat, sizeof stat)) return -1;
    const char* fields = std::strrchr(stat, ')');  // the name may hold anything
    if (!fields) return -1;
    long utime = 0, stime = 0;
    std::sscanf(fields + 2, "%*c %*d %*d %*d %*d %*d %*u %*u %*u %*u %*u %ld %ld", &utime, &stime);
    return double(utime + stime) * 1000.0 / double(sysconf(_SC_CLK_TCK));
}

struct Activity {
    std::map<long, Reading> first, last;  // by thread id: the first and the last reading
    std::map<long, bool> alive;
    double processCpuMs = 0;
    std::string unmeasured;  // why the figures are not to be trusted; empty when they are

    long switches(long tid) const { return last.at(tid).switches - (first.count(tid) ? first.at(tid).switches : 0); }
    long voluntary(long tid) const { return last.at(tid).voluntary - (first.count(tid) ? first.at(tid).voluntary : 0); }
    double cpuMs(long tid) const { return last.at(tid).cpuMs - (first.count(tid) ? first.at(tid).cpuMs : 0); }
};

// Reads every thread of the process now; false when the process has gone.
bool readAll(pid_t pid, std::map<long, Reading>& readings, std::map<long, bool>* alive) {
    const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
    DIR* dir = opendir(tasks.c_str());
    if (!dir) return false;
    if (alive)
        for (auto& [tid, isAlive] : *alive) isAlive = false;
    while (dirent* entry = readdir(dir)) {
        if (entry->d_name[0] == '.') continue;
        Reading reading;
        if (!readThread(tasks + "/" + entry->d_name, reading)) continue;
        const long tid = std::atol(entry->d_name);
        if (tid == pid) reading.name = "main:" + reading.name;
        readings[tid] = reading;
        if (alive) (*alive)[tid] = true;
    }
    closedir(dir);
    return true;
}

Activity measure(pid_t pid, double seconds) {
    Activity activity;
    const double cpuBefore = processCpuMs(pid);
    if (cpuBefore < 0 || !readAll(pid, activity.first, nullptr)) {
        activity.unmeasured = "no process " + std::to_string(pid);
        return activity;
    }
    activity.last = activity.first;
    for (const auto& [tid, reading] : activity.first) activity.alive[tid] = true;
    const Clock::time_point end = Clock::now() + std::chrono::microseconds(long(seconds * 1e6));
    Clock::time_point next = Clock::now();
    while (Clock::now() < end) {
        next += std::chrono::milliseconds(1);
        std::this_thread::sleep_until(next);
        if (!readAll(pid, activity.last, &activity.alive)) {
            activity.unmeasured = "the process ended during the window";
            return activity;
        }
    }
    const double cpuAfter = processCpuMs(pid);
    activity.processCpuMs = cpuAfter - cpuBefore;
    double seen = 0;
    for (const auto& [tid, reading] : activity.last) seen += activity.cpuMs(tid);
    // Both readings of the process's time are rounded down to a clock tick.
    const double tickMs = 1000.0 / double(sysconf(_SC_CLK_TCK));
    if (cpuAfter < 0) {
        activity.unmeasured = "the process ended during the window";
    } else if (activity.processCpuMs > seen + 2 * tickMs) {
        char text[200];
        std::snprintf(text, sizeof text, "%.0f ms of the process's CPU time belong to no thread seen: a thread came and went between two readings",
                      activity.processCpuMs - seen);
        activity.unmeasured = text;
    }
    return activity;
}

void print(const Activity& activity) {
    long switches = 0, ended = 0;
    double cpuMs = 0;
    for (const auto& [tid, reading] : activity.last) {
        std::printf("thread %s %ld %.1f%s\n", reading.name.c_str(), activity.switches(tid), activity.cpuMs(tid),
                    activity.alive.at(tid) ? "" : " ended");
        switches += activity.switches(tid);
        cpuMs += activity.cpuMs(tid);
        ended += !activity.alive.at(tid);
    }
    std::printf("total %ld %.1f %zu %ld\n", switches, cpuMs, activity.last.size(), ended);
}

// The known activity: a second's sleep, then a thread of fifty 10 ms sleeps and a 100 ms spin.
[[noreturn]] void knownActivity() {
    std::this_thread::sleep_for(std::chrono::seconds(1));
    std::thread worker([] {
        for (int i = 0; i < 50; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        // 100 ms of the thread's own CPU time, however long a loaded machine takes to give it.
        timespec used{};
        do clock_gettime(CLOCK_THREAD_CPUTIME_ID, &used);
        while (used.tv_sec == 0 && used.tv_nsec < 100'000'000);
    });
    worker.join();
    for (;;) pause();
}

int check() {
    const pid_t child = fork();
    if (child == 0) knownActivity();
    const Activity activity = measure(child, 2.5);
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    if (!activity.unmeasured.empty()) {
        std::printf("thread_activity: FAIL: %s\n", activity.unmeasured.c_str());
        return 1;
    }
    long endedWaits = 0, ended = 0;
    double endedCpu = 0;
    for (const auto& [tid, reading] : activity.last)
        if (!activity.alive.at(tid)) {
            ++ended;
            endedWaits += activity.voluntary(tid);
            endedCpu += activity.cpuMs(tid);
        }
    // Fifty sleeps and the end of the thread's join: its voluntary switches, which a loaded
    // machine does not add to as it preempts the spin.
    const bool pass = ended == 1 && endedWaits >= 50 && endedWaits <= 52 && endedCpu >= 99 && endedCpu <= 110;
    std::printf("a thread that ended in the window, expected 50-52 waits and 99-110 ms: %ld thread(s), %ld waits, %.0f ms    %s\n",
                ended, endedWaits, endedCpu, pass ? "PASS" : "FAIL");
    return pass ? 0 : 1;
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc == 2 && std::strcmp(argv[1], "--check") == 0) return check();
    if (argc != 3) {
        std::fprintf(stderr, "usage: thread_activity PID SECONDS | thread_activity --check\n");
        return 2;
    }
    const Activity activity = measure(pid_t(std::atol(argv[1])), std::atof(argv[2]));
    if (!activity.unmeasured.empty()) {
        std::printf("unmeasured %s\n", activity.unmeasured.c_str());
        return 1;
    }
    print(activity);
    return 0;
}
