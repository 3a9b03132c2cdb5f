#pragma once
// Runs the selected benchmarks and tells whether any of them stopped with SkipWithError, so
// that a benchmark which no longer runs (a missing resource, a refused input) fails the run.

#include <ostream>
#include <vector>

#include <benchmark/benchmark.h>

namespace bench
{
// Passes every report on to the reporter that --benchmark_format chose and counts the errors.
class ErrorCountingReporter : public benchmark::BenchmarkReporter
{
public:
    explicit ErrorCountingReporter(benchmark::BenchmarkReporter* display) : display_(display) {}

    bool ReportContext(const Context& context) override
    {
        display_->SetOutputStream(&GetOutputStream());
        display_->SetErrorStream(&GetErrorStream());
        return display_->ReportContext(context);
    }
    void ReportRuns(const std::vector<Run>& reports) override
    {
        for (const Run& run : reports)
            errors += run.error_occurred;
        display_->ReportRuns(reports);
    }
    void Finalize() override { display_->Finalize(); }

    int errors = 0;

private:
    benchmark::BenchmarkReporter* display_;
};

// Returns the process's exit status: 0, or 1 after any benchmark error.
inline int RunSpecifiedBenchmarks()
{
    ErrorCountingReporter reporter(benchmark::CreateDefaultDisplayReporter());
    benchmark::RunSpecifiedBenchmarks(&reporter);
    if (reporter.errors > 0)
    {
        reporter.GetErrorStream() << reporter.errors << " benchmark(s) stopped with an error\n";
        return 1;
    }
    return 0;
}
} // namespace bench
