// The benchmark program: named measurements, each run in a process of its own, each printing
// name=value lines.
#pragma once
#include <chrono>
#include <functional>
#include <map>
#include <string>

namespace bench {

// A measurement prints its figures with report(); it returns false when it could not run.
using Measurement = std::function<bool()>;

std::map<std::string, Measurement>& measurements();

struct Add {
  Add(const std::string& name, Measurement m) { measurements()[name] = std::move(m); }
};

void report(const std::string& name, double value);

// The figures of a run of samples in milliseconds.
double median(std::vector<double> samples);
double percentile(std::vector<double> samples, double p);

// The milliseconds since t0.
inline double msSince(std::chrono::steady_clock::time_point t0) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

// Resident memory of this process, in MiB.
double residentMiB();

// Loads the content's monster and terrain tables, as the game has them built in, unless they
// are loaded already.
void useContentTables();

}  // namespace bench
