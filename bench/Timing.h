#pragma once
// Timing for the benchmark programs: the performance counter (libstdc++'s <chrono> cannot be
// compiled for code page 932), medians, and the figure line every benchmark prints.

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <vector>

class Stopwatch {
  public:
    Stopwatch() { QueryPerformanceCounter(&start_); }
    double Milliseconds() const {
        LARGE_INTEGER now, frequency;
        QueryPerformanceCounter(&now);
        QueryPerformanceFrequency(&frequency);
        return 1000.0 * double(now.QuadPart - start_.QuadPart) / double(frequency.QuadPart);
    }

  private:
    LARGE_INTEGER start_;
};

template <typename Work>
double Milliseconds(Work&& work) {
    Stopwatch watch;
    work();
    return watch.Milliseconds();
}

inline double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

struct Medians {
    double ours, bare;
};

// Times ours and the bare work in turns, each turn in the other order than the one before,
// so that a busy moment of the shared machine, or what one side leaves the system to finish,
// falls on both alike. Each argument runs its work once and returns milliseconds.
template <typename TimeOurs, typename TimeBare>
Medians TimeInTurns(int runs, TimeOurs timeOurs, TimeBare timeBare) {
    std::vector<double> ours, bare;
    for (int run = 0; run < runs; ++run) {
        if (run % 2 == 0) ours.push_back(timeOurs());
        bare.push_back(timeBare());
        if (run % 2 == 1) ours.push_back(timeOurs());
    }
    return {Median(ours), Median(bare)};
}

// Ours beside two ways of doing the bare work.
struct Medians2 {
    double ours, bare, bare2;
};

// The same with a second bare work: each turn starts one further along ours, bare, bare2.
template <typename TimeOurs, typename TimeBare, typename TimeBare2>
Medians2 TimeInTurns(int runs, TimeOurs timeOurs, TimeBare timeBare, TimeBare2 timeBare2) {
    std::vector<double> ours, bare, bare2;
    for (int run = 0; run < runs; ++run) {
        for (int step = 0; step < 3; ++step) {
            switch ((run + step) % 3) {
                case 0:
                    ours.push_back(timeOurs());
                    break;
                case 1:
                    bare.push_back(timeBare());
                    break;
                case 2:
                    bare2.push_back(timeBare2());
                    break;
            }
        }
    }
    return {Median(ours), Median(bare), Median(bare2)};
}

// One data line of scripts/bench's table: figure, ours, bare, ratio; tab-separated.
inline void PrintFigure(const char* figure, double ours, double bare) {
    std::printf("%s\t%.2f\t%.2f\t%.3f\n", figure, ours, bare, ours / bare);
    std::fflush(stdout);
}

inline void PrintFigure(const char* figure, const Medians& medians) {
    PrintFigure(figure, medians.ours, medians.bare);
}

// The same line with the second bare work and its ratio after it.
inline void PrintFigure(const char* figure, const Medians2& medians) {
    std::printf("%s\t%.2f\t%.2f\t%.3f\t%.2f\t%.3f\n", figure, medians.ours, medians.bare,
                medians.ours / medians.bare, medians.bare2, medians.ours / medians.bare2);
    std::fflush(stdout);
}
