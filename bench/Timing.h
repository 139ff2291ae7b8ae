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
    return values[values.size() / 2];
}

// Ours and the bare work timed in turns, so that a busy moment of the shared machine hits
// both alike. The ratio is the median of the turns' own ratios, which such a moment skews
// least; the times are the medians of each side.
class Turns {
  public:
    void Add(double oursMs, double bareMs) {
        ours_.push_back(oursMs);
        bare_.push_back(bareMs);
        ratios_.push_back(oursMs / bareMs);
    }
    double Ours() const { return Median(ours_); }
    double Bare() const { return Median(bare_); }
    double Ratio() const { return Median(ratios_); }

  private:
    std::vector<double> ours_, bare_, ratios_;
};

// One data line of scripts/bench's table: figure, ours, bare, ratio; tab-separated.
inline void PrintFigure(const char* figure, double ours, double bare, double ratio) {
    std::printf("%s\t%.2f\t%.2f\t%.3f\n", figure, ours, bare, ratio);
    std::fflush(stdout);
}

inline void PrintFigure(const char* figure, const Turns& turns) {
    PrintFigure(figure, turns.Ours(), turns.Bare(), turns.Ratio());
}
