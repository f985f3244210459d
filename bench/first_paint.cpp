// Starts a program and reports when its first frame reaches the screen: it polls the whole
// screen through shared memory every couple of milliseconds and stops at the first poll where
// enough pixels differ from the empty screen it saw before the start.
//   first_paint PIXELS POLL_MS program [arguments...]
// Prints "pid first_paint_ms mean_poll_gap_ms largest_poll_gap_ms cpu_ms" and leaves the program
// running; cpu_ms is the CPU time all the program's threads had used when the frame was seen,
// which machine load disturbs less than the wall-clock time. A thread that ended before counts
// with the time it had used when a poll last saw it.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/ipc.h>
#include <sys/shm.h>
#include <unistd.h>

#include <chrono>
#include <dirent.h>
#include <map>
#include <string>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

double millisecondsBetween(Clock::time_point a, Clock::time_point b) {
    return std::chrono::duration<double, std::milli>(b - a).count();
}

// The CPU time of every thread the process has had, from the scheduler's nanosecond counts.
// The process keeps no count for a thread once it has ended, so each thread's count is read at
// every poll and its last reading kept.
class ThreadTimes {
public:
    explicit ThreadTimes(pid_t pid) : tasks_("/proc/" + std::to_string(pid) + "/task") {}

    void read() {
        DIR* dir = opendir(tasks_.c_str());
        if (!dir) return;
        while (dirent* entry = readdir(dir)) {
            if (entry->d_name[0] == '.') continue;
            const std::string file = tasks_ + "/" + entry->d_name + "/schedstat";
            const int fd = open(file.c_str(), O_RDONLY);
            if (fd < 0) continue;
            char text[64] = {};
            if (::read(fd, text, sizeof text - 1) > 0) milliseconds_[entry->d_name] = std::atof(text) / 1e6;
            close(fd);
        }
        closedir(dir);
    }
    double total() const {
        double sum = 0;
        for (const auto& [thread, ms] : milliseconds_) sum += ms;
        return sum;
    }

private:
    std::string tasks_;
    std::map<std::string, double> milliseconds_;
};

}  // namespace

int main(int argc, char* argv[]) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: first_paint PIXELS POLL_MS program [arguments...]\n");
        return 2;
    }
    const long threshold = std::atol(argv[1]);
    const auto pollStep = std::chrono::microseconds(long(std::atof(argv[2]) * 1000));
    Display* display = XOpenDisplay(nullptr);
    if (!display || !XShmQueryExtension(display)) {
        std::fprintf(stderr, "first_paint: needs an X display with the shared-memory extension\n");
        return 2;
    }
    const int screen = DefaultScreen(display);
    const Window root = RootWindow(display, screen);
    const int width = DisplayWidth(display, screen), height = DisplayHeight(display, screen);
    XShmSegmentInfo segment{};
    XImage* image = XShmCreateImage(display, DefaultVisual(display, screen), DefaultDepth(display, screen),
                                    ZPixmap, nullptr, &segment, width, height);
    segment.shmid = shmget(IPC_PRIVATE, size_t(image->bytes_per_line) * height, IPC_CREAT | 0600);
    segment.shmaddr = image->data = static_cast<char*>(shmat(segment.shmid, nullptr, 0));
    segment.readOnly = False;
    XShmAttach(display, &segment);
    shmctl(segment.shmid, IPC_RMID, nullptr);

    const size_t words = size_t(image->bytes_per_line) * height / 4;
    XShmGetImage(display, root, image, 0, 0, AllPlanes);
    const std::vector<std::uint32_t> empty(reinterpret_cast<std::uint32_t*>(image->data),
                                           reinterpret_cast<std::uint32_t*>(image->data) + words);

    // The program's output goes nowhere: whoever reads ours must not wait for the program.
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&quiet, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const Clock::time_point start = Clock::now();
    if (posix_spawn(&pid, argv[3], &quiet, nullptr, argv + 3, environ) != 0) {
        std::perror("first_paint: cannot start the program");
        return 2;
    }
    ThreadTimes threadTimes(pid);
    double largestGap = 0;
    long polls = 0;
    Clock::time_point last = start;
    for (;;) {
        XShmGetImage(display, root, image, 0, 0, AllPlanes);
        const Clock::time_point now = Clock::now();
        largestGap = std::max(largestGap, millisecondsBetween(last, now));
        last = now;
        ++polls;
        const double meanGap = millisecondsBetween(start, now) / double(polls);
        const auto* pixels = reinterpret_cast<const std::uint32_t*>(image->data);
        long changed = 0;
        for (size_t i = 0; i < words; ++i) changed += pixels[i] != empty[i];
        threadTimes.read();
        if (changed >= threshold) {
            std::printf("%d %.1f %.2f %.1f %.1f\n", int(pid), millisecondsBetween(start, now), meanGap, largestGap,
                        threadTimes.total());
            return 0;
        }
        if (millisecondsBetween(start, now) > 20000) {
            std::fprintf(stderr, "first_paint: nothing painted within 20 s\n");
            std::printf("%d -1 %.2f %.1f -1\n", int(pid), meanGap, largestGap);
            return 1;
        }
        std::this_thread::sleep_until(now + pollStep);
    }
}
